#!/usr/bin/env bash
# Builds the shipped plug-in package into dist/. Installs what it needs when it is missing.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$repoRoot"

ensurePackages "${buildPackages[@]}"
buildWindows
buildLinux

rm -rf dist
mkdir -p dist
cp build/windows/Aerostat.asi dist/
echo "dist/:"
ls -l dist
