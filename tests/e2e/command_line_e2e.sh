#!/usr/bin/env bash
# The window started from the command line: "kelvo --record OUT.gif SCRIPT" opens the script from
# another folder with its pictures found, shows exactly the picture that a headless run writes, and
# at the close writes a GIF of what the screen showed. The window edits that file: "fonte.txt" is
# left as it was, the caption names the file, and a close with changes asks to save them.
# A script that cannot be read shows the error box over the window, as "load" does.
# Usage: command_line_e2e.sh path/to/kelvo
source "$(dirname "$0")/lib.sh"

examples=$(cd "$(dirname "$0")/../../examples" && pwd)

e2e_setup
game=$E2E_DIR/game
mkdir -p "$game"
cp "$examples"/hello.fnt "$examples"/ball.bmp "$examples"/ground.bmp "$game/"
"$1" --headless --png "$E2E_DIR/want.png" "$game/hello.fnt" || e2e_fail "the headless run failed"
want=$(convert "$E2E_DIR/want.png" -depth 8 rgb:- | md5sum | cut -d' ' -f1)
screen_is_wanted() {
    e2e_shot
    [ "$(e2e_region 0 0 512 320)" = "$want" ]
}

E2E_ARGS=(--record "$E2E_DIR/rec.gif" "$game/hello.fnt")
e2e_start_kelvo "$1" $'] the script of an earlier session\r\n'
e2e_press_run
e2e_wait_for 30 screen_is_wanted || e2e_fail "the window does not end with the headless run's picture"
e2e_log "ok: the script ran with its pictures; the screen is the headless PNG, pixel for pixel"
[[ "$(e2e_caption)" == *hello.fnt ]] || e2e_fail "the caption does not name the script: $(e2e_caption)"
e2e_close_window
e2e_wait_exit 30

[ "$(cat "$E2E_APP/fonte.txt")" = $'] the script of an earlier session\r' ] ||
    e2e_fail "fonte.txt was changed: $(od -c "$E2E_APP/fonte.txt")"
cmp -s "$examples/hello.fnt" "$game/hello.fnt" || e2e_fail "the script file was changed"
gif=$E2E_DIR/rec.gif
[ -f "$gif" ] || e2e_fail "no recording: $(cat "$E2E_DIR/kelvo.log")"
frames=$(identify "$gif" | wc -l)
[ "$frames" -ge 10 ] || e2e_fail "the recording holds $frames frames"
size=$(identify -format '%W %H\n' "$gif" | head -n 1)
[ "$size" = "512 320" ] || e2e_fail "the recording's screen is $size"
# 121 pauses of 15 ms: the frames together last at least the run's 1.8 s.
total=$(identify -format '%T\n' "$gif" | awk '{ t += $1 } END { print t }')
[ "$total" -ge 180 ] || e2e_fail "the frames last $total hundredths"
last=$(convert "$gif" -coalesce -delete 0--2 -depth 8 rgb:- | md5sum | cut -d' ' -f1)
[ "$last" = "$want" ] || e2e_fail "the recording's last frame is not the final screen"
# A script that is not there: the error box, then the window as usual, the old script in the editor.
E2E_ARGS=("$E2E_DIR/missing.fnt")
E2E_NO_FOCUS=1 e2e_start_kelvo "$1" $'cls 255\r\n'
e2e_wait_for 20 e2e_error_box_shown || e2e_fail "no error box for a script that is not there"
box=$(xdotool search --all --onlyvisible --pid "$E2E_KELVO_PID" --name '^Kelvo$' | head -n 1)
xdotool windowactivate --sync "$box" key Return
e2e_wait_for 10 eval '! e2e_error_box_shown' || e2e_fail "the error box does not close"
e2e_close_window
e2e_wait_exit 30
[ "$(cat "$E2E_APP/fonte.txt")" = $'cls 255\r' ] || e2e_fail "fonte.txt holds: $(od -c "$E2E_APP/fonte.txt")"
e2e_log "ok: a script that is not there: error box, and fonte.txt kept its script"

# Changes to the file: the close asks, and Enter (save) writes them into the file.
E2E_ARGS=("$game/hello.fnt")
e2e_start_kelvo "$1" $'cls 255\r\n'
e2e_click 300 200
e2e_key ctrl+End
e2e_type ']typed'
e2e_close_window
e2e_wait_for 20 e2e_error_box_shown || e2e_fail "no question at a close with changes"
question=$(xdotool search --all --onlyvisible --pid "$E2E_KELVO_PID" --name '^Kelvo$' | head -n 1)
xdotool windowactivate --sync "$question" key Return
e2e_wait_exit 30
[ "$(tail -c 6 "$game/hello.fnt")" = ']typed' ] || e2e_fail "the change was not saved: $(tail -c 40 "$game/hello.fnt" | od -c)"
[ "$(cat "$E2E_APP/fonte.txt")" = $'cls 255\r' ] || e2e_fail "fonte.txt was changed: $(od -c "$E2E_APP/fonte.txt")"
e2e_log "ok: a close with changes asked, and saving put them into the file"

e2e_pass "kelvo --record OUT.gif SCRIPT: script opened from its folder, $frames frames over $total hundredths recorded"
