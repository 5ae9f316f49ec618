#!/usr/bin/env bash
# mosaica-export --html5: the page of a design or of an old frameset page, its title and language,
# its forms (file, standard output, --out-dir, --watch) and its refusals.
set -u

bin=${1:?usage: html5_test.sh BUILD/bin}
program="$bin/mosaica-export"
# shellcheck source=tests/cli/checks.sh
source "$(dirname "$0")/checks.sh"

design="$data/frames/design.spc"

# expect_title FILE TITLE WHAT
expect_title()
{
    grep -qF "<title>$2</title>" "$1" || fail "$3: no <title>$2</title> in $(grep -o '<title>.*</title>' "$1")"
}

# To standard output and to a file; the title defaults to the page's (else the design's) name.
run --html5 "$design"
expect_rc 0 "to stdout"
head -1 "$work/out" | grep -qx '<!DOCTYPE html>' || fail "to stdout: no doctype"
expect_title "$work/out" design "to stdout"
grep -q '<html>' "$work/out" || fail "to stdout: a language without --lang"
expect_empty err "to stdout"

run --html5 "$design" "$work/index.html"
expect_rc 0 "to a file"
expect_title "$work/index.html" index "to a file"
expect_empty out "to a file"
[ "$(grep -c '<iframe' "$work/index.html")" -eq 3 ] || fail "to a file: not three iframes"

# Title and language as given, escaped.
run --html5 --title 'A <b> & "C" café' --lang=de-CH "$design"
expect_rc 0 "title and language"
expect_title "$work/out" 'A &lt;b&gt; &amp; &quot;C&quot; café' "title and language"
grep -q '<html lang="de-CH">' "$work/out" || fail "title and language: no lang=\"de-CH\""

# The batch form writes NAME.html.
run --html5 --out-dir "$work/site" "$design" "$data/dragged/design.spc"
expect_rc 1 "two designs of one name"
run --html5 --out-dir "$work/site" "$design"
expect_rc 0 "--out-dir"
[ -s "$work/site/design.html" ] || fail "--out-dir: no design.html"
expect_title "$work/site/design.html" design "--out-dir"

# An old frameset page becomes an HTML5 page with one command.
printf '<HTML><FRAMESET COLS="180,*"><FRAME SRC="nav.htm" NAME="nav"><FRAME SRC="main.htm" NAME="main"></FRAMESET></HTML>' >"$work/old.htm"
run --html5 "$work/old.htm" "$work/new.html"
expect_rc 0 "an old page"
grep -q '<iframe name="nav" src="nav.htm" title="nav">' "$work/new.html" || fail "an old page: no nav iframe"
grep -q '<iframe name="main" src="main.htm" title="main">' "$work/new.html" || fail "an old page: no main iframe"

# A page the import refuses: its reason on stderr, exit 1, nothing written.
printf '<HTML><BODY>no frames here</BODY></HTML>' >"$work/plain.htm"
printf 'keep me' >"$work/kept.html"
run --html5 "$work/plain.htm" "$work/kept.html"
expect_rc 1 "a refused page"
grep -q "^mosaica-export: $work/plain.htm: " "$work/err" || fail "a refused page: stderr '$(cat "$work/err")'"
[ "$(cat "$work/kept.html")" = "keep me" ] || fail "a refused page: the page was touched"

# An invalid design: exit 1, nothing written.
head -c 300 "$design" >"$work/cut.spc"
run --html5 "$work/cut.spc" "$work/kept.html"
expect_rc 1 "an invalid design"
[ "$(cat "$work/kept.html")" = "keep me" ] || fail "an invalid design: the page was touched"

# The page would replace its own input.
cp "$work/old.htm" "$work/same.htm"
run --html5 "$work/same.htm" "$work/same.htm"
expect_rc 1 "the page is the old page"
cmp -s "$work/same.htm" "$work/old.htm" || fail "the page is the old page: it was replaced"

# Usage errors: exit 2.
for args in "--title T $design" "--lang en $design" "--html5 --layout 10x10 $design" "--html5 --check $design" "--html5 --lang $design"; do
    # shellcheck disable=SC2086
    run $args
    expect_rc 2 "usage error '$args'"
done

# The batch form imports a frameset page too, and names its page after it.
run --html5 --out-dir "$work/old-site" "$work/old.htm"
expect_rc 0 "--out-dir with an old page"
grep -q '<iframe name="nav"' "$work/old-site/old.html" 2>/dev/null || fail "--out-dir with an old page: no old.html with its frames"
expect_title "$work/old-site/old.html" old "--out-dir with an old page"

# The watch form writes the HTML5 page, titled after it, and ends on SIGTERM; every wait is bounded.
cp "$design" "$work/watched.spc"
timeout 60 "$program" --watch --html5 "$work/watched.spc" "$work/watched.html" 2>"$work/err" </dev/null &
watcher=$!
for _ in $(seq 100); do
    grep -q '</html>' "$work/watched.html" 2>/dev/null && break
    sleep 0.1
done
kill -TERM "$watcher"
wait "$watcher"
rc=$?
expect_rc 0 "--watch"
head -1 "$work/watched.html" 2>/dev/null | grep -qx '<!DOCTYPE html>' || fail "--watch: no HTML5 page written"
expect_title "$work/watched.html" watched "--watch"

finish "HTML5 export"
