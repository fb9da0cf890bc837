#!/usr/bin/env bash
# Builds everything (the benchmarks too, without running them) and runs every test: the unit tests
# on the simulated host, and the real Aerostat.asi under Wine; then the hardening runs under the sanitizers: hostile settings files,
# a fault-injection soak of 1,000,000 passes and a short fuzzing of each target (AddressSanitizer
# and UndefinedBehaviorSanitizer), and the key table under ThreadSanitizer. Installs what it needs
# when it is missing.
#
# A failed build stops the run; a failed test stage does not stop the ones after it. The run ends
# with a summary of every stage and a last line "N passed, M failed" over all the tests, and exits
# non-zero when any stage failed.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$repoRoot"

ensurePackages "${buildPackages[@]}" wine wine64 locales-all clang-format "${hardeningPackages[@]}" \
    "${benchPackages[@]}"
source scripts/stages.sh

buildStage "build Windows" buildWindows
buildStage "build Linux (Debug, with tests)" buildLinux
buildStage "build benchmarks (Release, not run)" buildBenchmarks

# Wine creates its prefix on first use; tests that started it in parallel would race to do so.
WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1 || true

testStage "unit and Wine tests" --preset linux

buildStage "build AddressSanitizer tree" \
    buildSanitized asan hostile_tests aerostat-soak ini-reader settings-loader
testStage "hostile files, soak, fuzzing (ASan)" --test-dir build-asan --output-on-failure \
    --no-tests=error -R 'Hostile|^soak[.]faultInjection$|^fuzz[.]'
buildStage "build ThreadSanitizer tree" buildSanitized tsan aerostat-key-table-race
testStage "key table race (TSan)" --test-dir build-tsan --output-on-failure --no-tests=error \
    -R '^soak[.]keyTableRace$'
