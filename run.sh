#!/usr/bin/env bash
# Installs what is missing, builds Mosaica and starts the designer, passing on its arguments.
set -euo pipefail
cd "$(dirname "$0")"

no_display() {
    echo "run.sh: $1; Mosaica is a desktop program and needs one (run it inside an X or Wayland session)" >&2
    exit 1
}

./scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target mosaica

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    no_display "no display (DISPLAY and WAYLAND_DISPLAY are not set)"
fi

if [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ] && command -v xdotool >/dev/null \
    && ! xdotool getdisplaygeometry >/dev/null 2>&1; then
    no_display "cannot reach the display ${DISPLAY}"
fi
exec build/bin/mosaica "$@"
