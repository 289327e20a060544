#!/usr/bin/env bash
# The autosave is the "fonte.txt" beside the program even when its folder's name is not UTF-8:
# read at startup, written at close. Usage: autosave_folder_e2e.sh path/to/kelvo
source "$(dirname "$0")/lib.sh"

RED=FF0000

e2e_setup
E2E_APP_NAME=$'odd-\xff\xfe-folder'  # bytes that are not UTF-8
e2e_start_kelvo "$1" $'cls 255\nend\n'
[ -d "$E2E_DIR/$E2E_APP_NAME" ] || e2e_fail "the folder with the odd name was not made"
e2e_press_run
e2e_expect_pixels "the script from fonte.txt runs" 300 200 $RED
e2e_press_run
e2e_click 300 200
e2e_key ctrl+End
e2e_type ']typed'
e2e_close_window
e2e_wait_exit 30
printf 'cls 255\r\nend\r\n]typed' >"$E2E_DIR/expected.txt"
cmp -s "$E2E_DIR/expected.txt" "$E2E_APP/fonte.txt" ||
    e2e_fail "fonte.txt beside the program holds:$(od -An -c "$E2E_APP/fonte.txt" 2>&1)"
e2e_pass "fonte.txt read and written beside a program in a folder whose name is not UTF-8"
