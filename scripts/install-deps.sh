#!/usr/bin/env bash
# Installs, with apt-get, whatever a fresh Debian 12 machine lacks for Mosaica:
#   scripts/install-deps.sh run     what building and running the designer needs
#   scripts/install-deps.sh test    that and what the tests, fuzzers and analysers need (default)
# Quiet when everything is already there.
set -euo pipefail

# Building and running the designer.
run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    fonts-dejavu-core fonts-dejavu-extra
)
# The tests, benchmarks, fuzzers and static analysers, on top of the above.
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xdotool imagemagick
    clang libclang-rt-14-dev clang-tidy cppcheck
    chromium python3
    libgumbo-dev
    librsvg2-bin gzip file dpkg-dev lintian desktop-file-utils appstream libxml2-utils
    shared-mime-info libglib2.0-bin xdg-utils
)

case "${1:-test}" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: scripts/install-deps.sh [run|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
