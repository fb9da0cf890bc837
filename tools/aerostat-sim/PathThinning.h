#pragma once

// Lines of millions of points thinned to what a picture can show: a long flight samples every
// frame, but a few thousand points draw its path as well at the picture's size, where a point per
// frame makes a file of hundreds of megabytes that viewers refuse.

#include <cstddef>
#include <vector>

namespace simtool {

// A point on the canvas, in pixels.
struct CanvasPoint {
    double x = 0;
    double y = 0;
};

using CanvasLine = std::vector<CanvasPoint>;

constexpr double thinningTolerance = 0.25; // pixels, well under a line's width
constexpr size_t mostLinePoints = 4000;

// Douglas-Peucker: the first and last points, and every point further than tolerance from the
// line drawn through the points kept around it. No point of the line is then further than
// tolerance from the line kept, so its extremes are kept to within the tolerance.
CanvasLine simplified(const CanvasLine& line, double tolerance);

// The line simplified with thinningTolerance, and with twice the tolerance again and again for as
// long as more than mostLinePoints remain (a path that winds over itself for hours).
CanvasLine thinned(const CanvasLine& line);

} // namespace simtool
