#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR under /usr and checks what a desktop needs of it: the
# program, a valid desktop entry, the icon at every usual size, a valid MIME type for *.fnt that
# the entry opens, the examples and the language guide. Usage: install_check.sh BUILD_DIR
set -euo pipefail

build=$1
stage=$(mktemp -d "${TMPDIR:-/tmp}/kelvo-install.XXXXXX")
trap 'rm -rf "$stage"' EXIT
fail() {
    echo "FAIL: install: $*"
    exit 1
}

DESTDIR=$stage cmake --install "$build" --prefix /usr >"$stage/install.log" || fail "cmake --install: $(cat "$stage/install.log")"
root=$stage/usr
share=$root/share

[ -x "$root/bin/kelvo" ] || fail "no program in bin/"
version=$("$root/bin/kelvo" --version) || fail "the installed program does not start"
[[ $version == "kelvo "* ]] || fail "--version printed '$version'"

entry=$share/applications/kelvo.desktop
[ -f "$entry" ] || fail "no desktop entry"
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects the desktop entry: $report"
[ -z "$report" ] || fail "desktop-file-validate has remarks: $report"
grep -qx 'Exec=kelvo %f' "$entry" || fail "the entry does not open a file given to it"

mime=$share/mime/packages/kelvo.xml
[ -f "$mime" ] || fail "no MIME type"
xmllint --noout "$mime" || fail "xmllint rejects the MIME type"
type=$(xmllint --xpath 'string(//*[local-name()="mime-type"]/@type)' "$mime")
glob=$(xmllint --xpath 'string(//*[local-name()="glob"]/@pattern)' "$mime")
[ "$glob" = "*.fnt" ] || fail "the MIME type's pattern is '$glob'"
grep -qx "MimeType=$type;" "$entry" || fail "the desktop entry does not open $type"
# The shared MIME database accepts the file and gives *.fnt that type.
update-mime-database "$share/mime" 2>"$stage/mime.log" || fail "update-mime-database: $(cat "$stage/mime.log")"
grep -q "^$type:\*\.fnt$" "$share/mime/globs" || fail "the MIME database has no *.fnt: $(cat "$share/mime/globs")"

icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16 22 24 32 48 64 128 256; do
    file=$share/icons/hicolor/${size}x${size}/apps/$icon.png
    [ -f "$file" ] || fail "no ${size}x${size} icon"
    got=$(identify -format '%wx%h' "$file") || fail "the ${size}x${size} icon is not a picture"
    [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
done

for script in hello bounce paint keys clock stars targets; do
    [ -f "$share/kelvo/examples/$script.fnt" ] || fail "example $script.fnt is missing"
done
for picture in ball ground digit0 ship_up; do
    [ -f "$share/kelvo/examples/$picture.bmp" ] || fail "picture $picture.bmp is missing"
done
[ ! -e "$share/kelvo/examples/make_pictures.cpp" ] || fail "the pictures' source is installed"
[ -f "$share/kelvo/language.md" ] || fail "the language guide is missing"

# The installed examples run from where they are installed, their pictures found.
"$root/bin/kelvo" --headless --png "$stage/hello.png" "$share/kelvo/examples/hello.fnt" ||
    fail "the installed hello.fnt does not run"
echo "PASS: install: program, desktop entry, MIME type, icons, examples and guide under $stage"
