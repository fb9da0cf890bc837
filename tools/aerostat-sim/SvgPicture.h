#pragma once

// The picture of a run: the balloon's path seen from above, with heading marks, spawns and
// clean-ups, and under it the balloon's height over time.

#include "tools/aerostat-sim/Report.h"

#include <ostream>
#include <string>

namespace simtool {

void writeSvg(std::ostream& out, const Recording& recording);

// Text made safe for XML content and attribute values.
std::string escapeXml(const std::string& text);

} // namespace simtool
