#!/usr/bin/env bash
# Proves that `scripts/install-deps.sh run` installs everything ./run.sh needs, whatever else this
# machine happens to have: builds the designer from nothing exactly as ./run.sh does (without
# ccache, in a folder of its own), records every program the build runs, every system header the
# compiler includes and every library the built designer links, and fails on each that comes from
# a Debian
# package that is neither in the run set, nor pulled in by it (Depends and Pre-Depends), nor of
# Debian's required or important base. A program, header or library that no package owns fails
# too. (Files merely opened are no measure: pkg-config reads every .pc file there is, the linker
# every plugin.)
#   scripts/check-run-deps.sh [BUILD-FOLDER]    (default build-deps; emptied first)
#   scripts/check-run-deps.sh --again [BUILD-FOLDER]   checks the last build's trace again
set -euo pipefail
cd "$(dirname "$0")/.."
again=false
if [ "${1:-}" = --again ]; then
    again=true
    shift
fi
source=$PWD
build=$(realpath -m "${1:-build-deps}")
trace=$build/build.trace

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! $again; then
    echo "-- building the designer as ./run.sh does, traced, in $build"
    rm -rf "$build"
    mkdir -p "$build"
    # A cached compile would run no compiler, and the trace would not see it.
    env -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_C_COMPILER_LAUNCHER CCACHE_DISABLE=1 \
        strace -f -qq -z --seccomp-bpf -e trace=execve -s 4096 -o "$trace" \
        ./scripts/build-designer.sh "$build" >"$build/build.log" 2>&1 \
        || { cat "$build/build.log" >&2; echo "check-run-deps: the build failed" >&2; exit 1; }
fi

# What the build used: "program PATH", "header PATH" and "library PATH" lines. A program named
# by a relative path is one of the tree's own scripts.
{
    sed -nE 's/^[0-9]+ +execve\("(\/[^"]+)".*/program \1/p' "$trace"
    # Ninja keeps every header each compile read.
    ninja -C "$build" -t deps | sed -nE 's/^    (\/.+)$/header \1/p'
    ldd "$build/bin/mosaica" | sed -nE 's/.*=> (\/[^ ]+) .*/library \1/p'
} | sort -u >"$work/used"
# Everything inside the sources, the build and the temporary or virtual file systems is not the
# system's.
grep -vE " ($source/|$build/|/tmp/|/proc/|/sys/|/dev/)" "$work/used" >"$work/system" || true

# Each path, its real path, and their twins across the merged /usr, since dpkg knows a file by
# the name its package ships it under.
awk '{ print $2 }' "$work/system" >"$work/paths"
xargs -d '\n' realpath -m -- <"$work/paths" >"$work/reals"
paste "$work/paths" "$work/reals" | awk -F'\t' '
    function twin(p) {
        if (p ~ /^\/usr\/(bin|sbin|lib[^\/]*)\//) return substr(p, 5)
        if (p ~ /^\/(bin|sbin|lib[^\/]*)\//) return "/usr" p
        return ""
    }
    {
        n = split($1 "\t" $2 "\t" twin($1) "\t" twin($2), c, "\t")
        for (i = 1; i <= n; i++) if (c[i] != "") print $1 "\t" c[i]
    }' >"$work/candidates"
cut -f2 "$work/candidates" | sort -u | xargs -d '\n' dpkg -S -- 2>/dev/null \
    | grep -v '^diversion ' >"$work/owners" || true

# The allowed packages: the run set and all it depends on, and the base every Debian has.
mapfile -t run_set < <(./scripts/install-deps.sh --list run)
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${run_set[@]}" \
    | sed -nE 's/^ *\|?(Pre)?Depends: //p; s/^([^ ].*)$/\1/p' | tr -d '<>' | sed 's/:.*//' \
    >"$work/allowed"
dpkg-query -W -f='${Package} ${Priority}\n' | awk '$2 == "required" || $2 == "important" { print $1 }' \
    >>"$work/allowed"

awk -F'\t' -v allowed="$work/allowed" -v owners="$work/owners" -v used="$work/system" '
    BEGIN {
        while ((getline line < allowed) > 0) ok[line] = 1
        while ((getline line < owners) > 0) {
            i = index(line, ": ")
            owner[substr(line, i + 2)] = substr(line, 1, i - 1)
        }
        while ((getline line < used) > 0) {
            split(line, f, " ")
            kind[substr(line, length(f[1]) + 2)] = f[1]
        }
    }
    !($1 in found) && ($2 in owner) { found[$1] = owner[$2] }
    { seen[$1] = 1 }
    END {
        for (p in seen) {
            k = kind[p]
            if (!(p in found)) {
                printf "FAIL: %s %s belongs to no Debian package\n", k, p
                continue
            }
            n = split(found[p], pkgs, ", ")
            good = 0
            for (i = 1; i <= n; i++) { sub(/:.*/, "", pkgs[i]); if (pkgs[i] in ok) good = 1 }
            if (!good && !(found[p] in reported)) {
                reported[found[p]] = 1
                printf "FAIL: %s %s comes from %s, which the run set neither installs nor pulls in\n", k, p, found[p]
            }
        }
    }' "$work/candidates" >"$work/failures"

count=$(awk '{ print $1 }' "$work/system" | sort | uniq -c \
    | awk '{ printf "%s%d %s", sep, $1, ($2 == "library" ? "libraries" : $2 "s"); sep = ", " }')
if [ -s "$work/failures" ]; then
    sort "$work/failures" >&2
    echo "check-run-deps: add the packages above to the run set in scripts/install-deps.sh" >&2
    exit 1
fi
echo "run set: complete for the designer's build ($count from the system checked)"
