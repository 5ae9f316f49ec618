#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and checks what a desktop and Debian expect of it:
# every file in its place, the launcher, AppStream data and file type valid, a spec file known by
# its name and by its content; then builds the Debian package and runs lintian on it (an error
# fails). Usage: scripts/check-package.sh [BUILD-FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
app_id=org.mosaica.Mosaica
mime=application/x-mosaica-spec
data=tests/data/spec

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

failures=0
fail()
{
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

echo "-- install into a temporary prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for program in bin/mosaica bin/mosaica-export bin/mosaica-import libexec/mosaica/mosaica-pagereader; do
    [ -f "$prefix/$program" ] && [ -x "$prefix/$program" ] || fail "$program is missing or not executable"
done
for file in \
    share/mosaica/mosaica.hlp \
    share/applications/$app_id.desktop \
    share/metainfo/$app_id.metainfo.xml \
    share/mime/packages/$app_id.xml \
    share/icons/hicolor/scalable/apps/$app_id.svg \
    share/man/man1/mosaica.1.gz \
    share/man/man1/mosaica-export.1.gz \
    share/man/man1/mosaica-import.1.gz \
    share/doc/mosaica/copyright \
    share/doc/mosaica/changelog.Debian.gz; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
    [ ! -x "$prefix/$file" ] || fail "$file is executable"
done
for size in 16 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    if [ ! -f "$png" ]; then
        fail "no ${size}x${size} icon"
    elif [ "$(file -b "$png" | grep -oE '[0-9]+ x [0-9]+')" != "$size x $size" ]; then
        fail "the ${size}x${size} icon is $(file -b "$png")"
    fi
done
for page in mosaica mosaica-export mosaica-import; do
    man="$prefix/share/man/man1/$page.1.gz"
    gzip -t "$man" || fail "$page.1.gz is not a gzip file"
    zcat "$man" | grep -q "^\.TH $(echo "$page" | tr a-z A-Z) 1 " || fail "$page.1 has no .TH line"
done
# The installed programs run; the designer answers without a display.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/mosaica" --version)" = "mosaica 4.3" ] \
    || fail "the installed designer does not tell its version"
"$prefix/bin/mosaica-export" "$data/frames/design.spc" | cmp -s - "$data/frames/page.htm" \
    || fail "the installed exporter does not write the golden page"
# The installed importer finds the installed page reader, far from the build tree.
cp "$build/bin/mosaica-import" "$work/mosaica-import-alone"
"$prefix/bin/mosaica-import" "$data/frames/page.htm" | "$prefix/bin/mosaica-export" - \
    | cmp -s - "$data/frames/page.htm" || fail "the installed importer does not read the golden page"
"$work/mosaica-import-alone" "$data/frames/page.htm" >/dev/null 2>"$work/alone.err"
grep -q "the page reader .* could not be run" "$work/alone.err" \
    || fail "an importer without its page reader does not say so: $(cat "$work/alone.err")"

echo "-- validators"
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
xmllint --noout "$prefix/share/mime/packages/$app_id.xml" || fail "xmllint on the MIME definition"
grep -q "^MimeType=$mime;$" "$prefix/share/applications/$app_id.desktop" || fail "the launcher lacks MimeType=$mime;"

echo "-- the spec file type, by name and by content"
update-mime-database "$prefix/share/mime"
mkdir "$work/files"
printf 'notes\n' >"$work/files/notes.spc"                 # only the name says it
cp "$data/frames/design.spc" "$work/files/design"          # only the content says it
printf '\r\n***\r\n0;450;8715;4320;0;5460;690;2805;False;\r\n' >"$work/files/unsplit.dat"
cp "$data/frames/page.htm" "$work/files/page"              # a page is not a spec file
printf 'notes\n' >"$work/files/notes.txt"
expect_type()
{
    local got
    got=$(XDG_DATA_HOME="$work/none" XDG_DATA_DIRS="$prefix/share:/usr/share" \
        gio info -a standard::content-type "$work/files/$1" | sed -n 's/^ *standard::content-type: //p')
    [ "$got" = "$2" ] || fail "$1 is detected as '$got', expected $2"
}
expect_type notes.spc "$mime"
expect_type design "$mime"
expect_type unsplit.dat "$mime"
expect_type page text/html
expect_type notes.txt text/plain

echo "-- the Debian package"
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" >/dev/null
deb=$(ls "$build"/package/mosaica_*.deb)
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
dpkg-deb --contents "$deb" | awk '{print $1, $6}'
contents=$(dpkg-deb --contents "$deb")
for file in ./usr/bin/mosaica ./usr/bin/mosaica-export ./usr/bin/mosaica-import \
    ./usr/libexec/mosaica/mosaica-pagereader ./usr/share/applications/$app_id.desktop \
    ./usr/share/mime/packages/$app_id.xml ./usr/share/man/man1/mosaica-export.1.gz \
    ./usr/share/mosaica/mosaica.hlp ./usr/share/doc/mosaica/copyright; do
    grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
done
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends does not name the Qt libraries"
lintian_out=$(lintian "$deb" 2>/dev/null || true)
[ -z "$lintian_out" ] || echo "$lintian_out"
if grep -q '^E:' <<<"$lintian_out"; then
    fail "lintian reports errors"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "install and package: all checks passed"
