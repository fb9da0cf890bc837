#!/usr/bin/env bash
# Builds the Release tree with the benchmarks and runs them: the plug-in's pass against a null
# host, a frame of aerostat-sim on the simulated host, and the INI readers. Then it measures the
# peak memory of reading a generated 64 MiB INI file with the plug-in's reader and with its two
# peers, and of aerostat-sim flying 200,000 and 2,000,000 frames with --csv and --svg; counts with
# callgrind the instructions of one aboard balloon frame and of its host-call floor; and prints
# each goal's ratio from this one run on a line of its own, ending in "met" or "not met".
#   ./bench.sh [--json FILE]     FILE receives Google Benchmark's JSON of both programs
# Installs what it needs when it is missing.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$repoRoot"

jsonCopy=""
if [[ "${1:-}" == "--json" ]]; then
    jsonCopy="$(realpath -m "$2")"
fi

ensurePackages "${buildPackages[@]}" "${benchPackages[@]}"
buildBenchmarks
bench="$repoRoot/build/release/bench"
simTool="$repoRoot/build/release/tools/aerostat-sim/aerostat-sim"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Five repetitions of each benchmark, one benchmark after the other, so that the two sides of each
# ratio run close together in time; the ratios use the medians. The frame of aerostat-sim runs
# between the plug-in's passes and the INI readers, next to the pass it is compared with.
runBenchmarks() {
    local program="$1" out="$2"
    shift 2
    "$bench/$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_out="$out" --benchmark_out_format=json "$@"
}
pluginPasses='^BM_(balloonFrame|hostCallFloor|scriptPass)'
runBenchmarks aerostat-bench "$scratch/passes.json" --benchmark_filter="$pluginPasses"
runBenchmarks aerostat-sim-bench "$scratch/sim.json"
runBenchmarks aerostat-bench "$scratch/readers.json" --benchmark_filter="-$pluginPasses"
json="$scratch/bench.json"
jq -s '.[0] + {benchmarks: [.[].benchmarks[]]}' "$scratch/passes.json" "$scratch/sim.json" \
    "$scratch/readers.json" >"$json"
if [[ -n "$jsonCopy" ]]; then
    cp "$json" "$jsonCopy"
fi

# The peak of a process run under /usr/bin/time -v, in KiB, and its CPU time in seconds.
timeFigure() {
    awk -F': ' -v figure="$1" '$1 ~ figure { print $2 }' "$scratch/time.txt"
}
peakKiB() {
    timeFigure "Maximum resident set size"
}
cpuSeconds() {
    awk -v user="$(timeFigure "User time")" -v kernel="$(timeFigure "System time")" \
        'BEGIN { print user + kernel }'
}

file="$scratch/generated.ini"
size=$((64 << 20))
"$bench/aerostat-write-ini" "$file" "$size"
echo
echo "Peak memory reading a $((size >> 20)) MiB file (maximum resident set, /usr/bin/time -v):"
declare -A peakRatio
for reader in aerostat inih simpleini; do
    /usr/bin/time -v "$bench/aerostat-ini-peak" "$reader" "$file" 2>"$scratch/time.txt"
    kib="$(peakKiB)"
    peakRatio[$reader]="$(awk -v kib="$kib" -v size="$size" 'BEGIN { printf "%.2f", kib * 1024 / size }')"
    awk -v reader="$reader" -v kib="$kib" -v ratio="${peakRatio[$reader]}" \
        'BEGIN { printf "  %-10s %8.1f MiB  %s x the file\n", reader, kib / 1024, ratio }'
done
rm -f "$file"

# aerostat-sim flying a generated scenario (scripts/long-flight.sh: about the same number of lines
# at any length, so that the flight is measured, not the scenario) with the shipped settings,
# writing the CSV and the picture, as a user runs it.
echo
echo "aerostat-sim with --csv and --svg (maximum resident set and CPU time, /usr/bin/time -v):"
declare -A simPeakKiB
for frames in 200000 2000000; do
    scripts/long-flight.sh "$frames" >"$scratch/flight.txt"
    /usr/bin/time -v "$simTool" "$scratch/flight.txt" --settings package/BalloonConfig.ini \
        --csv "$scratch/flight.csv" --svg "$scratch/flight.svg" >/dev/null 2>"$scratch/time.txt"
    simPeakKiB[$frames]="$(peakKiB)"
    awk -v frames="$frames" -v kib="${simPeakKiB[$frames]}" -v cpu="$(cpuSeconds)" \
        'BEGIN { printf "  %9d frames %8.1f MiB  %6.2f us of CPU a frame\n", frames, kib / 1024,
                 cpu * 1e6 / frames }'
    rm -f "$scratch/flight.csv" "$scratch/flight.svg"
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

# "met" or "not met": whether VALUE is at most (or at least) the goal.
verdict() {
    awk -v value="$1" -v bound="$2" -v goal="$3" 'BEGIN {
        met = bound == "most" ? value <= goal : value >= goal
        print met ? "met" : "not met" }'
}
both() {
    [[ "$1" == met && "$2" == met ]] && echo met || echo "not met"
}
# A goal's line: what, the value, the goal in words, the verdict last.
goalLine() {
    printf '  %-47s %6s  %-48s %s\n' "$1" "$2" "($3)" "$4"
}
# A figure that belongs to the goal above it and has no goal of its own.
figureLine() {
    printf '    %-45s %6s\n' "$1" "$2"
}

peak="${peakRatio[aerostat]}"
growthRatio="$(growth BM_readIniFile)"
inihRatio="$(timesOurs BM_inihINIReader)"
simpleIniRatio="$(timesOurs BM_SimpleIni)"
frameRatio="$(ratio "$(median BM_balloonFrameAboard)" "$(median BM_hostCallFloor)")"
betweenRatio="$(ratio "$(median BM_balloonFrameAboardBetweenChecks)" "$(median BM_hostCallFloor)")"
simFrameRatio="$(ratio "$(median BM_simFrame/aboard/process_time)" "$(median BM_scriptPass/aboard)")"
simPeakRatio="$(ratio "${simPeakKiB[2000000]}" "${simPeakKiB[200000]}")"

echo
echo "Goals, as ratios from this run (medians of CPU time):"
belowPeers="$(awk -v a="$peak" -v b="${peakRatio[inih]}" -v c="${peakRatio[simpleini]}" \
    'BEGIN { print (a < b && a < c) ? "met" : "not met" }')"
goalLine "peak memory, 64 MiB file / the file:" "$peak" \
    "at most 4, below inih ${peakRatio[inih]} and SimpleIni ${peakRatio[simpleini]}" \
    "$(both "$(verdict "$peak" most 4)" "$belowPeers")"
goalLine "time per MiB, 64 MiB / 1 MiB:" "$growthRatio" \
    "at most 1.25; inih's null handler: $(growth BM_inihNullHandler)" \
    "$(verdict "$growthRatio" most 1.25)"
goalLine "at 64 MiB, inih's INIReader / this:" "$inihRatio" "at least 2" \
    "$(verdict "$inihRatio" least 2)"
goalLine "at 64 MiB, SimpleIni / this:" "$simpleIniRatio" "at least 2" \
    "$(verdict "$simpleIniRatio" least 2)"
goalLine "aboard frame / host-call floor, time:" "$frameRatio" "at most 1.15" \
    "$(verdict "$frameRatio" most 1.15)"
figureLine "the same in instructions (callgrind):" \
    "$(ratio "$(instructions balloonFrame)" "$(instructions hostCallFloor)")"
goalLine "bReloadOnChange on, a pass between checks:" "$betweenRatio" "at most 1.15" \
    "$(verdict "$betweenRatio" most 1.15)"
figureLine "the same in instructions (callgrind):" \
    "$(ratio "$(instructions balloonFrameBetweenChecks)" "$(instructions hostCallFloor)")"
figureLine "with the check once a second, 60 passes:" \
    "$(ratio "$(median BM_balloonFrameAboardWatching)" "$(median BM_hostCallFloor)")"
goalLine "heap allocations per pass, any case:" "$mostAllocations" "none" \
    "$(verdict "$mostAllocations" most 0)"
goalLine "aerostat-sim frame / script pass aboard:" "$simFrameRatio" "at most 5" \
    "$(verdict "$simFrameRatio" most 5)"
figureLine "the frame with the trace on, the same:" \
    "$(ratio "$(median BM_simFrame/aboardTraced/process_time)" "$(median BM_scriptPass/aboard)")"
goalLine "aerostat-sim peak, 2,000,000 / 200,000 frames:" "$simPeakRatio" "at most 1.2" \
    "$(verdict "$simPeakRatio" most 1.2)"
echo "Stretch goals:"
goalLine "at 64 MiB, both peers / this:" "$(awk -v a="$inihRatio" -v b="$simpleIniRatio" \
    'BEGIN { printf "%.2f", a < b ? a : b }')" "at least 3.5" \
    "$(both "$(verdict "$inihRatio" least 3.5)" "$(verdict "$simpleIniRatio" least 3.5)")"
goalLine "peak memory, 64 MiB file / the file:" "$peak" "at most 3" "$(verdict "$peak" most 3)"
