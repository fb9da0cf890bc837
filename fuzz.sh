#!/usr/bin/env bash
# Fuzzes every target in fuzz/ for SECONDS each (600 when not given), one after the other, built
# with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer in build-asan.
#   ./fuzz.sh [SECONDS]
# New inputs gather in build-asan/fuzz/work-TARGET/corpus. An input that fails is left there as
# crash-*, and the run stops: copy it into fuzz/regressions/TARGET/ once the fault is fixed, so
# that it runs with every test run from then on.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$repoRoot"

seconds="${1:-600}"
ensurePackages "${buildPackages[@]}" "${hardeningPackages[@]}"

targets=()
for corpus in fuzz/corpus/*/; do
    targets+=("$(basename "$corpus")")
done
buildSanitized asan "${targets[@]}"
for target in "${targets[@]}"; do
    echo "== $target, $seconds s"
    fuzz/run-fuzzer.sh "build-asan/fuzz/$target" "$seconds" "build-asan/fuzz/work-$target" \
        "fuzz/corpus/$target" "fuzz/regressions/$target"
done
