#!/usr/bin/env bash
# The doctor in aerostat-config.exe under Wine and in the Linux build of the same source, on the
# same game folders holding the real Aerostat.asi: both must print the same report (but for the
# folder's own name and the path separator) and end with the expected exit status. The game's
# folder is named in Cyrillic, so a name in any script is read and shown by both.
set -uo pipefail
linuxTool="$(realpath "$1")"
windowsTool="$(realpath "$2")"
windowsBuild="$(realpath "$3")"
settingsFile="$(realpath "$4")"
version="$5"
here="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export LC_ALL=C.UTF-8 TZ=UTC
status=0
fail() { echo "$1"; status=1; }

game="Игра"

# completeGame FOLDER: the real plug-in and stand-in host, a loader, the settings and both logs.
completeGame() {
    mkdir -p "$1/scripts"
    cp "$windowsBuild/aerostat-replay.exe" "$1/RDR2.exe"
    cp "$windowsBuild/ScriptHookRDR2.dll" "$1/ScriptHookRDR2.dll"
    cp "$windowsBuild/ScriptHookRDR2.dll" "$1/dinput8.dll"
    cp "$windowsBuild/Aerostat.asi" "$1/Aerostat.asi"
    cp "$settingsFile" "$1/BalloonConfig.ini"
    printf 'INIT: started\r\nINIT: loaded Aerostat.asi\r\n' >"$1/ScriptHookRDR2.log"
    printf '[12:00:00.000] Aerostat %s\r\n' "$version" >"$1/Aerostat.log"
    touch -d '2024-05-06 12:34' "$1/ScriptHookRDR2.log" "$1/Aerostat.log"
}

# compare NAME EXPECTED_STATUS FOLDER: both builds on the folder, the same report and status.
compare() {
    local name="$1" expected="$2" folder="$3"
    "$linuxTool" doctor "$folder" >"linux.$name.out" 2>&1
    local linuxStatus=$?
    "$here/cmake/wine-run.sh" "$windowsTool" doctor "$folder" 2>&1 | tr -d '\r' >"windows.$name.out"
    local windowsStatus=${PIPESTATUS[0]}
    if [[ $linuxStatus -ne $expected || $windowsStatus -ne $expected ]]; then
        fail "$name: exit status Linux $linuxStatus, Windows $windowsStatus, expected $expected"
    fi
    # The folder's full name differs, Z:\... under Wine; the rest only in its separators.
    if ! diff -u <(sed '1s/: .*//' "linux.$name.out" | tr '\\' '/') \
                 <(sed '1s/: .*//' "windows.$name.out" | tr '\\' '/'); then
        fail "$name: the two builds print different reports"
    fi
}

# says NAME TEXT: the Linux build's report on the folder holds the text, wherever it wraps.
says() {
    tr -s ' \n' '  ' <"linux.$1.out" | grep -qF -- "$2" || fail "$1: the report lacks: $2"
}

completeGame "$game"
compare complete 0 "$game"
says complete "Aerostat.asi: here, a 64-bit Windows DLL."
says complete "Aerostat.asi: $version"
says complete "ScriptHookRDR2.log: last written 2024-05-06 12:34; 1 line mentions Aerostat:"
says complete "written by Aerostat $version, the version of Aerostat.asi."
if ! grep -qxF "Game folder: Z:${work//\//\\}\\$game" "windows.complete.out"; then
    fail "the Windows build does not name the folder $game: $(head -1 windows.complete.out)"
fi

# An older build left in scripts (one byte more, the same version resource) and a second
# download beside the first.
completeGame copies
{ cat "$windowsBuild/Aerostat.asi"; printf 'x'; } >copies/scripts/Aerostat-old.asi
cp "$windowsBuild/Aerostat.asi" "copies/Aerostat (1).asi"
compare copies 1 copies
says copies "Another copy of Aerostat: Aerostat (1).asi (its version information names"
says copies "- another copy of Aerostat: remove scripts/Aerostat-old.asi"

# The download's folder, with the plug-in cut short on the way.
mkdir downloads
head -c 20000 "$windowsBuild/Aerostat.asi" >downloads/Aerostat.asi
compare downloads 1 downloads
says downloads "RDR2.exe: not here, so this is not the game's folder."
says downloads "Aerostat.asi: here, but it is damaged: it is cut short: 20000 bytes where"

compare missing 2 "$game/missing"

if [[ $status -eq 0 ]]; then
    echo "same doctor's reports and exit status from both builds on four folders"
fi
exit $status
