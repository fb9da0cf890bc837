// Any bytes as BalloonConfig.ini, loaded by loadSettings: only the four conversion errors may
// leave it, with their messages, and every setting must end as the standard library's stof and
// stoi (in the "C" locale) make of the value read, or keep its default from the setting that
// failed on. The one deliberate difference: a float that only a subnormal can hold is out of
// range, whatever the C library would say.

#include "config/IniReader.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "fuzz/FuzzSupport.h"
#include "host/Records.h"

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

struct Outcome {
    BalloonSettings settings;
    std::string error; // "" or "<kind>: <message>"
};

float referenceFloat(const std::string& value) {
    float result = 0.0f;
    try {
        result = std::stof(value);
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("invalid stof argument");
    } catch (const std::out_of_range&) {
        throw std::out_of_range("stof argument out of range");
    }
    if (std::fpclassify(result) == FP_SUBNORMAL) {
        throw std::out_of_range("stof argument out of range");
    }
    return result;
}

int32_t referenceInt(const std::string& value) {
    try {
        return std::stoi(value, nullptr, 10);
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("invalid stoi argument");
    } catch (const std::out_of_range&) {
        throw std::out_of_range("stoi argument out of range");
    }
}

std::string errorText(const std::logic_error& error, const char* kind) {
    return std::string(kind) + ": " + error.what();
}

// Runs the assignments in the loader's order; the first error ends them.
template <typename Assignments> Outcome runCaught(Assignments assignments) {
    Outcome outcome;
    try {
        assignments(outcome.settings);
    } catch (const std::invalid_argument& error) {
        outcome.error = errorText(error, "invalid_argument");
    } catch (const std::out_of_range& error) {
        outcome.error = errorText(error, "out_of_range");
    }
    return outcome;
}

// The settings the document read should give, from the defaults.
Outcome expectedOutcome(const IniDocument& document) {
    const IniSection section = document.get(settingsSectionName);
    const auto startsTrue = [](const std::string& value) {
        return value.compare(0, 4, "true") == 0;
    };
    return runCaught([&](BalloonSettings& settings) {
        settings.fVelocityResistance = referenceFloat(section.get("fVelocityResistance"));
        settings.fRotationSpeed = referenceFloat(section.get("fRotationSpeed"));
        settings.bShowControls = startsTrue(section.get("bShowControls"));
        settings.bSpawnInBalloon = startsTrue(section.get("bSpawnInBalloon"));
        settings.iSpawnKey = referenceInt(section.get("iSpawnKey"));
    });
}

// Anything else that leaves the loader escapes runCaught and ends the run as a crash.
Outcome loadedOutcome(const std::filesystem::path& file) {
    balloonSettings = BalloonSettings{};
    Outcome outcome = runCaught([&](BalloonSettings&) { loadSettingsFrom(file); });
    outcome.settings = balloonSettings;
    return outcome;
}

bool sameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

void compare(const Outcome& loaded, const Outcome& expected) {
    if (loaded.error != expected.error) {
        failFuzz("error \"" + loaded.error + "\", expected \"" + expected.error + "\"");
    }
    const BalloonSettings& got = loaded.settings;
    const BalloonSettings& want = expected.settings;
    if (!sameFloat(got.fVelocityResistance, want.fVelocityResistance) ||
        !sameFloat(got.fRotationSpeed, want.fRotationSpeed)) {
        failFuzz("a float setting");
    }
    if (got.bShowControls != want.bShowControls || got.bSpawnInBalloon != want.bSpawnInBalloon ||
        got.iSpawnKey != want.iSpawnKey) {
        failFuzz("a boolean or the spawn key");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::filesystem::path file = scratchFolder() / settingsFileName;
    writeFile(file, data, size);
    const Outcome loaded = loadedOutcome(file);
    compare(loaded, expectedOutcome(settingsDocument));
    return 0;
}
