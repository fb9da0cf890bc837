#!/usr/bin/env bash
# Builds the release package into dist/, and the Linux tools users run (aerostat-config and
# aerostat-sim) as Release builds in build/release/. Installs what it needs when it is missing.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$repoRoot"

ensurePackages "${buildPackages[@]}"
buildWindows
buildReleaseTools

# The release package, made by the Windows build: the plug-in, the default settings file, the
# players' read-me, the settings checker, and the zip of all four.
rm -rf dist
mkdir -p dist
cp -p build/windows/package/* dist/
echo "dist/:"
ls -l dist
echo
echo "The Linux tools (Release builds):"
for tool in "${releaseTools[@]}"; do
    echo "  build/release/$tool"
done
