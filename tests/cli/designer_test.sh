#!/usr/bin/env bash
# The designer's command line without a display: --help, --version and a wrong option are answered
# before Qt needs a screen; Qt's own options reach Qt.
set -u

bin=${1:?usage: designer_test.sh BUILD/bin VERSION}
version=${2:?usage: designer_test.sh BUILD/bin VERSION}
designer="$bin/mosaica"
program="$designer"
# shellcheck source=tests/cli/checks.sh
source "$(dirname "$0")/checks.sh"

# run ARGS...: runs the designer with no display at all, leaving $rc, $work/out and $work/err.
run()
{
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$designer" "$@" \
        >"$work/out" 2>"$work/err" </dev/null
    rc=$?
}

run --help
[ "$rc" -eq 0 ] || fail "--help: exit code $rc"
grep -q '^Usage: mosaica \[OPTION\]\.\.\. \[DESIGN\.spc\]$' "$work/out" || fail "--help: no usage on stdout"
[ ! -s "$work/err" ] || fail "--help: wrote to stderr: $(cat "$work/err")"

run -platform xcb --version
[ "$rc" -eq 0 ] || fail "--version: exit code $rc"
[ "$(cat "$work/out")" = "mosaica $version" ] || fail "--version: got '$(cat "$work/out")'"

for args in "--frobnicate" "-x design.spc" "a.spc b.spc"; do
    # shellcheck disable=SC2086
    run $args
    [ "$rc" -eq 2 ] || fail "'$args': exit code $rc, expected 2"
    [ ! -s "$work/out" ] || fail "'$args': wrote to stdout"
    head -n 1 "$work/err" | grep -q '^mosaica: ' || fail "'$args': no message on stderr"
    grep -q '^Usage: mosaica ' "$work/err" || fail "'$args': no usage on stderr"
done

# Without a display Qt gives up at once, unless its own -platform option reaches it: then the
# window comes up and the designer keeps running until the time-out ends it.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 2 "$designer" -platform offscreen \
    -style=fusion >"$work/out" 2>"$work/err" </dev/null
rc=$?
[ "$rc" -eq 124 ] || fail "-platform offscreen: exit code $rc, expected the time-out (124): $(head -c 300 "$work/err")"

finish "designer command line"
