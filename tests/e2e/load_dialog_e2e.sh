#!/usr/bin/env bash
# After a file is chosen in the load dialog by typing its name (its completion list showing) and
# pressing Return, the window takes the very next click. Usage: load_dialog_e2e.sh path/to/kelvo
source "$(dirname "$0")/lib.sh"

RED=FF0000 WHITE=FFFFFF
LOAD_X=63 LOAD_Y=340  # the middle of "load" in the strip below the screen

dialog_active() { [[ "$(xdotool getactivewindow getwindowname 2>/dev/null)" == "Carregar fonte Kelvo" ]]; }
dialog_gone() { ! xdotool search --all --onlyvisible --name '^Carregar fonte Kelvo$' >/dev/null 2>&1; }

e2e_setup
printf 'cls 255\r\nend\r\n' >"$E2E_DIR/program.fnt"
e2e_start_kelvo "$1" "" "$E2E_DIR/program.fnt"
e2e_click $LOAD_X $LOAD_Y
e2e_wait_for 20 dialog_active || e2e_fail "the load dialog did not open"
xdotool type --delay 80 "progr" || e2e_fail "xdotool type failed"
sleep 0.5  # the completion list opens on the typed text
xdotool type --delay 80 "am.fnt" && xdotool key Return || e2e_fail "xdotool failed in the dialog"
e2e_wait_for 20 dialog_gone || e2e_fail "the load dialog did not close"
e2e_focus
e2e_expect_pixels "the loaded script shows in the editor" 300 200 $WHITE
e2e_press_run  # one click only
e2e_expect_pixels "the first click after the dialog runs the loaded script" 300 200 $RED 10 10 $RED
e2e_close_window
e2e_wait_exit 30
e2e_pass "the click after the load dialog reaches the run button"
