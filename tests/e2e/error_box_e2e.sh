#!/usr/bin/env bash
# A timer section that fails at every tick must not trap the user: Ctrl+C in the error box stops the
# script and shows the editor; the main window's close button while the box is up closes the
# program with "fonte.txt" written. Alt+F4 and Escape on the box itself only close the box, as its
# OK does. Usage: error_box_e2e.sh path/to/kelvo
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
# The box's own close: a close request on it (Alt+F4 while it has the focus), then Escape. The
# section fails again at its next tick, so a new box follows each time: the program must live on.
for keys in alt+F4 Escape; do
    box=$(xdotool search --all --onlyvisible --pid "$E2E_KELVO_PID" --name '^Kelvo$' | head -n 1)
    xdotool windowactivate --sync "$box" key --delay 30 $keys || e2e_fail "xdotool key $keys failed"
    e2e_wait_for 10 eval '! xdotool search --all --onlyvisible --pid "$E2E_KELVO_PID" --name "^Kelvo$" | grep -qx "$box"' ||
        e2e_fail "$keys did not close the box"
    sleep 0.3
    e2e_alive "$E2E_KELVO_PID" || e2e_fail "$keys on the error box ended the program"
    e2e_wait_for 20 e2e_error_box_shown || e2e_fail "no new box after $keys: the section stopped"
    e2e_log "ok: $keys closed the box alone"
done
# The main window's close button, as the window manager asks it, closes the program.
wmctrl -i -c "$E2E_WINDOW" || e2e_fail "wmctrl could not ask the main window to close"
e2e_wait_exit 30
printf '%s' "${SCRIPT//$'\n'/$'\r\n'}" >"$E2E_DIR/expected.txt"
cmp -s "$E2E_DIR/expected.txt" "$E2E_APP/fonte.txt" || e2e_fail "fonte.txt holds:$(od -An -c "$E2E_APP/fonte.txt")"
e2e_pass "Ctrl+C in the error box stops the script; Alt+F4 and Escape close the box alone; the main window's close with the box up closes the program"
