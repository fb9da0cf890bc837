#!/usr/bin/env bash
# Builds the Release tree with the benchmarks and runs them, then measures the peak memory of
# reading a generated 64 MiB INI file with the plug-in's reader and with its two peers, counts
# with callgrind the instructions of one aboard balloon frame and of its host-call floor, and
# prints each goal's ratio from this one run on a line of its own.
#   ./bench.sh [--json FILE]     FILE receives Google Benchmark's JSON
# Installs what it needs when it is missing.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$repoRoot"

jsonCopy=""
if [[ "${1:-}" == "--json" ]]; then
    jsonCopy="$(realpath -m "$2")"
fi

ensurePackages "${buildPackages[@]}" "${benchPackages[@]}"
cmake --preset release -DAEROSTAT_BENCH=ON >/dev/null
cmake --build --preset release -j2 --target aerostat-bench aerostat-ini-peak aerostat-write-ini
bench="$repoRoot/build/release/bench"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Five repetitions of each benchmark, one benchmark after the other, so that the two sides of each
# ratio run close together in time; the ratios use the medians.
json="$scratch/bench.json"
"$bench/aerostat-bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$json" --benchmark_out_format=json
if [[ -n "$jsonCopy" ]]; then
    cp "$json" "$jsonCopy"
fi

file="$scratch/generated.ini"
size=$((64 << 20))
"$bench/aerostat-write-ini" "$file" "$size"
echo
echo "Peak memory reading a $((size >> 20)) MiB file (maximum resident set, /usr/bin/time -v):"
declare -A peakRatio
for reader in aerostat inih simpleini; do
    /usr/bin/time -v "$bench/aerostat-ini-peak" "$reader" "$file" 2>"$scratch/time.txt"
    peakKiB="$(awk -F': ' '/Maximum resident set size/ {print $2}' "$scratch/time.txt")"
    peakRatio[$reader]="$(awk -v kib="$peakKiB" -v size="$size" 'BEGIN { printf "%.2f", kib * 1024 / size }')"
    awk -v reader="$reader" -v kib="$peakKiB" -v ratio="${peakRatio[$reader]}" \
        'BEGIN { printf "  %-10s %8.1f MiB  %s x the file\n", reader, kib / 1024, ratio }'
done

echo
echo "Instructions per aboard pass (callgrind, inclusive, the same on every run):"
valgrind --tool=callgrind --callgrind-out-file="$scratch/callgrind.out" "$bench/aerostat-bench" \
    --benchmark_filter='^(BM_balloonFrameAboard|BM_balloonFrameAboardBetweenChecks|BM_hostCallFloor)$' --benchmark_min_time=0.05 \
    >/dev/null 2>&1
callgrind_annotate --inclusive=yes --tree=caller "$scratch/callgrind.out" |
    awk -v functions='balloonFrame|balloonFrameBetweenChecks|hostCallFloor' -f bench/callgrind-per-pass.awk |
    tee "$scratch/instructions.txt"

# The median CPU time of a benchmark in this run (the machine is shared: CPU time leaves out the
# time spent waiting for a core).
median() {
    jq -r --arg name "$1" \
        '.benchmarks[] | select(.run_name == $name and .aggregate_name == "median") | .cpu_time' \
        "$json"
}
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}
# A reader's time per MiB at 64 MiB over its time per MiB at 1 MiB.
growth() {
    ratio "$(median "$1/67108864")" "$(awk -v t="$(median "$1/1048576")" 'BEGIN { print 64 * t }')"
}
# Over the 64 MiB time of this reader.
timesOurs() {
    ratio "$(median "$1/67108864")" "$(median BM_readIniFile/67108864)"
}
instructions() {
    awk -v name="$1" '$1 == name { print $2 }' "$scratch/instructions.txt"
}
# The most heap allocations per pass that any situation's median shows.
mostAllocations="$(jq -r '[.benchmarks[] | select(.aggregate_name == "median") |
    .allocsPerPass // empty] | max' "$json")"

echo
echo "Goals, as ratios from this run (medians of CPU time):"
echo "  peak memory, 64 MiB file / the file:   ${peakRatio[aerostat]}" \
    "(goal at most 4, and below inih ${peakRatio[inih]} and SimpleIni ${peakRatio[simpleini]})"
echo "  time per MiB, 64 MiB / 1 MiB:          $(growth BM_readIniFile)" \
    "(goal at most 1.25; the floor, inih's null handler: $(growth BM_inihNullHandler))"
echo "  at 64 MiB, inih's INIReader / this:    $(timesOurs BM_inihINIReader) (goal at least 2)"
echo "  at 64 MiB, SimpleIni / this:           $(timesOurs BM_SimpleIni) (goal at least 2)"
echo "  aboard frame / host-call floor, time:  $(ratio "$(median BM_balloonFrameAboard)" \
    "$(median BM_hostCallFloor)") (goal at most 1.15)"
echo "  the same in instructions (callgrind):  $(ratio "$(instructions balloonFrame)" \
    "$(instructions hostCallFloor)")"
echo "  bReloadOnChange on, a pass between"
echo "    two checks of the file, time:        $(ratio "$(median BM_balloonFrameAboardBetweenChecks)" \
    "$(median BM_hostCallFloor)") (goal at most 1.15)"
echo "    the same in instructions:            $(ratio "$(instructions balloonFrameBetweenChecks)" \
    "$(instructions hostCallFloor)")"
echo "  the same, with the check once a second"
echo "    averaged over 60 passes a second:    $(ratio "$(median BM_balloonFrameAboardWatching)" \
    "$(median BM_hostCallFloor)")"
echo "  heap allocations per pass, any case:   ${mostAllocations} (goal 0)"
