#include "host/Entry.h"

#include "host/HostApi.h"
#include "host/KeyState.h"
#include "host/ScriptMain.h"

bool onLibraryEvent(void* module, LibraryEvent event) {
    switch (event) {
    case LibraryEvent::processAttach:
        hostScriptRegister(module, scriptMain);
        hostKeyboardHandlerRegister(onKeyboardMessage);
        break;
    case LibraryEvent::processDetach:
        hostScriptUnregister(module);
        hostKeyboardHandlerUnregister(onKeyboardMessage);
        break;
    case LibraryEvent::threadAttach:
    case LibraryEvent::threadDetach:
        break;
    }
    return true;
}
