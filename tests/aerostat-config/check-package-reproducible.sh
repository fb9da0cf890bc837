#!/usr/bin/env bash
# The package script zips the same files into the same bytes whatever their dates and modes:
# run on two copies of the packaged files that differ in both, it must give the zip the build
# made, byte for byte.
set -euo pipefail
packageScript="$1"
packageDir="$2"
zipName="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mapfile -t names < <(zip -sf "$packageDir/$zipName" | sed -n 's/^  //p')
mkdir "$work/old" "$work/new"
for name in "${names[@]}"; do
    cp "$packageDir/$name" "$work/old/$name"
    cp "$packageDir/$name" "$work/new/$name"
done
chmod 600 "$work/old/"*
touch -d "2001-02-03 04:05:06" "$work/old/"*
chmod 755 "$work/new/"*
touch "$work/new/"*

"$packageScript" "$work/zip-old" "$zipName" "${names[@]/#/$work/old/}"
TZ=Pacific/Auckland "$packageScript" "$work/zip-new" "$zipName" "${names[@]/#/$work/new/}"
cmp "$work/zip-old/$zipName" "$work/zip-new/$zipName"
cmp "$packageDir/$zipName" "$work/zip-new/$zipName"
echo "$zipName: identical bytes from files of other dates, modes and time zones"
