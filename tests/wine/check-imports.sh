#!/usr/bin/env bash
# The plug-in may need only Windows' own DLLs and the script host, and from the host exactly its
# eight functions under their decorated names. It exports nothing.
set -euo pipefail
dll="$1"
dump=$(x86_64-w64-mingw32-objdump -p "$dll")
status=0

dlls=$(sed -n 's/^\s*DLL Name: //p' <<<"$dump" | sort -u)
while read -r name; do
    case "${name,,}" in
    kernel32.dll | msvcrt.dll | api-ms-win-crt-*.dll | ucrtbase.dll | scripthookrdr2.dll) ;;
    *) echo "unexpected DLL import: $name"; status=1 ;;
    esac
done <<<"$dlls"

expected='?keyboardHandlerRegister@@YAXP6AXKGEHHHH@Z@Z
?keyboardHandlerUnregister@@YAXP6AXKGEHHHH@Z@Z
?nativeCall@@YAPEA_KXZ
?nativeInit@@YAX_K@Z
?nativePush64@@YAX_K@Z
?scriptRegister@@YAXPEAUHINSTANCE__@@P6AXXZ@Z
?scriptUnregister@@YAXPEAUHINSTANCE__@@@Z
?scriptWait@@YAXK@Z'
# The names listed under the host's DLL, up to the next DLL.
actual=$(awk '/DLL Name:/ { inHost = ($3 == "ScriptHookRDR2.dll"); next }
              inHost && NF >= 3 && $1 ~ /^[0-9a-f]+$/ { print $3 }
              inHost && NF == 0 { inHost = 0 }' <<<"$dump" | sort)
if [[ "$actual" != "$(sort <<<"$expected")" ]]; then
    echo "imports from ScriptHookRDR2.dll differ:"
    diff <(sort <<<"$expected") <(echo "$actual") || true
    status=1
fi

exports=$(awk '/\[Ordinal\/Name Pointer\] Table/ { inTable = 1; next }
               inTable && NF == 0 { inTable = 0 }
               inTable { print }' <<<"$dump")
if [[ -n "$exports" ]]; then
    echo "unexpected exports:"; echo "$exports"; status=1
fi

[[ $status -eq 0 ]] && echo "imports: $(tr '\n' ' ' <<<"$dlls")"
exit $status
