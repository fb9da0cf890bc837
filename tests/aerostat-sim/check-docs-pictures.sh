#!/usr/bin/env bash
# The pictures in docs/ are what aerostat-sim draws today for their examples: a change to the
# picture or to the flight shows here until the pictures are made again, from the repository's
# root, with:
#   aerostat-sim examples/NAME.txt --settings package/BalloonConfig.ini --svg docs/NAME.svg
#   check-docs-pictures.sh AEROSTAT_SIM REPOSITORY
set -euo pipefail
sim="$1"
cd "$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

status=0
for picture in docs/*.svg; do
    name="$(basename "$picture" .svg)"
    # The shipped settings, whatever BalloonConfig.ini the repository's root may hold.
    "$sim" "examples/$name.txt" --settings package/BalloonConfig.ini --svg "$scratch/$name.svg" \
        >/dev/null
    if ! cmp -s "$scratch/$name.svg" "$picture"; then
        echo "$picture is not what aerostat-sim draws for examples/$name.txt today" >&2
        status=1
    fi
done
exit "$status"
