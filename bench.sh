#!/usr/bin/env bash
# Builds the Release tree with the benchmarks and runs them, then measures the peak memory of
# reading a generated 64 MiB INI file with the plug-in's reader and with its two peers, and counts
# with callgrind the instructions of one aboard balloon frame and of its host-call floor.
#   ./bench.sh [--json FILE]     FILE receives Google Benchmark's JSON
# Installs what it needs when it is missing.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$repoRoot"

jsonOptions=()
if [[ "${1:-}" == "--json" ]]; then
    jsonOptions=(--benchmark_out="$(realpath -m "$2")" --benchmark_out_format=json)
fi

ensurePackages "${buildPackages[@]}" "${benchPackages[@]}"
cmake --preset release -DAEROSTAT_BENCH=ON >/dev/null
cmake --build --preset release -j2 --target aerostat-bench aerostat-ini-peak aerostat-write-ini
bench="$repoRoot/build/release/bench"

"$bench/aerostat-bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    "${jsonOptions[@]}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
file="$scratch/generated.ini"
size=$((64 << 20))
"$bench/aerostat-write-ini" "$file" "$size"
echo
echo "Peak memory reading a $((size >> 20)) MiB file (maximum resident set, /usr/bin/time -v):"
for reader in aerostat inih simpleini; do
    /usr/bin/time -v "$bench/aerostat-ini-peak" "$reader" "$file" 2>"$scratch/time.txt"
    peakKiB="$(awk -F': ' '/Maximum resident set size/ {print $2}' "$scratch/time.txt")"
    awk -v reader="$reader" -v kib="$peakKiB" -v size="$size" \
        'BEGIN { printf "  %-10s %8.1f MiB  %.2f x the file\n", reader, kib / 1024, kib * 1024 / size }'
done

echo
echo "Instructions per aboard pass (callgrind, inclusive, the same on every run):"
valgrind --tool=callgrind --callgrind-out-file="$scratch/callgrind.out" "$bench/aerostat-bench" \
    --benchmark_filter='^(BM_balloonFrameAboard|BM_hostCallFloor)$' --benchmark_min_time=0.05 \
    >/dev/null 2>&1
callgrind_annotate --inclusive=yes --tree=caller "$scratch/callgrind.out" |
    awk -v functions='balloonFrame|hostCallFloor' -f bench/callgrind-per-pass.awk
