// The summary, the CSV and the picture made from a run.

#include "tests/aerostat-sim/SimFlight.h"
#include "tests/aerostat-sim/XmlCheck.h"
#include "tools/aerostat-sim/PathThinning.h"
#include "tools/aerostat-sim/ScenarioRun.h"
#include "tools/aerostat-sim/SvgPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

using simtool::FrameSample;
using simtool::Recording;
using simtool::WorldEvent;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        result.push_back(line);
    }
    return result;
}

size_t cells(const std::string& row) {
    return std::count(row.begin(), row.end(), ',') + 1;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

Recording flyExample(const std::string& name) {
    const simtool::Scenario scenario =
        simtool::loadScenario(std::string(AEROSTAT_EXAMPLES_DIR) + "/" + name);
    const TempFile settings("-settings.ini", settingsText({}));
    return simtool::runScenario(scenario, {settings.path(), nullptr});
}

FrameSample sampleWithBalloon(int frame, simtool::Vec3 position, simtool::Handle balloon) {
    FrameSample sample;
    sample.frame = frame;
    sample.balloon = simtool::BalloonSample{balloon, position, 10.0f * frame, {}, position.z, true};
    return sample;
}

TEST(SimToolOutput, TheSummaryCountsPathHeightTimeAboardAndEvents) {
    Recording recording;
    recording.frames = {sampleWithBalloon(1, {0, 0, 0}, 7), sampleWithBalloon(2, {3, 4, 0}, 7),
                        sampleWithBalloon(3, {3, 4, 12}, 7), FrameSample{},
                        sampleWithBalloon(5, {500, 0, 2}, 9)}; // a new balloon: no jump
    recording.frames[3].frame = 4;
    recording.frames[1].aboard = true;
    recording.frames[2].aboard = true;
    recording.events = {{WorldEvent::Kind::spawn, 1, {}},
                        {WorldEvent::Kind::cleanUp, 4, {}},
                        {WorldEvent::Kind::spawn, 5, {}},
                        {WorldEvent::Kind::removal, 5, {}}};
    const simtool::Summary summary = simtool::summarize(recording);
    EXPECT_EQ(summary.frames, 5);
    EXPECT_EQ(summary.spawns, 2);
    EXPECT_EQ(summary.cleanUps, 1);
    EXPECT_FLOAT_EQ(summary.secondsAboard, 2.0f / 30.0f);
    EXPECT_FLOAT_EQ(summary.distanceFlown, 5.0f + 12.0f);
    EXPECT_EQ(summary.highestPoint, 12.0f);
    EXPECT_EQ(summary.finalHeading, 50.0f);
}

TEST(SimToolOutput, WithoutABalloonTheSummarySaysSo) {
    const Recording recording = fly("wait 3\n");
    std::ostringstream out;
    simtool::printSummary(out, recording);
    EXPECT_NE(out.str().find("frames:          3 (0.1 s)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("highest point:   none (no balloon)"), std::string::npos);
}

TEST(SimToolOutput, TheCsvHasAHeaderAndOneFullRowPerFrame) {
    const Recording recording = flyExample("walk-away.txt");
    std::ostringstream csv;
    simtool::writeCsv(csv, recording);
    const std::vector<std::string> rows = lines(csv.str());
    ASSERT_EQ(rows.size(), recording.frames.size() + 1);
    EXPECT_EQ(rows[0].rfind("frame,time,player_x", 0), 0u);
    for (size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(cells(rows[i]), cells(rows[0])) << rows[i];
        ASSERT_EQ(rows[i].rfind(std::to_string(i) + ",", 0), 0u) << rows[i];
    }
    // A row without a balloon leaves its cells empty; one with a balloon fills them.
    EXPECT_NE(rows[1].find(",0,0,,,,,,,,,0,0"), std::string::npos) << rows[1];
    EXPECT_EQ(rows[20].find(",,"), std::string::npos) << rows[20];
}

TEST(SimToolOutput, ThePictureIsWellFormedAndMarksEverySpawnAndCleanUp) {
    for (const char* example : {"tour.txt", "heading-wrap.txt", "walk-away.txt"}) {
        SCOPED_TRACE(example);
        const Recording recording = flyExample(example);
        std::ostringstream svg;
        simtool::writeSvg(svg, recording);
        EXPECT_EQ(xmlProblem(svg.str()), "");
        const simtool::Summary summary = simtool::summarize(recording);
        // Each event is marked twice: from above and in the height over time.
        EXPECT_EQ(occurrences(svg.str(), "<g class=\"spawn\">"), 2u * summary.spawns);
        EXPECT_EQ(occurrences(svg.str(), "<g class=\"clean-up\">"), 2u * summary.cleanUps);
        EXPECT_NE(svg.str().find("<polyline class=\"balloon\""), std::string::npos);
        EXPECT_NE(svg.str().find(">time (s)</text>"), std::string::npos);
        EXPECT_NE(svg.str().find(">height (units)</text>"), std::string::npos);
    }
}

// A figure flown once over frames (8 N + 1 of them): from above a figure of eight, in height a
// wave with a peak of one frame half-way. Every extreme falls on a frame an eighth of the way on,
// so that the figure flown in nine frames has them all.
Recording figureFlight(int frames) {
    constexpr double pi = 3.14159265358979;
    Recording recording;
    recording.title = "figure";
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / (frames - 1);
        const float height =
            i == frames / 2 ? 60.0f : static_cast<float>(20 + 15 * std::sin(6 * pi * t));
        const simtool::Vec3 position{static_cast<float>(100 * std::sin(2 * pi * t)),
                                     static_cast<float>(50 * std::sin(4 * pi * t)), height};
        FrameSample sample = sampleWithBalloon(i + 1, position, 7);
        sample.playerPosition = position;
        sample.aboard = true;
        recording.frames.push_back(sample);
    }
    recording.events = {{WorldEvent::Kind::spawn, 1, recording.frames[0].balloon->position}};
    return recording;
}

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

std::string svgOf(const Recording& recording) {
    std::ostringstream svg;
    simtool::writeSvg(svg, recording);
    return svg.str();
}

// A flight of a million frames draws the same figure, in a small file, as the nine frames that
// hold its ends and extremes: one point a frame would make tens of megabytes that viewers refuse.
TEST(SimToolOutput, ALongFlightsPictureIsThinnedToWhatItShowsKeepingEndsAndExtremes) {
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

TEST(SimToolOutput, HeadingMarksAreNotDrawnOverOneAnotherHoweverOftenThePathComesBack) {
    constexpr double pi = 3.14159265358979;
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

TEST(SimToolOutput, ThePictureStaysWellFormedWithoutFramesAndWithAnAwkwardTitle) {
    Recording recording;
    recording.title = "a<b & \"c\".txt";
    std::ostringstream svg;
    simtool::writeSvg(svg, recording);
    EXPECT_EQ(xmlProblem(svg.str()), "");
    EXPECT_NE(svg.str().find("a&lt;b &amp; &quot;c&quot;.txt"), std::string::npos);
}

} // namespace
