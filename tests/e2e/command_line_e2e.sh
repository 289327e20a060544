#!/usr/bin/env bash
# The window started from the command line: "kelvo --record OUT.gif SCRIPT" opens the script from
# another folder with its pictures found, shows exactly the picture that a headless run writes, and
# at the close writes a GIF of what the screen showed and keeps the script in "fonte.txt".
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
e2e_close_window
e2e_wait_exit 30

cmp -s "$game/hello.fnt" "$E2E_APP/fonte.txt" || e2e_fail "fonte.txt does not hold the script that was opened"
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
e2e_pass "kelvo --record OUT.gif SCRIPT: script opened from its folder, $frames frames over $total hundredths recorded"
