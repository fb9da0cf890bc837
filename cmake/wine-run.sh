#!/usr/bin/env bash
# Runs a Windows program under Wine the way the tests need it: quiet, but still reporting a DLL
# that fails to load, with no installer dialogs, and with Wine's CR LF output turned into LF.
set -o pipefail
export WINEDEBUG="${WINEDEBUG:--all,err+module}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
wine "$@" | tr -d '\r'
