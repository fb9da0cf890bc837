#!/usr/bin/env bash
# Builds the release package again in a fresh tree, at another path, and compares it byte for byte
# with the one built: the plug-in, the checker, the zip and the checksums players compare with.
set -euo pipefail
source="$1"
windowsBuild="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$source" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$work" --target aerostat_package >/dev/null
status=0
for file in "$windowsBuild"/package/*; do
    name=$(basename "$file")
    if ! cmp "$file" "$work/package/$name"; then
        echo "two builds of $name differ"; status=1
    fi
done
[[ $status -eq 0 ]] && echo "identical bytes from two builds:" && cat "$work/package/SHA256SUMS.txt"
exit $status
