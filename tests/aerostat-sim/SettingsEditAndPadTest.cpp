// The scenario commands that edit the settings file in flight and press a gamepad combo: what the
// plug-in's own code makes of them, the player's files left as they were, and the plug-in's log.
// Sections, in order:
//   Editing the settings in flight   when an edit applies; the player's folder and the log
//   The gamepad                      the combo spawns, and the game's answers for the buttons
//   The example                      live-tuning.txt

#include "config/PadButtons.h"
#include "sim/GameNatives.h"
#include "tests/aerostat-sim/SimFlight.h"
#include "tests/support/ConfigTestSupport.h"
#include "tools/aerostat-sim/NativeAnswers.h"
#include "tools/aerostat-sim/RunSettings.h"
#include "tools/aerostat-sim/ScenarioRun.h"
#include "tools/aerostat-sim/TerminalText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using simtool::Recording;

struct NotedFlight {
    Recording recording;
    std::string notes;
};

NotedFlight flyNoting(const std::string& scenarioText,
                      const std::optional<fs::path>& settingsFile) {
    std::ostringstream notes;
    const simtool::Scenario scenario = simtool::parseScenario(scenarioText, "test.txt");
    Recording recording = simtool::runScenario(scenario, {settingsFile, &notes});
    return {std::move(recording), notes.str()};
}

std::string readBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// ---- Editing the settings in flight ----

// The heading's step in each of the last frames of the recording.
std::vector<float> headingSteps(const Recording& recording, int frames) {
    std::vector<float> steps;
    const int last = static_cast<int>(recording.frames.size());
    for (int frame = last - frames + 1; frame <= last; ++frame) {
        steps.push_back(frameAt(recording, frame).balloon->heading -
                        frameAt(recording, frame - 1).balloon->heading);
    }
    return steps;
}

struct EditCase {
    const char* what;
    std::string beforeStart; // lines before the first frame
    std::string inFlight;    // lines between the climb and the turn
    float firstStep;         // degrees per frame, at the start of the turn and at its end
    float lastStep;
    bool noted; // a note says that the plug-in does not watch the file
};

constexpr int turnFrames = 90;
// The plug-in looks at the file at most once a second, and loads an edit at the second look that
// finds the file the same.
constexpr int framesToLoad = 62;

// The settings file starts with reloading off, the turning speed at 0.45 degrees a frame.
TEST(SimToolSettingsEdit, AnEditAppliesAtThePluginsNextLookOnlyWhileItWatchesTheFile) {
    const std::vector<EditCase> cases = {
        {"watched", "set bReloadOnChange true\n", "set fRotationSpeed 2\n", 0.45f, 2.0f, false},
        // The plug-in tells the edit by the file's time alone.
        {"watched, an edit that keeps the file's size", "set bReloadOnChange true\n",
         "set fRotationSpeed 0.900000\n", 0.45f, 0.9f, false},
        {"watched, a wait after the edit", "set bReloadOnChange true\n",
         "set fRotationSpeed 2\nwait 62\n", 2.0f, 2.0f, false},
        {"not watched", "", "set fRotationSpeed 2\nwait 62\n", 0.45f, 0.45f, true},
        {"edited before the script starts", "set fRotationSpeed 2\n", "", 2.0f, 2.0f, false},
        {"watching turned off by an edit", "set bReloadOnChange true\n",
         "set bReloadOnChange false\nwait 62\nset fRotationSpeed 2\nwait 62\n", 0.45f, 0.45f, true},
        {"turned back by a second edit before the look", "set bReloadOnChange true\n",
         "set fRotationSpeed 2\nset fRotationSpeed 0.45\nwait 62\n", 0.45f, 0.45f, false},
    };
    const TempDirectory folder;
    const fs::path settings = folder.write("BalloonConfig.ini", settingsText({}));
    for (const EditCase& test : cases) {
        SCOPED_TRACE(test.what);
        const NotedFlight flight =
            flyNoting(test.beforeStart + boardedBalloonFacing(0.0f) + "hold Ascend 60\n" +
                          test.inFlight + "hold RotateLeft " + std::to_string(turnFrames) + "\n",
                      settings);
        const std::vector<float> steps = headingSteps(flight.recording, turnFrames);
        EXPECT_NEAR(steps.front(), test.firstStep, 1e-3f);
        EXPECT_NEAR(steps.back(), test.lastStep, 1e-3f);
        // One change at most, and within two seconds of the edit.
        std::size_t changedAt = 0;
        while (changedAt < steps.size() && std::abs(steps[changedAt] - test.firstStep) < 1e-3f) {
            ++changedAt;
        }
        for (std::size_t at = changedAt; at < steps.size(); ++at) {
            EXPECT_NEAR(steps[at], test.lastStep, 1e-3f) << "turning frame " << at + 1;
        }
        if (test.firstStep != test.lastStep) {
            EXPECT_LE(changedAt, static_cast<std::size_t>(framesToLoad));
        }
        EXPECT_EQ(flight.notes.find("the plug-in does not watch the settings file") !=
                      std::string::npos,
                  test.noted)
            << flight.notes;
        EXPECT_EQ(readBytes(settings), settingsText({}));
    }
}

struct FileCase {
    const char* what;
    bool fileThere;
    bool named; // given as --settings; otherwise the current directory's
};

// Edits go to a private copy; the log goes where the run says, never beside the player's file,
// and names the player's file, never the copy.
TEST(SimToolSettingsEdit, ThePlayersFileIsNeverChangedAndItsFolderGetsNoLog) {
    const std::vector<FileCase> cases = {
        {"--settings", true, true},
        {"the current directory's file", true, false},
        {"no file", false, false},
    };
    const std::string scenario = "set bWriteLog true\nset bReloadOnChange true\n"
                                 "player 0 0 0\nwait 1\npress 186\nwait 40\n"
                                 "set fRotationSpeed 2\nwait 70\n";
    for (const FileCase& test : cases) {
        SCOPED_TRACE(test.what);
        const TempDirectory folder;
        const TempDirectory outputs;
        const CurrentDirectory inside(folder.path());
        const fs::path settings = folder.path() / "BalloonConfig.ini";
        if (test.fileThere) {
            folder.write("BalloonConfig.ini", settingsText({}));
        }
        std::ostringstream notes;
        const fs::path log = outputs.path() / "flight.log";
        const std::optional<fs::path> named =
            test.named ? std::optional<fs::path>(settings) : std::nullopt;
        const Recording recording = simtool::runScenario(
            simtool::parseScenario(scenario, "test.txt"), {named, &notes, log});
        EXPECT_EQ(simtool::summarize(recording).spawns, 1);
        EXPECT_EQ(notes.str(), "");
        const std::set<std::string> expected =
            test.fileThere ? std::set<std::string>{"BalloonConfig.ini"} : std::set<std::string>{};
        EXPECT_EQ(filesIn(folder.path()), expected);
        if (test.fileThere) {
            EXPECT_EQ(readBytes(settings), settingsText({}));
        }
        const std::string shown = test.named ? settings.string() : "BalloonConfig.ini";
        const std::string text = readBytes(log);
        const std::vector<std::string> expectedLines = {
            "settings from " + shown + "\r\n", "bWriteLog=true\r\n",
            "balloon spawned by the spawn key", shown + " changed: settings loaded again\r\n",
            "fRotationSpeed=2 (before: 0.45)\r\n"};
        for (const std::string& line : expectedLines) {
            EXPECT_NE(text.find(line), std::string::npos) << line << " is not in\n" << text;
        }
        EXPECT_EQ(text.find("aerostat-sim-"), std::string::npos) << "the private copy is named";
    }
}

// The seconds of a stamp "[HH:MM:SS.mmm] " at the start of the line.
double stampSeconds(const std::string& line) {
    int hours = 0, minutes = 0, seconds = 0, milliseconds = 0;
    EXPECT_EQ(std::sscanf(line.c_str(), "[%d:%d:%d.%d]", &hours, &minutes, &seconds, &milliseconds),
              4)
        << line;
    return hours * 3600.0 + minutes * 60.0 + seconds + milliseconds / 1000.0;
}

std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> found;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (line.find(part) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

// A flight of a minute of game time, with a change saved after ten seconds and another after
// fifty: the log spans the minute, whatever time it takes to run, and comes out the same each
// time.
TEST(SimToolSettingsEdit, TheLogsTimeStampsAreTheSimulatedClock) {
    const std::string scenario = "set bWriteLog true\nset bReloadOnChange true\n"
                                 "player 0 0 0\nwait 1\npress 186\nwait 299\n"
                                 "set fRotationSpeed 2\nwait 1200\n"
                                 "set fRotationSpeed 3\nwait 300\n";
    const TempDirectory folder;
    const fs::path settings = folder.write("BalloonConfig.ini", settingsText({}));
    std::string logs[2];
    for (std::string& log : logs) {
        const fs::path file = folder.path() / "flight.log";
        simtool::runScenario(simtool::parseScenario(scenario, "minute.txt"),
                             {settings, nullptr, file});
        log = readBytes(file);
    }
    EXPECT_EQ(logs[0], logs[1]);
    const std::string& log = logs[0];
    EXPECT_EQ(log.rfind("[00:00:00.000] Aerostat ", 0), 0u) << log;
    // The spawn waits a few frames for the balloon's model.
    const std::vector<std::string> spawns = linesWith(log, "balloon spawned");
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_NEAR(stampSeconds(spawns[0]), 4 / 30.0, 0.002);
    // Saved at 10 s and at 50 s; the plug-in looks at the file once a second of the clock.
    const std::vector<std::string> reloads = linesWith(log, "changed: settings loaded again");
    ASSERT_EQ(reloads.size(), 2u);
    const double saved[] = {10.0, 50.0};
    for (size_t at = 0; at < 2; ++at) {
        const double seconds = stampSeconds(reloads[at]);
        EXPECT_GE(seconds, saved[at]) << reloads[at];
        EXPECT_LE(seconds, saved[at] + 2.5) << reloads[at];
        EXPECT_EQ(std::fmod(seconds, 1.0), 0.0) << "not at a look a whole second on";
    }
}

// A setting's value is whatever the file holds: what the run tells of a reload is escaped, so that
// the picture that shows it stays a well-formed document.
TEST(SimToolSettingsEdit, AReloadIsToldWithTheFilesBytesEscaped) {
    const TempDirectory folder;
    const fs::path settings = folder.write("BalloonConfig.ini", settingsText({}));
    const NotedFlight flight =
        flyNoting("set bReloadOnChange true\nwait 1\nset sPadSpawnCombo \x01\xFF\xE6\x97\xA5\n"
                  "wait " +
                      std::to_string(framesToLoad) + "\n",
                  settings);
    ASSERT_EQ(flight.recording.reloads.size(), 1u);
    const std::vector<std::string>& changes = flight.recording.reloads[0].changes;
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].rfind("sPadSpawnCombo=\\x01\\xFF\xE6\x97\xA5 (off", 0), 0u) << changes[0];
    EXPECT_EQ(simtool::printable(changes[0]), changes[0]);
}

// The plug-in sees an edit that keeps the file's size only by its time, and the frames of a run
// follow each other faster than a file system's clock may move: each edit is dated after the
// one before, even after a file dated in the future.
TEST(SimToolSettingsEdit, EachEditIsDatedAfterTheOneBeforeAndKeepsTheRestOfTheFile) {
    const TempDirectory folder;
    const fs::path source = folder.write("BalloonConfig.ini", settingsText({}));
    simtool::RunSettings settings(source, true);
    const fs::file_time_type future = fs::file_time_type::clock::now() + std::chrono::hours(1);
    fs::last_write_time(settings.path(), future);
    settings.set("fRotationSpeed", "0.900000");
    EXPECT_GT(fs::last_write_time(settings.path()), future);
    const std::string edited = readBytes(settings.path());
    EXPECT_EQ(edited.size(), settingsText({}).size());
    EXPECT_NE(edited.find("\nfRotationSpeed=0.900000\n"), std::string::npos) << edited;
    EXPECT_EQ(readBytes(source), settingsText({}));
}

// ---- The gamepad ----

struct PadCase {
    std::string what;
    std::string combo;  // sPadSpawnCombo
    std::string player; // what the player does before the frames run
    int spawns;
    int byGamepad; // of the spawns
};

// The controls the world answers for come from the game's names for the buttons, not from the
// plug-in's table: a button the plug-in knew by a wrong control would not spawn.
TEST(SimToolPad, TheConfiguredComboSpawnsOnceAndNothingElseDoes) {
    std::vector<PadCase> cases = {
        {"the combo", "RB+A", "pad RB+A", 1, 1},
        {"in other letter case and spacing", "RB+A", "pad rb + a", 1, 1},
        {"the buttons the other way round", "RB+A", "pad A+RB", 0, 0},
        {"another combo", "RB+A", "pad LB+X", 0, 0},
        {"no combo set", "", "pad RB+A", 0, 0},
        {"a key pressed after: back on the keyboard", "RB+A", "pad RB+A\npress 65", 0, 0},
        {"the spawn key and the combo in one frame: the key's", "RB+A", "press 186\npad RB+A", 1,
         0},
        {"the combo twice", "RB+A", "pad RB+A\nwait 30\npad RB+A", 2, 2},
        {"the key, then the combo", "RB+A", "press 186\nwait 30\npad RB+A", 2, 1},
        {"the combo, then the key", "RB+A", "pad RB+A\nwait 30\npress 186", 2, 1},
    };
    for (std::size_t at = 0; at < padButtons.size(); ++at) {
        const std::string combo =
            std::string(padButtons[at].name) + "+" + padButtons[(at + 1) % padButtons.size()].name;
        cases.push_back({"every button: " + combo, combo, "pad " + combo, 1, 1});
    }
    for (const PadCase& test : cases) {
        SCOPED_TRACE(test.what);
        const TempDirectory folder;
        const fs::path settings = folder.write(
            "BalloonConfig.ini", settingsText({}) + "sPadSpawnCombo=" + test.combo + "\n");
        const NotedFlight flight =
            flyNoting("player 0 0 0\nwait 1\n" + test.player + "\nwait 60\n", settings);
        const simtool::Summary summary = simtool::summarize(flight.recording);
        EXPECT_EQ(summary.spawns, test.spawns);
        EXPECT_EQ(summary.spawnsByGamepad, test.byGamepad);
        EXPECT_EQ(summary.spawnsByKey, test.spawns - test.byGamepad);
    }
}

struct PadQuestion {
    uint64_t native;
    uint32_t control; // 0 for the question without one
};

// The three questions of the plug-in's gamepad spawn, asked of the world as the game's natives.
std::vector<bool> padAnswers(simtool::NativeAnswers& answers) {
    const std::vector<PadQuestion> questions = {
        {game::usingKeyboardAndMouse, 0},
        {game::disabledControlHeldQuery, game::padRb},
        {game::disabledControlHeldQuery, game::padA},
        {game::disabledControlJustPressedQuery, game::padA},
        {game::disabledControlJustPressedQuery, game::padRb},
    };
    std::vector<bool> replies;
    for (const PadQuestion& question : questions) {
        sim::HostEvent call;
        call.hash = question.native;
        call.args = {0, question.control};
        replies.push_back(answers.answer(call).words[0] != 0);
    }
    return replies;
}

// Keyboard and mouse, RB held, A held, A just pressed, RB just pressed.
TEST(SimToolPad, TheGameAnswersForTheButtonsInTheFrameOfThePressOnly) {
    simtool::FlightWorld world;
    simtool::NativeAnswers answers(world);
    EXPECT_EQ(padAnswers(answers), (std::vector<bool>{true, false, false, false, false}));
    world.pressPadCombo(game::padRb, game::padA);
    EXPECT_EQ(padAnswers(answers), (std::vector<bool>{false, true, true, true, false}));
    world.advanceFrame();
    EXPECT_EQ(padAnswers(answers), (std::vector<bool>{false, false, false, false, false}));
    world.useKeyboard();
    EXPECT_EQ(padAnswers(answers), (std::vector<bool>{true, false, false, false, false}));
}

// ---- The example ----

TEST(SimToolExample, LiveTuningSpawnsFromThePadAndTurnsFasterAfterTheEditReloadedTwice) {
    const simtool::Scenario scenario =
        simtool::loadScenario(std::string(AEROSTAT_EXAMPLES_DIR) + "/live-tuning.txt");
    const TempDirectory folder;
    const fs::path settings = folder.write("BalloonConfig.ini", settingsText({}));
    const Recording recording = simtool::runScenario(scenario, {settings, nullptr});
    const simtool::Summary summary = simtool::summarize(recording);
    EXPECT_EQ(summary.spawns, 1);
    EXPECT_EQ(summary.spawnsByGamepad, 1);
    EXPECT_EQ(summary.reloads, 2);
    ASSERT_EQ(recording.reloads.size(), 2u);
    EXPECT_EQ(recording.reloads[0].changes,
              std::vector<std::string>{"fRotationSpeed=1.5 (was 0.45)"});
    EXPECT_EQ(recording.reloads[1].changes,
              std::vector<std::string>{"fRotationSpeed=0.45 (was 1.5)"});
    std::set<long> stepsInHundredths;
    for (std::size_t frame = 1; frame < recording.frames.size(); ++frame) {
        const auto& before = recording.frames[frame - 1].balloon;
        const auto& after = recording.frames[frame].balloon;
        if (before && after) {
            stepsInHundredths.insert(std::lround(std::abs(after->heading - before->heading) * 100));
        }
    }
    EXPECT_TRUE(stepsInHundredths.count(45)) << "no turn at the default speed";
    EXPECT_TRUE(stepsInHundredths.count(150)) << "no turn at the edited speed";
    EXPECT_EQ(readBytes(settings), settingsText({}));
}

} // namespace
