#pragma once

// Flies the plug-in's own code through a scenario: the plug-in is loaded on the simulated host,
// the world answers its natives, and every frame is sampled.

#include "tools/aerostat-sim/Report.h"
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
};

// Runs in this process, which holds one plug-in: one run at a time. Each run starts from a
// freshly loaded plug-in, which reads the settings file as the game's script does (without the
// file it keeps its defaults). A scenario that sets settings edits a private copy of the file
// (see RunSettings): the file itself is never changed.
Recording runScenario(const Scenario& scenario, const RunOptions& options = {});

} // namespace simtool
