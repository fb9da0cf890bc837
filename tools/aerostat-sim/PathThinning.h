#pragma once

// Lines of millions of points thinned to what a picture can show: a long flight samples every
// frame, but a few thousand points draw its path as well at the picture's size, where a point per
// frame makes a file of hundreds of megabytes that viewers refuse. A flight's lines are thinned as
// the run goes (StreamedLine), so that the memory they take does not grow with the flight, and
// again at the picture's size when it is drawn (thinned).

#include <cstddef>
#include <vector>

namespace simtool {

// A point on the canvas, in pixels, or in the world's units before it is drawn.
struct CanvasPoint {
    double x = 0;
    double y = 0;
};

using CanvasLine = std::vector<CanvasPoint>;

// Pixels per unit along each axis of a view.
struct Scale {
    double x = 1;
    double y = 1;
};

constexpr double thinningTolerance = 0.25; // pixels, well under a line's width
constexpr size_t mostLinePoints = 4000;

// Douglas-Peucker: the first and last points, and every point further than tolerance from the
// line drawn through the points kept around it. No point of the line is then further than
// tolerance from the line kept, so its extremes are kept to within the tolerance. Distances are
// measured in pixels at the scale given.
CanvasLine simplified(const CanvasLine& line, double tolerance, const Scale& scale = {});

// The line simplified with thinningTolerance, and with twice the tolerance again and again for as
// long as more than mostLinePoints remain (a path that winds over itself for hours).
CanvasLine thinned(const CanvasLine& line);

// While a line streams in, it is simplified a piece at a time with this share of the tolerance,
// at the view's scale as it stands; the pieces kept are simplified again together when there are
// more than streamedLineBudget points.
constexpr double streamedToleranceShare = 0.25;
constexpr size_t streamedPiecePoints = 2048;
constexpr size_t streamedLineBudget = 2 * mostLinePoints;

// A line in the world's units, thinned as its points come, for a view whose scale (pixels per
// unit) is known only at the end but never grows as the flight goes on: a stretch thinned at the
// scale of its time is thinned at least as finely as the end's scale asks. It holds at most
// streamedPiecePoints + streamedLineBudget points, however many are added, in room taken at its
// first point: a long flight's lines take no more memory than a short one's.
//
// Its points keep the shape rules of simplified: the first and last are those added, and every
// point added lies within a fraction of a pixel of the line kept (the pieces' tolerance and that
// of each time they are simplified again together, at their scales); turns and extremes further
// than that from the line through their neighbours stay. A line that winds over itself so much
// that the budget is reached again soon after it was simplified is simplified with twice the
// tolerance from then on, as thinned does.
class StreamedLine {
  public:
    void add(const CanvasPoint& point, const Scale& now);
    // The points kept, in order, the last one added included.
    CanvasLine points() const;
    size_t pointsHeld() const { return kept.size() + pending.size(); }
    // No more points: the piece waiting is simplified now, and the memory left over is given back.
    void finish(const Scale& now);

  private:
    void thinPending(const Scale& now);

    CanvasLine kept;
    CanvasLine pending; // not simplified yet; its first point is the last kept, when there is one
    double keptTolerance = thinningTolerance * streamedToleranceShare;
};

} // namespace simtool
