#!/usr/bin/env bash
# Writes an aerostat-sim scenario of exactly FRAMES frames to standard output: a balloon spawned
# by the key and boarded, then climbs, turns both ways, straight stretches and descents, the same
# number of times whatever FRAMES is, each held longer on a longer flight. The scenario has about
# the same number of lines at any length, so that what the program needs for a flight is measured
# apart from what it needs for the scenario:
#   scripts/long-flight.sh 2000000 >long.txt && aerostat-sim long.txt --csv long.csv --svg long.svg
set -euo pipefail

if [[ $# -ne 1 || ! "$1" =~ ^[0-9]+$ || "$1" -lt 12 || "$1" -gt 1000000000 ]]; then
    echo "usage: $0 FRAMES    (FRAMES a whole number from 12 to 1000000000)" >&2
    exit 2
fi

awk -v frames="$1" 'BEGIN {
    print "# A flight of " frames " frames, made by scripts/long-flight.sh."
    print "player 0 0 0 heading 0"
    print "wait 1"
    print "press 186"
    print "wait 10"
    print "board"
    left = frames - 11
    cycles = 24
    n = split("hold Ascend 240|hold Forward RotateLeft 400|hold Forward 300|" \
              "hold Forward RotateRight 250|wait 120|hold Descend Forward 200|" \
              "hold Ascend Forward 80|hold RotateLeft 200", pattern, "|")
    cycleFrames = 0
    for (i = 1; i <= n; ++i) {
        words = split(pattern[i], word, " ")
        cycleFrames += word[words]
    }
    stretch = left / (cycles * cycleFrames)
    for (cycle = 0; cycle < cycles; ++cycle) {
        for (i = 1; i <= n; ++i) {
            words = split(pattern[i], word, " ")
            count = int(word[words] * stretch)
            if (count > left) {
                count = left
            }
            line = word[1]
            for (w = 2; w < words; ++w) {
                line = line " " word[w]
            }
            emit(line, count)
        }
    }
    emit("wait", left) # what the rounding left over
}
# The command for count frames, split where it would exceed the longest a command may run.
function emit(command, count) {
    while (count > 0) {
        part = count > 1000000 ? 1000000 : count
        print command " " part
        count -= part
        left -= part
    }
}'
