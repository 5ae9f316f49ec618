#!/usr/bin/env bash
# The designer as a screen reader reads it: a private X server and session bus, the AT-SPI
# registry on that bus, and screenreader.py walking the tree and following the focus.
#   screenreader_test.sh BUILD/bin
# Needs xvfb, xdotool, dbus, at-spi2-core, python3-gi, gir1.2-atspi-2.0 (scripts/install-deps.sh).
set -u

bin=$(cd "${1:?usage: screenreader_test.sh BUILD/bin}" && pwd) || exit 1
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3 # the system's, which holds the GObject bindings

fail() {
    echo "screenreader_test: $*" >&2
    exit 1
}

for tool in Xvfb xdotool dbus-run-session "$python"; do
    command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh test"
done
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
    2>/dev/null || fail "the AT-SPI bindings are missing: run scripts/install-deps.sh test"
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || fail "at-spi-bus-launcher is missing: run scripts/install-deps.sh test"

work=$(mktemp -d)
xserver=""
cleanup() {
    [ -n "$xserver" ] && kill "$xserver" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display number of the server's own choosing, so that parallel tests never meet.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xserver=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xserver" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb gave no display within 10 s"
export DISPLAY=":$(cat "$work/display")"

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work" NO_AT_BRIDGE=0
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

# The bus launcher starts the accessibility bus and its registry inside the private session.
timeout --kill-after=10 150 dbus-run-session -- bash -c '
    "$1" --launch-immediately >"$4/launcher.log" 2>&1 &
    launcher=$!
    "$2" "$3/screenreader.py" "$5" "$4" 2>&1
    rc=$?
    kill "$launcher" 2>/dev/null
    exit $rc
' _ "$launcher" "$python" "$here" "$work" "$bin/mosaica" 2>"$work/session.log"
rc=$?
if [ "$rc" -ne 0 ]; then
    [ "$rc" -eq 124 ] && echo "screenreader_test: timed out" >&2
    for log in designer launcher session; do
        [ -s "$work/$log.log" ] && { echo "--- $log.log"; tail -n 30 "$work/$log.log"; }
    done
    exit 1
fi
