#!/usr/bin/env bash
# Builds the release in two builds: first the Windows release package that players download
# (cross-compiled with MinGW-w64 in build/windows, copied into dist/ with its checksums), then the
# Linux tools users run here (aerostat-config and aerostat-sim, Release builds in build/release).
# Installs what it needs when it is missing.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$repoRoot"

ensurePackages "${buildPackages[@]}"
echo "== Build 1 of 2: the Windows release package (MinGW-w64, build/windows) =="
buildWindows
echo
echo "== Build 2 of 2: the Linux tools, Release builds (build/release) =="
buildReleaseTools

# The release package, made by the Windows build: the plug-in, the default settings file, the
# players' read-me, the settings checker, the zip of all four, and SHA256SUMS.txt.
rm -rf dist
mkdir -p dist
cp -p build/windows/package/* dist/

# The copies in dist/ are the files the checksums were made of (the package's own test,
# windows.package.contents, holds SHA256SUMS.txt to a line for each file).
(cd dist && sha256sum --quiet --strict -c SHA256SUMS.txt)

echo
echo "Build 1, the Windows release package, in dist/:"
ls -l dist
echo
echo "Build 2, the Linux tools (Release builds, for this machine):"
for tool in "${releaseTools[@]}"; do
    echo "  build/release/$tool"
done
