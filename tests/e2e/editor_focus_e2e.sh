#!/usr/bin/env bash
# The keyboard stays with the editor around the windows that it opens: a Ctrl+click on a picture's
# name opens the picture editor without the Ctrl press reaching the script, even while the window
# itself holds the keys; once the picture editor is closed by its window's close button, or the
# save or load dialog or the language guide is closed, the keys typed go on into the editor. A key
# that reached the window would run the script, whose second line fails with an error box.
# Usage: editor_focus_e2e.sh kelvo
source "$(dirname "$0")/lib.sh"

SCRIPT=$'shape 1 "ball"\r\nfig "missing" 0 0 0\r\nend\r\n'
NAME_X=97 NAME_Y=11  # within "ball" on the editor's first line
PICTURE_TITLE='ball.bmp - picture editor'

window_named() { xdotool search --all --onlyvisible --pid "$E2E_KELVO_PID" --name "$1" 2>/dev/null | head -n 1; }
active_named() { [[ "$(xdotool getactivewindow getwindowname 2>/dev/null)" =~ $1 ]]; }
picture_or_box() { active_named "^$PICTURE_TITLE\$" || e2e_error_box_shown; }
no_error_box() { ! e2e_error_box_shown || e2e_fail "$1: the script ran (an error box is up)"; }

# ctrl_click_name: Ctrl+click on the picture's name; the picture editor becomes the active window.
ctrl_click_name() {
    e2e_move_pointer $((CX + NAME_X)) $((CY + NAME_Y))
    xdotool keydown ctrl sleep 0.2 click 1 keyup ctrl || e2e_fail "xdotool failed at the Ctrl+click"
    e2e_wait_for 20 picture_or_box || e2e_fail "$1: the picture editor did not open"
    sleep 0.5
    no_error_box "$1"
    active_named "^$PICTURE_TITLE\$" || e2e_fail "$1: the picture editor is not the active window"
}

# close_active WHAT [button]: closes the active window by a click on the close button at the right
# end of its openbox title bar, or by the close request that the button sends (WM_DELETE_WINDOW,
# through openbox), then waits for the main window to be active again.
close_active() {
    local w info x y width left right top bottom
    w=$(xdotool getactivewindow) || e2e_fail "no active window to close"
    if [ "${2:-}" = button ]; then
        info=$(xwininfo -id "$w") || e2e_fail "xwininfo cannot read $1"
        x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
        y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
        width=$(sed -n 's/.*Width: *//p' <<<"$info")
        read -r left right top bottom < <(xprop -id "$w" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
        e2e_move_pointer $((x + width + right - 12)) $((y - (top - 1) / 2 - 1))
        xdotool click 1 || e2e_fail "xdotool click failed on the close button of $1"
    else
        wmctrl -i -c "$w" || e2e_fail "wmctrl could not close $1"
    fi
    e2e_wait_for 20 e2e_has_focus || e2e_fail "the main window did not come back after $1 closed"
    e2e_park_pointer
    sleep 0.3
}

# type_in TEXT WHAT: types at the end of the editor's first line, straight into whatever has the
# keyboard (no click, no activation).
TYPED=""
type_in() {
    xdotool key --delay 50 ctrl+Home End && xdotool type --delay 50 "$1" || e2e_fail "xdotool failed typing"
    TYPED+=$1
    sleep 0.5
    no_error_box "the keys typed after $2"
}

e2e_setup
e2e_start_kelvo "$1" "$SCRIPT" "$(dirname "$0")/../../examples/ball.bmp"

# The window itself holds the keys: the Ctrl press that begins the Ctrl+click is not the script's.
ctrl_click_name "a Ctrl+click while the window held the keys"
e2e_log "ok: the Ctrl+click opened the picture editor and ran nothing"
close_active "the picture editor" button
type_in " ]a" "the picture editor closed"
ctrl_click_name "the second Ctrl+click"
close_active "the picture editor"
type_in "b" "the picture editor closed again"
e2e_log "ok: the picture editor handed the keys back to the editor"

# The editor's shortcuts: Ctrl+S and its dialog, Ctrl+O and its dialog, F1 and the guide.
xdotool key ctrl+s || e2e_fail "xdotool failed at Ctrl+S"
e2e_wait_for 20 active_named '^Gravar fonte Kelvo$' || e2e_fail "Ctrl+S opened no save dialog"
xdotool type --delay 50 "$E2E_APP/saved.fnt" && xdotool key Return || e2e_fail "xdotool failed in the save dialog"
e2e_wait_for 20 e2e_has_focus || e2e_fail "the main window did not come back after the save dialog"
[ -f "$E2E_APP/saved.fnt" ] || e2e_fail "Ctrl+S saved no file"
type_in "c" "Ctrl+S"
xdotool key ctrl+o || e2e_fail "xdotool failed at Ctrl+O"
e2e_wait_for 20 active_named '^Carregar fonte Kelvo$' || e2e_fail "Ctrl+O opened no load dialog"
xdotool key Escape || e2e_fail "xdotool failed in the load dialog"
e2e_wait_for 20 e2e_has_focus || e2e_fail "the main window did not come back after the load dialog"
type_in "d" "Ctrl+O"
xdotool key F1 || e2e_fail "xdotool failed at F1"
e2e_wait_for 20 active_named 'the language guide' || e2e_fail "F1 opened no guide"
close_active "the guide"
type_in "e" "F1 and the guide"
e2e_log "ok: after each shortcut the keys went on into the editor"

e2e_close_window
e2e_wait_exit 30
first_line=$(head -n 1 "$E2E_APP/fonte.txt" | tr -d '\r')
[ "$first_line" = "shape 1 \"ball\"$TYPED" ] || e2e_fail "the editor's first line is '$first_line', not 'shape 1 \"ball\"$TYPED'"
e2e_pass "the keys stayed with the editor around the picture editor, the dialogs and the guide"
