// The summary, the CSV and the picture made from a run.

#include "tests/aerostat-sim/SimFlight.h"
#include "tests/aerostat-sim/XmlCheck.h"
#include "tools/aerostat-sim/ScenarioRun.h"
#include "tools/aerostat-sim/SvgPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(SimToolOutput, ThePictureStaysWellFormedWithoutFramesAndWithAnAwkwardTitle) {
    Recording recording;
    recording.title = "a<b & \"c\".txt";
    std::ostringstream svg;
    simtool::writeSvg(svg, recording);
    EXPECT_EQ(xmlProblem(svg.str()), "");
    EXPECT_NE(svg.str().find("a&lt;b &amp; &quot;c&quot;.txt"), std::string::npos);
}

} // namespace
