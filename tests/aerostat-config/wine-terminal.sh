# What the tests that run aerostat-config.exe under Wine on a terminal of their own share, sourced
# by them: a scratch folder $work, removed at the end with any program still running there, and
# the terminal with its keyboard and screen.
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
