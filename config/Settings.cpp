#include "config/Settings.h"

#include "config/IniReader.h"
#include "config/NumberConversion.h"
#include "config/SettingsFile.h"
#include "host/Records.h"

#include <exception>

const std::string settingsFilePath = settingsFileName;
IniDocument settingsDocument;

namespace {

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

void readOptInSettings(SettingsLoad& load) {
    balloonSettings.bWriteLog = readsAsTrue(settingValue(keyWriteLog));
    balloonSettings.bReloadOnChange = readsAsTrue(settingValue(keyReloadOnChange));
    load.reloadOnChangeInFile = settingValueIn(settingsDocument, keyReloadOnChange) != nullptr;
    balloonSettings.sPadSpawnCombo = settingValue(keyPadSpawnCombo);
}

// Nothing is assigned when there is no file, or when it cannot be opened (another program holds
// it, or it went between the two questions). Each setting is assigned as soon as it converts, so
// a bad value further down leaves the earlier ones loaded; reading names the setting being read
// when a conversion raises.
void readSettingsFile(const std::filesystem::path& path, SettingsLoad& load, const char*& reading) {
    // Asked first, so that without a file the document is left as it is.
    if (!isRegularFile(path) || !readIniFile(path, settingsDocument)) {
        return;
    }
    load.fileFound = true;
    readOptInSettings(load);
    for (const ConfiguredSetting& setting : configuredSettings) {
        reading = setting.key;
        setting.assign(settingValue(setting.key));
    }
    reading = nullptr;
}

} // namespace

const std::string* settingValueIn(const IniDocument& document, std::string_view key) {
    const std::size_t section = document.find(settingsSectionName);
    if (section == IniIndex::notFound) {
        return nullptr;
    }
    const IniSection& keys = document.entries[section].second;
    const std::size_t found = keys.find(key);
    return found == IniIndex::notFound ? nullptr : &keys.entries[found].second;
}

bool readsAsTrue(const std::string& value) {
    return value.starts_with("true");
}

void loadSettings() {
    loadSettingsFrom(settingsFilePath);
}

void loadSettingsFrom(const std::filesystem::path& path) {
    SettingsLoad load;
    const char* reading = nullptr;
    readSettingsFile(path, load, reading);
}

SettingsLoad loadSettingsReported(const std::filesystem::path& path) {
    SettingsLoad load;
    const char* reading = nullptr;
    try {
        readSettingsFile(path, load, reading);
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
