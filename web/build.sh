#!/usr/bin/env bash
# Builds the page into BUILD_DIR/site (build-web by default) with Debian's emscripten.
# Usage: web/build.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-build-web}
# emscripten runs its JavaScript tools with the node on PATH; a node that is not Debian's (from
# NodeSource, say) does not look in Debian's folder of node modules, where acorn is.
[ -d /usr/share/nodejs ] && export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The code editor's packages and the bundler, from web/editor's lock file.
"$root/scripts/install-deps.sh" editor
emcmake cmake -S "$root/web" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$out" -j "${JOBS:-2}"
echo "The page is in $out/site"
