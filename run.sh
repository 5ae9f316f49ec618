#!/usr/bin/env bash
# Installs what is missing, builds Mosaica and starts the designer, passing on its arguments.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build
if [ ! -x build/bin/mosaica ]; then
    echo "run.sh: the designer window is not built yet" >&2
    exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display to open the designer on (set DISPLAY, e.g. run it inside an X session)" >&2
    exit 1
fi
exec build/bin/mosaica "$@"
