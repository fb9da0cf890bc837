#pragma once

// The picture of a run, as SVG: the balloons' path seen from above with heading marks, spawns (by
// the key or by the gamepad) and clean-ups, an overview of all the ground covered when the player
// went further than the view shows, and under them the balloons' height over time with each
// reload of the settings marked and what it changed. The title is the scenario's file name.

#include "tools/aerostat-sim/FlightPicture.h"

#include <ostream>

namespace simtool {

void writeSvg(std::ostream& out, const FlightPicture& picture);

// The same for a whole recorded flight.
void writeSvg(std::ostream& out, const Recording& recording);

} // namespace simtool
