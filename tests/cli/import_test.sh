#!/usr/bin/env bash
# mosaica-import: exit codes, streams, and pages that come back through mosaica-export.
set -u

bin=${1:?usage: import_test.sh BUILD/bin}
importer="$(realpath "$bin")/mosaica-import"
exporter="$bin/mosaica-export"
program="$importer"
# shellcheck source=tests/cli/checks.sh
source "$(dirname "$0")/checks.sh"

run --help
expect_rc 0 "--help"
grep -q '^Usage: mosaica-import PAGE.htm \[DESIGN.spc\]$' "$work/out" || fail "--help: no usage on stdout"
expect_empty err "--help"

for args in "" "--frobnicate $data/frames/page.htm" "a.htm b.spc c.spc"; do
    # shellcheck disable=SC2086
    run $args
    expect_rc 2 "usage error '$args'"
    expect_empty out "usage error '$args'"
    grep -q '^Usage: mosaica-import' "$work/err" || fail "usage error '$args': no usage on stderr"
done

# Mosaica's own pages: the spec file on stdout, or in a file, exports to the same page.
for design in frames dragged; do
    run "$data/$design/page.htm"
    expect_rc 0 "$design to stdout"
    expect_empty err "$design to stdout"
    "$exporter" - <"$work/out" >"$work/again.htm"
    cmp -s "$work/again.htm" "$data/$design/page.htm" || fail "$design: the page does not come back"

    run "$data/$design/page.htm" "$work/$design.spc"
    expect_rc 0 "$design to a file"
    expect_empty out "$design to a file"
    "$exporter" "$work/$design.spc" "$work/again.htm"
    cmp -s "$work/again.htm" "$data/$design/page.htm" || fail "$design: the file does not come back"
done

# What the design cannot carry is reported on stderr; the design is still written.
printf '<title>Old site</title><frameset cols="50%%,*" border=5><frame src=a><frame src=b>' >"$work/titled.htm"
run "$work/titled.htm"
expect_rc 0 "a page with a report"
grep -q 'The title "Old site" was left out' "$work/err" || fail "report: got $(cat "$work/err")"
grep -q '^\*\*\*' "$work/out" || fail "report: no spec file on stdout"

# Refused and unreadable pages: the reason on stderr, exit 1, nothing written.
printf '<p>No frames</p>' >"$work/flat.htm"
printf 'keep me' >"$work/kept.spc"
# A FIFO without a writer and an endless device are refused at once, never waited for or read.
mkfifo "$work/fifo.htm"
for page in "$work/flat.htm" "$work/missing.htm" "$work" "$work/fifo.htm" /dev/zero; do
    run --force "$page" "$work/kept.spc"
    expect_rc 1 "refused $page"
    expect_empty out "refused $page"
    grep -q "^mosaica-import: $page: " "$work/err" || fail "refused $page: stderr '$(cat "$work/err")'"
    [ "$(cat "$work/kept.spc")" = "keep me" ] || fail "refused $page: the design was touched"
done

# The design may not be the page itself, by any name, even with --force: exit 1, the page kept.
cp "$data/frames/page.htm" "$work/same.htm"
ln -s same.htm "$work/link.htm"
ln "$work/same.htm" "$work/hard.htm"
for args in "same.htm same.htm" "same.htm link.htm" "link.htm same.htm" "--force same.htm hard.htm" \
    "--force same.htm ./../$(basename "$work")/same.htm"; do
    # shellcheck disable=SC2086
    (cd "$work" && "$importer" $args >out 2>err)
    rc=$?
    expect_rc 1 "design is the page: $args"
    grep -q 'is the page itself' "$work/err" || fail "design is the page: $args: stderr '$(cat "$work/err")'"
    cmp -s "$work/same.htm" "$data/frames/page.htm" || fail "design is the page: $args: the page changed"
done

# An existing file is replaced only when --force says so; a link that leads nowhere counts too.
ln -s nowhere.spc "$work/dangling.spc"
for existing in kept.spc dangling.spc; do
    run "$data/frames/page.htm" "$work/$existing"
    expect_rc 1 "existing $existing"
    expect_empty out "existing $existing"
    [ "$(cat "$work/err")" = "mosaica-import: $work/$existing exists already; give --force to replace it.  Nothing was written." ] ||
        fail "existing $existing: stderr '$(cat "$work/err")'"
done
[ "$(cat "$work/kept.spc")" = "keep me" ] || fail "existing file: it was replaced"
[ ! -e "$work/nowhere.spc" ] || fail "existing link: its target was made"
run --force "$data/frames/page.htm" "$work/kept.spc"
expect_rc 0 "--force"
"$exporter" "$work/kept.spc" "$work/again.htm"
cmp -s "$work/again.htm" "$data/frames/page.htm" || fail "--force: the design was not replaced"

finish "mosaica-import"
