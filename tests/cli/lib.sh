# The start that the command-line tests share: the program and the source folder from their
# arguments, a temporary folder to work in (removed at the exit), and fail and ok named for the test.
# Source it first: source "$(dirname "$0")/lib.sh" "$@"   (arguments: path/to/kelvo SOURCE_DIR)
# shellcheck shell=bash
set -uo pipefail

kelvo=$1
source_dir=$2
test_name=$(basename "${0%.sh}")
work=$(mktemp -d "${TMPDIR:-/tmp}/kelvo-$test_name.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() {
    echo "FAIL: $test_name: $*"
    exit 1
}
ok() { echo "ok: $*"; }
