#!/usr/bin/env bash
# kelvo --headless --trace: every line run as SCRIPT:LINE: text with the registers that it changed
# below it, the main program and the timer's section alike, up to --trace-limit lines, and then
# how many more lines ran.
# Usage: trace_cli.sh path/to/kelvo SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"

# A loop, a name, a jump and a timer section that runs twice in 25 ms of the clock.
printf '%s\n' "var #10 x" "let x 480" ":top" "add x 2" "if< x 484 top" "timer on 10" "end" \
    "@timer" "add #20 1" "end" >t.fnt
"$kelvo" --headless --seconds 0.025 --trace t.fnt >out.txt 2>err.txt || fail "status $?: $(cat err.txt)"
expected='t.fnt:1: var #10 x
    #10 X = 0
t.fnt:2: let x 480
    #10 X = 480
t.fnt:3: :top
t.fnt:4: add x 2
    #10 X = 482
t.fnt:5: if< x 484 top
t.fnt:4: add x 2
    #10 X = 484
t.fnt:5: if< x 484 top
t.fnt:4: add x 2
    #10 X = 486
t.fnt:5: if< x 484 top
t.fnt:6: timer on 10
t.fnt:7: end
t.fnt:9: add #20 1
    #20 = 1
t.fnt:10: end
t.fnt:9: add #20 1
    #20 = 2
t.fnt:10: end'
[ "$(cat out.txt)" = "$expected" ] || fail "the trace is
$(cat out.txt)"
[ ! -s err.txt ] || fail "stderr: $(cat err.txt)"
ok "lines, changes, jumps and sections"

# The limit: as many lines as asked, then how many more ran; those ran all the same.
cp "$source_dir/examples/hello.fnt" "$source_dir"/examples/*.bmp .
"$kelvo" --headless --trace --trace-limit 1000000 --registers hello.fnt >all.txt 2>err.txt || fail "hello: $(cat err.txt)"
total=$(grep -c '^hello\.fnt:' all.txt)
[ "$total" -gt 1000 ] || fail "hello.fnt ran only $total lines"
grep -q '^kelvo: ' all.txt && fail "a trace under its limit says it left lines out"
"$kelvo" --headless --trace --trace-limit 12 --registers hello.fnt >some.txt 2>err.txt || fail "hello: $(cat err.txt)"
[ "$(grep -c '^hello\.fnt:' some.txt)" -eq 12 ] || fail "--trace-limit 12 printed $(grep -c '^hello\.fnt:' some.txt) lines"
[ "$(head -n 14 some.txt)" = "$(head -n 14 all.txt)" ] || fail "the first lines differ"
grep -qx "kelvo: $((total - 12)) more lines ran; --trace-limit sets how many are shown" some.txt ||
    fail "no count of the lines left out: $(grep '^kelvo' some.txt)"
[ "$(tail -n 3 some.txt)" = "#9 = 16711935
#10 X = 484
#15 TILE = 512" ] || fail "the registers at the end: $(tail -n 3 some.txt)"
ok "--trace-limit"

# An error: the failing line is the last one traced; the report follows on stderr.
printf 'let #1 5\ndiv #1 #2\nlet #1 6\n' >e.fnt
"$kelvo" --headless --trace e.fnt >out.txt 2>err.txt
status=$?
[ $status -eq 1 ] || fail "an error gave status $status"
[ "$(cat out.txt)" = 'e.fnt:1: let #1 5
    #1 = 5
e.fnt:2: div #1 #2' ] || fail "the trace of an error: $(cat out.txt)"
[ "$(cat err.txt)" = "e.fnt:2: Division by zero." ] || fail "stderr: $(cat err.txt)"
ok "an error"

# A script's control characters (ESC sequences, NUL, BEL, the C1 OSC that Windows-1252's byte 0x9D
# stands for) would act on the terminal: the trace, the check and the registers show them escaped.
printf 'var #10 a\033[2Jb\nlet #10 5\n] \000 \033]0;x\007 \235\ngoto n\033o\nend\n' >c.fnt
"$kelvo" --headless --trace --registers c.fnt >out.txt 2>err.txt || fail "control characters: $(cat err.txt)"
[ "$(cat out.txt)" = 'c.fnt:1: var #10 a<U+001B>[2Jb
    #10 A<U+001B>[2JB = 0
c.fnt:2: let #10 5
    #10 A<U+001B>[2JB = 5
c.fnt:3: ] <U+0000> <U+001B>]0;x<U+0007> <U+009D>
c.fnt:4: goto n<U+001B>o
c.fnt:5: end
#9 = 16711935
#10 A<U+001B>[2JB = 5' ] || fail "the trace of control characters: $(cat -v out.txt)"
"$kelvo" --check c.fnt >out.txt 2>err.txt
[ $? -eq 1 ] || fail "the check of control characters found nothing"
[ "$(cat out.txt)" = 'c.fnt:4:6: no label "n<U+001B>o" in the script' ] ||
    fail "the check of control characters: $(cat -v out.txt)"
ok "control characters escaped"
