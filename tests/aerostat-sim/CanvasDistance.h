#pragma once

// How far a point of the picture lies from a line drawn through points, in pixels: what the
// thinning tests measure its error by, worked out here and not by the thinning's own code.

#include "tools/aerostat-sim/PathThinning.h"

double distanceToSegment(const simtool::CanvasPoint& point, const simtool::CanvasPoint& a,
                         const simtool::CanvasPoint& b);

// To the nearest of the line's segments; to its one point for a line of one point.
double distanceToLine(const simtool::CanvasPoint& point, const simtool::CanvasLine& line);
