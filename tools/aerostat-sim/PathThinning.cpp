#include "tools/aerostat-sim/PathThinning.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace simtool {
namespace {

double distanceToSegment(const CanvasPoint& point, const CanvasPoint& from, const CanvasPoint& to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double squaredLength = dx * dx + dy * dy;
    const double along =
        squaredLength == 0
            ? 0
            : std::clamp(((point.x - from.x) * dx + (point.y - from.y) * dy) / squaredLength, 0.0,
                         1.0);
    return std::hypot(point.x - (from.x + along * dx), point.y - (from.y + along * dy));
}

// The index of the point between first and last that lies furthest from the segment joining
// them, if it lies further than tolerance; first otherwise.
size_t furthestBeyond(const CanvasLine& line, size_t first, size_t last, double tolerance) {
    size_t furthest = first;
    double greatest = tolerance;
    for (size_t i = first + 1; i < last; ++i) {
        const double distance = distanceToSegment(line[i], line[first], line[last]);
        if (distance > greatest) {
            greatest = distance;
            furthest = i;
        }
    }
    return furthest;
}

} // namespace

CanvasLine simplified(const CanvasLine& line, double tolerance) {
    if (line.size() < 3) {
        return line;
    }
    std::vector<bool> kept(line.size(), false);
    kept.front() = kept.back() = true;
    // Pieces still to look at, kept on a stack of our own: a recursion could go as deep as the
    // line is long.
    std::vector<std::pair<size_t, size_t>> pieces{{0, line.size() - 1}};
    while (!pieces.empty()) {
        const auto [first, last] = pieces.back();
        pieces.pop_back();
        const size_t furthest = furthestBeyond(line, first, last, tolerance);
        if (furthest != first) {
            kept[furthest] = true;
            pieces.push_back({first, furthest});
            pieces.push_back({furthest, last});
        }
    }
    CanvasLine result;
    for (size_t i = 0; i < line.size(); ++i) {
        if (kept[i]) {
            result.push_back(line[i]);
        }
    }
    return result;
}

CanvasLine thinned(const CanvasLine& line) {
    CanvasLine result = simplified(line, thinningTolerance);
    for (double tolerance = 2 * thinningTolerance; result.size() > mostLinePoints; tolerance *= 2) {
        result = simplified(result, tolerance);
    }
    return result;
}

} // namespace simtool
