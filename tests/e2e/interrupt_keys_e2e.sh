#!/usr/bin/env bash
# Ctrl+C and Ctrl+Break stop an endless script in a real X server: the window returns to the editor
# with the text intact, and Escape stays a key that the script receives.
# Usage: interrupt_keys_e2e.sh path/to/kelvo
source "$(dirname "$0")/lib.sh"

RED=FF0000 WHITE=FFFFFF
SCRIPT=$'cls 255\r\npause 1\r\n:a\r\ngoto a\r\n'

e2e_setup
e2e_start_kelvo "$1" "$SCRIPT"
e2e_expect_pixels "the editor is shown at start" 300 200 $WHITE 480 20 $WHITE

# stop_with KEY...: runs the loop and stops it with the keys; logs how long the editor took to come back.
stop_with() {
    e2e_press_run
    e2e_expect_pixels "the loop runs: \"pause\" showed the red screen" 300 200 $RED 480 20 $RED
    sleep 0.5
    e2e_alive "$E2E_KELVO_PID" || e2e_fail "the program ended"
    e2e_pixels_are 300 200 $RED || e2e_fail "the screen changed while the loop ran:$E2E_MISMATCH"
    local start=$EPOCHREALTIME
    e2e_key "$@"
    e2e_wait_for 10 e2e_pixels_are 300 200 $WHITE 480 20 $WHITE || e2e_fail "$*: the editor did not come back"
    local ms
    ms=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%d", (b - a) * 1000 }')
    # How soon is logged, not asserted: on a loaded machine screenshots alone can take seconds.
    e2e_log "ok: $* returned to the editor; seen after $ms ms (screenshots included)"
    e2e_error_box_shown && e2e_fail "an error box is shown after $*"
}

stop_with ctrl+c
stop_with ctrl+Pause
# Escape in the endless loop changes nothing: the loop goes on, and Ctrl+C still stops it.
e2e_press_run
e2e_expect_pixels "the loop runs again" 300 200 $RED
e2e_key Escape
sleep 0.5
e2e_pixels_are 300 200 $RED || e2e_fail "Escape stopped the script:$E2E_MISMATCH"
e2e_log "ok: Escape does not stop a script"
e2e_key ctrl+c
e2e_expect_pixels "Ctrl+C after Escape returns to the editor" 300 200 $WHITE

e2e_close_window
e2e_wait_exit 30
printf '%s' "$SCRIPT" >"$E2E_DIR/expected.txt"
cmp -s "$E2E_DIR/expected.txt" "$E2E_APP/fonte.txt" ||
    e2e_fail "fonte.txt holds:$(od -An -c "$E2E_APP/fonte.txt")"
e2e_pass "Ctrl+C and Ctrl+Break stop an endless loop, Escape does not, the text stays intact"
