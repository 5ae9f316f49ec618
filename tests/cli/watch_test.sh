#!/usr/bin/env bash
# mosaica-export --watch: the page follows the design through a save by rename, keeps its last
# good state through an invalid file, and the watch ends on an interrupt. Every wait is bounded.
set -u

bin=${1:?usage: watch_test.sh BUILD/bin}
exporter="$bin/mosaica-export"
program="$exporter"
# shellcheck source=tests/cli/checks.sh
source "$(dirname "$0")/checks.sh"
watcher=""
cleanup()
{
    [ -n "$watcher" ] && kill "$watcher" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# wait_for DESCRIPTION COMMAND...: polls the command for up to 10 seconds.
wait_for()
{
    local what=$1
    shift
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    fail "waited in vain: $what"
    return 1
}

# A page that is the design itself, by any name: refused at once, the design kept.
mkdir "$work/self"
cp "$data/frames/design.spc" "$work/self/design.spc"
ln -s design.spc "$work/self/link.htm"
for page in "$work/self/design.spc" "$work/self/link.htm" "$work/self/../self/design.spc"; do
    timeout 10 "$exporter" --watch "$work/self/design.spc" "$page" 2>"$work/self-err"
    rc=$?
    [ "$rc" -eq 1 ] || fail "page $page is the design: exit code $rc"
    grep -q 'is the spec file itself' "$work/self-err" ||
        fail "page $page is the design: stderr '$(cat "$work/self-err")'"
    cmp -s "$work/self/design.spc" "$data/frames/design.spc" ||
        fail "page $page is the design: the design changed"
done
rm -r "$work/self" "$work/self-err"

cp "$data/frames/design.spc" "$work/design.spc"
timeout 60 "$exporter" --watch "$work/design.spc" "$work/page.htm" 2>"$work/err" &
watcher=$!

wait_for "the first page" cmp -s "$work/page.htm" "$data/frames/page.htm"

# Saved as editors and Mosaica save: a new file renamed over the design.
cp "$data/dragged/design.spc" "$work/.design.spc.new"
mv "$work/.design.spc.new" "$work/design.spc"
wait_for "the page after a rename" cmp -s "$work/page.htm" "$data/dragged/page.htm"

# An invalid intermediate file: the message, and the last good page stays.
head -c 300 "$data/frames/design.spc" >"$work/design.spc"
upper=$(printf '%s' "$work/design.spc" | tr 'a-z' 'A-Z')
wait_for "the message for an invalid design" grep -qF "$upper file is not a valid Mosaica file." "$work/err"
cmp -s "$work/page.htm" "$data/dragged/page.htm" || fail "an invalid design changed the page"

# Written in place once more: the watch has survived both.
cat "$data/frames/design.spc" >"$work/design.spc"
wait_for "the page after writing in place" cmp -s "$work/page.htm" "$data/frames/page.htm"

# The page turned into a link to the design meanwhile: the design is not written over.
ln -sf design.spc "$work/page.htm"
cat "$data/dragged/design.spc" >"$work/design.spc"
wait_for "the message for a page that is the design" grep -q 'is the spec file itself' "$work/err"
cmp -s "$work/design.spc" "$data/dragged/design.spc" ||
    fail "the design was written over through the link"

# Deleted, and renamed away: said once each, the page kept; back again, the page follows.
rm "$work/page.htm"
cp "$data/frames/design.spc" "$work/design.spc"
wait_for "the page after the link was replaced" cmp -s "$work/page.htm" "$data/frames/page.htm"
rm "$work/design.spc"
wait_for "the report of a deleted design" \
    grep -qxF "mosaica-export: $work/design.spc is gone; $work/page.htm is kept as it was" "$work/err"
cp "$data/dragged/design.spc" "$work/design.spc"
wait_for "the page after the design came back" cmp -s "$work/page.htm" "$data/dragged/page.htm"
mv "$work/design.spc" "$work/renamed.spc"
gone_reports() { [ "$(grep -c "design.spc is gone" "$work/err")" -eq "$1" ]; }
wait_for "the report of a design renamed away" gone_reports 2
cmp -s "$work/page.htm" "$data/dragged/page.htm" || fail "a design gone changed the page"
mv "$work/renamed.spc" "$work/design.spc"

# An interrupt ends the watch at once and cleanly.
kill -INT "$watcher"
wait_for "the end of the watch" sh -c "! kill -0 $watcher 2>/dev/null"
wait "$watcher"
rc=$?
watcher=""
[ "$rc" -eq 0 ] || fail "interrupted watch: exit code $rc"
[ "$(ls -A "$work" | sort | tr '\n' ' ')" = "design.spc err page.htm " ] ||
    fail "files left behind: $(ls -A "$work")"

# A design that is a link: saves to the file it leads to are seen.
mkdir -p "$work/real" "$work/site"
cp "$data/frames/design.spc" "$work/real/design.spc"
ln -s ../real/design.spc "$work/site/linked.spc"
timeout 60 "$exporter" --watch "$work/site/linked.spc" "$work/site/linked.htm" 2>"$work/link-err" &
watcher=$!
wait_for "the first page through a link" cmp -s "$work/site/linked.htm" "$data/frames/page.htm"
cp "$data/dragged/design.spc" "$work/real/.design.spc.new"
mv "$work/real/.design.spc.new" "$work/real/design.spc"
wait_for "the page after a save to the linked file" \
    cmp -s "$work/site/linked.htm" "$data/dragged/page.htm"
rm "$work/real/design.spc"
wait_for "the report of a link that leads nowhere now" grep -q "linked.spc is gone" "$work/link-err"
kill -TERM "$watcher"
wait "$watcher"
watcher=""

# One watch for a set of designs: every page written, each followed, the others left alone.
mkdir -p "$work/set"
for design in frames dragged example; do
    cp "$data/$design/design.spc" "$work/set/$design.spc"
done
"$exporter" "$data/example/design.spc" "$work/example.htm"
timeout 60 "$exporter" --watch --out-dir "$work/set/pages" "$work/set/frames.spc" \
    "$work/set/dragged.spc" "$work/set/./frames.spc" "$work/set/example.spc" 2>"$work/set-err" &
watcher=$!
wait_for "every page of the set" cmp -s "$work/set/pages/example.htm" "$work/example.htm"
cmp -s "$work/set/pages/frames.htm" "$data/frames/page.htm" || fail "set: frames.htm"
cmp -s "$work/set/pages/dragged.htm" "$data/dragged/page.htm" || fail "set: dragged.htm"
[ "$(grep -c "frames.htm written" "$work/set-err")" -eq 1 ] || fail "set: a design named twice written twice"
cp "$data/frames/design.spc" "$work/set/.new"
mv "$work/set/.new" "$work/set/dragged.spc"
wait_for "the set's page after a save" cmp -s "$work/set/pages/dragged.htm" "$data/frames/page.htm"
[ "$(grep -c "written" "$work/set-err")" -eq 4 ] || fail "set: pages written: $(cat "$work/set-err")"
kill -INT "$watcher"
wait "$watcher"
rc=$?
watcher=""
[ "$rc" -eq 0 ] || fail "set: interrupted watch: exit code $rc"

# A set whose pages would collide or replace a design is refused before anything is written.
mkdir -p "$work/clash/other"
cp "$data/frames/design.spc" "$work/clash/a.spc"
cp "$data/dragged/design.spc" "$work/clash/other/a.spc"
timeout 10 "$exporter" --watch --out-dir "$work/clash/out" "$work/clash/a.spc" "$work/clash/other/a.spc" \
    2>"$work/clash-err"
rc=$?
[ "$rc" -eq 1 ] || fail "clashing set: exit code $rc"
grep -q "is the page of" "$work/clash-err" || fail "clashing set: stderr '$(cat "$work/clash-err")'"
[ -z "$(ls -A "$work/clash/out")" ] || fail "clashing set: written $(ls -A "$work/clash/out")"

[ "$failures" -eq 0 ] || cat "$work/err" "$work/link-err" "$work/set-err" >&2
finish "watch"
