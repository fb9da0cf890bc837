#!/usr/bin/env bash
# Builds Aerostat.asi again in a fresh tree and compares it byte for byte with the one built.
set -euo pipefail
source="$1"
windowsBuild="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$source" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$work" --target Aerostat >/dev/null
if ! cmp "$windowsBuild/Aerostat.asi" "$work/Aerostat.asi"; then
    echo "two builds of Aerostat.asi differ"; exit 1
fi
echo "Aerostat.asi: identical bytes ($(stat -c %s "$work/Aerostat.asi") bytes)"
