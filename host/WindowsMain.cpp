// The Windows edge of the plug-in: the library entry, the system tick count and the local time.

#include "host/Entry.h"
#include "host/HostApi.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

extern "C" uint32_t hostTickCount() {
    return GetTickCount();
}

extern "C" TimeOfDay hostTimeOfDay() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    return onLibraryEvent(module, static_cast<LibraryEvent>(reason)) ? TRUE : FALSE;
}
