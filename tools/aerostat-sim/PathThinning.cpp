#include "tools/aerostat-sim/PathThinning.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace simtool {
namespace {

double distanceToSegment(const CanvasPoint& point, const CanvasPoint& from, const CanvasPoint& to,
                         const Scale& scale) {
    const double dx = (to.x - from.x) * scale.x;
    const double dy = (to.y - from.y) * scale.y;
    const double px = (point.x - from.x) * scale.x;
    const double py = (point.y - from.y) * scale.y;
    const double squaredLength = dx * dx + dy * dy;
    const double along =
        squaredLength == 0 ? 0 : std::clamp((px * dx + py * dy) / squaredLength, 0.0, 1.0);
    return std::hypot(px - along * dx, py - along * dy);
}

// The index of the point between first and last that lies furthest from the segment joining
// them, if it lies further than tolerance; first otherwise.
size_t furthestBeyond(const CanvasLine& line, size_t first, size_t last, double tolerance,
                      const Scale& scale) {
    size_t furthest = first;
    double greatest = tolerance;
    for (size_t i = first + 1; i < last; ++i) {
        const double distance = distanceToSegment(line[i], line[first], line[last], scale);
        if (distance > greatest) {
            greatest = distance;
            furthest = i;
        }
    }
    return furthest;
}

// The line simplified with tolerance, and with twice the tolerance again and again for as long as
// more than most points remain; tolerance is left at the last one used.
CanvasLine simplifiedToAtMost(const CanvasLine& line, size_t most, double& tolerance,
                              const Scale& scale) {
    CanvasLine result = simplified(line, tolerance, scale);
    while (result.size() > most) {
        tolerance *= 2;
        result = simplified(result, tolerance, scale);
    }
    return result;
}

} // namespace

CanvasLine simplified(const CanvasLine& line, double tolerance, const Scale& scale) {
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
        const size_t furthest = furthestBeyond(line, first, last, tolerance, scale);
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
    double tolerance = thinningTolerance;
    return simplifiedToAtMost(line, mostLinePoints, tolerance, {});
}

void StreamedLine::add(const CanvasPoint& point, const Scale& now) {
    if (pending.capacity() == 0) {
        pending.reserve(streamedPiecePoints);
        kept.reserve(streamedLineBudget + streamedPiecePoints);
    }
    pending.push_back(point);
    if (pending.size() >= streamedPiecePoints) {
        thinPending(now);
    }
}

void StreamedLine::thinPending(const Scale& now) {
    if (pending.empty() || (pending.size() == 1 && !kept.empty())) {
        return;
    }
    const CanvasLine piece = simplified(pending, thinningTolerance * streamedToleranceShare, now);
    kept.insert(kept.end(), piece.begin() + (kept.empty() ? 0 : 1), piece.end());
    pending.assign(1, kept.back());
    if (kept.size() <= streamedLineBudget) {
        return;
    }
    // Room for half a budget of points before the next time: a line that winds over itself so
    // much that it needs more at this tolerance is simplified more coarsely from now on. The
    // points go back into the room already taken.
    const CanvasLine fewer = simplifiedToAtMost(kept, streamedLineBudget / 2, keptTolerance, now);
    kept.assign(fewer.begin(), fewer.end());
}

CanvasLine StreamedLine::points() const {
    CanvasLine line = kept;
    line.insert(line.end(), pending.begin() + (kept.empty() ? 0 : 1), pending.end());
    return line;
}

void StreamedLine::finish(const Scale& now) {
    thinPending(now);
    pending.shrink_to_fit();
    kept.shrink_to_fit();
}

} // namespace simtool
