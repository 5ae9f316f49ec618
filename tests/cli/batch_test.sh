#!/usr/bin/env bash
# mosaica-export --out-dir: every design's page as one-at-a-time export writes it, the failures
# reported while the others are still written.
set -u

bin=${1:?usage: batch_test.sh BUILD/bin}
exporter="$bin/mosaica-export"
program="$exporter"
# shellcheck source=tests/cli/checks.sh
source "$(dirname "$0")/checks.sh"

mkdir -p "$work/in" "$work/single"
for design in frames dragged example; do
    cp "$data/$design/design.spc" "$work/in/$design.spc"
    "$exporter" "$work/in/$design.spc" "$work/single/$design.htm" || fail "single export of $design"
    "$exporter" --layout 800x600 "$work/in/$design.spc" >"$work/single/$design.json" ||
        fail "single layout of $design"
done
head -c 300 "$data/frames/design.spc" >"$work/in/cut.spc"

# The batch writes the same bytes as single exports, on one thread or several.
for jobs in 1 3; do
    out="$work/out-$jobs"
    run --out-dir "$out" -j "$jobs" "$work/in/frames.spc" "$work/in/dragged.spc" "$work/in/example.spc"
    [ "$rc" -eq 0 ] || fail "-j $jobs: exit code $rc"
    [ ! -s "$work/err" ] || fail "-j $jobs: stderr $(cat "$work/err")"
    for design in frames dragged example; do
        cmp -s "$out/$design.htm" "$work/single/$design.htm" || fail "-j $jobs: $design.htm differs"
    done
    [ "$(ls -A "$out" | wc -l)" -eq 3 ] || fail "-j $jobs: other files in the folder: $(ls -A "$out")"
done

# --layout has the same batch form.
run --out-dir "$work/layouts" --layout 800x600 "$work/in/frames.spc" "$work/in/dragged.spc"
[ "$rc" -eq 0 ] || fail "--layout batch: exit code $rc"
for design in frames dragged; do
    cmp -s "$work/layouts/$design.json" "$work/single/$design.json" || fail "--layout batch: $design.json"
done

# An invalid design among valid ones: its message, exit 1, its old page kept, the others written.
mkdir -p "$work/mixed"
printf 'keep me' >"$work/mixed/cut.htm"
run --out-dir "$work/mixed" -j 2 "$work/in/frames.spc" "$work/in/cut.spc" "$work/in/dragged.spc"
[ "$rc" -eq 1 ] || fail "invalid design: exit code $rc"
upper=$(printf '%s' "$work/in/cut.spc" | tr 'a-z' 'A-Z')
[ "$(cat "$work/err")" = "$upper file is not a valid Mosaica file." ] || fail "invalid design: stderr '$(cat "$work/err")'"
[ "$(cat "$work/mixed/cut.htm")" = "keep me" ] || fail "invalid design: its page was touched"
cmp -s "$work/mixed/frames.htm" "$work/single/frames.htm" || fail "invalid design: frames.htm not written"
cmp -s "$work/mixed/dragged.htm" "$work/single/dragged.htm" || fail "invalid design: dragged.htm not written"
[ "$(ls -A "$work/mixed" | wc -l)" -eq 3 ] || fail "invalid design: a temporary is left: $(ls -A "$work/mixed")"

# Two designs of one name, and a page that would replace a design given: refused, others written.
mkdir -p "$work/other"
cp "$data/dragged/design.spc" "$work/other/frames.spc"
run --out-dir "$work/twice" "$work/in/frames.spc" "$work/other/frames.spc"
[ "$rc" -eq 1 ] || fail "same name: exit code $rc"
cmp -s "$work/twice/frames.htm" "$work/single/frames.htm" || fail "same name: the first design's page"
grep -q "other/frames.spc" "$work/err" || fail "same name: no message naming the second design"
cp "$data/frames/design.spc" "$work/in/self.htm"
run --out-dir "$work/in" "$work/in/self.htm" "$work/in/dragged.spc"
[ "$rc" -eq 1 ] || fail "design as page: exit code $rc"
cmp -s "$work/in/self.htm" "$data/frames/design.spc" || fail "design as page: the design was replaced"
cmp -s "$work/in/dragged.htm" "$work/single/dragged.htm" || fail "design as page: the other page"

# A design named twice, by two names of one file: its page is written once, and that is no error.
mkdir -p "$work/x"
cp "$data/frames/design.spc" "$work/x/a.spc"
exporter_path=$(realpath "$exporter")
(cd "$work" && "$exporter_path" --out-dir twice-named x/a.spc ./x/a.spc x/../x/a.spc >out 2>err)
rc=$?
expect_rc 0 "a design named twice"
expect_empty err "a design named twice"
cmp -s "$work/twice-named/a.htm" "$work/single/frames.htm" || fail "a design named twice: its page"
[ "$(ls -A "$work/twice-named")" = "a.htm" ] || fail "a design named twice: $(ls -A "$work/twice-named")"

# What cannot be read says why, one line each, in the order given; the others are still written.
mkdir -p "$work/causes/folder.spc"
mkfifo "$work/causes/fifo.spc"
run --out-dir "$work/causes/out" "$work/causes/folder.spc" "$work/in/frames.spc" \
    "$work/causes/fifo.spc" "$work/causes/missing.spc"
expect_rc 1 "causes"
upper=$(printf '%s' "$work/causes" | tr 'a-z' 'A-Z')
expected="$upper/FOLDER.SPC file is not a valid Mosaica file. (Is a folder)
$upper/FIFO.SPC file is not a valid Mosaica file. (Not a regular file)
$upper/MISSING.SPC file is not a valid Mosaica file. (No such file or directory)"
[ "$(cat "$work/err")" = "$expected" ] || fail "causes: stderr '$(cat "$work/err")'"
cmp -s "$work/causes/out/frames.htm" "$work/single/frames.htm" || fail "causes: frames.htm not written"

# Many more designs than descriptors: every page written, none called damaged.
mkdir -p "$work/many"
for i in $(seq 300); do
    cp "$data/dragged/design.spc" "$work/many/d$i.spc"
done
(ulimit -n 64 && exec "$exporter" --out-dir "$work/many-out" -j 3 "$work/many"/*.spc) \
    >"$work/out" 2>"$work/err"
rc=$?
expect_rc 0 "300 designs under 64 descriptors"
expect_empty err "300 designs under 64 descriptors"
[ "$(ls -A "$work/many-out" | wc -l)" -eq 300 ] || fail "300 designs: $(ls -A "$work/many-out" | wc -l) files"
for i in 1 150 300; do
    cmp -s "$work/many-out/d$i.htm" "$work/single/dragged.htm" || fail "300 designs: d$i.htm"
done

# Designs named by a list rather than the command line (more than it can hold): relative to the
# folder the exporter runs in, one a line or between NULs, from a file or standard input.
(cd "$work/many" && printf 'd1.spc\nd2.spc\r\n\n' >list && seq 3 150 | sed 's/.*/d&.spc/' >>list &&
    find . -name 'd2?.spc' -print0 >list0 && (ulimit -n 64 && exec "$exporter_path" \
        --out-dir list-out --files-from list d300.spc) >"$work/out" 2>"$work/err" &&
    "$exporter_path" --out-dir list0-out --files-from - <list0 >>"$work/out" 2>>"$work/err")
rc=$?
expect_rc 0 "designs from a list"
expect_empty err "designs from a list"
[ "$(ls -A "$work/many/list-out" | wc -l)" -eq 151 ] ||
    fail "designs from a list: $(ls -A "$work/many/list-out" | wc -l) pages, expected 151"
[ "$(ls -A "$work/many/list0-out" | wc -l)" -eq 10 ] ||
    fail "designs from a NUL list: $(ls -A "$work/many/list0-out" | wc -l) pages, expected 10"
for page in list-out/d1.htm list-out/d2.htm list-out/d150.htm list-out/d300.htm list0-out/d25.htm; do
    cmp -s "$work/many/$page" "$work/single/dragged.htm" || fail "designs from a list: $page"
done
run --out-dir "$work/never" --files-from "$work/none"
expect_rc 1 "a missing list"
[ "$(cat "$work/err")" = "mosaica-export: cannot read the list of designs $work/none: No such file or directory" ] ||
    fail "a missing list: stderr '$(cat "$work/err")'"
[ ! -e "$work/never" ] || fail "a missing list: the folder was made"

# Usage errors.
for args in "--out-dir" "--out-dir $work/x -" "-j 2 $work/in/frames.spc" "--out-dir $work/x -j 0 a.spc" \
    "--files-from $work/many/list a.spc"; do
    # shellcheck disable=SC2086
    run $args
    [ "$rc" -eq 2 ] || fail "usage error '$args': exit code $rc"
done

finish "batch export"
