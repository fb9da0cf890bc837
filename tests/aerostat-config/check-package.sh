#!/usr/bin/env bash
# The release package as built for Windows: Aerostat-<version>.zip holding exactly the four
# player files, a read-me that tells how to remove each of them, the version in the version
# resources of Aerostat.asi and aerostat-config.exe, and SHA256SUMS.txt with a right checksum for
# the zip and each file.
set -euo pipefail
packageDir="$1"
version="$2"
zipFile="$packageDir/Aerostat-$version.zip"
status=0

# The read-me is named after Aerostat: unpacked into the game's folder, it must not replace
# another mod's README.txt.
expected='Aerostat.asi
BalloonConfig.ini
Aerostat-README.txt
aerostat-config.exe'
listed=$(zip -sf "$zipFile" | sed -n 's/^  //p')
if [[ "$listed" != "$expected" ]]; then
    echo "$zipFile holds:"; echo "$listed"; echo "instead of:"; echo "$expected"; status=1
fi

# Its uninstall list names every file the zip puts in the game's folder.
uninstall=$(tr -d '\r' <"$packageDir/Aerostat-README.txt" | sed -n '/^Uninstalling$/,$p')
while read -r name; do
    if ! grep -qx "    $name" <<<"$uninstall"; then
        echo "the read-me's uninstall list lacks $name"; status=1
    fi
done <<<"$listed"

# The checksums as sha256sum writes them (the hash, two spaces, the name), one line for each
# other file of the package, and each of them right.
sums="$packageDir/SHA256SUMS.txt"
if [[ ! -f "$sums" ]]; then
    echo "no $sums"; status=1
else
    badLines=$(grep -cvxE '[0-9a-f]{64}  [[:graph:]]+' "$sums" || true)
    if [[ $badLines -ne 0 ]]; then
        echo "$sums has $badLines lines not in sha256sum's format:"; cat -A "$sums"; status=1
    fi
    summed=$(sed -E 's/^[0-9a-f]{64}  //' "$sums" | LC_ALL=C sort)
    present=$(cd "$packageDir" && find . -maxdepth 1 -type f ! -name SHA256SUMS.txt -printf '%f\n' |
        LC_ALL=C sort)
    if [[ "$summed" != "$present" ]]; then
        echo "$sums names:"; echo "$summed"; echo "the package holds:"; echo "$present"; status=1
    fi
    if ! (cd "$packageDir" && sha256sum --quiet --strict -c SHA256SUMS.txt); then
        echo "a checksum in $sums is wrong"; status=1
    fi
fi

# The resource as windres reads it back, in the plug-in and in the checker.
IFS=. read -r major minor patch <<<"$version"
for program in Aerostat.asi aerostat-config.exe; do
    resource=$(x86_64-w64-mingw32-windres -i "$packageDir/$program" -O rc)
    for line in "FILEVERSION $major, $minor, $patch, 0" "PRODUCTVERSION $major, $minor, $patch, 0" \
        "VALUE \"FileVersion\", \"$version\"" "VALUE \"ProductVersion\", \"$version\"" \
        "VALUE \"ProductName\", \"Aerostat\"" "VALUE \"FileDescription\", \"Aerostat" \
        "VALUE \"OriginalFilename\", \"$program\""; do
        if ! grep -qF "$line" <<<"$resource"; then
            echo "$program: version resource lacks: $line"; status=1
        fi
    done
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
x86_64-w64-mingw32-objcopy -O binary --only-section=.rsrc "$packageDir/Aerostat.asi" "$work/rsrc"
utf16=$(printf '%s' "$version" | sed 's/./&\x00/g' | od -An -tx1 | tr -d ' \n')
if ! od -An -tx1 -v "$work/rsrc" | tr -d ' \n' | grep -q "$utf16"; then
    echo "the .rsrc section does not hold \"$version\" in UTF-16"; status=1
fi

[[ $status -eq 0 ]] && echo "$zipFile: the four files; Aerostat.asi and aerostat-config.exe version $version; checksums"
exit $status
