#!/usr/bin/env bash
# Builds the Debian package the way scripts/package.sh does, unpacks it and checks what a desktop
# and Debian expect of it: every file in its place, the paths it names, the launcher, AppStream
# data and file type valid, a spec file known by its name and by its content to the resolvers a
# desktop uses, and lintian without errors or warnings and with no information that
# dist/lintian-info.txt does not explain. Usage: scripts/check-package.sh [BUILD-FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
app_id=org.mosaica.Mosaica
mime=application/x-mosaica-spec
data=tests/data/spec

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail()
{
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

echo "-- the package, built by scripts/package.sh"
./scripts/package.sh "$build"
deb=$(ls "$build"/package/mosaica_*.deb)
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
dpkg-deb -x "$deb" "$work/root"
prefix="$work/root/usr"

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
# The manual page names the help file where the package puts it.
zcat "$prefix/share/man/man1/mosaica.1.gz" | grep -q '^\.I /usr/share/mosaica/mosaica\.hlp$' \
    || fail "mosaica.1 does not name /usr/share/mosaica/mosaica.hlp"
if zcat "$prefix"/share/man/man1/*.gz | grep -q /usr/local; then
    fail "a manual page names /usr/local"
fi
# The installed programs run; the designer answers without a display.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/mosaica" --version)" = "mosaica 4.3" ] \
    || fail "the installed designer does not tell its version"
"$prefix/bin/mosaica-export" "$data/frames/design.spc" | cmp -s - "$data/frames/page.htm" \
    || fail "the installed exporter does not write the golden page"
# The installed importer finds the installed page reader, far from the build tree.
cp "$build/bin/mosaica-import" "$work/mosaica-import-alone"
"$prefix/bin/mosaica-import" "$data/frames/page.htm" | "$prefix/bin/mosaica-export" - \
    | cmp -s - "$data/frames/page.htm" || fail "the installed importer does not read the golden page"
if "$work/mosaica-import-alone" "$data/frames/page.htm" >/dev/null 2>"$work/alone.err"; then
    fail "an importer without its page reader read the page"
fi
grep -q "the page reader .* could not be run" "$work/alone.err" \
    || fail "an importer without its page reader does not say so: $(cat "$work/alone.err")"

echo "-- validators"
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
xmllint --noout "$prefix/share/mime/packages/$app_id.xml" || fail "xmllint on the MIME definition"
grep -q "^MimeType=$mime;$" "$prefix/share/applications/$app_id.desktop" || fail "the launcher lacks MimeType=$mime;"

echo "-- the window's class is the launcher's StartupWMClass, so docks group them"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$app_id.desktop")
[ -n "$wm_class" ] || fail "the launcher has no StartupWMClass"
# shellcheck disable=SC2016 # expanded by the inner shell
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '"$1" 2>/dev/null & designer=$!
    timeout 60 xdotool search --sync --class "^$2\$" >/dev/null; found=$?
    kill "$designer"; exit "$found"' _ "$prefix/bin/mosaica" "$wm_class" \
    || fail "no window of class '$wm_class' appeared"

echo "-- the spec file type, by name and by content"
# One database of the shared types and the package's, as the package's install makes it.
mkdir -p "$work/mime/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$prefix/share/mime/packages/$app_id.xml" \
    "$work/mime/mime/packages/"
XDG_DATA_DIRS="$work/mime" update-mime-database "$work/mime/mime"
mkdir "$work/files"
printf 'notes\n' >"$work/files/notes.spc"                 # only the name says it
cp "$data/frames/design.spc" "$work/files/design"          # only the content says it
printf '\r\n***\r\n0;450;8715;4320;0;5460;690;2805;False;\r\n' >"$work/files/unsplit.dat"
cp "$data/frames/page.htm" "$work/files/page"              # a page is not a spec file
printf 'notes\n' >"$work/files/notes.txt"
command -v mimetype >/dev/null || fail "mimetype, which xdg-mime asks outside the big desktops, is missing"
# GLib's answer (GNOME, Xfce) and xdg-mime's own (any other desktop, or none).
expect_type()
{
    local file=$1 want=$2 gio xdg
    gio=$(XDG_DATA_HOME="$work/none" XDG_DATA_DIRS="$work/mime" \
        gio info -a standard::content-type "$work/files/$file" | sed -n 's/^ *standard::content-type: //p')
    [ "$gio" = "$want" ] || fail "gio detects $file as '$gio', expected $want"
    xdg=$(cd "$work/files" && env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u DISPLAY \
        -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID XDG_DATA_HOME="$work/none" \
        XDG_DATA_DIRS="$work/mime" xdg-mime query filetype "$file")
    [ "$xdg" = "$want" ] || fail "xdg-mime detects $file as '$xdg', expected $want"
}
expect_type notes.spc "$mime"
expect_type design "$mime"
expect_type unsplit.dat "$mime"
expect_type page text/html
expect_type notes.txt text/plain

echo "-- lintian"
dpkg-deb --contents "$deb" | awk '{print $1, $6}'
if ! lintian_out=$(lintian -I --fail-on error,warning "$deb" 2>"$work/lintian.err"); then
    fail "lintian reports errors or warnings, or could not run: $(grep -v 'root privileges' "$work/lintian.err")"
fi
[ -z "$lintian_out" ] || echo "$lintian_out"
# Every piece of information lintian still gives is explained in dist/lintian-info.txt.
while read -r tag; do
    grep -q "^$tag:" dist/lintian-info.txt || fail "lintian's $tag is not explained in dist/lintian-info.txt"
done < <(sed -nE 's/^I: [^ ]+: ([^ ]+).*/\1/p' <<<"$lintian_out" | sort -u)

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "install and package: all checks passed"
