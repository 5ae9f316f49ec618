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

# An interrupt ends the watch at once and cleanly.
kill -INT "$watcher"
wait_for "the end of the watch" sh -c "! kill -0 $watcher 2>/dev/null"
wait "$watcher"
rc=$?
watcher=""
[ "$rc" -eq 0 ] || fail "interrupted watch: exit code $rc"
[ "$(ls -A "$work" | sort | tr '\n' ' ')" = "design.spc err page.htm " ] ||
    fail "files left behind: $(ls -A "$work")"

[ "$failures" -eq 0 ] || cat "$work/err" >&2
finish "watch"
