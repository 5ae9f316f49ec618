#!/usr/bin/env bash
# Builds the designer alone, without tests or benchmarks, the way ./run.sh does it:
#   scripts/build-designer.sh [BUILD-FOLDER]    (default build-run)
# scripts/check-run-deps.sh traces this very script, so what it proves holds for ./run.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-run}

cmake -S . -B "$build" -G Ninja -DMOSAICA_TESTS=OFF -DMOSAICA_BENCHMARKS=OFF >/dev/null
# Ninja's progress shows while it builds; an up-to-date build says nothing.
cmake --build "$build" --target mosaica | { grep -v '^ninja: no work to do\.$' || true; }
