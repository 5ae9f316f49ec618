#!/usr/bin/env bash
# Static analysis of src/: clang-tidy (the checks in .clang-tidy) and cppcheck. Needs the
# compile commands of a configured build folder (default: build). Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/compile_commands.json" ] || { echo "analyse.sh: configure $build first" >&2; exit 2; }

# The Qt sources need their generated moc headers, which the build makes.
echo "clang-tidy over src/"
run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$PWD/src/" >"$build/clang-tidy.log" 2>&1 || true
# The path analyser follows Qt's queued slot objects into Qt's own headers and reports them leaked
# there; findings located in system headers are not ours to fix.
if grep -E '(warning|error):' "$build/clang-tidy.log" | grep -v 'warnings generated' \
    | grep -v '/usr/include/' >/dev/null; then
    grep -E -A3 '(warning|error):' "$build/clang-tidy.log" | head -n 80
    echo "analyse.sh: clang-tidy found problems (whole log in $build/clang-tidy.log)" >&2
    exit 1
fi

echo "cppcheck over src/"
cppcheck --quiet --error-exitcode=1 --std=c++20 --language=c++ --library=qt \
    --enable=warning,performance,portability --inline-suppr \
    --suppress=missingIncludeSystem --suppress=unknownMacro \
    -I src src
echo "static analysis: no findings"
