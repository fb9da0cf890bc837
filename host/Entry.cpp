#include "host/Entry.h"

#include "host/HostApi.h"
#include "host/KeyState.h"
#include "host/ScriptMain.h"

namespace {

// The module this copy registered its script under; null while it has not, or when another copy
// of the plug-in runs in the process and this one stays idle.
void* registeredModule = nullptr;

void attach(void* module) {
    if (!hostClaimSoleCopy()) {
        return;
    }
    registeredModule = module;
    hostScriptRegister(module, scriptMain);
    hostKeyboardHandlerRegister(onKeyboardMessage);
}

void detach(void* module) {
    if (registeredModule == nullptr || registeredModule != module) {
        return;
    }
    hostScriptUnregister(module);
    hostKeyboardHandlerUnregister(onKeyboardMessage);
    registeredModule = nullptr;
    hostReleaseSoleCopy();
}

} // namespace

bool onLibraryEvent(void* module, LibraryEvent event) {
    switch (event) {
    case LibraryEvent::processAttach:
        attach(module);
        break;
    case LibraryEvent::processDetach:
        detach(module);
        break;
    case LibraryEvent::threadAttach:
    case LibraryEvent::threadDetach:
        break;
    }
    return true;
}

void forgetRegistration() {
    registeredModule = nullptr;
}
