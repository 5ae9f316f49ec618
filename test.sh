#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit and window tests, the
# frame layouts and the HTML5 pages against Chromium, the same core tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short run of each fuzzer, the Debian package, the static
# analysers, and that the run set installs all that ./run.sh needs.
# Exits non-zero on any failure.
#   ./test.sh           the whole run, as CI does it
#   ./test.sh --quick   build, unit and window tests only: the edit-and-test loop
# Each stage is one function below; main() says which run in which order.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)
summary=()
total=0

# Runs a build folder's tests and counts them: one per test CTest ran, except that a Qt test
# program counts the test functions its own "Totals:" line reports.
run_ctest() {
    local dir=$1 ran programs cases
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
    ran=$(grep -cE '^[0-9]+/[0-9]+ Test: ' "$dir/Testing/Temporary/LastTest.log" || true)
    programs=$(grep -cE '^Totals: [0-9]+ passed' "$dir/Testing/Temporary/LastTest.log" || true)
    # A build without window tests has no "Totals:" line: no match is no failure here.
    cases=$({ grep -oE '^Totals: [0-9]+ passed' "$dir/Testing/Temporary/LastTest.log" || true; } \
        | awk '{ n += $2 } END { print n + 0 }')
    local count=$((ran - programs + cases))
    summary+=("$dir: $count tests passed ($ran CTest tests, $programs of them Qt programs with $cases cases)")
    total=$((total + count))
}

install_packages() {
    ./scripts/install-deps.sh test
}

build_and_test() {
    echo "== build and test"
    cmake -S . -B build -G Ninja -DMOSAICA_WERROR=ON >/dev/null
    cmake --build build
    run_ctest build
}

# Frame layouts against Chromium's, zero pixels apart, on golden and generated designs; the
# frames' SRC and NAME as Chromium reads them, in every encoding it may read the page in; the
# import's refusals against the frames Chromium shows; and the preview's borders against
# Chromium's screenshots.
chromium_layouts() {
    echo "== frame layouts against Chromium"
    python3 tests/browser/compare_layouts.py build/bin
    python3 tests/browser/frame_values.py build/bin
    python3 tests/browser/refusal_causes.py build/bin
    python3 tests/browser/preview_borders.py build/bin
}

# The HTML5 pages against the frameset pages in Chromium, zero pixels apart, with their separators,
# and through the HTML checker and the accessibility checker: the golden designs, 8 generated ones
# and every 4th real frameset page of ../shared/frameset-pages (or MOSAICA_FRAMESET_PAGES) when
# that folder exists, a share that keeps the stage to a few minutes on two cores.
html5_pages() {
    echo "== HTML5 pages against the frameset pages"
    local pages=${MOSAICA_FRAMESET_PAGES:-../shared/frameset-pages}
    [ -d "$pages" ] || pages=""
    python3 tests/browser/compare_html5.py build/bin build-tools/checkers/node_modules "$pages" 8 4
}

sanitizers() {
    echo "== sanitizers (address, undefined)"
    cmake -S . -B build-asan -G Ninja -DMOSAICA_WERROR=ON -DMOSAICA_GUI=OFF \
        -DMOSAICA_BENCHMARKS=OFF -DMOSAICA_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=Debug \
        >/dev/null
    cmake --build build-asan
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        run_ctest build-asan
}

fuzzing() {
    echo "== fuzzing"
    local target
    for target in specfile editing import; do
        ./scripts/fuzz.sh "$target" "${MOSAICA_FUZZ_SECONDS:-30}"
    done
}

install_and_package() {
    echo "== install and package"
    ./scripts/check-package.sh build-package
}

# The designer built from nothing as ./run.sh builds it, without ccache; every package that build
# uses must come with the run set. In the full run only: it compiles the designer once more.
run_set_complete() {
    echo "== the run set installs what ./run.sh needs"
    ./scripts/check-run-deps.sh build-deps
}

static_analysis() {
    echo "== static analysis"
    ./scripts/analyse.sh build
}

# Runs a stage in the background with its output kept back until wait_for_background, which
# prints it and fails as the stage did. A run that stops early takes the stage down with it.
background_pid=""
background_stage=""
in_background() {
    background_stage=$1
    # A process group of its own (job control on), so that the trap ends all the stage started.
    set -m
    (
        renice -n 10 "$BASHPID" >/dev/null
        "$background_stage"
    ) >"build/$background_stage.log" 2>&1 &
    background_pid=$!
    set +m
    trap 'kill -- "-$background_pid" 2>/dev/null || true' EXIT
}

wait_for_background() {
    local status=0
    wait "$background_pid" || status=$?
    trap - EXIT
    cat "build/$background_stage.log"
    if [ "$status" -ne 0 ]; then
        echo "$background_stage failed (exit status $status)" >&2
        exit "$status"
    fi
}

print_summary() {
    echo "== summary"
    printf '%s\n' "${summary[@]}"
    # CI reads this line; it stays alone on its line in this form.
    echo "tests: $total passed, 0 failed"
}

main() {
    local quick=false
    case "${1:-}" in
    "") ;;
    --quick) quick=true ;;
    *)
        echo "usage: ./test.sh [--quick]" >&2
        exit 2
        ;;
    esac

    install_packages
    build_and_test
    if ! $quick; then
        # The analysers keep both cores busy while the browser stages mostly wait on Chromium, so
        # they run side by side, the analysers at a lower priority.
        in_background static_analysis
        chromium_layouts
        html5_pages
        wait_for_background
        sanitizers
        fuzzing
        install_and_package
        run_set_complete
    fi
    print_summary
}

main "$@"
