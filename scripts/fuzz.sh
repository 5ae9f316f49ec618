#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs one of them for a while:
#   scripts/fuzz.sh TARGET SECONDS      (TARGET: specfile, editing or import)
# It starts from the tests' data (the spec files of tests/data/spec for the specfile target; the
# pages of tests/data/spec and tests/data/import for the import target) and the inputs the fuzzers
# found before (fuzz/corpus/TARGET), both left untouched, and keeps any crashing input in
# build-fuzz/ as crash-* (timeout-*, oom-*), ready to become a regression case and a seed in
# fuzz/corpus/TARGET.
# The import fuzzer also starts from the frameset pages in MOSAICA_IMPORT_SEEDS when that names a
# folder; by default it uses only what the repository holds.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET SECONDS}
seconds=${2:-60}
build=build-fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DMOSAICA_FUZZ=ON -DMOSAICA_GUI=OFF \
    -DMOSAICA_TESTS=OFF -DMOSAICA_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "fuzz_$target" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -d "fuzz/corpus/$target" ]; then
    cp -r "fuzz/corpus/$target/." "$work/"
fi
seeds=${MOSAICA_IMPORT_SEEDS:-}
if [ "$target" = import ] && [ -n "$seeds" ] && [ -d "$seeds" ]; then
    find "$seeds" -maxdepth 1 -name '*.htm*' -exec cp {} "$work/" \;
fi
folders=()
case "$target" in
specfile) pattern='*.spc' folders=(tests/data/spec) ;;
import) pattern='*.htm' folders=(tests/data/spec tests/data/import) ;;
*) pattern= ;;
esac
if [ -n "$pattern" ]; then
    # The test data as seeds, named after their place so that equal names do not collide.
    while IFS= read -r -d '' file; do
        name=${file#tests/data/}
        cp "$file" "$work/test-${name//\//-}"
    done < <(find "${folders[@]}" -type f -name "$pattern" -print0)
fi
# The import fuzzer's inputs reach the sizes of the costliest pages found (up to 1 MB); each one
# is imported within the page reader's limits of 5 s of processor time and 20 s on the clock
# (fuzz/fuzz_import.cpp), so an input that takes 60 s, or a fuzzer that grows past 2 GB, is a
# finding (timeout-* or oom-*), as a crash is.
case "$target" in
import) max_len=1048576 timeout=60 ;;
*) max_len=8192 timeout=10 ;;
esac
log="$build/fuzz_$target.log"
if "$build/bin/fuzz_$target" "$work" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -timeout="$timeout" -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$build/" \
    >"$log" 2>&1; then
    echo "fuzz $target: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs in ${seconds} s, $(grep -oE 'cov: [0-9]+' "$log" | tail -n 1), no finding"
else
    tail -n 60 "$log"
    echo "fuzz $target: FINDING (input kept in $build/)" >&2
    exit 1
fi
