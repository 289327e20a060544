#!/usr/bin/env bash
# Runs every workload for Kelvo and for its peers, alternately, and prints one table of medians.
# Usage: bench/run.sh [BUILD_DIR]   (a build configured with -DKELVO_BENCH=ON; RUNS=n rounds, 5 by
# default; VERBOSE=1 lists every sample after the table; the page's rows open KELVO_SITE, by
# default build-web/site, which `make web` builds; ONLY="key ..." takes only the samples of those
# keys, such as ONLY="count luajit mul mul.interp compile", and shows the rows that have them)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-build-bench}" && pwd)/bench
runs=${RUNS:-5}
[ "$runs" -ge 5 ] || { echo "RUNS must be at least 5" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$work/runtime"
cd "$work"
load_start=$(cut -d' ' -f1-3 /proc/loadavg)

# The inputs: the sprite, the scripts, and the generated ones.
"$bin/sdl_peer" sprite ball.bmp
cp "$here"/scripts/*.fnt "$here"/peers/* .
{ for ((i = 1; i <= 10000; i++)); do echo "] comment line $i before the counting loop"; done; cat count.fnt; } > deep.fnt
# The same text with the loop first: "run" converts and writes the same 450 kB, so the two differ
# only in where the loop's jump goes.
{ cat count.fnt; for ((i = 1; i <= 10000; i++)); do echo "] comment line $i after the counting loop"; done; } > shallow.fnt
awk -f "$here/big-scripts.awk"
head -n 1000 big.fnt > check.fnt  # the editor's check: 1,000 lines of every kind
# A loop of 1,000 lines of fast forms for the native tier's compiler: from its label to the goto.
awk 'BEGIN { print "let #10 0"; print ":loop"
    split("add #11 3|sub #12 1|let #13 7|rnd #14 100|if= #11 -1 loop|] a comment|add #10 1|if# #12 5 loop", f, "|")
    for (i = 0; i < 999; i++) print f[i % 8 + 1]; print "goto loop" }' > loop1k.fnt
# The check of 200,000 jumps to labels that no line defines, every 100th line a label that nearly
# defines the jump's before it (in other case), so that each jump looks for a near miss.
awk 'BEGIN { for (i = 1; i <= 200000; i++) print (i % 100 == 0) ? ":M" i - 1 : "goto m" i }' > missing.fnt
# Scripts at the 16 MiB limit: 5,592,405 lines of "x" (each a finding) and of "]".
for line in x ']'; do awk -v l="$line" 'BEGIN { for (i = 0; i < 5592405; i++) printf "%s\r\n", l }' > "huge$line.fnt"; done

declare -A samples
note() { samples[$1]+="$2 "; }
wanted() { [ -z "${ONLY:-}" ] || [[ " $ONLY " == *" $1 "* ]]; }
micros() { echo "${EPOCHREALTIME/./}"; }

# Kelvo: seconds of the run (with "record": until its GIF is written); the register named must
# end with the expected value.
kelvo() {  # key run|record script register expected [environment]
    local out
    wanted "$1" || return 0
    out=$(env ${6:-} "$bin/kelvo_bench" "$2" "$3" "$4")
    [ "${out#* }" = "$5" ] || { echo "$3: register $4 ended as ${out#* }, not $5" >&2; exit 1; }
    note "$1" "${out%% *}"
}
# An interpreter peer: wall time of the script less that of an empty script (its start-up).
interpreter() {  # key command script empty expected
    local t0 t1 t2 out
    wanted "$1" || return 0
    t0=$(micros); $2 "$4" > /dev/null; t1=$(micros)
    out=$($2 "$3"); t2=$(micros)
    [ "$out" = "$5" ] || { echo "$3 printed $out, not $5" >&2; exit 1; }
    note "$1" "$(awk -v a="$((t2 - t1))" -v b="$((t1 - t0))" 'BEGIN { printf "%.6f", (a - b) / 1e6 }')"
}
sdl() { wanted "$1" && note "$1" "$("$bin/sdl_peer" "$2" ball.bmp "$3")"; return 0; }
# The draws of sprites.fnt with no script: what the copy by opaque runs costs alone.
copy() { wanted sprites.copy && note sprites.copy "$("$bin/kelvo_bench" copy ball.bmp 1000000 | cut -d' ' -f1)"; return 0; }
compile() { wanted compile && note compile "$(awk -v s="$("$bin/kelvo_bench" compile loop1k.fnt)" 'BEGIN { printf "%.4f", s * 1000 }')"; return 0; }
check() {  # the check's and the load's medians of one process, in ms
    local out
    wanted check || return 0
    out=$("$bin/kelvo_bench" check check.fnt)
    note check "$(awk -v s="${out% *}" 'BEGIN { printf "%.4f", s * 1000 }')"
    note check.load "$(awk -v s="${out#* }" 'BEGIN { printf "%.4f", s * 1000 }')"
    out=$("$bin/kelvo_bench" check missing.fnt 3 2>/dev/null)
    note check.missing "${out% *}"
    note check.missing.load "${out#* }"
}
# The 16 MiB scripts in a headless run and in --check: seconds and peak MiB (GNU time), the worse of
# the two scripts each.
huge() {
    local mode script key out s mib
    wanted huge || return 0
    for mode in headless check; do
        s=0 mib=0
        for script in hugex.fnt 'huge].fnt'; do
            out=$(/usr/bin/time -f '%e %M' "$bin/../kelvo" "--$mode" "$script" 2>&1 >/dev/null | tail -n 1)
            s=$(awk -v a="$s" -v b="${out% *}" 'BEGIN { print (b > a) ? b : a }')
            mib=$(awk -v a="$mib" -v k="${out#* }" 'BEGIN { b = k / 1024; printf "%.1f", (b > a) ? b : a }')
        done
        key=huge.$mode
        note "$key.s" "$s"
        note "$key.mib" "$mib"
    done
}
# A step of a pencil stroke in the picture editor on a 1024 by 1024 picture at 8x, repainted, in ms.
stroke() {
    local out
    wanted stroke || return 0
    out=$("$bin/kelvo_bench" stroke)
    note stroke "$(awk -v s="$out" 'BEGIN { printf "%.4f", s * 1000 }')"
}
# The same in the page (the core as WebAssembly) in headless Chromium: from "run" to the run's end.
page() {  # key script register expected
    local out
    wanted "$1" || return 0
    out=$(node "$here/../web/tests/bench-run.js" "$2" "$3")
    [ "${out#* }" = "$4" ] || { echo "$2 in the page: register $3 ended as ${out#* }, not $4" >&2; exit 1; }
    note "$1" "${out%% *}"
}
# The debugger, on the core with no window: count.fnt without it and with breakpoints on lines
# outside its loop; the history that 10 s of bounce.fnt's clock leave, at full speed; the slowest
# step back and frame back from its 400th frame.
# The page in headless Chromium: ms from navigation to the first frame that shows the editor and the
# screen, on a first visit; the bytes of the file that "publish" writes for hello.fnt.
pagestart() {
    wanted page.paint && note page.paint "$(node "$here/../web/tests/bench-page.js" paint)"
    wanted page.publish && note page.publish "$(node "$here/../web/tests/bench-page.js" publish hello.fnt)"
    return 0
}
debugging() {
    local out
    wanted debug.count || wanted debug.history || return 0
    out=$("$bin/kelvo_bench" debug count count.fnt)
    [ "${out##* }" = 100000000 ] || { echo "count.fnt under the debugger: #10 ended as ${out##* }" >&2; exit 1; }
    note debug.plain "${out%% *}"
    out=${out#* }
    note debug.interp "${out%% *}"
    out=${out#* }
    note debug.count "${out%% *}"
    out=$(cd "$here/../examples" && "$bin/kelvo_bench" debug history bounce.fnt 10)
    note debug.history "${out%% *}"
    out=$(cd "$here/../examples" && "$bin/kelvo_bench" debug back bounce.fnt 34 "frames = 400")
    note debug.back "${out%% *}"
    note debug.frameback "${out#* }"
}
# The most memory that 5 s of flips.fnt take under the debugger (a breakpoint never reached), in MiB
# over the start, and the history's budget.
peak() {
    local out
    wanted debug.peak || return 0
    out=$("$bin/kelvo_bench" debug peak flips.fnt 5)
    note debug.peak "${out% *}"
    note debug.budget "${out#* }"
}
startup() {  # key program...
    local key=$1 out
    wanted "$key" || return 0
    shift
    out=$(KELVO_BENCH_T0=$(micros) "$@")
    note "$key.ms" "${out% *}"
    note "$key.mib" "$(awk -v k="${out#* }" 'BEGIN { printf "%.1f", k / 1024 }')"
}

round() {  # kelvo_first: 1 or 0; alternates who goes first from round to round
    local k=$1
    for side in $k $((1 - k)); do
        if [ "$side" = 1 ]; then
            kelvo count run count.fnt 10 100000000
            kelvo count.interp run count.fnt 10 100000000 KELVO_NATIVE=0
            kelvo mul run mul.fnt 10 10000000
            kelvo mul.interp run mul.fnt 10 10000000 KELVO_NATIVE=0
            compile
            kelvo deep run deep.fnt 10 100000000
            kelvo shallow run shallow.fnt 10 100000000
            kelvo sprites run sprites.fnt 10 1000000
            copy
            kelvo frames run frames.fnt 20 2000
            kelvo frames.gif record frames.fnt 20 2000
            kelvo big run big.fnt 10 0
            check
            huge
            stroke
            debugging
            peak
            page count.page count.fnt 10 100000000
            page sprites.page sprites.fnt 10 1000000
            pagestart
            startup kelvo "$bin/kelvo_bench" startup
        else
            interpreter lua lua5.4 count.lua empty.lua 100000000
            interpreter luajit.off "luajit -joff" count.lua empty.lua 100000000
            interpreter luajit luajit count.lua empty.lua 100000000
            interpreter lua.big lua5.4 big.lua empty.lua 0
            interpreter yabasic yabasic count.yab empty.yab 100000000
            sdl sdl.sprites sprites 1000000
            sdl sdl.frames frames 2000
            startup qt "$bin/qt_minimal"
        fi
    done
}

for ((r = 1; r <= runs; r++)); do
    echo "round $r of $runs" >&2
    round $((r % 2))
done

median() { printf '%s\n' ${samples[$1]} | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# A median with its unit, to the precision that the unit deserves.
shown() { awk -v v="$1" -v u="$2" 'BEGIN { f = (u == "s") ? "%.3f %s" : (u == "ms") ? (v < 10 ? "%.2f %s" : "%.0f %s") : "%.1f %s"; printf f, v, u }'; }

# One row: workload, Kelvo's median, the peer, its median, the ratio, the target ("-": none, the
# row only shows where Kelvo stands), met or not.
row() {  # workload kelvo-key peer-name peer-key unit limit|-
    local k p ratio target=- met=-
    [ -n "${samples[$2]:-}" ] && [ -n "${samples[$4]:-}" ] || return 0
    k=$(median "$2")
    p=$(median "$4")
    ratio=$(awk -v a="$k" -v b="$p" 'BEGIN { printf "%.3f", a / b }')
    if [ "$6" != - ]; then
        target="<= $6"
        met=$(awk -v r="$ratio" -v l="$6" 'BEGIN { print (r <= l) ? "yes" : "NO" }')
    fi
    printf "$format" "$1" "$(shown "$k" "$5")" "$3" "$(shown "$p" "$5")" "$ratio" "$target" "$met"
}
format='%-11s %11s  %-27s %11s %7s  %-9s %s\n'

echo
echo "Kelvo benchmark, $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "build: $("$bin/kelvo_bench" build); $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
echo "load average (1, 5, 15 min): $load_start at start, $(cut -d' ' -f1-3 /proc/loadavg) at end"
echo "medians of $runs runs, Kelvo and peers alternately; Qt on the offscreen platform, SDL2 on its dummy video driver"
echo
printf "$format" workload Kelvo peer "its median" ratio target met
row count count "Lua 5.4 (while, local)" lua s 1.0
row count count "yabasic (label, goto)" yabasic s 0.25
row count count "LuaJIT -joff (interpreter)" luajit.off s -
row count count "LuaJIT (JIT on)" luajit s 1.0
row count count "Kelvo count, KELVO_NATIVE=0" count.interp s -
row "mul loop" mul "Kelvo mul loop, KELVO_NATIVE=0" mul.interp s 1.05
row sprites sprites "SDL2 keyed SDL_BlitSurface" sdl.sprites s 0.25
row "sprite copy" sprites.copy "SDL2 keyed SDL_BlitSurface" sdl.sprites s -
row frames frames "SDL2 fill, blits, copy" sdl.frames s 0.5
row "deep jump" deep "Kelvo count" count s -
row "deep jump" deep "Kelvo count, same text" shallow s 1.1
row "frames GIF" frames.gif "Kelvo frames, not recorded" frames s 2.0
row "big script" big "Lua 5.4 loading, not run" lua.big s 0.5
row "check 1k" check "Kelvo loading it for a run" check.load ms -
row "check 200k" check.missing "Kelvo loading it for a run" check.missing.load s -
row "page count" count.page "Kelvo count, desktop" count s -
row "page count" count.page "desktop, KELVO_NATIVE=0" count.interp s 1.5
row "page sprite" sprites.page "Kelvo sprites, desktop" sprites s 2.0
row breakpoints debug.count "Kelvo count, no breakpoint" debug.plain s -
row breakpoints debug.count "no breakpoint, tier off" debug.interp s 3.0
row startup kelvo.ms "minimal Qt Widgets" qt.ms ms 1.3
row memory kelvo.mib "minimal Qt Widgets" qt.mib MiB 1.5

# The debugger's history and its steps back, against their limits.
[ -z "${samples[debug.history]:-}" ] || awk -v m="$(median debug.history)" 'BEGIN { printf "history of 10 s of bounce.fnt: %.1f MiB, target <= 64 MiB: %s\n", m, (m <= 64) ? "met" : "NOT met" }'
[ -z "${samples[debug.back]:-}" ] || awk -v s="$(median debug.back)" -v f="$(median debug.frameback)" \
    'BEGIN { printf "step back: %.2f ms, frame back: %.2f ms, target <= 50 ms: %s\n", s, f, (s <= 50 && f <= 50) ? "met" : "NOT met" }'
[ -z "${samples[debug.peak]:-}" ] || awk -v m="$(median debug.peak)" -v b="$(median debug.budget)" \
    'BEGIN { printf "history at most, 5 s of flips.fnt: %.1f MiB over the start, %.3f of its %.0f MiB budget, target <= 1.1: %s\n", m, m / b, b, (m / b <= 1.1) ? "met" : "NOT met" }'

# The check runs while the user types: a 1,000-line script is checked in 5 ms at most.
[ -z "${samples[check]:-}" ] || awk -v ms="$(median check)" 'BEGIN { printf "check 1k: %.2f ms, target <= 5 ms: %s\n", ms, (ms <= 5) ? "met" : "NOT met" }'
# Jumps to missing labels cost the check one look-up each: 200,000 of them take less than 1 s.
[ -z "${samples[check.missing]:-}" ] || awk -v s="$(median check.missing)" 'BEGIN { printf "check 200k missing labels: %.3f s, target < 1 s: %s\n", s, (s < 1) ? "met" : "NOT met" }'
# A script at the 16 MiB limit costs at most 16 times its size (256 MiB); its check takes 5 s at most.
[ -z "${samples[huge.check.s]:-}" ] || awk -v hs="$(median huge.headless.s)" -v hm="$(median huge.headless.mib)" \
    -v cs="$(median huge.check.s)" -v cm="$(median huge.check.mib)" 'BEGIN { printf "16 MiB script: headless %.2f s %.0f MiB, --check %.2f s %.0f MiB, target <= 256 MiB and check <= 5 s: %s\n", hs, hm, cs, cm, (hm <= 256 && cm <= 256 && cs <= 5) ? "met" : "NOT met" }'
# A stroke in the picture editor keeps up with the pointer: each step repainted within a frame.
[ -z "${samples[stroke]:-}" ] || awk -v ms="$(median stroke)" 'BEGIN { printf "stroke 1024 at 8x: %.2f ms a step, target <= 16 ms: %s\n", ms, (ms <= 16) ? "met" : "NOT met" }'

# The page opens in less than 1 s; what it and "publish" give the browser to load.
[ -z "${samples[page.paint]:-}" ] || awk -v ms="$(median page.paint)" 'BEGIN { printf "page first paint: %.0f ms, target < 1000 ms: %s\n", ms, (ms < 1000) ? "met" : "NOT met" }'
[ -z "${samples[page.publish]:-}" ] || echo "published hello.fnt: $(median page.publish) bytes"
if wanted page.paint || wanted page.publish; then
    site=${KELVO_SITE:-$here/../build-web/site}
    echo "the page's bundles: $(cd "$site" && stat -c '%n %s bytes' page-bundle.js codemirror.js gif-encoder.js player-bundle.js | paste -sd ';' | sed 's/;/; /g')"
fi

# The native tier compiles a loop of 1,000 lines in 1 ms at most.
[ -z "${samples[compile]:-}" ] || awk -v ms="$(median compile)" 'BEGIN { printf "compile 1k: %.3f ms, target <= 1 ms: %s\n", ms, (ms <= 1) ? "met" : "NOT met" }'

if [ -n "${VERBOSE:-}" ]; then
    echo
    echo "every sample, in the order taken:"
    for key in "${!samples[@]}"; do echo "  $key: ${samples[$key]}"; done | sort
fi
