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

# A fresh working folder, with what the scenario expects to find there.
makeFolder() {
    rm -rf "$1" && mkdir "$1"
    # Sparse: it takes no disk space.
    if [[ $scenario == settings-file-too-large ]]; then
        truncate -s 8T "$1/BalloonConfig.ini"
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
makeFolder "$work/linux"

(cd "$work/linux" && "$linuxReplay" "$scenario") >"$work/linux.trace"
if [[ ! -s "$work/linux.trace" ]]; then
    echo "the Linux replay printed nothing"; exit 1
fi

runUnderWine() {
    makeFolder "$work/windows"
    (cd "$work/windows" && "$here/cmake/wine-run.sh" "$windowsBuild/aerostat-replay.exe" \
        "$scenario") >"$work/windows.trace"
}

# Under Wine the plug-in times key releases by the real clock: a machine stalled for more than
# 100 ms between a key message and the next frame lets the release expire. One more run tells
# such a stall from a real difference.
runUnderWine
if ! diff -q "$work/linux.trace" "$work/windows.trace" >/dev/null; then
    echo "traces differ for $scenario; running it under Wine once more"
    runUnderWine
fi
if ! diff -u "$work/linux.trace" "$work/windows.trace"; then
    echo "traces differ for $scenario"; exit 1
fi
if [[ -n "$expected" ]] && ! diff -u "$expected" "$work/windows.trace"; then
    echo "the trace of $scenario is not the expected one"; exit 1
fi
echo "$scenario: $(wc -l <"$work/linux.trace") identical trace lines"
