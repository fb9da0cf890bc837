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

struct ConfiguredSetting {
    const char* key;
    void (*assign)(const std::string& value);
};

// The five in the loader's order; the first that does not convert stops it.
constexpr ConfiguredSetting configuredSettings[] = {
    {keyVelocityResistance,
     [](const std::string& value) { balloonSettings.fVelocityResistance = stringToFloat(value); }},
    {keyRotationSpeed,
     [](const std::string& value) { balloonSettings.fRotationSpeed = stringToFloat(value); }},
    {keyShowControls,
     [](const std::string& value) { balloonSettings.bShowControls = readsAsTrue(value); }},
    {keySpawnInBalloon,
     [](const std::string& value) { balloonSettings.bSpawnInBalloon = readsAsTrue(value); }},
    {keySpawnKey, [](const std::string& value) { balloonSettings.iSpawnKey = stringToInt(value); }},
};

void readOptInSettings() {
    balloonSettings.bWriteLog = readsAsTrue(settingValue(keyWriteLog));
    balloonSettings.bReloadOnChange = readsAsTrue(settingValue(keyReloadOnChange));
    balloonSettings.sPadSpawnCombo = settingValue(keyPadSpawnCombo);
}

// False when there is no file to read. Each setting is assigned as soon as it converts, so a bad
// value further down leaves the earlier ones loaded; reading names the setting being read when
// a conversion raises.
bool readSettingsFile(const std::filesystem::path& path, const char*& reading) {
    if (!settingsFileExists(path)) {
        return false;
    }
    readIniFile(path, settingsDocument);
    readOptInSettings();
    for (const ConfiguredSetting& setting : configuredSettings) {
        reading = setting.key;
        setting.assign(settingValue(setting.key));
    }
    reading = nullptr;
    return true;
}

} // namespace

bool readsAsTrue(const std::string& value) {
    return value.starts_with("true");
}

void loadSettings() {
    loadSettingsFrom(settingsFilePath);
}

void loadSettingsFrom(const std::filesystem::path& path) {
    const char* reading = nullptr;
    readSettingsFile(path, reading);
}

SettingsLoad loadSettingsReported(const std::filesystem::path& path) {
    SettingsLoad load;
    const char* reading = nullptr;
    try {
        load.fileFound = readSettingsFile(path, reading);
        return load;
    } catch (const std::exception& error) {
        load.error = error.what();
    } catch (...) {
        load.error = "an unknown error";
    }
    // Only reading the file or its values raises, so there was a file.
    load.fileFound = true;
    load.failedKey = reading;
    return load;
}

SettingsLoad loadFreshSettings(const std::filesystem::path& path) {
    balloonSettings = BalloonSettings{};
    SettingsLoad load = loadSettingsReported(path);
    applyWorkingValues();
    return load;
}
