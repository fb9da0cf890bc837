#!/usr/bin/env bash
# aerostat-config.exe opened as Explorer opens it, on a console of its own (under Wine: started
# straight from a terminal), checks BalloonConfig.ini in its own folder, whatever the current
# one, then runs the doctor on that folder, and keeps its window open until Enter is pressed. Started from a Command Prompt, which
# shares its console, it does neither: it prints its usage and ends.
set -uo pipefail
windowsTool="$1"
sample="$2"
expectedStatus="$3"
work=$(mktemp -d)
cleanUp() {
    local pidFile
    # A program still waiting ends with its terminal.
    for pidFile in "$work"/*.pid; do
        [[ -f "$pidFile" ]] && kill "$(cat "$pidFile")" 2>/dev/null
    done
    wait
    rm -rf "$work"
}
trap cleanUp EXIT
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8

game="$work/Игра"
mkdir -p "$game" "$work/elsewhere"
cp "$windowsTool" "$game/aerostat-config.exe"
cp "$sample" "$game/BalloonConfig.ini"

# startOnTerminal NAME COMMAND: runs the shell command on a terminal of its own, with what is
# written to the file descriptor named by NAME's variable as its keyboard. The screen goes to
# $work/NAME.screen, the exit status to $work/NAME.status, the terminal's process to
# $work/NAME.pid.
startOnTerminal() {
    local name="$1" command="$2"
    mkfifo "$work/$name.keys"
    (
        script -qfec "$command" "$work/$name.screen" <"$work/$name.keys" >/dev/null &
        echo $! >"$work/$name.pid"
        wait $!
        echo $? >"$work/$name.status"
    ) &
    exec {keyboard}>"$work/$name.keys"
}

# The screen's text without the console's cursor moves and without spaces, which it draws as
# cursor moves.
screenText() {
    sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$work/$1.screen" | tr -d ' \r'
}

# waitUntil SECONDS TEST...: true once the test holds, false when the time runs out.
waitUntil() {
    local seconds="$1"
    shift
    for ((waited = 0; waited < seconds; ++waited)); do
        "$@" && return 0
        sleep 1
    done
    "$@"
}
shows() { screenText "$1" | grep -qF "$2"; }
ended() { [[ -s "$work/$1.status" ]]; }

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
