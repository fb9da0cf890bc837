#!/usr/bin/env bash
# Builds everything and runs every test: the unit tests on the simulated host, and the real
# Aerostat.asi under Wine. Installs what it needs when it is missing.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$repoRoot"

ensurePackages "${buildPackages[@]}" wine wine64 locales-all clang-format
buildWindows
buildLinux

# Wine creates its prefix on first use; tests that started it in parallel would race to do so.
WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1 || true

ctest --preset linux
