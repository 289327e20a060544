#!/usr/bin/env bash
# Installs the Debian packages that a build target needs, only those missing, through sudo when not root;
# for the page the npm packages of web/editor (its code editor, its GIF encoder and the bundler), for
# the page's tests and benchmark also those of web/tests, each from its lock file ("editor": only
# those of web/editor).
# Usage: scripts/install-deps.sh build|test|bench|fuzz|package|web|editor
set -euo pipefail

# libxbyak-dev: the assembler (headers only) of the native tier for hot loops on x86-64.
want=(cmake ninja-build g++ make qt6-base-dev libgl-dev libgtest-dev libpng-dev libgif-dev libxbyak-dev)
# The page: emscripten for the build; Chromium and node's packages drive it in the tests and the
# benchmark. A node that is not Debian's (NodeSource's) brings its own npm, which Debian's would clash with.
web=(emscripten python3)
browser=(emscripten python3 chromium imagemagick)
command -v npm > /dev/null || browser+=(npm)
target=${1:-build}
case "$target" in
  build) ;;
  web) want=(cmake ninja-build "${web[@]}") ;;
  editor) want=() ;;
  # desktop-file-utils, libxml2-utils and shared-mime-info check the installed desktop files,
  # man-db the manual page.
  test) want+=(xvfb openbox xdotool wmctrl x11-utils imagemagick clang libclang-rt-14-dev clang-format
               desktop-file-utils libxml2-utils shared-mime-info man-db "${browser[@]}") ;;
  # time: GNU time, the peak memory of the 16 MiB scripts' row.
  bench) want+=(lua5.4 luajit yabasic libsdl2-dev time "${browser[@]}") ;;
  fuzz) want+=(clang libclang-rt-14-dev) ;;
  # CPack's .deb: dpkg-shlibdeps declares the libraries' packages, `file` finds the programs,
  # lintian checks the package that comes out.
  package) want+=(dpkg-dev file lintian) ;;
  *) echo "usage: $0 build|test|bench|fuzz|package|web|editor" >&2; exit 2 ;;
esac

# The npm packages of a folder of web/ as its package-lock.json pins them (puppeteer-core for the
# tests downloads no browser; esbuild's binary comes in its own package). Once fetched they come from
# npm's cache, so that a build needs no network.
npm_packages() {
  local dir lock
  dir=$(cd "$(dirname "$0")/../web/$1" && pwd)
  lock=$dir/node_modules/.package-lock.json
  [ -f "$lock" ] && [ "$lock" -nt "$dir/package-lock.json" ] && return 0
  echo "Installing the npm packages of web/$1"
  (cd "$dir" && npm ci --prefer-offline --no-audit --no-fund --loglevel=error)
}

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing Debian packages: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
case "$target" in web|test|bench|editor) npm_packages editor ;; esac
case "$target" in test|bench) npm_packages tests ;; esac
