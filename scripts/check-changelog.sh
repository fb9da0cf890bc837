#!/usr/bin/env bash
# Fails when the changelog's newest entry is not the version the build carries, headed
# "## VERSION — DATE" (YYYY-MM-DD) or, before the release, "## VERSION — unreleased".
# Usage: check-changelog.sh CHANGELOG VERSION
set -euo pipefail
changelog="$1"
version="$2"
newest=$(grep -m1 '^## ' "$changelog" || true)
if ! grep -qxE "## ${version//./[.]} — ([0-9]{4}-[0-9]{2}-[0-9]{2}|unreleased)" <<<"$newest"; then
    echo "the newest entry of $changelog is \"$newest\", not version $version"; exit 1
fi
echo "$changelog: $newest"
