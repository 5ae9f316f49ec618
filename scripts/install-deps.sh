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
    chromium python3 default-jre-headless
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
