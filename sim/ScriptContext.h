#pragma once

// How the simulated host runs the script beside the driver (the test or the runner): one of the
// two runs at a time, handing over at runFrame and at scriptWait. Linux switches between stacks
// in user space (ucontext), Windows between fibers.

#include "host/HostApi.h"

namespace sim::context {

void start(ScriptEntry entry); // a new script; one started before is left behind for good
void resume();                 // driver side: run the script until it yields
void yieldToHost();            // script side, from scriptWait: give control back to the driver
void stop(); // end every script started (on Linux each unwinds first); none runs again
bool running();

} // namespace sim::context
