#!/usr/bin/env bash
# Lays out the release package: copies the given files into OUTPUT_DIR and zips them there as
# ZIP_NAME, in the order given, with fixed dates and modes and no extra attributes, so the same
# files always give the same zip. SHA256SUMS.txt beside them holds the checksum of the zip and of
# each file, as sha256sum writes them, for players to compare a download with.
# Usage: package.sh OUTPUT_DIR ZIP_NAME FILE...
set -euo pipefail
outputDir="$1"
zipName="$2"
shift 2

# The date every packaged file carries; zip stores local time, so UTC throughout.
export TZ=UTC
packageDate="2026-01-01 00:00:00"

rm -rf "$outputDir"
mkdir -p "$outputDir"
names=()
for file in "$@"; do
    name=$(basename "$file")
    cp "$file" "$outputDir/$name"
    chmod 644 "$outputDir/$name"
    touch -d "$packageDate" "$outputDir/$name"
    names+=("$name")
done
cd "$outputDir"
zip -X -D -q "$zipName" "${names[@]}"
sha256sum -- "$zipName" "${names[@]}" >SHA256SUMS.txt
