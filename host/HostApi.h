#pragma once

// The functions the script host exports, under the plug-in's own names. On Windows they are
// imported from ScriptHookRDR2.dll by the host's decorated names (see host/ScriptHookRDR2.def);
// on Linux the simulated host defines them. hostTickCount is the system's millisecond tick
// (GetTickCount on Windows), routed here so that tests can set the clock; hostTimeOfDay is the
// local time of day (GetLocalTime on Windows), for the log's time stamps. hostClaimSoleCopy and
// hostReleaseSoleCopy keep one Aerostat running per game process (a named kernel object on
// Windows; a flag of the simulated process on Linux).

#include <cstdint>

using ScriptEntry = void (*)();
using KeyboardHandler = void (*)(uint32_t key, uint16_t repeats, uint8_t scanCode,
                                 int32_t isExtended, int32_t isAltDown, int32_t wasDownBefore,
                                 int32_t isUpNow);

#if defined(_WIN32)
#define AEROSTAT_HOST_IMPORT extern "C" __declspec(dllimport)
#else
#define AEROSTAT_HOST_IMPORT extern "C"
#endif

AEROSTAT_HOST_IMPORT void hostScriptRegister(void* module, ScriptEntry entry);
AEROSTAT_HOST_IMPORT void hostScriptUnregister(void* module);
AEROSTAT_HOST_IMPORT void hostKeyboardHandlerRegister(KeyboardHandler handler);
AEROSTAT_HOST_IMPORT void hostKeyboardHandlerUnregister(KeyboardHandler handler);
AEROSTAT_HOST_IMPORT void hostScriptWait(uint32_t milliseconds);
AEROSTAT_HOST_IMPORT void hostNativeInit(uint64_t hash);
AEROSTAT_HOST_IMPORT void hostNativePush64(uint64_t word);
AEROSTAT_HOST_IMPORT uint64_t* hostNativeCall();

extern "C" uint32_t hostTickCount();

// True when no other copy of the plug-in in this process holds the claim: this copy now holds it.
// False when another copy does (a second download, or an old copy in another folder the loader
// reads). Only the copy that holds the claim releases it, on unload, so that a copy loaded
// afterwards runs as usual. A claim that cannot be made at all counts as made: a lone copy runs.
extern "C" bool hostClaimSoleCopy();
extern "C" void hostReleaseSoleCopy();

struct TimeOfDay {
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    uint16_t millisecond;
};

extern "C" TimeOfDay hostTimeOfDay();
