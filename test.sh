#!/usr/bin/env bash
# Builds everything and runs every test: the unit tests on the simulated host, and the real
# Aerostat.asi under Wine; then the hardening runs under the sanitizers: hostile settings files,
# a fault-injection soak of 100,000 passes and a short fuzzing of each target (AddressSanitizer
# and UndefinedBehaviorSanitizer), and the key table under ThreadSanitizer. Installs what it needs
# when it is missing.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$repoRoot"

ensurePackages "${buildPackages[@]}" wine wine64 locales-all clang-format "${hardeningPackages[@]}"
buildWindows
buildLinux

# Wine creates its prefix on first use; tests that started it in parallel would race to do so.
WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1 || true

ctest --preset linux

buildSanitized asan hostile_tests aerostat-soak ini-reader settings-loader
ctest --test-dir build-asan --output-on-failure --no-tests=error -R 'Hostile|^soak[.]faultInjection$|^fuzz[.]'
buildSanitized tsan aerostat-key-table-race
ctest --test-dir build-tsan --output-on-failure --no-tests=error -R '^soak[.]keyTableRace$'
