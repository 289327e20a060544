#!/usr/bin/env bash
# A click and a key press made while a script runs are handled after the run, in the order made:
# the left-button section appends a 2 to register 20 and the key section a 1, and the screen
# shows register 20 as its colour. Usage: interrupt_queue_e2e.sh path/to/kelvo
source "$(dirname "$0")/lib.sh"

RED=FF0000 WHITE=FFFFFF
CLICK_THEN_KEY=150000 # 21: red 0x15
e2e_setup
e2e_start_kelvo "$1" $'kpress on\r\nmouse on\r\nlet #20 0\r\ncls 255\r\npause 3000\r\ncls 65280\r\nend\r\n@keypr\r\nmul #20 10\r\nadd #20 1\r\ncls #20\r\nend\r\n@btlft\r\nmul #20 10\r\nadd #20 2\r\ncls #20\r\nend\r\n'
e2e_expect_pixels "the editor is shown" 300 200 $WHITE
e2e_press_run
e2e_expect_pixels "the run waits in its pause" 300 200 $RED
e2e_click 100 100
e2e_key a
e2e_pixels_are 300 200 $RED || e2e_fail "the screen changed during the pause:$E2E_MISMATCH"
e2e_expect_pixels "the click, then the key, were handled after the run" 300 200 $CLICK_THEN_KEY 5 5 $CLICK_THEN_KEY
e2e_error_box_shown && e2e_fail "an error box is shown"
e2e_close_window
e2e_wait_exit 30
e2e_pass "a click and a key press made during a run are handled after it, in order"
