#include "tests/aerostat-sim/SimFlight.h"

#include "tools/aerostat-sim/ScenarioRun.h"

#include <gtest/gtest.h>

#include <fstream>

std::filesystem::path testPath(const std::string& suffix) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    }
    return std::filesystem::temp_directory_path() / ("simtool-" + name + suffix);
}

TempFile::TempFile(const std::string& suffix, const std::string& content) : file(testPath(suffix)) {
    std::ofstream(file, std::ios::binary) << content;
}

TempFile::~TempFile() {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

std::string settingsText(const FlightSettings& settings) {
    return "[HotAirBalloonSettings]\nfVelocityResistance=" + std::to_string(settings.resistance) +
           "\nfRotationSpeed=" + std::to_string(settings.rotationSpeed) +
           "\nbShowControls=true\nbSpawnInBalloon=false\niSpawnKey=186\n";
}

simtool::Recording fly(const std::string& scenarioText, const FlightSettings& settings) {
    const TempFile settingsFile("-settings.ini", settingsText(settings));
    const simtool::Scenario scenario = simtool::parseScenario(scenarioText, "test.txt");
    return simtool::runScenario(scenario, {settingsFile.path(), nullptr});
}

const simtool::FrameSample& frameAt(const simtool::Recording& recording, int frame) {
    return recording.frames.at(static_cast<size_t>(frame - 1));
}

std::string boardedBalloonFacing(float heading) {
    return "player 0 0 0 heading " + std::to_string(heading) +
           "\nwait 1\npress 186\nwait 10\nboard\n";
}
