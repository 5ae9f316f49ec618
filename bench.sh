#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/), runs them, and prints the figures, the
# side-by-side ratios and the speed, import and batch targets with pass or fail. Not part of
# ./test.sh. The process benchmarks run while another process writes to the same disk (started
# and ended by them).
# Extra arguments go to every benchmark binary (e.g. --benchmark_repetitions=5).
# MOSAICA_BENCH_LARGE=1 ./bench.sh also exports 100,000 designs named by a list in one batch
# (it writes about 2 GB of designs and pages, and takes a few minutes more).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOSAICA_TESTS=OFF \
    -DMOSAICA_BENCHMARKS=ON >/dev/null
cmake --build build-bench --target mosaica_bench mosaica_window_bench mosaica_process_bench \
    mosaica_import_bench \
    mosaica_html5_bench_page

bin=build-bench/bin
# On the disk of the build, not in a memory file system: flushing pages is part of the cost.
work=$PWD/build-bench/bench-work
results=$(mktemp -d)
trap 'rm -rf "$results" "$work"' EXIT

run() {
    local name=$1
    shift
    echo "== $name"
    "$@" --benchmark_out="$results/$name.csv" --benchmark_out_format=csv "${extra[@]}"
}
extra=("$@")
run core "$bin/mosaica_bench"
QT_QPA_PLATFORM=offscreen run window "$bin/mosaica_window_bench"
MOSAICA_BENCH_WORK=$work run process "$bin/mosaica_process_bench"
run import "$bin/mosaica_import_bench"
echo "== HTML5 page resize in Chromium"
"$bin/mosaica_html5_bench_page" "$results/page.html"
read -r resize resizeLayout < <(python3 bench/html5_resize.py "$results/page.html")
echo "resize handler: $resize us; with the browser's layout after it: $resizeLayout us"

# value FILE NAME COLUMN [time]: one cell of a benchmark's row (its _mean row when repeated), found
# by the column's name; with "time", in nanoseconds. The CSV is read as CSV: labels hold commas.
value() {
    python3 - "$results/$1.csv" "$2" "$3" "${4:-}" <<'EOF'
import csv, sys
path, name, column, time = sys.argv[1:5]
scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
found = None
with open(path, newline="") as table:
    for row in csv.DictReader(table):
        if row["name"] in (name, name + "_mean") and row.get(column):
            found = float(row[column]) * (scale[row["time_unit"]] if time else 1)
if found is None:
    sys.exit(f"bench.sh: no {column} for {name} in {path}")
print(f"{found:.0f}")
EOF
}

# figure FILE NAME COLUMN: a benchmark's real_time or cpu_time in nanoseconds.
figure() { value "$1" "$2" "$3" time; }

# counter FILE NAME COLUMN: a benchmark's user counter as it is.
counter() { value "$1" "$2" "$3"; }

# The CSV starts after the context lines; keep only the table.
for f in "$results"/*.csv; do
    sed -i -n '/^name,/,$p' "$f"
done

page=$(figure core BuildPage cpu_time)
copy=$(figure core CopyPageBytes cpu_time)
html5=$(figure core BuildHtml5Page cpu_time)
pageVaried=$(figure core BuildPageVaried cpu_time)
html5Varied=$(figure core BuildHtml5PageVaried cpu_time)
# CPU time: the move never waits, so on a machine of its own this is the time the user sees;
# on a shared one the wall clock also counts the other programs' turns.
drag=$(figure window LiveDragMoveThroughWindow cpu_time)
single=$(figure process SingleExportToStdout/real_time real_time)
copyProcess=$(figure process CopyProcessToStdout/real_time real_time)
singles=$(figure process ThousandSingleExports/iterations:1/real_time real_time)
batch=$(figure process Batch/1000/iterations:3/real_time real_time)
batchMany=$(figure process Batch/10000/iterations:1/real_time real_time)
rss=$(counter process Batch/1000/iterations:3/real_time maxrss_kb)
rssMany=$(counter process Batch/10000/iterations:1/real_time maxrss_kb)
batchStatus=$(counter process Batch/1000/iterations:3/real_time exit_status)
batchManyStatus=$(counter process Batch/10000/iterations:1/real_time exit_status)
listed=$(figure process BatchFromList/10000/iterations:1/real_time real_time)
rssListed=$(counter process BatchFromList/10000/iterations:1/real_time maxrss_kb)
listedStatus=$(counter process BatchFromList/10000/iterations:1/real_time exit_status)
large=${MOSAICA_BENCH_LARGE:+1}
if [ -n "$large" ]; then
    listedLarge=$(figure process BatchFromList/100000/iterations:1/real_time real_time)
    rssLarge=$(counter process BatchFromList/100000/iterations:1/real_time maxrss_kb)
    largeStatus=$(counter process BatchFromList/100000/iterations:1/real_time exit_status)
fi
flushFs=$(figure process FlushPages/flush:0/iterations:3/real_time real_time)
flushGroups=$(figure process FlushPages/flush:1/iterations:3/real_time real_time)
flushEach=$(figure process FlushPages/flush:2/iterations:3/real_time real_time)

failed=0
verdict() { # verdict PASSED? TEXT
    if [ "$1" = 1 ]; then echo "PASS  $2"; else echo "FAIL  $2"; failed=1; fi
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { print (a <= b) ? 1 : 0 }'; }

echo
echo "== ratios measured side by side"
echo "1000 single exports to files / one batch of 1000: $(ratio "$singles" "$batch")" \
    "($((singles / 1000000)) ms / $((batch / 1000000)) ms)"
echo "single export / process that only copies the file: $(ratio "$single" "$copyProcess")" \
    "($((single / 1000)) us / $((copyProcess / 1000)) us)"
echo
echo "== the costliest pages: the reader's processor time and peak memory, and the outcome"
# Every page stays within the reader's limits (10 s of processor time, ended by the system a
# second later at most, and 1024 MB), whatever it holds.
bounded=$(python3 - "$results/import.csv" <<'EOF'
import csv, sys
bounded = 1
with open(sys.argv[1], newline="") as table:
    for row in csv.DictReader(table):
        if "ImportPage" not in row["name"]:
            continue
        cpu, peak = float(row["reader_cpu_s"]), float(row["reader_peak_MB"])
        name = row["name"].replace("ImportPage/", "").replace("/iterations:1", "")
        name = name.replace("/real_time", "")
        print(f"{name:<28} {cpu:6.2f} s {peak:7.0f} MB  {row['label']}", file=sys.stderr)
        if cpu > 11 or peak > 1024:
            bounded = 0
print(bounded)
EOF
)
echo
echo "== a batch's pages made durable, 1000 pages while another process writes"
echo "one syncfs for all: $((flushFs / 1000000)) ms; one syncfs per 250 pages:" \
    "$((flushGroups / 1000000)) ms; fdatasync of each page on 32 threads: $((flushEach / 1000000)) ms"
echo
echo "== batches under a limit of 64 open files"
echo "1000 designs: $((batch / 1000000)) ms, peak memory $rss KiB;" \
    "10000 designs: $((batchMany / 1000000)) ms, peak memory $rssMany KiB"
echo
echo "== targets"
verdict "$(below $((20 * batch)) "$singles")" \
    "1000 designs to files: one batch takes 1/$(ratio "$singles" "$batch") of 1000 single exports (at most 1/20)"
verdict "$([ "$batchStatus$batchManyStatus" = 00 ] && echo 1 || echo 0)" \
    "batches of 1000 and 10000 designs under a limit of 64 open files: exit status $batchStatus and $batchManyStatus (0)"
verdict "$(below "$rssMany" $((rss + rss / 4)))" \
    "peak memory of a batch flat from 1000 to 10000 designs: $rss KiB to $rssMany KiB (at most 1.25x)"
verdict "$([ "$listedStatus" = 0 ] && below "$rssListed" $((rssMany + rssMany / 4)))" \
    "10000 designs named by a list: exit status $listedStatus (0), peak memory $rssListed KiB (at most 1.25x the same batch named on the command line)"
if [ -n "$large" ]; then
    # Beyond the process itself a batch keeps only each design's name and a few numbers.
    perDesign=$(((rssLarge - rssListed) * 1024 / 90000))
    verdict "$([ "$largeStatus" = 0 ] && below "$perDesign" 256)" \
        "100000 designs named by a list, under a limit of 64 open files: exit status $largeStatus (0), peak memory $rssLarge KiB, $perDesign bytes a design more than 10000's (at most 256)"
fi
verdict "$(below "$page" $((5 * copy)))" \
    "page generation, 51 cells: $(ratio "$page" "$copy")x the byte-by-byte copy of the page (at most 5x; $page ns / $copy ns)"
verdict "$(below "$html5" $((2 * page)))" \
    "HTML5 page, 51 frames: $(ratio "$html5" "$page")x the frameset page (at most 2x; $html5 ns / $page ns)"
verdict "$(below "$html5Varied" $((2 * pageVaried)))" \
    "HTML5 page, 51 frames with sizes of their own: $(ratio "$html5Varied" "$pageVaried")x the frameset page (at most 2x; $html5Varied ns / $pageVaried ns)"
verdict "$(below "$resize" 1000)" \
    "HTML5 page's layout script on a resize, 51 frames: $resize us (under 1000 us)"
verdict "$(below "$drag" 1666667)" \
    "live-drag move through the window: $((drag / 1000)) us (under 1/10 of a 60 Hz frame, 1667 us)"
verdict "$bounded" "every costly page is read or refused within the page reader's limits (11 s, 1024 MB)"
exit $failed
