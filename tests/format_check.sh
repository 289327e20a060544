#!/usr/bin/env bash
# Every C and C++ source of the project keeps the layout that .clang-format describes; the first
# difference of each file that does not is shown.
# Usage: format_check.sh CLANG_FORMAT SOURCE_DIR
set -uo pipefail
clang_format=$1
cd "$2" || exit 1
if [ -d .git ] || [ -f .git ]; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.c')
else
    mapfile -t files < <(find . -path ./node_modules -prune -o -path './build*' -prune -o \
        \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print)
fi
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no sources found"; exit 1; }
bad=0
for f in "${files[@]}"; do
    [ -f "$f" ] || continue  # deleted in the work tree, not yet in the index
    if ! "$clang_format" --dry-run --Werror "$f" 2>/dev/null; then
        echo "not formatted: $f"
        "$clang_format" "$f" | diff -u "$f" - | sed -n '3,12p'
        bad=1
    fi
done
[ $bad -eq 0 ] && echo "PASS: ${#files[@]} files formatted"
exit $bad
