#!/usr/bin/env bash
# Builds the Debian package: installs what packaging needs, builds in a folder of its own without
# tests or benchmarks, for /usr and with Debian's hardening flags, runs CPack and checks that the
# package names the packages of every library its programs load. Prints the package's path last.
#   scripts/package.sh [BUILD-FOLDER]    (default build-package; the package lands in its package/)
# SOURCE_DATE_EPOCH, when set, dates every file in the package; by default it is the release day,
# so two builds of the same sources give the same bytes wherever they are built.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}

./scripts/install-deps.sh package

release_date=$(sed -nE 's/^set\(MOSAICA_RELEASE_DATE ([0-9-]+)\)$/\1/p' CMakeLists.txt)
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date -u -d "$release_date" +%s)}
# Fortify, stack protector, read-only relocations bound at start-up; the source folder is mapped
# to "." in what the compiler writes (dpkg-buildflags maps the current folder).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Every object compiled here and now: a cached one may come from a compile at another path.
export CCACHE_DISABLE=1
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

echo "-- configuring and building in $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DMOSAICA_TESTS=OFF -DMOSAICA_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" | { grep -v '^ninja: no work to do\.$' || true; }

echo "-- packaging"
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" >"$build/cpack.log" 2>&1 \
    || { cat "$build/cpack.log" >&2; echo "package.sh: cpack failed" >&2; exit 1; }
debs=("$build"/package/mosaica_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "package.sh: cpack made no single .deb" >&2; exit 1; }
deb=${debs[0]}

echo "-- checking its Depends"
depends=$(dpkg-deb --field "$deb" Depends)
[ -n "$depends" ] || { echo "package.sh: $deb has no Depends" >&2; exit 1; }
# The package names in Depends, one a line, alternatives included.
named=$(sed 's/([^)]*)//g; s/|/,/g' <<<"$depends" | tr ',' '\n' | awk '{ print $1 }')
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
missing=0
while IFS= read -r program; do
    # Every library the program names itself must come from a package that Depends names.
    while IFS= read -r library; do
        path=$(ldd "$program" | awk -v lib="$library" '$1 == lib && $3 ~ /^\// { print $3 }')
        [ -n "$path" ] || { echo "package.sh: ${program#"$root"} needs $library, which is not installed" >&2; missing=1; continue; }
        real=$(realpath "$path")
        # dpkg knows each file under one name only: the path, its real path or its /usr twin.
        owner=$({ dpkg -S "$path" "$real" "/usr$real" "${real#/usr}" 2>/dev/null || true; } \
            | grep -v '^diversion' | head -n 1 | sed 's/[:,].*//')
        if [ -z "$owner" ]; then
            echo "package.sh: ${program#"$root"} needs $path, which no package owns" >&2
            missing=1
        elif ! grep -qxF "$owner" <<<"$named"; then
            echo "package.sh: ${program#"$root"} needs $library of $owner, which Depends does not name" >&2
            missing=1
        fi
    done < <(readelf -d "$program" | sed -nE 's/.*\(NEEDED\).*\[(.*)\]$/\1/p')
done < <(find "$root" -type f -exec sh -c 'file -b "$1" | grep -q "^ELF"' sh {} \; -print)
[ "$missing" -eq 0 ] || { echo "Depends: $depends" >&2; exit 1; }
echo "Depends: $depends"
realpath "$deb"
