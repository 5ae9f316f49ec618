#!/usr/bin/env bash
# mosaica-export: exit codes, streams, and the page of each golden design.
set -u

bin=${1:?usage: export_test.sh BUILD/bin VERSION}
version=${2:?usage: export_test.sh BUILD/bin VERSION}
exporter="$bin/mosaica-export"
program="$exporter"
# shellcheck source=tests/cli/checks.sh
source "$(dirname "$0")/checks.sh"

# --help and --version
run --help
expect_rc 0 "--help"
grep -q '^Usage: mosaica-export DESIGN.spc \[PAGE.htm\]$' "$work/out" || fail "--help: no usage on stdout"
expect_empty err "--help"

run --version
expect_rc 0 "--version"
[ "$(cat "$work/out")" = "mosaica-export $version" ] || fail "--version: got '$(cat "$work/out")'"
expect_empty err "--version"

# Usage errors: usage on stderr, exit 2, nothing written.
for args in "" "--frobnicate $data/frames/design.spc" "a.spc b.htm c.htm"; do
    # shellcheck disable=SC2086
    run $args
    expect_rc 2 "usage error '$args'"
    expect_empty out "usage error '$args'"
    grep -q '^Usage: mosaica-export' "$work/err" || fail "usage error '$args': no usage on stderr"
done

# The page of each golden design, to standard output and to a file.
for design in frames dragged; do
    run "$data/$design/design.spc"
    expect_rc 0 "$design to stdout"
    cmp -s "$work/out" "$data/$design/page.htm" || fail "$design: stdout differs from page.htm"
    expect_empty err "$design to stdout"

    run "$data/$design/design.spc" "$work/$design.htm"
    expect_rc 0 "$design to a file"
    cmp -s "$work/$design.htm" "$data/$design/page.htm" || fail "$design: the file differs from page.htm"
    expect_empty out "$design to a file"
    expect_empty err "$design to a file"
done

# An existing page is replaced as a whole.
printf 'an older and much longer page than the new one will be, by far\r\n%.0s' {1..50} >"$work/old.htm"
run "$data/frames/design.spc" "$work/old.htm"
expect_rc 0 "replacing a page"
cmp -s "$work/old.htm" "$data/frames/page.htm" || fail "replacing a page: not the new page"

# The spec file from standard input.
"$exporter" - <"$data/frames/design.spc" >"$work/out" 2>"$work/err"
rc=$?
expect_rc 0 "standard input"
cmp -s "$work/out" "$data/frames/page.htm" || fail "standard input: wrong page"

# An invalid spec file: the message on stderr, with the cause when the file could not be opened,
# exit 1, nothing written.
head -c 300 "$data/frames/design.spc" >"$work/cut.spc"
printf 'keep me' >"$work/kept.htm"
for case in "cut.spc|" "missing.spc| (No such file or directory)" "| (Is a folder)" \
    "kept.htm/a.spc| (Not a directory)"; do
    design="$work/${case%%|*}"
    design=${design%/}
    upper=$(printf '%s' "$design" | tr 'a-z' 'A-Z')
    run "$design" "$work/kept.htm"
    expect_rc 1 "invalid $design"
    expect_empty out "invalid $design"
    [ "$(cat "$work/err")" = "$upper file is not a valid Mosaica file.${case#*|}" ] ||
        fail "invalid $design: stderr '$(cat "$work/err")'"
    [ "$(cat "$work/kept.htm")" = "keep me" ] || fail "invalid $design: the page was touched"

    run "$design"
    expect_rc 1 "invalid $design to stdout"
    expect_empty out "invalid $design to stdout"
done

# Files that are no spec file are refused at once: a FIFO (which would block), a NUL byte, one
# line beyond 64 KiB; from a path or from standard input alike.
mkfifo "$work/fifo.spc"
printf '<\0FRAMESET COLS= ##1>\r\n' >"$work/nul.spc"
tail -c +2 "$data/frames/design.spc" >>"$work/nul.spc"
head -c 70000 /dev/zero | tr '\0' 'x' >"$work/long.spc"
for case in "fifo.spc| (Not a regular file)" "nul.spc|" "long.spc|"; do
    design="$work/${case%%|*}"
    upper=$(printf '%s' "$design" | tr 'a-z' 'A-Z')
    timeout 10 "$exporter" "$design" "$work/kept.htm" >"$work/out" 2>"$work/err" </dev/null
    rc=$?
    expect_rc 1 "not a spec file: $design"
    [ "$(cat "$work/err")" = "$upper file is not a valid Mosaica file.${case#*|}" ] ||
        fail "not a spec file $design: stderr '$(cat "$work/err")'"
    [ "$(cat "$work/kept.htm")" = "keep me" ] || fail "not a spec file $design: the page was touched"
done
for design in "$work/nul.spc" "$work/long.spc"; do
    timeout 10 "$exporter" - <"$design" >"$work/out" 2>"$work/err"
    rc=$?
    expect_rc 1 "not a spec file on standard input: $design"
    expect_empty out "not a spec file on standard input: $design"
done

# The page may not be the design itself, by any name: nothing is written, exit 1.
cp "$data/frames/design.spc" "$work/same.spc"
ln -s "$work/same.spc" "$work/link.spc"
ln "$work/same.spc" "$work/hard.spc"
for page in "$work/same.spc" "$work/link.spc" "$work/hard.spc" "$work/../$(basename "$work")/same.spc"; do
    run "$work/same.spc" "$page"
    expect_rc 1 "page $page is the design"
    expect_empty out "page $page is the design"
    grep -q 'is the spec file itself' "$work/err" || fail "page $page is the design: stderr '$(cat "$work/err")'"
    cmp -s "$work/same.spc" "$data/frames/design.spc" || fail "page $page is the design: the design changed"
    run "$work/link.spc" "$page"
    expect_rc 1 "design through a link, page $page"
done
cmp -s "$work/same.spc" "$data/frames/design.spc" || fail "the design changed"
[ "$(find "$work" -maxdepth 1 -name '.*' | wc -l)" -eq 0 ] || fail "a temporary file was left"

# A page that cannot be written: exit 1 with the reason, nothing on stdout.
printf 'plain' >"$work/plain"
run "$data/frames/design.spc" "$work/plain/page.htm"
expect_rc 1 "unwritable page"
expect_empty out "unwritable page"
grep -q 'plain/page.htm' "$work/err" || fail "unwritable page: no message naming the page"

# --layout: the browser's rectangles as JSON, one frame a line; --check: warnings, exit 3.
run --layout 1024x768 "$data/dragged/design.spc"
expect_rc 0 "--layout"
expect_empty err "--layout"
expected_layout='[
{"name": "Frame1", "src": "xxxxx.htm", "left": 0, "top": 0, "width": 290, "height": 768},
{"name": "Frame2", "src": "xxxxx.htm", "left": 296, "top": 0, "width": 728, "height": 576},
{"name": "main", "src": "news.htm", "left": 296, "top": 576, "width": 728, "height": 192}
]'
[ "$(cat "$work/out")" = "$expected_layout" ] || fail "--layout: got $(cat "$work/out")"
"$exporter" --layout=800X600 - <"$data/frames/design.spc" >"$work/out" 2>"$work/err"
rc=$?
expect_rc 0 "--layout= from standard input"
grep -q '^{"name": "Frame3", "src": "xxxxx.htm", "left": 402, "top": 302, "width": 398, "height": 298}$' \
    "$work/out" || fail "--layout= from standard input: got $(cat "$work/out")"

run --check "$data/dragged/design.spc"
expect_rc 3 "--check with warnings"
expect_empty err "--check with warnings"
expected_warnings='Frame "Frame1" still has the placeholder source xxxxx.htm.
Frame "Frame2" still has the placeholder source xxxxx.htm.
Borders is cleared, but the outermost frameset has a fixed size, so browsers draw their default 6-pixel border there.
2 frames have FRAMEBORDER=YES, which browsers based on Chromium read as no 3-D border: they leave white gaps between the frames where other browsers draw 3-D borders.'
[ "$(cat "$work/out")" = "$expected_warnings" ] || fail "--check: got $(cat "$work/out")"

# A finished design has nothing to warn about; its frames' borders read alike in every browser.
sed -e 's/^;;;;;;1B;;;;;/main.htm;main;;;;;1B;;;;1;/' -e 's/^\(menu.htm;.*\)0;/\11;/' \
    "$data/example/design.spc" >"$work/finished.spc"
run --check "$work/finished.spc"
expect_rc 0 "--check without warnings"
expect_empty out "--check without warnings"

run --check "$work/missing.spc"
expect_rc 1 "--check of an invalid file"
expect_empty out "--check of an invalid file"
run --layout 800x600 "$work/missing.spc"
expect_rc 1 "--layout of an invalid file"
expect_empty out "--layout of an invalid file"

for args in "--layout" "--layout 0x600 $data/frames/design.spc" "--layout 800*600 $data/frames/design.spc" \
    "--check $data/frames/design.spc $work/page.htm" "--check --layout 8x6 $data/frames/design.spc"; do
    # shellcheck disable=SC2086
    run $args
    expect_rc 2 "usage error '$args'"
    expect_empty out "usage error '$args'"
    grep -q '^Usage: mosaica-export' "$work/err" || fail "usage error '$args': no usage on stderr"
done
[ ! -e "$work/page.htm" ] || fail "--check wrote a page"

finish "mosaica-export"
