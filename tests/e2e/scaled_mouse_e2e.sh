#!/usr/bin/env bash
# On a display scaled by 2, each screen pixel is 2 by 2 device pixels: a press on the lower right
# device pixel of the screen's last pixel is a press on (511, 319). Usage: scaled_mouse_e2e.sh kelvo
source "$(dirname "$0")/lib.sh"

RED=FF0000 BLACK=000000

E2E_SCREEN=2048x1536x24  # room for the window at twice its size
e2e_setup
export QT_SCALE_FACTOR=2
e2e_start_kelvo "$1" $'mouse on\ncls 0\nend\n@btlft\ncls 0\nif= #5 511 x\nend\n:x\nif= #6 319 y\nend\n:y\ncls 255\nend\n'
if [ "$CW" -ne 1024 ] || [ "$CH" -ne 706 ]; then e2e_fail "client area is ${CW}x${CH}, not 1024x706"; fi
# The run button, 455..505 by 332..347 in screen pixels, is twice as large in device pixels.
e2e_click 960 680
e2e_park_pointer
e2e_expect_pixels "the run paints the screen black" 600 400 $BLACK
e2e_click 1023 639
e2e_expect_pixels "a press on the last device pixel is a press on (511, 319)" 600 400 $RED 2 2 $RED
e2e_click 1021 639  # the right half of the pixel to its left: (510, 319)
e2e_expect_pixels "a press on (510, 319) clears the screen" 600 400 $BLACK
e2e_close_window
e2e_wait_exit 30
e2e_pass "presses at scale 2 land on the pixel under the pointer, the last column and row included"
