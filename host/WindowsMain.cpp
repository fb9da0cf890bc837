// The Windows edge of the plug-in: the library entry, the system tick count, the local time and
// the claim that keeps one copy of the plug-in running per game process.

#include "host/Entry.h"
#include "host/HostApi.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <iterator>

namespace {

// Held by the copy that runs, from its load to its unload. The kernel deletes the named object
// with its last handle, so a copy loaded after that one's unload makes it anew.
HANDLE soleCopyClaim = nullptr;

// "Local\Aerostat.<process id>": one name per game process, so that the claim never reaches
// another process.
constexpr wchar_t claimPrefix[] = L"Local\\Aerostat.";
constexpr size_t claimNameSize = std::size(claimPrefix) + 10; // a 32-bit id has 10 digits at most

void writeClaimName(wchar_t (&name)[claimNameSize]) {
    size_t length = 0;
    for (const wchar_t letter : claimPrefix) {
        name[length++] = letter;
    }
    --length; // the digits go over the prefix's terminating zero
    wchar_t digits[10];
    size_t count = 0;
    DWORD id = GetCurrentProcessId();
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + id % 10);
        id /= 10;
    } while (id != 0);
    while (count > 0) {
        name[length++] = digits[--count];
    }
    name[length] = L'\0';
}

} // namespace

extern "C" uint32_t hostTickCount() {
    return GetTickCount();
}

extern "C" TimeOfDay hostTimeOfDay() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

extern "C" bool hostClaimSoleCopy() {
    wchar_t name[claimNameSize];
    writeClaimName(name);
    HANDLE claim = CreateMutexW(nullptr, FALSE, name);
    if (claim != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(claim); // another copy made it: this one stays idle
        return false;
    }
    soleCopyClaim = claim; // null when the object could not be made: this copy runs alone
    return true;
}

extern "C" void hostReleaseSoleCopy() {
    if (soleCopyClaim != nullptr) {
        CloseHandle(soleCopyClaim);
        soleCopyClaim = nullptr;
    }
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    return onLibraryEvent(module, static_cast<LibraryEvent>(reason)) ? TRUE : FALSE;
}
