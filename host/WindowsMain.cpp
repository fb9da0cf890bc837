// The Windows edge of the plug-in: the library entry and the system tick count.

#include "host/Entry.h"
#include "host/HostApi.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

extern "C" uint32_t hostTickCount() {
    return GetTickCount();
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    return onLibraryEvent(module, static_cast<LibraryEvent>(reason)) ? TRUE : FALSE;
}
