/*
 * Shared helpers for the simulator tests: they name and remove temporary files, write
 * settings-file text, and run scenario text or an example file against a temporary settings file.
 * The settings file lives only while runScenario runs; the Recording is returned by value and
 * outlives it. Paths come from the running test's names, so these helpers work only inside a test.
 * figureFlight builds a synthetic recording without running the simulator, and the remaining
 * functions are plain text utilities.
 */
#include "tests/aerostat-sim/SimFlight.h"

#include "tools/aerostat-sim/ScenarioRun.h"
#include "tools/aerostat-sim/SvgPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

// Every character that is not a letter or digit becomes '-'. For example, suite 'SimToolPad', test
// 'A.b' and suffix '-settings.ini' give 'simtool-SimToolPad-A-b-settings.ini' in the temporary
// folder. Outside a running test, current_test_info gives null.
std::filesystem::path testPath(const std::string& suffix) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    }
    return std::filesystem::temp_directory_path() / ("simtool-" + name + suffix);
}

TempFile::TempFile(const std::string& suffix, const std::string& content) : file(testPath(suffix)) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the constructor returns. Binary mode keeps each '\n' as it is.
    std::ofstream(file, std::ios::binary) << content;
}

TempFile::~TempFile() {
    // The error_code overload is used so that a file already gone does not make the destructor
    // throw.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

std::string settingsText(const FlightSettings& settings) {
    // std::to_string prints floats with six decimals, so a rotationSpeed of 2 is written as
    // 'fRotationSpeed=2.000000'. The file sets iSpawnKey=186 and writes neither bReloadOnChange
    // nor sPadSpawnCombo.
    return "[HotAirBalloonSettings]\nfVelocityResistance=" + std::to_string(settings.resistance) +
           "\nfRotationSpeed=" + std::to_string(settings.rotationSpeed) +
           "\nbShowControls=true\nbSpawnInBalloon=false\niSpawnKey=186\n";
}

simtool::Recording fly(const std::string& scenarioText, const FlightSettings& settings) {
    const TempFile settingsFile("-settings.ini", settingsText(settings));
    const simtool::Scenario scenario = simtool::parseScenario(scenarioText, "test.txt");
    return simtool::runScenario(scenario, {settingsFile.path(), nullptr});
}

simtool::Recording flyExample(const std::string& name) {
    const simtool::Scenario scenario =
        simtool::loadScenario(std::string(AEROSTAT_EXAMPLES_DIR) + "/" + name);
    const TempFile settings("-settings.ini", settingsText({}));
    return simtool::runScenario(scenario, {settings.path(), nullptr});
}

// The third field grows by 10 for each frame number, the fifth repeats position.z, and the last is
// true.
simtool::FrameSample sampleWithBalloon(int frame, simtool::Vec3 position, simtool::Handle balloon) {
    simtool::FrameSample sample;
    sample.frame = frame;
    sample.balloon = simtool::BalloonSample{balloon, position, 10.0f * frame, {}, position.z, true};
    return sample;
}

// t runs from 0 to 1, so frames must be at least 2. Over the run, x covers one sine period and y
// covers two, while the height swings between 5 and 35 over three periods. Frames are numbered
// from 1, the balloon handle is 7, and one spawn event is recorded at frame 1.
simtool::Recording figureFlight(int frames) {
    constexpr double pi = 3.14159265358979;
    simtool::Recording recording;
    recording.title = "figure";
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / (frames - 1);
        const float height =
            i == frames / 2 ? 60.0f : static_cast<float>(20 + 15 * std::sin(6 * pi * t));
        const simtool::Vec3 position{static_cast<float>(100 * std::sin(2 * pi * t)),
                                     static_cast<float>(50 * std::sin(4 * pi * t)), height};
        simtool::FrameSample sample = sampleWithBalloon(i + 1, position, 7);
        sample.playerPosition = position;
        sample.aboard = true;
        recording.frames.push_back(sample);
    }
    recording.events = {
        {simtool::WorldEvent::Kind::spawn, 1, recording.frames[0].balloon->position}};
    return recording;
}

std::string svgOf(const simtool::Recording& recording) {
    std::ostringstream svg;
    simtool::writeSvg(svg, recording);
    return svg.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        result.push_back(line);
    }
    return result;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    // The search resumes one byte past each match, so overlapping matches count: 'aa' occurs twice
    // in 'aaa'.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

const simtool::FrameSample& frameAt(const simtool::Recording& recording, int frame) {
    // Frame numbers start at 1; frame 0 or a number past the end makes at() throw
    // std::out_of_range.
    return recording.frames.at(static_cast<size_t>(frame - 1));
}

std::string boardedBalloonFacing(float heading) {
    // The player is placed and given one frame, then 186 is pressed, which matches iSpawnKey in
    // settingsText. After ten more frames the player boards; the heading is written with six
    // decimals.
    return "player 0 0 0 heading " + std::to_string(heading) +
           "\nwait 1\npress 186\nwait 10\nboard\n";
}
