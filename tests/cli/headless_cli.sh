#!/usr/bin/env bash
# The real program from the command line with no display at all: no DISPLAY, no Qt platform
# plugin to be found. Exit statuses and their texts, the files written, --registers, --help,
# --version, Ctrl+C, and the README's GIF as the program makes it.
# Usage: headless_cli.sh path/to/kelvo SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"

# Anything that tried to open a window would find no display and no platform plugin.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb QT_PLUGIN_PATH=/nonexistent \
        QT_QPA_PLATFORM_PLUGIN_PATH=/nonexistent "$kelvo" "$@" >"$work/out.txt" 2>"$work/err.txt"
}
expect() {  # WHAT STATUS STDOUT STDERR, after a run
    local status=$? what=$1
    [ "$status" -eq "$2" ] || fail "$what: status $status, not $2; stderr: $(cat err.txt)"
    [ "$(cat out.txt)" = "$3" ] || fail "$what: stdout is '$(cat out.txt)', not '$3'"
    [ "$(cat err.txt)" = "$4" ] || fail "$what: stderr is '$(cat err.txt)', not '$4'"
    ok "$what"
}

usage=$(printf '%s\n' "usage: kelvo [--record OUT.gif] [SCRIPT]" \
    "       kelvo --headless [--png OUT.png] [--gif OUT.gif] [--frames N] [--seconds S] [--registers]" \
    "                        [--trace [--trace-limit N]] SCRIPT" \
    "       kelvo --check SCRIPT..." \
    "       kelvo --help | --version")

run --version
expect "--version" 0 "kelvo 1.4" ""
run --help
[ $? -eq 0 ] && grep -q -- '--headless' out.txt && grep -q 'Exit status' out.txt || fail "--help"
ok "--help"

printf 'let #1 5\r\n\r\ndiv #1 #2\r\nend\r\n' >err.fnt
while IFS='|' read -r args message; do
    # shellcheck disable=SC2086
    run $args
    expect "usage: $args" 2 "" "kelvo: $message
$usage"
done <<'CASES'
--headless|--headless needs a script
--bogus err.fnt|unknown option --bogus
--png x.png err.fnt|--png, --gif, --frames, --seconds, --registers and --trace need --headless
--headless --record x.gif err.fnt|--record is for the window; with --headless use --gif
--headless --frames 0 err.fnt|--frames needs a whole number of frames above 0, not '0'
--headless --seconds 1.2345 err.fnt|--seconds needs a number of seconds such as 5 or 2.5, not '1.2345'
--headless --seconds err.fnt|--seconds needs a number of seconds such as 5 or 2.5, not 'err.fnt'
--headless err.fnt other.fnt|one script at a time: 'err.fnt' and 'other.fnt'
--headless --png|--png needs a value
--headless --png err.fnt err.fnt|--png err.fnt would write over the script err.fnt
--record ./err.fnt err.fnt|--record ./err.fnt would write over the script err.fnt
--headless --gif x.png --png x.png err.fnt|--png x.png and --gif x.png name the same file
CASES
# Refused before anything ran: err.fnt is still the script (its error below), no x.png was made.
[ ! -e x.png ] || fail "a refused run wrote x.png"

run --headless missing.fnt
expect "a script that is not there" 2 "" "kelvo: Cannot open file missing.fnt."
run --headless err.fnt
expect "a script error" 1 "" "err.fnt:3: Division by zero."

# hello.fnt from another folder: its pictures are found beside it, the files land here.
run --headless --png hello.png --gif hello.gif --registers "$source_dir/examples/hello.fnt"
expect "hello.fnt" 0 "#9 = 16711935
#10 X = 484
#15 TILE = 512" ""
[ "$(identify -format '%m %wx%h' hello.png)" = "PNG 512x320" ] || fail "hello.png is $(identify hello.png)"
# 121 pauses of 15 ms: on the hundredths grid, every other frame stays, 2 then 3 hundredths each.
delays=$(identify -format '%T ' hello.gif)
[ "$delays" = "2 $(printf '3 %.0s' $(seq 60))" ] || fail "hello.gif delays: $delays"
[ "$(identify -verbose hello.gif 2>/dev/null | grep -m1 'Iterations:')" = "  Iterations: 0" ] ||
    fail "hello.gif does not loop for ever"
[ "$(convert hello.gif -coalesce -delete 0--2 rgb:- | md5sum)" = "$(convert hello.png rgb:- | md5sum)" ] ||
    fail "the GIF's last frame is not the PNG"
ok "hello.fnt: PNG, GIF of 61 frames that loops, the last frame the PNG"

# Ctrl+C (SIGINT) ends an endless loop without a pause; what was drawn is written.
printf 'cls 255\r\n:a\r\nadd #1 1\r\ngoto a\r\n' >spin.fnt
set -m  # the program's own process group, where SIGINT is not ignored
env -u DISPLAY "$kelvo" --headless --png spin.png spin.fnt >out.txt 2>err.txt &
pid=$!
set +m
# Once the program itself (not the shell that forks it, nor env) catches SIGINT (bit 2 of SigCgt), it
# is past its start.
catches_sigint() {
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$(readlink -f "$kelvo")" ] &&
        (( 0x$(sed -n 's/^SigCgt:\t*//p' "/proc/$pid/status" 2>/dev/null || echo 0) & 2 ))
}
for ((i = 0; i < 100; i++)); do catches_sigint && break; sleep 0.1; done
catches_sigint || fail "SIGINT: the program does not catch it"
kill -INT "$pid"
wait "$pid"
status=$?
[ "$status" -eq 130 ] || fail "SIGINT: status $status"
[ "$(cat err.txt)" = "kelvo: interrupted" ] || fail "SIGINT: stderr $(cat err.txt)"
[ "$(convert spin.png -format '%[hex:p{10,10}]' info:)" = FF0000 ] || fail "SIGINT: spin.png is not red"
ok "SIGINT: status 130, the screen written"

# timeout signals the program and then its whole process group: two SIGTERMs at once close it once,
# with what the run did written out.
set -m
env -u DISPLAY "$kelvo" --headless --registers spin.fnt >out.txt 2>err.txt &
pid=$!
set +m
for ((i = 0; i < 100; i++)); do catches_sigint && break; sleep 0.1; done
kill -TERM "$pid"
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq 130 ] || fail "two SIGTERMs: status $status"
grep -q '^#1 = [1-9]' out.txt || fail "two SIGTERMs: the registers are $(cat out.txt)"
ok "two SIGTERMs at once: status 130, the registers printed"

# Standard output sent to a file past the file-size limit (ulimit -f): the writes fail, the program
# lives on to its end instead of being killed by SIGXFSZ.
for ((i = 0; i < 100; i++)); do printf 'goto nowhere\r\n'; done >many.fnt
(ulimit -f 1 && "$kelvo" --check many.fnt >big.txt 2>err.txt)
status=$?
[ "$status" -eq 1 ] || fail "stdout past the file-size limit: status $status, not 1"
[ "$(stat -c %s big.txt)" -eq 1024 ] || fail "stdout past the file-size limit: $(stat -c %s big.txt) bytes written"
ok "stdout past the file-size limit: status 1 as for any finding, not a signal"

# The README shows hello.fnt as the command there makes it.
(cd "$source_dir" && run --headless --gif "$work/readme.gif" examples/hello.fnt)
cmp -s readme.gif "$source_dir/docs/hello.gif" || fail "docs/hello.gif is not what kelvo --headless --gif makes now"
ok "docs/hello.gif is current"
echo "PASS: headless_cli"
