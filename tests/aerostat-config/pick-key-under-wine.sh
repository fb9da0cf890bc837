#!/usr/bin/env bash
# aerostat-config.exe pick-key in a Command Prompt under Wine, on a terminal of its own: a key
# typed there is named with its code and, on Enter, written as iSpawnKey; Escape leaves the file
# as it was. With no console to read (its input a file), it says so and changes nothing.
set -uo pipefail
windowsTool="$1"
shipped="$2"
source "$(dirname "$0")/wine-terminal.sh"

status=0
fail() { echo "$1"; status=1; }

game="$work/Игра"
mkdir -p "$game"
cp "$windowsTool" "$game/aerostat-config.exe"

# pick NAME EXPECTED_LINE KEY SHOWN_AFTER_KEY KEY: pick-key on the shipped file; the first key is
# typed once the question is on the screen, the second once the screen shows what the first
# brought. EXPECTED_LINE is iSpawnKey's line in the file afterwards.
pick() {
    local name="$1" expectedLine="$2" first="$3" shown="$4" second="$5"
    cp "$shipped" "$game/BalloonConfig.ini"
    startOnTerminal "$name" "cd '$game' && wine cmd /c aerostat-config.exe pick-key"
    waitUntil 120 shows "$name" "Pressthekeyyouwantfortheballoon(Esccancels)." ||
        fail "$name: no question on the screen"
    printf '%b' "$first" >&"$keyboard"
    waitUntil 30 shows "$name" "$shown" || fail "$name: the screen does not show $shown"
    printf '%b' "$second" >&"$keyboard"
    if waitUntil 60 ended "$name"; then
        [[ $(cat "$work/$name.status") -eq 0 ]] ||
            fail "$name: exit status $(cat "$work/$name.status"), expected 0"
    else
        fail "$name: still running after the second key"
    fi
    local line
    line=$(grep -a '^iSpawnKey=' "$game/BalloonConfig.ini" | tr -d '\r')
    [[ "$line" == "$expectedLine" ]] || fail "$name: the file has $line, expected $expectedLine"
    [[ $(ls "$game" | wc -l) -eq 2 ]] || fail "$name: files left beside: $(ls "$game")"
}

pick letter "iSpawnKey=75" 'k' "YoupressedK,theKkey:keycode75." '\r'
screenText letter | grep -qF "SetiSpawnKey=75online24ofBalloonConfig.ini" ||
    fail "letter: no account of the line written"
pick escape "iSpawnKey=186" '\e[17~' "YoupressedF6,theF6key:keycode117." '\e'
cmp -s "$shipped" "$game/BalloonConfig.ini" || fail "escape: the file changed"
shows escape "Cancelled:BalloonConfig.iniisunchanged." || fail "escape: not cancelled"

cp "$shipped" "$game/BalloonConfig.ini"
(cd "$game" && wine aerostat-config.exe pick-key </dev/null >"$work/noConsole.out" 2>&1)
noConsoleStatus=$?
[[ $noConsoleStatus -eq 2 ]] || fail "no console: exit status $noConsoleStatus, expected 2"
grep -qF "no key press could be read" "$work/noConsole.out" || fail "no console: no error"
cmp -s "$shipped" "$game/BalloonConfig.ini" || fail "no console: the file changed"

if [[ $status -ne 0 ]]; then
    for name in letter escape; do
        echo "--- $name:"
        [[ -f "$work/$name.screen" ]] && screenText "$name"
    done
    cat "$work/noConsole.out"
else
    echo "a key typed in the console is named and written on Enter; Escape and no console change nothing"
fi
exit $status
