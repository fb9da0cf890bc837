#!/usr/bin/env bash
# Runs one libFuzzer target for a while: run-fuzzer.sh TARGET SECONDS WORKDIR SEEDS...
# New inputs go to WORKDIR/corpus, a failing input to WORKDIR/crash-*; the seed folders are only
# read; fuzz/TARGET.dict, when there is one, is the target's dictionary. Prints libFuzzer's own
# summary and fails when the target did.
set -euo pipefail
# Paths are made absolute: a target may change its current directory before it reads them.
target="$(realpath "$1")"
seconds="$2"
mkdir -p "$3/corpus"
workDir="$(realpath "$3")"
shift 3
seeds=()
for folder in "$@"; do
    if [[ -d "$folder" ]]; then
        seeds+=("$(realpath "$folder")")
    fi
done
options=()
dictionary="$(realpath "$(dirname "$0")")/$(basename "$target").dict"
if [[ -f "$dictionary" ]]; then
    options+=(-dict="$dictionary")
fi
"$target" "${options[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$workDir/" "$workDir/corpus" "${seeds[@]}"
