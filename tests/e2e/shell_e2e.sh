#!/usr/bin/env bash
# The window in a real X server: caption, client size, "run" and "stop", the close through the
# window manager and "fonte.txt" written back with CR LF. Usage: shell_e2e.sh path/to/kelvo
source "$(dirname "$0")/lib.sh"

RED=FF0000 WHITE=FFFFFF

# A digest of the run/stop button as it looks now, the pointer away from it.
button_look() {
    e2e_park_pointer
    e2e_shot
    e2e_region $RUN_BUTTON_X $RUN_BUTTON_Y $RUN_BUTTON_W $RUN_BUTTON_H
}
button_looks_like() { [ "$(button_look)" = "$1" ]; }

e2e_setup
# Line feeds alone: the program must write them back as CR LF.
e2e_start_kelvo "$1" $'cls 255\nend\n'

caption=$(e2e_caption)
[[ "$caption" == "Kelvo  -  v1.4"* ]] || e2e_fail "caption is '$caption'"
if [ "$CW" -ne 512 ] || [ "$CH" -ne 353 ]; then e2e_fail "client area is ${CW}x${CH}, not 512x353"; fi
e2e_log "ok: caption '$caption', client area 512x353"

# The editor shows the script on white; the button reads "run".
e2e_expect_pixels "editor shown at start" 300 200 $WHITE 200 300 $WHITE
run_caption=$(button_look)

e2e_press_run
e2e_expect_pixels "run hides the editor and the script paints the screen red" \
    2 2 $RED 300 200 $RED 509 317 $RED
stop_caption=$(button_look)
[ "$stop_caption" != "$run_caption" ] || e2e_fail "the button's caption did not change after run"
e2e_error_box_shown && e2e_fail "an error box is shown"

e2e_press_run
e2e_expect_pixels "a second press shows the editor again" 300 200 $WHITE 200 300 $WHITE
e2e_wait_for 10 button_looks_like "$run_caption" ||
    e2e_fail "the button does not read as it did before the run"
e2e_log "ok: the button reads as at the start again"

# Type a line at the end of the text, so that the file holds what the editor holds, not what it read.
e2e_click 300 200
e2e_key ctrl+End
e2e_type ']typed'
e2e_key Return
e2e_close_window
e2e_wait_exit 30

printf 'cls 255\r\nend\r\n]typed\r\n' >"$E2E_DIR/expected.txt"
cmp -s "$E2E_DIR/expected.txt" "$E2E_APP/fonte.txt" ||
    e2e_fail "fonte.txt holds:$(od -An -c "$E2E_APP/fonte.txt"); expected:$(od -An -c "$E2E_DIR/expected.txt")"
e2e_pass "caption, 512x353 client, run/stop, close through openbox, fonte.txt with CR LF"
