#!/usr/bin/env bash
# Installs, with apt-get, whatever a fresh Debian 12 machine lacks for Mosaica:
#   scripts/install-deps.sh run     what building and running the designer needs
#   scripts/install-deps.sh package what scripts/package.sh needs: the run set and Debian's tools
#   scripts/install-deps.sh test    all of these and what the tests, fuzzers and analysers need
#                                   (default)
#   scripts/install-deps.sh --list SET   prints the set's packages, one a line, and installs nothing
# Quiet when everything is already there.
set -euo pipefail

# Building and running the designer: the import's HTML parser, and rsvg-convert, which renders
# the icon. scripts/check-run-deps.sh (in the full ./test.sh) proves this list complete.
run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libgumbo-dev librsvg2-bin
    fonts-dejavu-core fonts-dejavu-extra
)
# Building the Debian package, on top of the run set: the build flags and dpkg-shlibdeps, which
# finds the package's Depends, and file, with which CPack finds the programs to ask it about.
package_packages=(dpkg-dev file)
# The tests, benchmarks, fuzzers and static analysers, on top of the above.
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xdotool imagemagick
    dbus at-spi2-core python3-gi gir1.2-atspi-2.0
    clang libclang-rt-14-dev clang-tidy cppcheck
    chromium python3 default-jre-headless
    gzip lintian desktop-file-utils appstream libxml2-utils
    shared-mime-info libglib2.0-bin xdg-utils libfile-mimeinfo-perl
    strace
)

usage() {
    echo "usage: scripts/install-deps.sh [--list] [run|package|test]" >&2
    exit 2
}
list=false
if [ "${1:-}" = --list ]; then
    list=true
    shift
fi
[ $# -le 1 ] || usage
case "${1:-test}" in
run) packages=("${run_packages[@]}") ;;
package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
*) usage ;;
esac
if $list; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

# The HTML checker and the accessibility checker of the browser tests, from the npm registry, into
# build-tools/checkers: installed again whenever tests/browser/package-lock.json changes. Their
# install scripts stay off, since the checker's only fetches a Java runtime Debian already gives.
install_checkers() {
    local folder=build-tools/checkers lock=tests/browser/package-lock.json
    cd "$(dirname "$0")/.."
    if cmp -s "$lock" "$folder/package-lock.json" && [ -d "$folder/node_modules" ]; then
        return
    fi
    if ! command -v npm >/dev/null; then
        $sudo apt-get update -qq
        $sudo apt-get install -y -qq --no-install-recommends nodejs npm >/dev/null
    fi
    echo "Installing the page checkers into $folder"
    rm -rf "$folder"
    mkdir -p "$folder"
    cp tests/browser/package.json "$lock" "$folder/"
    (cd "$folder" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
}

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [ "${1:-test}" = test ]; then
    install_checkers
fi
