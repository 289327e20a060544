#!/usr/bin/env bash
# An endless script never costs the script: the close button, SIGTERM, SIGINT and SIGHUP end the
# loop and close the program normally with the script in "fonte.txt"; after SIGKILL the script
# is there too, since "run" wrote it. Usage: interrupt_close_e2e.sh path/to/kelvo
source "$(dirname "$0")/lib.sh"

RED=FF0000 WHITE=FFFFFF
LOOP=$'cls 255\r\npause 1\r\n:a\r\ngoto a\r\n'

# expect_fonte WHAT BYTES: "fonte.txt" of the last program holds exactly BYTES.
expect_fonte() {
    printf '%s' "$2" >"$E2E_DIR/expected.txt"
    cmp -s "$E2E_DIR/expected.txt" "$E2E_APP/fonte.txt" ||
        e2e_fail "$1: fonte.txt holds:$(od -An -c "$E2E_APP/fonte.txt")"
    e2e_log "ok: $1: fonte.txt holds the script"
}

start_loop() {
    e2e_start_kelvo "$1" "$LOOP"
    e2e_expect_pixels "the editor is shown" 300 200 $WHITE
    e2e_press_run
    e2e_expect_pixels "the loop runs" 300 200 $RED 20 20 $RED
    sleep 0.3
    e2e_alive "$E2E_KELVO_PID" || e2e_fail "the program ended by itself"
}

e2e_setup

# The close button (Alt+F4 is the window manager's close request).
start_loop "$1"
rm -f "$E2E_APP/fonte.txt"
e2e_close_window
e2e_wait_exit 20
expect_fonte "the close button" "$LOOP"

for sig in TERM INT HUP; do
    start_loop "$1"
    rm -f "$E2E_APP/fonte.txt"
    kill -s "$sig" "$E2E_KELVO_PID"
    e2e_wait_exit 20
    expect_fonte "SIG$sig" "$LOOP"
done

# SIGKILL: no shutdown at all. The script typed into the editor reaches "fonte.txt" through "run".
e2e_start_kelvo "$1" $'] an old script\r\n'
e2e_expect_pixels "the editor is shown" 300 200 $WHITE
e2e_click 300 200
e2e_key ctrl+a Delete
for line in 'cls 255' 'pause 1' ':b'; do
    e2e_type "$line"
    e2e_key Return
done
e2e_type 'goto b'
e2e_park_pointer
e2e_press_run
e2e_expect_pixels "the typed loop runs" 300 200 $RED
kill -s KILL "$E2E_KELVO_PID"
e2e_wait_gone "$E2E_KELVO_PID" 10 || e2e_fail "SIGKILL did not end the program"
wait "$E2E_KELVO_PID" 2>/dev/null
E2E_KELVO_PID=""
expect_fonte "SIGKILL during the run" $'cls 255\r\npause 1\r\n:b\r\ngoto b'
e2e_pass "close button, SIGTERM, SIGINT, SIGHUP and SIGKILL during an endless loop keep the script"
