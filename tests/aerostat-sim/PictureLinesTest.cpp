// The picture's lines: thinned to what the picture shows, heading marks spaced out along them,
// and the lines drawn as the flight streams in against those the whole path gives.

#include "tests/aerostat-sim/SimFlight.h"
#include "tests/aerostat-sim/XmlCheck.h"
#include "tools/aerostat-sim/FlightPicture.h"
#include "tools/aerostat-sim/PathThinning.h"
#include "tools/aerostat-sim/PictureLayout.h"

#include "tests/aerostat-sim/CanvasDistance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

using simtool::CanvasLine;
using simtool::CanvasPoint;
using simtool::FrameSample;
using simtool::Recording;
using simtool::WorldEvent;

constexpr double pi = 3.14159265358979;

using Line = std::vector<std::pair<double, double>>;

std::vector<Line> polylines(const std::string& svg, const std::string& className) {
    std::vector<Line> lines;
    const std::string start = "<polyline class=\"" + className + "\" points=\"";
    for (size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
        std::istringstream points(
            svg.substr(at + start.size(), svg.find('"', at + start.size()) - at - start.size()));
        Line line;
        double x = 0, y = 0;
        char comma = 0;
        while (points >> x >> comma >> y) {
            line.emplace_back(x, y);
        }
        lines.push_back(line);
    }
    return lines;
}

std::pair<double, double> yRange(const Line& line) {
    const auto [low, high] = std::minmax_element(
        line.begin(), line.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return {low->second, high->second};
}

std::pair<double, double> xRange(const Line& line) {
    const auto [low, high] = std::minmax_element(line.begin(), line.end());
    return {low->first, high->first};
}

// A flight of a million frames draws the same figure, in a small file, as the nine frames that
// hold its ends and extremes: one point a frame would make tens of megabytes that viewers refuse.
TEST(SimToolPicture, ALongFlightsPictureIsThinnedToWhatItShowsKeepingEndsAndExtremes) {
    const std::string longSvg = svgOf(figureFlight(1000001));
    const std::string shortSvg = svgOf(figureFlight(9));
    EXPECT_LT(longSvg.size(), 100000u);
    EXPECT_EQ(xmlProblem(longSvg), "");
    const std::vector<Line> longLines = polylines(longSvg, "balloon");
    const std::vector<Line> shortLines = polylines(shortSvg, "balloon");
    ASSERT_EQ(longLines.size(), 2u); // from above, and the height over time
    ASSERT_EQ(shortLines.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "from above" : "height over time");
        const Line& thinned = longLines[i];
        const Line& few = shortLines[i];
        EXPECT_LE(thinned.size(), simtool::mostLinePoints);
        EXPECT_GT(thinned.size(), 20u);
        EXPECT_EQ(thinned.front().second, few.front().second);
        EXPECT_EQ(thinned.back().second, few.back().second);
        EXPECT_NEAR(yRange(thinned).first, yRange(few).first, 0.5);
        EXPECT_NEAR(yRange(thinned).second, yRange(few).second, 0.5);
    }
    EXPECT_EQ(longLines[0].front(), shortLines[0].front());
    EXPECT_EQ(longLines[0].back(), shortLines[0].back());
    EXPECT_NEAR(xRange(longLines[0]).first, xRange(shortLines[0]).first, 0.5);
    EXPECT_NEAR(xRange(longLines[0]).second, xRange(shortLines[0]).second, 0.5);
    const std::vector<Line> player = polylines(longSvg, "player");
    ASSERT_EQ(player.size(), 1u);
    EXPECT_LE(player[0].size(), simtool::mostLinePoints);
}

// The feet of the heading marks along the path, less the legend's sample.
Line headingMarkFeet(const std::string& svg) {
    Line feet;
    std::istringstream lines(svg);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("class=\"heading\"") == std::string::npos) {
            continue;
        }
        double x = 0, y = 0;
        if (std::sscanf(line.c_str(), "<line x1=\"%lf\" y1=\"%lf\"", &x, &y) == 2) {
            feet.emplace_back(x, y);
        }
    }
    feet.pop_back(); // the legend comes after the view from above
    return feet;
}

TEST(SimToolPicture, HeadingMarksAreNotDrawnOverOneAnotherHoweverOftenThePathComesBack) {
    constexpr int framesPerTurn = 601; // the marks, every 60 frames, creep round the circle
    Recording circling;
    for (int i = 0; i < 200 * framesPerTurn; ++i) {
        const double angle = 2 * pi * i / framesPerTurn;
        circling.frames.push_back(sampleWithBalloon(i + 1,
                                                    {static_cast<float>(100 * std::cos(angle)),
                                                     static_cast<float>(100 * std::sin(angle)), 30},
                                                    7));
        circling.frames.back().playerPosition = circling.frames.back().balloon->position;
    }
    const Line feet = headingMarkFeet(svgOf(circling));
    // Two hundred turns of a circle some 1250 pixels round: about one mark every 14 pixels.
    EXPECT_GT(feet.size(), 50u);
    EXPECT_LT(feet.size(), 100u);
    for (size_t i = 0; i < feet.size(); ++i) {
        for (size_t j = i + 1; j < feet.size(); ++j) {
            ASSERT_GE(std::hypot(feet[i].first - feet[j].first, feet[i].second - feet[j].second),
                      14.0)
                << "marks " << i << " and " << j;
        }
    }
}

CanvasLine canvasLine(const Line& line) {
    CanvasLine points;
    for (const auto& [x, y] : line) {
        points.push_back({x, y});
    }
    return points;
}

// The furthest any point of one line (every step-th of them) lies from the other line.
double furthestFrom(const CanvasLine& points, const CanvasLine& line, size_t step = 1) {
    double furthest = 0;
    for (size_t i = 0; i < points.size(); i += step) {
        furthest = std::max(furthest, distanceToLine(points[i], line));
    }
    return furthest;
}

// Up and away in a widening spiral, so that the scale of both views shrinks a hundredfold as the
// flight goes on, with a one-frame spike in height three quarters of the way.
Recording wideningSpiral(int frames) {
    Recording recording;
    recording.title = "spiral";
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / (frames - 1);
        const double radius = 2 + 800 * t * t;
        const double angle = 24 * pi * t;
        const float height = i == 3 * frames / 4
                                 ? 900.0f
                                 : static_cast<float>(5 + 400 * t + 30 * std::sin(40 * pi * t));
        recording.frames.push_back(
            sampleWithBalloon(i + 1,
                              {static_cast<float>(radius * std::cos(angle)),
                               static_cast<float>(radius * std::sin(angle)), height},
                              7));
        recording.frames.back().playerPosition = recording.frames.back().balloon->position;
    }
    recording.events = {{WorldEvent::Kind::spawn, 1, recording.frames[0].balloon->position}};
    return recording;
}

// The balloon's lines as the whole path gives them: every frame on the canvas of the finished
// picture, thinned there.
std::vector<CanvasLine> wholePathLines(const Recording& recording) {
    const simtool::FlightPicture picture = simtool::pictureOf(recording);
    const simtool::PictureLayout layout = simtool::pictureLayout(picture.title, 0);
    const simtool::PlotArea above = simtool::viewFromAbove(picture.ground, layout.fromAboveTop);
    const simtool::PlotArea height = simtool::heightOverTime(simtool::secondsOf(picture.frames),
                                                             picture.highest, layout.heightTop);
    CanvasLine fromAbove, heights;
    for (const FrameSample& sample : recording.frames) {
        fromAbove.push_back(
            above.toCanvas({sample.balloon->position.x, sample.balloon->position.y}));
        heights.push_back(
            height.toCanvas({simtool::secondsOf(sample.frame), sample.balloon->heightAboveGround}));
    }
    return {fromAbove, heights};
}

// The lines drawn from the flight as it streamed in, against the lines the whole path gives:
// the same ends, the same extremes and turns, each within a pixel of the other, and every frame's
// point within a pixel of the line drawn.
TEST(SimToolPicture, TheLinesDrawnAsTheFlightStreamsInAreThoseOfTheWholePath) {
    const struct {
        const char* name;
        Recording recording;
    } flights[] = {
        {"a figure of eight", figureFlight(200001)},
        {"a widening spiral", wideningSpiral(300000)},
    };
    for (const auto& flight : flights) {
        const std::vector<CanvasLine> whole = wholePathLines(flight.recording);
        const std::vector<Line> drawn = polylines(svgOf(flight.recording), "balloon");
        ASSERT_EQ(drawn.size(), 2u);
        for (size_t view = 0; view < 2; ++view) {
            SCOPED_TRACE(std::string(flight.name) + (view == 0 ? ", from above" : ", height"));
            const CanvasLine streamed = canvasLine(drawn[view]);
            const CanvasLine reference = simtool::thinned(whole[view]);
            EXPECT_LE(streamed.size(), simtool::mostLinePoints);
            EXPECT_NEAR(streamed.front().x, whole[view].front().x, 0.01);
            EXPECT_NEAR(streamed.front().y, whole[view].front().y, 0.01);
            EXPECT_NEAR(streamed.back().x, whole[view].back().x, 0.01);
            EXPECT_NEAR(streamed.back().y, whole[view].back().y, 0.01);
            for (const bool acrossX : {true, false}) {
                const auto coordinate = [acrossX](const CanvasPoint& p) {
                    return acrossX ? p.x : p.y;
                };
                const auto less = [&](const CanvasPoint& a, const CanvasPoint& b) {
                    return coordinate(a) < coordinate(b);
                };
                const auto [streamedLow, streamedHigh] =
                    std::minmax_element(streamed.begin(), streamed.end(), less);
                const auto [wholeLow, wholeHigh] =
                    std::minmax_element(whole[view].begin(), whole[view].end(), less);
                EXPECT_NEAR(coordinate(*streamedLow), coordinate(*wholeLow), 0.5);
                EXPECT_NEAR(coordinate(*streamedHigh), coordinate(*wholeHigh), 0.5);
            }
            EXPECT_LT(furthestFrom(streamed, reference), 1.0);
            EXPECT_LT(furthestFrom(reference, streamed), 1.0);
            EXPECT_LT(furthestFrom(whole[view], streamed, 7), 1.0);
        }
    }
}

} // namespace
