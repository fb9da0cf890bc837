#!/usr/bin/env bash
# aerostat-config.exe under Wine and the Linux build of the same source check the same file:
# the reports must be the same text and the exit status the expected one on both.
set -uo pipefail
linuxTool="$1"
windowsTool="$2"
sample="$3"
expectedStatus="$4"
version="$5"
here="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$sample" "$work/BalloonConfig.ini"
cd "$work"

"$linuxTool" check BalloonConfig.ini >linux.out
linuxStatus=$?
"$here/cmake/wine-run.sh" "$windowsTool" check BalloonConfig.ini >windows.out
windowsStatus=$?
windowsVersion=$("$here/cmake/wine-run.sh" "$windowsTool" --version)

status=0
if [[ $linuxStatus -ne $expectedStatus || $windowsStatus -ne $expectedStatus ]]; then
    echo "exit status: Linux $linuxStatus, Windows $windowsStatus, expected $expectedStatus"
    status=1
fi
if [[ ! -s linux.out ]]; then
    echo "the Linux check printed nothing"; status=1
fi
if ! diff -u linux.out windows.out; then
    echo "the reports differ"; status=1
fi
if [[ "$windowsVersion" != "aerostat-config $version" ]]; then
    echo "aerostat-config.exe --version printed: $windowsVersion"; status=1
fi
[[ $status -eq 0 ]] && echo "same report ($(wc -l <linux.out) lines) and exit status $expectedStatus"
exit $status
