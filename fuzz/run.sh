#!/usr/bin/env bash
# Runs each libFuzzer target for a set time on its seed corpus (fuzz/corpus/TARGET) and a working
# corpus of its own, prints the runtime and executions per second, and copies every input that
# crashed, leaked, hung or ran out of memory into fuzz/crashes/TARGET, where the test suite
# replays it. Usage: fuzz/run.sh BUILD_DIR SECONDS TARGET...
set -uo pipefail

source_dir=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
seconds=$2
shift 2

status=0
printf '%-12s %8s %12s %9s  %s\n' target seconds executions exec/s findings
for target in "$@"; do
    work="$build/corpus/$target" artifacts="$build/artifacts/$target"
    mkdir -p "$work" "$artifacts" "$source_dir/crashes/$target"
    log="$build/fuzz-$target.log"
    start=$EPOCHREALTIME
    "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 -timeout=30 \
        -rss_limit_mb=4096 -artifact_prefix="$artifacts/" "$work" "$source_dir/corpus/$target" >"$log" 2>&1
    code=$?
    took=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", b - a }')
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    found=""
    for input in "$artifacts"/*; do
        [ -e "$input" ] || continue
        mv "$input" "$source_dir/crashes/$target/" && found+=" $(basename "$input")"
    done
    printf '%-12s %8s %12s %9s  %s\n' "$target" "$took" "${runs:-?}" "${rate:-?}" "${found:-none}"
    if [ "$code" -ne 0 ] || [ -n "$found" ]; then
        status=1
        echo "--- $target: exit status $code; the end of $log:"
        tail -n 40 "$log"
    fi
done
[ "$status" -eq 0 ] || echo "Inputs that failed are in fuzz/crashes/: fix the cause, then commit them as test cases."
exit "$status"
