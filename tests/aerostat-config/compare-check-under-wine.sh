#!/usr/bin/env bash
# aerostat-config.exe under Wine and the Linux build of the same source check the same file:
# the reports must be the same text and the exit status the expected one on both. The file is
# checked in the current folder and in folders named in Cyrillic and Japanese, which no single
# Windows ANSI code page holds; a file named there that is missing must be an error on both, and
# write-default must write the same bytes there.
set -uo pipefail
linuxTool="$1"
windowsTool="$2"
sample="$(realpath "$3")"
expectedStatus="$4"
version="$5"
here="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Wine reads the Unix command line in the locale's character set.
export LC_ALL=C.UTF-8
status=0

# compare NAME EXPECTED_STATUS ARGUMENT...: both builds, the same output and exit status.
compare() {
    local name="$1" expected="$2"
    shift 2
    "$linuxTool" "$@" >"linux.$name.out" 2>&1
    local linuxStatus=$?
    # Standard error too comes with Windows line ends.
    "$here/cmake/wine-run.sh" "$windowsTool" "$@" 2>&1 | tr -d '\r' >"windows.$name.out"
    local windowsStatus=${PIPESTATUS[0]}
    if [[ $linuxStatus -ne $expected || $windowsStatus -ne $expected ]]; then
        echo "$name: exit status Linux $linuxStatus, Windows $windowsStatus, expected $expected"
        status=1
    fi
    if [[ ! -s "linux.$name.out" ]]; then
        echo "$name: the Linux build printed nothing"; status=1
    fi
    if ! diff -u "linux.$name.out" "windows.$name.out"; then
        echo "$name: the two builds print different text"; status=1
    fi
}

cyrillic="Папка"
japanese="フォルダ"
for folder in . "$cyrillic" "$japanese"; do
    mkdir -p "$folder"
    cp "$sample" "$folder/BalloonConfig.ini"
    compare "check-$folder" "$expectedStatus" check "$folder/BalloonConfig.ini"
done
if ! grep -qx "Settings file: $japanese/BalloonConfig.ini" "windows.check-$japanese.out"; then
    echo "the Windows build does not name the file in $japanese"; status=1
fi
compare missing 2 check "$cyrillic/Missing.ini"

mkdir linux windows
"$linuxTool" write-default "linux/$japanese.ini" >/dev/null
"$here/cmake/wine-run.sh" "$windowsTool" write-default "windows/$japanese.ini" >/dev/null
if ! cmp "linux/$japanese.ini" "windows/$japanese.ini"; then
    echo "write-default into $japanese.ini: the builds write different files"; status=1
fi

windowsVersion=$("$here/cmake/wine-run.sh" "$windowsTool" --version)
if [[ "$windowsVersion" != "aerostat-config $version" ]]; then
    echo "aerostat-config.exe --version printed: $windowsVersion"; status=1
fi
[[ $status -eq 0 ]] &&
    echo "same reports ($(wc -l <linux.check-..out) lines) and exit status $expectedStatus in three folders"
exit $status
