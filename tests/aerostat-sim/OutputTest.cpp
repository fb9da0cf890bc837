// The summary and the CSV made from a run, and what a run tells as it goes.

#include "sim/SimHost.h"
#include "tests/aerostat-sim/SimFlight.h"
#include "tools/aerostat-sim/Report.h"
#include "tools/aerostat-sim/ScenarioRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using simtool::FrameSample;
using simtool::Recording;
using simtool::SpawnTrigger;
using simtool::WorldEvent;

// Counts the commas and adds one, so an empty row still counts as one cell.
size_t cells(const std::string& row) {
    return std::count(row.begin(), row.end(), ',') + 1;
}

TEST(SimToolOutput, TheSummaryCountsPathHeightTimeAboardEventsAndReloads) {
    Recording recording;
    // Frames 1 to 3 move 5 units across, from (0, 0) to (3, 4), then 12 units up, giving 17 units
    // flown and a highest point of 12. Frame 5 holds a new balloon 500 units off, after a frame
    // without one, and adds no distance.
    recording.frames = {sampleWithBalloon(1, {0, 0, 0}, 7), sampleWithBalloon(2, {3, 4, 0}, 7),
                        sampleWithBalloon(3, {3, 4, 12}, 7), FrameSample{},
                        sampleWithBalloon(5, {500, 0, 2}, 9)}; // a new balloon: no jump
    // The blank sample has no balloon and is given frame 4, so the frames run from 1 to 5.
    recording.frames[3].frame = 4;
    recording.frames[1].aboard = true;
    recording.frames[2].aboard = true;
    // The removal counts neither as a spawn nor as a clean-up, so the summary has two spawns, one
    // by key and one by gamepad, and one clean-up.
    recording.events = {{WorldEvent::Kind::spawn, 1, {}, SpawnTrigger::key},
                        {WorldEvent::Kind::cleanUp, 4, {}},
                        {WorldEvent::Kind::spawn, 5, {}, SpawnTrigger::gamepad},
                        {WorldEvent::Kind::removal, 5, {}}};
    recording.reloads = {{2, {"fRotationSpeed=2 (was 0.45)"}}, {3, {"bWriteLog=true (was false)"}}};
    const simtool::Summary summary = simtool::summarize(recording);
    EXPECT_EQ(summary.frames, 5);
    EXPECT_EQ(summary.spawns, 2);
    EXPECT_EQ(summary.spawnsByKey, 1);
    EXPECT_EQ(summary.spawnsByGamepad, 1);
    EXPECT_EQ(summary.cleanUps, 1);
    EXPECT_EQ(summary.reloads, 2);
    // Two frames aboard at 30 frames a second.
    EXPECT_FLOAT_EQ(summary.secondsAboard, 2.0f / 30.0f);
    EXPECT_FLOAT_EQ(summary.distanceFlown, 5.0f + 12.0f);
    EXPECT_EQ(summary.highestPoint, 12.0f);
    EXPECT_EQ(summary.finalHeading, 50.0f);
}

struct SummaryCase {
    const char* what;
    simtool::Summary summary;
    std::string logText;
    std::vector<std::string> lines; // each a whole line of the summary
    std::string absent;
};

TEST(SimToolOutput, TheSummarySaysTheSpawnsByCauseTheReloadsAndWhereTheLogWent) {
    simtool::Summary flown;
    flown.frames = 90;
    flown.spawns = 3;
    flown.spawnsByKey = 2;
    flown.spawnsByGamepad = 1;
    flown.reloads = 4;
    flown.highestPoint = 12.25f;
    // The empty summary must print no log line at all, while the flown one must print the given
    // log path and not none. 90 frames print as 3.0 s, and 12.25 prints as 12.2 with one decimal.
    const SummaryCase cases[] = {
        {"nothing happened",
         {},
         "",
         {"  frames:          0 (0.0 s)", "  spawns:          0", "  reloads:         0",
          "  highest point:   none (no balloon)"},
         "log:"},
        {"a flight with a log",
         flown,
         "out/Aerostat.log",
         {"flight.txt", "  frames:          90 (3.0 s)",
          "  spawns:          3 (2 by the spawn key, 1 by the gamepad)", "  reloads:         4",
          "  highest point:   12.2 units above ground", "  log:             out/Aerostat.log"},
         "log:             none"},
    };
    for (const SummaryCase& test : cases) {
        SCOPED_TRACE(test.what);
        std::ostringstream out;
        simtool::printSummary(out, "flight.txt", test.summary, test.logText);
        const std::vector<std::string> printed = lines(out.str());
        for (const std::string& line : test.lines) {
            // Each expected text must match a whole printed line, not just part of one.
            EXPECT_NE(std::find(printed.begin(), printed.end(), line), printed.end())
                << line << " is not a line of\n"
                << out.str();
        }
        EXPECT_EQ(out.str().find(test.absent), std::string::npos) << out.str();
    }
}

TEST(SimToolOutput, WithoutABalloonTheSummarySaysSo) {
    // No balloon is ever spawned: three frames give 3 (0.1 s), and the highest point reads none.
    const Recording recording = fly("wait 3\n");
    std::ostringstream out;
    simtool::printSummary(out, recording.title, simtool::summarize(recording));
    EXPECT_NE(out.str().find("frames:          3 (0.1 s)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("highest point:   none (no balloon)"), std::string::npos);
}

TEST(SimToolOutput, TheCsvHasAHeaderAndOneFullRowPerFrame) {
    const Recording recording = flyExample("walk-away.txt");
    std::ostringstream csv;
    simtool::writeCsv(csv, recording);
    const std::vector<std::string> rows = lines(csv.str());
    // One header row plus one row per frame.
    ASSERT_EQ(rows.size(), recording.frames.size() + 1);
    EXPECT_EQ(rows[0].rfind("frame,time,player_x", 0), 0u);
    for (size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(cells(rows[i]), cells(rows[0])) << rows[i];
        // Row i starts with frame number i, so the frames must run from 1 without gaps.
        ASSERT_EQ(rows[i].rfind(std::to_string(i) + ",", 0), 0u) << rows[i];
    }
    // A row without a balloon leaves its cells empty; one with a balloon fills them.
    EXPECT_NE(rows[1].find(",0,0,,,,,,,,,0,0"), std::string::npos) << rows[1];
    // Row 20, well into the walk-away flight, must have no empty cell.
    EXPECT_EQ(rows[20].find(",,"), std::string::npos) << rows[20];
}

// The CSV is written a row at a time as the frames come, the same rows the whole flight gives.
TEST(SimToolOutput, TheCsvWrittenAsTheFlightGoesIsTheWholeFlightsCsv) {
    // Each example is run once, feeding a recorder and the streaming CSV writer side by side
    // through one FlightListeners.
    for (const char* example : {"tour.txt", "walk-away.txt", "live-tuning.txt"}) {
        SCOPED_TRACE(example);
        const simtool::Scenario scenario =
            simtool::loadScenario(std::string(AEROSTAT_EXAMPLES_DIR) + "/" + example);
        // The settings are read from a temporary file written from settingsText with no entries.
        const TempFile settings("-settings.ini", settingsText({}));
        Recording recording;
        simtool::RecordingListener recorder(recording);
        std::ostringstream streamed;
        simtool::CsvWriter writer(streamed);
        simtool::FlightListeners both({&recorder, &writer});
        simtool::runScenario(scenario, {settings.path(), nullptr}, both);
        std::ostringstream whole;
        simtool::writeCsv(whole, recording);
        // The rows streamed frame by frame must equal the CSV written afterwards from the whole
        // recording.
        EXPECT_EQ(streamed.str(), whole.str());
        EXPECT_EQ(lines(streamed.str()).size(), recording.frames.size() + 1);
    }
}

// What a run tells as it goes: each event and reload before the sample of the frame it happened
// in, frames in order, and with the host's trace off all the while (it would grow with the
// flight).
class OrderCheck : public simtool::FlightListener {
  public:
    // An event must arrive before its frame's sample, while nextFrame still names that frame.
    void onEvent(const WorldEvent& event) override {
        EXPECT_EQ(event.frame, nextFrame) << "an event of another frame";
        ++events;
    }
    void onReload(const simtool::SettingsReload& reload) override {
        EXPECT_EQ(reload.frame, nextFrame) << "a reload of another frame";
        ++reloads;
    }
    void onFrame(const FrameSample& sample) override {
        EXPECT_EQ(sample.frame, nextFrame);
        // This is checked at every frame, so a trace kept even briefly fails the test.
        EXPECT_TRUE(sim::events().empty()) << "the host keeps a trace, frame " << sample.frame;
        // Only samples advance it, so after the run it is one past the last frame.
        ++nextFrame;
    }
    int nextFrame = 1;
    int events = 0;
    int reloads = 0;
};

TEST(SimToolOutput, EachEventAndReloadIsToldInTheFrameItHappened) {
    const simtool::Scenario scenario =
        simtool::parseScenario("set bReloadOnChange true\nplayer 0 0 0\nwait 1\npress 186\n"
                               "wait 20\nset fRotationSpeed 2\nwait 40\npress 186\nwait 20\n",
                               "order.txt");
    const TempFile settings("-settings.ini", settingsText({}));
    OrderCheck check;
    simtool::runScenario(scenario, {settings.path(), nullptr}, check);
    // The waits make 1 + 20 + 40 + 20 = 81 frames; press and set take no frame of their own, so
    // nextFrame ends at 82.
    EXPECT_EQ(check.nextFrame, 82);
    EXPECT_EQ(check.events, 3); // two spawns, the first balloon's removal
    // bReloadOnChange turns the one changed setting, fRotationSpeed, into a single reload during
    // the run.
    EXPECT_EQ(check.reloads, 1);
}

} // namespace
