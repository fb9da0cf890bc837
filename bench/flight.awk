# Writes a scenario for aerostat-sim of exactly `frames` frames (awk -v frames=N -f flight.awk): a
# balloon spawned with the default key and boarded, then rounds of a climb, a stretch ahead, a
# quarter turn to the left, another stretch and a descent, the last round cut short to make the
# count. Every round turns and reaches a height extreme, as a long flight does.
BEGIN {
    print "player 0 0 0 heading 0"
    print "wait 1"
    print "press 186"
    print "wait 10"
    print "board"
    rounds = split("Ascend:240,Forward:300,Forward RotateLeft:200,Forward:240,Descend:240", step, ",")
    left = frames - 11
    for (i = 0; left > 0; i = (i + 1) % rounds) {
        split(step[i + 1], part, ":")
        count = part[2] < left ? part[2] : left
        print "hold " part[1] " " count
        left -= count
    }
}
