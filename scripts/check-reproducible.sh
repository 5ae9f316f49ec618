#!/usr/bin/env bash
# Proves the Debian package reproducible: builds it with scripts/package.sh here (up to date when
# scripts/check-package.sh has just built it) and once more, without ccache, in a copy of this
# tree at another path, with the same SOURCE_DATE_EPOCH (package.sh's default, or the caller's),
# and fails unless the two are the same byte for byte.
#   scripts/check-reproducible.sh [BUILD-FOLDER]    (default build-package)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "-- the package here"
./scripts/package.sh "$build" >/dev/null
here=$(ls "$build"/package/mosaica_*.deb)

# The tree as it is, edits included, at a path of another length and name.
echo "-- the package again, built in another folder"
copy="$work/elsewhere/another-checkout"
mkdir -p "$copy"
git ls-files -z --cached --others --exclude-standard \
    | while IFS= read -r -d '' file; do [ ! -e "$file" ] || printf '%s\0' "$file"; done \
    | xargs -0 cp --parents -t "$copy"
# The same folder name inside the tree, since the build folder's own path is part of the build.
(cd "$copy" && env -u CMAKE_CXX_COMPILER_LAUNCHER CCACHE_DISABLE=1 \
    ./scripts/package.sh "$(basename "$build")" >"$work/build.log" 2>&1) \
    || { cat "$work/build.log" >&2; echo "check-reproducible: the second build failed" >&2; exit 1; }
there=$(ls "$copy/$(basename "$build")"/package/mosaica_*.deb)

if cmp -s "$here" "$there"; then
    echo "reproducible: $(basename "$here") is the same byte for byte ($(stat -c %s "$here") bytes)"
    exit 0
fi
echo "FAIL: the two packages differ" >&2
for deb in "$here" "$there"; do
    name=$([ "$deb" = "$here" ] && echo here || echo there)
    mkdir -p "$work/$name"
    dpkg-deb -R "$deb" "$work/$name"
    dpkg-deb -c "$deb" >"$work/$name.contents"
done
diff "$work/here.contents" "$work/there.contents" >&2 || true
diff -r "$work/here" "$work/there" >&2 || true
exit 1
