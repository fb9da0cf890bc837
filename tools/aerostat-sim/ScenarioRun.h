#pragma once

// Flies the plug-in's own code through a scenario: the plug-in is loaded on the simulated host,
// the world answers its natives, and every frame is told to a listener as it ends.

#include "host/PluginLog.h"
#include "sim/SimHost.h"
#include "tools/aerostat-sim/Recording.h"
#include "tools/aerostat-sim/Scenario.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace simtool {

struct RunOptions {
    // Read by the plug-in as its settings file; without one it reads the current directory's.
    std::optional<std::filesystem::path> settingsFile;
    // Where steps that cannot be carried out (boarding with no balloon), and edits of the
    // settings that the plug-in does not watch for, are reported.
    std::ostream* notes = nullptr;
    // Where the plug-in writes Aerostat.log when bWriteLog is on. The log names the settings file
    // as the player knows it, never the private copy that the scenario's edits go to.
    std::filesystem::path logFile = logFileName;
};

// What the run learnt of the plug-in beyond its frames.
struct RunOutcome {
    bool logOn = false; // bWriteLog was on after some frame: the plug-in wrote, or tried to write,
                        // its log
};

// Runs in this process, which holds one plug-in: one run at a time. Each run starts from a
// freshly loaded plug-in, which reads the settings file as the game's script does (without the
// file it keeps its defaults). A scenario that sets settings edits a private copy of the file
// (see RunSettings): the file itself is never changed. The run's clock is the frames' own: the
// plug-in's tick count and its log's time of day advance by a thirtieth of a second a frame.
RunOutcome runScenario(const Scenario& scenario, const RunOptions& options,
                       FlightListener& listener);

// The whole flight in memory, titled with the scenario's file name.
Recording runScenario(const Scenario& scenario, const RunOptions& options = {});

// The simulated clock at the end of the frames run so far, in milliseconds.
uint32_t clockAfter(int frames);

// The plug-in loaded afresh on the simulated host, so that runs in one process do not see each
// other: its process-wide records at their load values, world answering its natives, the host's
// trace on or off, and script started in place of the script entry the plug-in registered.
void startPlugin(sim::World& world, ScriptEntry script, bool traced);
// The script stopped and the plug-in unloaded; the host forgets them.
void stopPlugin();

// One frame as a run makes it: the plug-in's pass first, then the world moves, then the clock.
void runWorldFrame(FlightWorld& world);

} // namespace simtool
