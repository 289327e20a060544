#!/usr/bin/env bash
# A timer section that fails at every tick must not trap the user: Ctrl+C in the error box stops the
# script and shows the editor; Alt+F4 while the box is up closes the program with "fonte.txt"
# written. Usage: error_box_e2e.sh path/to/kelvo
source "$(dirname "$0")/lib.sh"

RED=FF0000 WHITE=FFFFFF
SCRIPT=$'cls 255\ntimer on 100\nend\n@timer\ndiv #1 0\nend\n'

e2e_setup
e2e_start_kelvo "$1" "$SCRIPT"
e2e_press_run
e2e_wait_for 20 e2e_error_box_shown || e2e_fail "no error box for the failing timer section"
e2e_log "ok: the error box is up"
xdotool key --delay 30 ctrl+c || e2e_fail "xdotool key ctrl+c failed"
e2e_expect_pixels "Ctrl+C in the box shows the editor again" 300 200 $WHITE 100 100 $WHITE
sleep 0.5  # a few periods of the timer: no tick may bring the box back
e2e_error_box_shown && e2e_fail "an error box came back after Ctrl+C: the timer still runs"
e2e_log "ok: no box after Ctrl+C"

e2e_press_run
e2e_expect_pixels "a new run paints the screen red" 300 200 $RED
e2e_wait_for 20 e2e_error_box_shown || e2e_fail "no error box on the second run"
xdotool key --delay 30 alt+F4 || e2e_fail "xdotool key alt+F4 failed"
e2e_wait_exit 30
printf '%s' "${SCRIPT//$'\n'/$'\r\n'}" >"$E2E_DIR/expected.txt"
cmp -s "$E2E_DIR/expected.txt" "$E2E_APP/fonte.txt" || e2e_fail "fonte.txt holds:$(od -An -c "$E2E_APP/fonte.txt")"
e2e_pass "Ctrl+C in the error box stops the script; Alt+F4 with the box up closes the program"
