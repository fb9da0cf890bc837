#!/usr/bin/env bash
# aerostat-config.exe set under Wine and the Linux build of the same source, each on its own copy
# of the same file in a folder named in Japanese: the same account, the same exit status and the
# same bytes written, line ends included; a value refused leaves the file as it was, and no new
# file is left beside it.
set -uo pipefail
linuxTool="$(realpath "$1")"
windowsTool="$(realpath "$2")"
shipped="$(realpath "$3")"
here="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Wine reads the Unix command line in the locale's character set.
export LC_ALL=C.UTF-8
status=0
fail() { echo "$1"; status=1; }

folder="フォルダ"
printf '; mine\n[Other]\nx=1' >"$work/no-section.ini"

# row NAME EXPECTED_STATUS START ARGUMENT...: START is the file to begin with, or - for none.
row() {
    local name="$1" expected="$2" start="$3"
    shift 3
    for build in linux windows; do
        rm -rf "${work:?}/$build"
        mkdir -p "$work/$build/$folder"
        [[ "$start" == - ]] || cp "$start" "$work/$build/$folder/BalloonConfig.ini"
    done
    (cd "$work/linux" && "$linuxTool" "$@" >"$work/linux.out" 2>&1)
    local linuxStatus=$?
    # Standard error too comes with Windows line ends.
    (cd "$work/windows" && "$here/cmake/wine-run.sh" "$windowsTool" "$@" 2>&1 |
        tr -d '\r' >"$work/windows.out"; exit "${PIPESTATUS[0]}")
    local windowsStatus=$?
    if [[ $linuxStatus -ne $expected || $windowsStatus -ne $expected ]]; then
        fail "$name: exit status Linux $linuxStatus, Windows $windowsStatus, expected $expected"
    fi
    diff -u "$work/linux.out" "$work/windows.out" || fail "$name: the two builds print different text"
    diff -r "$work/linux" "$work/windows" || fail "$name: the two builds leave different files"
    if [[ "$start" != - && $expected -ne 0 ]]; then
        cmp -s "$start" "$work/windows/$folder/BalloonConfig.ini" || fail "$name: the file changed"
    fi
    local left
    left=$(ls -A "$work/windows/$folder")
    [[ -z "$left" || "$left" == BalloonConfig.ini ]] || fail "$name: files left: $left"
}

file="$folder/BalloonConfig.ini"
row key-by-name 0 "$shipped" set iSpawnKey F6 "$file"
# Compared with the Linux build's file above; this says that both kept the shipped CR LF.
grep -qax $'iSpawnKey=117\r' "$work/windows/$file" ||
    fail "key-by-name: the key's line is not iSpawnKey=117 with the file's CR LF"
row playstation-buttons 0 "$shipped" set sPadSpawnCombo R1+Cross "$file"
row section-added 0 "$work/no-section.ini" set bWriteLog yes "$file"
row file-made 0 - set fRotationSpeed 0.9 "$file"
row decimal-comma 1 "$shipped" set fRotationSpeed 0,9 "$file"
grep -qF 'fRotationSpeed="0,9" reads as 0.0: use a point: 0.9' "$work/windows.out" ||
    fail "decimal-comma: not refused in the checker's words"
row unknown-key 2 "$shipped" set iSpawnkey 117 "$file"
row folder 2 - set iSpawnKey F6 "$folder"

[[ $status -eq 0 ]] && echo "the same accounts, exit status and files from both builds in seven cases"
exit $status
