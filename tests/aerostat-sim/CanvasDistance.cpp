/*
 * Measures a point's distance to a polyline by projecting it onto each segment, clamping the
 * projection to that segment, and keeping the smallest distance.
 */
#include "tests/aerostat-sim/CanvasDistance.h"

#include <algorithm>
#include <cmath>

using simtool::CanvasLine;
using simtool::CanvasPoint;

double distanceToSegment(const CanvasPoint& point, const CanvasPoint& a, const CanvasPoint& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    // A zero-length segment has no direction, so along is 0 and the distance is simply to a.
    const double along =
        squared == 0
            ? 0
            : std::clamp(((point.x - a.x) * dx + (point.y - a.y) * dy) / squared, 0.0, 1.0);
    return std::hypot(point.x - a.x - along * dx, point.y - a.y - along * dy);
}

double distanceToLine(const CanvasPoint& point, const CanvasLine& line) {
    // Starting from the first point covers a line of one point, which has no segments.
    double nearest = std::hypot(point.x - line[0].x, point.y - line[0].y);
    for (size_t i = 1; i < line.size(); ++i) {
        nearest = std::min(nearest, distanceToSegment(point, line[i - 1], line[i]));
    }
    return nearest;
}
