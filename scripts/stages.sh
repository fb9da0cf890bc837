# The stages of test.sh and the summary it ends with. Source it; do not run it.
#
# A build stage that fails ends the run; a test stage that fails does not stop the stages after
# it. Either way the run ends with the summary: each stage with its result, then a last line
# "N passed, M failed" that adds up the tests of every test stage as CTest counted them.

stageNames=()
stageResults=()
testsPassed=0
testsFailed=0
testsSkipped=0
failedStages=0

stageLogs="$(mktemp -d)"

recordStage() {
    stageNames+=("$1")
    stageResults+=("$2")
    if [[ "$2" == FAILED* ]]; then
        failedStages=$((failedStages + 1))
    fi
}

# buildStage NAME COMMAND...: a failure ends the run, after the summary. The command runs with
# errexit on, which it would lose if it ran as a condition.
buildStage() {
    local name="$1"
    shift
    echo "== $name"
    set +e
    (
        set -e
        "$@"
    )
    local status=$?
    set -e
    if ((status != 0)); then
        recordStage "$name" "FAILED"
        exit 1
    fi
    recordStage "$name" "ok"
}

# The counts in CTest's closing lines: "P% tests passed, F tests failed out of T", which counts a
# skipped test as passed, and the skipped tests listed among those that did not run. Prints
# "passed failed skipped", or nothing when the log has no closing line.
ctestCounts() {
    local log="$1"
    local closing
    closing="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)"
    if [[ -z "$closing" ]]; then
        if grep -q '^No tests were found' "$log"; then
            echo "0 0 0"
        fi
        return 0
    fi
    local failed total skipped
    failed="$(sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/' <<<"$closing")"
    total="$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$closing")"
    skipped="$(grep -cE '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$log" || true)"
    echo "$((total - failed - skipped)) $failed $skipped"
}

# testStage NAME CTEST-ARGUMENTS...: runs CTest, keeping its output to count the results.
testStage() {
    local name="$1"
    shift
    echo "== $name"
    local log="$stageLogs/${#stageNames[@]}.log"
    local status=0
    ctest "$@" 2>&1 | tee "$log" || status=$?
    local counts passed failed skipped
    counts="$(ctestCounts "$log")"
    if [[ -z "$counts" ]]; then
        recordStage "$name" "FAILED (no results from CTest)"
        return 0
    fi
    read -r passed failed skipped <<<"$counts"
    testsPassed=$((testsPassed + passed))
    testsFailed=$((testsFailed + failed))
    testsSkipped=$((testsSkipped + skipped))
    local tally="$passed passed, $failed failed"
    if ((skipped > 0)); then
        tally+=", $skipped skipped"
    fi
    if ((status == 0 && failed == 0)); then
        recordStage "$name" "ok       $tally"
    else
        recordStage "$name" "FAILED   $tally"
    fi
}

printSummary() {
    echo
    echo "== Summary"
    local i
    for i in "${!stageNames[@]}"; do
        printf '  %-38s %s\n' "${stageNames[$i]}" "${stageResults[$i]}"
    done
    if ((failedStages > 0)); then
        echo "  $failedStages stage(s) failed"
    fi
    local closing="$testsPassed passed, $testsFailed failed"
    if ((testsSkipped > 0)); then
        closing+=", $testsSkipped skipped"
    fi
    echo "$closing"
}

finishStages() {
    local status=$?
    printSummary
    rm -rf "$stageLogs"
    if ((status == 0 && failedStages > 0)); then
        status=1
    fi
    exit "$status"
}
trap finishStages EXIT
