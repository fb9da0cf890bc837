#include "config/Settings.h"

#include "config/IniReader.h"
#include "config/NumberConversion.h"
#include "config/SettingsFile.h"
#include "host/Records.h"

#include <exception>
#include <fstream>

const std::string settingsFilePath = settingsFileName;
IniDocument settingsDocument;

namespace {

bool settingsFileExists(const std::filesystem::path& path) {
    if (!isRegularFile(path)) {
        return false;
    }
    std::ifstream probe(path);
    return probe.good();
}

// Fetched afresh for every setting; a missing section or key gives an empty value.
std::string settingValue(const char* key) {
    return settingsDocument.get(settingsSectionName).get(key);
}

} // namespace

bool readsAsTrue(const std::string& value) {
    return value.starts_with("true");
}

void loadSettings() {
    loadSettingsFrom(settingsFilePath);
}

void loadSettingsFrom(const std::filesystem::path& path) {
    if (!settingsFileExists(path)) {
        return;
    }
    readIniFile(path, settingsDocument);
    // Each setting is assigned as soon as it converts, so a bad value further down leaves the
    // earlier ones loaded.
    balloonSettings.fVelocityResistance = stringToFloat(settingValue(keyVelocityResistance));
    balloonSettings.fRotationSpeed = stringToFloat(settingValue(keyRotationSpeed));
    balloonSettings.bShowControls = readsAsTrue(settingValue(keyShowControls));
    balloonSettings.bSpawnInBalloon = readsAsTrue(settingValue(keySpawnInBalloon));
    balloonSettings.iSpawnKey = stringToInt(settingValue(keySpawnKey));
}

std::string loadSettingsCaught(const std::filesystem::path& path) {
    try {
        loadSettingsFrom(path);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an unknown error";
    }
    return "";
}
