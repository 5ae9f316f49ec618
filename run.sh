#!/usr/bin/env bash
# Installs what running needs, builds the designer alone (no tests) in build-run/ and starts it,
# passing on its arguments. Quiet when everything is there and up to date.
set -euo pipefail
cd "$(dirname "$0")"
build=build-run

no_display() {
    echo "run.sh: $1; Mosaica is a desktop program and needs one (run it inside an X or Wayland session)" >&2
    exit 1
}

./scripts/install-deps.sh run
./scripts/build-designer.sh "$build"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    no_display "no display (DISPLAY and WAYLAND_DISPLAY are not set)"
fi

if [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ] && command -v xdotool >/dev/null \
    && ! xdotool getdisplaygeometry >/dev/null 2>&1; then
    no_display "cannot reach the display ${DISPLAY}"
fi
exec "$build/bin/mosaica" "$@"
