#!/usr/bin/env bash
# Replays one scenario on Linux and against the real Aerostat.asi under Wine, each in a fresh
# working folder, and fails when the two host traces differ, or differ from the expected trace
# when one is given.
set -euo pipefail
linuxReplay="$1"
windowsBuild="$2"
scenario="$3"
expected="${4:-}"
here="$(cd "$(dirname "$0")/../.." && pwd)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/linux" "$work/windows"

(cd "$work/linux" && "$linuxReplay" "$scenario") >"$work/linux.trace"
(cd "$work/windows" && "$here/cmake/wine-run.sh" "$windowsBuild/aerostat-replay.exe" "$scenario") \
    >"$work/windows.trace"

if [[ ! -s "$work/linux.trace" ]]; then
    echo "the Linux replay printed nothing"; exit 1
fi
if ! diff -u "$work/linux.trace" "$work/windows.trace"; then
    echo "traces differ for $scenario"; exit 1
fi
if [[ -n "$expected" ]] && ! diff -u "$expected" "$work/windows.trace"; then
    echo "the trace of $scenario is not the expected one"; exit 1
fi
echo "$scenario: $(wc -l <"$work/linux.trace") identical trace lines"
