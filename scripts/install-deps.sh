#!/usr/bin/env bash
# Installs the Debian packages that a build target needs, only those missing, through sudo when not root.
# Usage: scripts/install-deps.sh build|test|bench|fuzz|package
set -euo pipefail

want=(cmake ninja-build g++ make qt6-base-dev libgl-dev libgtest-dev libpng-dev libgif-dev)
case "${1:-build}" in
  build) ;;
  # desktop-file-utils, libxml2-utils and shared-mime-info check the installed desktop files.
  test) want+=(xvfb openbox xdotool x11-utils imagemagick clang libclang-rt-14-dev clang-format
               desktop-file-utils libxml2-utils shared-mime-info) ;;
  bench) want+=(lua5.4 luajit yabasic libsdl2-dev) ;;
  fuzz) want+=(clang libclang-rt-14-dev) ;;
  # CPack's .deb: dpkg-shlibdeps declares the libraries' packages, `file` finds the programs.
  package) want+=(dpkg-dev file) ;;
  *) echo "usage: $0 build|test|bench|fuzz|package" >&2; exit 2 ;;
esac

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
