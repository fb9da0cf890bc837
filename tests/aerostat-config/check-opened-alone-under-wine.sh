#!/usr/bin/env bash
# aerostat-config.exe opened as Explorer opens it, on a console of its own (under Wine: started
# straight from a terminal), checks BalloonConfig.ini in its own folder, whatever the current
# one, then runs the doctor on that folder, and keeps its window open until Enter is pressed.
# Started from a Command Prompt, which shares its console, it does neither: it prints its usage
# and ends.
set -uo pipefail
windowsTool="$1"
sample="$2"
expectedStatus="$3"
source "$(dirname "$0")/wine-terminal.sh"

game="$work/Игра"
mkdir -p "$game" "$work/elsewhere"
cp "$windowsTool" "$game/aerostat-config.exe"
cp "$sample" "$game/BalloonConfig.ini"

status=0
fail() { echo "$1"; status=1; }

startOnTerminal alone "cd '$work/elsewhere' && wine '$game/aerostat-config.exe'"
prompt="PressEntertoclosethiswindow."
if ! waitUntil 120 shows alone "$prompt"; then
    fail "opened alone: no prompt to press Enter"
fi
# Wine's console may draw the lines that scrolled away after the last one.
waitUntil 30 shows alone 'Settingsfile:Z:'"${game//\//\\}"'\BalloonConfig.ini' ||
    fail "opened alone: it did not check BalloonConfig.ini beside the program"
waitUntil 30 shows alone 'Gamefolder:Z:'"${game//\//\\}" ||
    fail "opened alone: it did not run the doctor on the program's folder"
sleep 2
ended alone && fail "opened alone: the window closed without waiting for Enter"
printf '\r' >&"$keyboard"
if waitUntil 60 ended alone; then
    [[ $(cat "$work/alone.status") -eq $expectedStatus ]] ||
        fail "opened alone: exit status $(cat "$work/alone.status"), expected $expectedStatus"
else
    fail "opened alone: still running after Enter"
fi

startOnTerminal prompt "cd '$game' && wine cmd /c aerostat-config.exe"
if waitUntil 120 ended prompt; then
    [[ $(cat "$work/prompt.status") -eq 2 ]] ||
        fail "from a Command Prompt: exit status $(cat "$work/prompt.status"), expected 2"
    shows prompt "nocommandgiven" || fail "from a Command Prompt: no usage error"
    shows prompt "$prompt" && fail "from a Command Prompt: it asked for Enter"
else
    fail "from a Command Prompt: it waits instead of ending"
fi

if [[ $status -ne 0 ]]; then
    for name in alone prompt; do
        echo "--- $name:"
        [[ -f "$work/$name.screen" ]] && screenText "$name"
    done
else
    echo "opened alone it checks the file beside it and waits for Enter; from a prompt it does not"
fi
exit $status
