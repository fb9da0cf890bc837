#include "config/Settings.h"

#include "config/IniReader.h"
#include "config/NumberConversion.h"
#include "host/Records.h"

#include <fstream>
#include <string>

namespace {

bool settingsFileExists() {
    if (!isRegularFile(settingsFilePath)) {
        return false;
    }
    std::ifstream probe(settingsFilePath);
    return probe.good();
}

// Fetched afresh for every setting; a missing section or key gives an empty value.
std::string settingValue(const char* key) {
    return settingsDocument.get("HotAirBalloonSettings").get(key);
}

} // namespace

bool readsAsTrue(const std::string& value) {
    return value.starts_with("true");
}

void loadSettings() {
    if (!settingsFileExists()) {
        return;
    }
    readIniFile(settingsFilePath, settingsDocument);
    // Each setting is assigned as soon as it converts, so a bad value further down leaves the
    // earlier ones loaded.
    balloonSettings.fVelocityResistance = stringToFloat(settingValue("fVelocityResistance"));
    balloonSettings.fRotationSpeed = stringToFloat(settingValue("fRotationSpeed"));
    balloonSettings.bShowControls = readsAsTrue(settingValue("bShowControls"));
    balloonSettings.bSpawnInBalloon = readsAsTrue(settingValue("bSpawnInBalloon"));
    balloonSettings.iSpawnKey = stringToInt(settingValue("iSpawnKey"));
}
