#!/usr/bin/env bash
# Static analysis: every C++ file laid out as .clang-format says, then clang-tidy (the checks in
# .clang-tidy) and cppcheck over src/. Needs the compile commands of a configured build folder
# (default: build). Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/compile_commands.json" ] || { echo "analyse.sh: configure $build first" >&2; exit 2; }

echo "clang-format over src/, tests/, bench/ and fuzz/"
# clang-format -i over the same files mends what this reports.
if ! find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 \
    | xargs -0 clang-format --dry-run -Werror 2>"$build/clang-format.log"; then
    grep -E '(warning|error):' "$build/clang-format.log" | head -n 40
    echo "analyse.sh: files not laid out as .clang-format says (run clang-format -i on them)" >&2
    exit 1
fi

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
