// Thinning a line to what the picture shows: which points stay, and how far the kept line may
// stray from the one drawn point by point.

#include "tools/aerostat-sim/PathThinning.h"

#include "tests/aerostat-sim/CanvasDistance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using simtool::CanvasLine;
using simtool::CanvasPoint;

constexpr double pi = 3.14159265358979;

struct Box {
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
};

Box boxOf(const CanvasLine& line) {
    Box box;
    for (const CanvasPoint& point : line) {
        box = {std::min(box.left, point.x), std::min(box.top, point.y),
               std::max(box.right, point.x), std::max(box.bottom, point.y)};
    }
    return box;
}

void expectSameEnds(const CanvasLine& thinned, const CanvasLine& line) {
    ASSERT_FALSE(thinned.empty());
    EXPECT_EQ(thinned.front().x, line.front().x);
    EXPECT_EQ(thinned.front().y, line.front().y);
    EXPECT_EQ(thinned.back().x, line.back().x);
    EXPECT_EQ(thinned.back().y, line.back().y);
}

void expectBoxWithin(const CanvasLine& thinned, const CanvasLine& line, double pixels) {
    const Box kept = boxOf(thinned);
    const Box drawn = boxOf(line);
    EXPECT_NEAR(kept.left, drawn.left, pixels);
    EXPECT_NEAR(kept.top, drawn.top, pixels);
    EXPECT_NEAR(kept.right, drawn.right, pixels);
    EXPECT_NEAR(kept.bottom, drawn.bottom, pixels);
}

// A path that wanders: two waves of different lengths over a drift, with a sharp peak.
CanvasLine wanderingLine(size_t points) {
    CanvasLine line;
    for (size_t i = 0; i < points; ++i) {
        const double t = static_cast<double>(i) / points;
        const double peak = i == points / 3 ? 90.0 : 0.0;
        line.push_back({80 + 600 * t + 30 * std::sin(40 * pi * t),
                        300 + 100 * std::sin(6 * pi * t) + 3 * std::sin(900 * pi * t) - peak});
    }
    return line;
}

struct ThinCase {
    const char* name;
    CanvasLine line;
    size_t mostPoints;
};

TEST(SimToolPathThinning, KeepsTheEndsAndStaysWithinTheToleranceOfEveryPoint) {
    CanvasLine straight, smallZigzag, largeZigzag;
    for (int i = 0; i < 1000; ++i) {
        straight.push_back({1.0 + i * 0.5, 2.0 + i * 0.25});
        smallZigzag.push_back({i * 0.5, 100.0 + (i % 2) * 0.2});
        largeZigzag.push_back({i * 0.5, 100.0 + (i % 2) * 5.0});
    }
    const ThinCase cases[] = {
        {"no point", {}, 0},
        {"one point", {{3, 4}}, 1},
        {"two points", {{3, 4}, {5, 6}}, 2},
        {"a straight line", straight, 2},
        {"a zigzag finer than the tolerance", smallZigzag, 2},
        {"a zigzag coarser than the tolerance", largeZigzag, 1000},
        {"a wandering line of 200,000 points", wanderingLine(200000), 4000},
    };
    for (const ThinCase& thin : cases) {
        SCOPED_TRACE(thin.name);
        const CanvasLine kept = simtool::thinned(thin.line);
        EXPECT_LE(kept.size(), thin.mostPoints);
        if (thin.line.empty()) {
            EXPECT_TRUE(kept.empty());
            continue;
        }
        expectSameEnds(kept, thin.line);
        expectBoxWithin(kept, thin.line, simtool::thinningTolerance);
        // Every point drawn lies within the tolerance of the line kept (a sample of them, as
        // the check costs a pass over the kept line each).
        const size_t step = std::max<size_t>(1, thin.line.size() / 10000);
        double farthest = 0;
        for (size_t i = 0; i < thin.line.size(); i += step) {
            farthest = std::max(farthest, distanceToLine(thin.line[i], kept));
        }
        EXPECT_LE(farthest, simtool::thinningTolerance);
    }
}

TEST(SimToolPathThinning, APathWindingOverItselfIsThinnedMoreCoarselyToStayWithinTheBudget) {
    // Three hundred times round a circle of 200 pixels: at the fine tolerance about sixty
    // points a turn would stay, far more than the picture needs.
    CanvasLine circling;
    for (int i = 0; i <= 300 * 1000; ++i) {
        const double angle = 2 * pi * i / 1000;
        circling.push_back({380 + 200 * std::cos(angle), 300 + 200 * std::sin(angle)});
    }
    ASSERT_GT(simtool::simplified(circling, simtool::thinningTolerance).size(),
              simtool::mostLinePoints);
    const CanvasLine kept = simtool::thinned(circling);
    EXPECT_LE(kept.size(), simtool::mostLinePoints);
    EXPECT_GT(kept.size(), 100u);
    expectSameEnds(kept, circling);
    expectBoxWithin(kept, circling, 2.0);
}

// A line streamed in with the scale of a 400-pixel view of its points so far, which shrinks as
// they spread: what it keeps, at the scale of its end, against the whole line.
struct Streamed {
    CanvasLine kept;     // on the canvas of the end's scale
    CanvasLine whole;    // the same
    size_t mostHeld = 0; // points held at any time
};

Streamed streamIn(const CanvasLine& line) {
    simtool::StreamedLine streamed;
    Box box;
    Streamed result;
    simtool::Scale scale;
    for (const CanvasPoint& point : line) {
        box = {std::min(box.left, point.x), std::min(box.top, point.y),
               std::max(box.right, point.x), std::max(box.bottom, point.y)};
        scale = {400 / std::max(1.0, box.right - box.left),
                 400 / std::max(1.0, box.bottom - box.top)};
        streamed.add(point, scale);
        result.mostHeld = std::max(result.mostHeld, streamed.pointsHeld());
    }
    streamed.finish(scale);
    const auto onCanvas = [&scale](CanvasLine points) {
        for (CanvasPoint& point : points) {
            point = {point.x * scale.x, point.y * scale.y};
        }
        return points;
    };
    result.kept = onCanvas(streamed.points());
    result.whole = onCanvas(line);
    return result;
}

// Out from the middle, round and round: the view's scale shrinks four hundredfold.
CanvasLine wideningSpiral(size_t points) {
    CanvasLine line;
    for (size_t i = 0; i < points; ++i) {
        const double t = static_cast<double>(i) / points;
        const double radius = 1 + 400 * t * t;
        line.push_back({radius * std::cos(30 * pi * t),
                        radius * std::sin(30 * pi * t) + (i == points / 2 ? 150.0 : 0.0)});
    }
    return line;
}

// The shape rules hold at the end's scale however much the scale shrank on the way: the ends as
// they were, every point within a pixel of the line kept, the extremes within a quarter of one.
TEST(SimToolPathThinning, AStreamedLineKeepsTheShapeRulesAtTheScaleOfItsEnd) {
    CanvasLine straight;
    for (int i = 0; i < 300000; ++i) {
        straight.push_back({i * 0.5, 2.0 + i * 0.25});
    }
    const ThinCase cases[] = {
        {"one point", {{3, 4}}, 1},
        {"a few points", {{3, 4}, {5, 6}, {9, 2}, {1, 1}}, 4},
        {"a straight line of 300,000 points", straight, 2 + 300000 / simtool::streamedPiecePoints},
        {"a wandering line of 200,000 points", wanderingLine(200000), simtool::streamedLineBudget},
        {"a widening spiral of 500,000 points", wideningSpiral(500000),
         simtool::streamedLineBudget},
    };
    for (const ThinCase& thin : cases) {
        SCOPED_TRACE(thin.name);
        const Streamed streamed = streamIn(thin.line);
        EXPECT_LE(streamed.kept.size(), thin.mostPoints);
        EXPECT_LE(streamed.mostHeld, simtool::streamedPiecePoints + simtool::streamedLineBudget);
        expectSameEnds(streamed.kept, streamed.whole);
        expectBoxWithin(streamed.kept, streamed.whole, simtool::thinningTolerance);
        const size_t step = std::max<size_t>(1, streamed.whole.size() / 20000);
        double farthest = 0;
        for (size_t i = 0; i < streamed.whole.size(); i += step) {
            farthest = std::max(farthest, distanceToLine(streamed.whole[i], streamed.kept));
        }
        EXPECT_LE(farthest, 4 * simtool::thinningTolerance);
    }
}

// Round a circle three hundred times in a million points: the points held stay within the budget
// all along, and the line is thinned more coarsely, as thinned does, keeping its bounds.
TEST(SimToolPathThinning, AStreamedLineHoldsNoMoreForAMillionPointsThanItsBudget) {
    CanvasLine circling;
    for (int i = 0; i <= 1000000; ++i) {
        const double angle = 2 * pi * i / 3333.3;
        circling.push_back({200 * std::cos(angle), 200 * std::sin(angle)});
    }
    const Streamed streamed = streamIn(circling);
    EXPECT_LE(streamed.mostHeld, simtool::streamedPiecePoints + simtool::streamedLineBudget);
    const CanvasLine drawn = simtool::thinned(streamed.kept);
    EXPECT_LE(drawn.size(), simtool::mostLinePoints);
    EXPECT_GT(drawn.size(), 100u);
    expectSameEnds(drawn, streamed.whole);
    expectBoxWithin(drawn, streamed.whole, 2.0);
}

} // namespace
