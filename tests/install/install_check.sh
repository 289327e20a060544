#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR under /usr and checks what a desktop needs of it: the
# program, a valid desktop entry, the icon at every usual size, a valid MIME type for *.fnt that
# the entry opens, exactly the project's own examples, the language guide, the manual page and the
# copyright file. Usage: install_check.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$1
source_dir=$2
stage=$(mktemp -d "${TMPDIR:-/tmp}/kelvo-install.XXXXXX")
# A file in examples/ that is not the project's own, as a user's experiment would be at build time.
stray=$source_dir/examples/untracked-install-check-$$.bmp
trap 'rm -rf "$stage" "$stray"' EXIT
fail() {
    echo "FAIL: install: $*"
    exit 1
}

cp "$source_dir/examples/ball.bmp" "$stray"
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$stage/install.log" || fail "cmake --install: $(cat "$stage/install.log")"
rm -f "$stray"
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
# Exactly the files that desktop/examples.txt lists, which are the ones that git tracks.
listed=$(grep -v '^#' "$source_dir/desktop/examples.txt" | sort)
installed=$(cd "$share/kelvo/examples" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$listed" ] ||
    fail "the installed examples are not those of desktop/examples.txt: $(diff <(echo "$listed") <(echo "$installed"))"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    tracked=$(git -C "$source_dir" ls-files examples | sed 's|^examples/||' | grep -vx make_pictures.cpp | sort)
    [ "$tracked" = "$listed" ] ||
        fail "desktop/examples.txt is not the tracked examples: $(diff <(echo "$tracked") <(echo "$listed"))"
fi
[ -f "$share/kelvo/language.md" ] || fail "the language guide is missing"

copyright=$share/doc/kelvo/copyright
[ -f "$copyright" ] || fail "no copyright file"
head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in Debian's machine-readable format"

# The manual page: compressed, read by man without a warning, every option of --help in it.
page=$share/man/man1/kelvo.1.gz
[ -f "$page" ] || fail "no manual page"
gzip -t "$page" || fail "the manual page is not gzip"
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
    fail "man cannot show the page: $warnings"
[ -z "$warnings" ] || fail "man warns about the page: $warnings"
text=$(MANWIDTH=200 man -l "$page" 2>/dev/null)
for option in $("$root/bin/kelvo" --help | grep -o -- '--[a-z]*' | sort -u); do
    grep -q -- "$option" <<<"$text" || fail "the manual page lacks $option"
done

# The installed examples run from where they are installed, their pictures found.
"$root/bin/kelvo" --headless --png "$stage/hello.png" "$share/kelvo/examples/hello.fnt" ||
    fail "the installed hello.fnt does not run"
echo "PASS: install: program, desktop entry, MIME type, icons, examples, guide, manual page and copyright under $stage"
