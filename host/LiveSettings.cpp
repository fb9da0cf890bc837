#include "host/LiveSettings.h"

#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "config/SettingsText.h"
#include "host/HostApi.h"
#include "host/PluginLog.h"
#include "host/Records.h"

#include <string>
#include <system_error>
#include <utility>

namespace {

namespace fs = std::filesystem;

// What the watch compares: a file that is not there has no size and no time.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    fs::file_time_type written;
    bool operator==(const FileStamp&) const = default;
};

struct SettingsWatch {
    fs::path path;
    fs::path shownName; // the settings file as the log names it
    fs::path logPath;
    FileStamp loaded; // the file as it was when it was last loaded
    FileStamp seen;   // the file at the last look
    uint32_t lastCheckMs = 0;
    bool watching = false;
    bool unreadableLogged = false; // since the last load
    int reloads = 0;               // since this start of the script
};

constexpr const char* versionLine = "Aerostat " AEROSTAT_VERSION;

SettingsWatch watch;
// The settings as the file last gave them, bShowControls included while it waits for the next
// spawn; a reload's account of what changed compares with these.
BalloonSettings lastLoaded;

// Two queries of the file system, no allocation: a directory or anything else without a size
// counts as no file.
FileStamp stampOf(const fs::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        return {};
    }
    const fs::file_time_type written = fs::last_write_time(path, error);
    if (error) {
        return {};
    }
    return {true, size, written};
}

std::string fileName() {
    return watch.shownName.string();
}

void logProblem(const SettingsLoad& load) {
    const std::string problem = loadProblemText(load);
    if (!problem.empty()) {
        logLine("problem: " + problem);
    }
}

// Where the settings came from, each of the eight in force, and what stopped the loader.
void logSettingsAccount(const SettingsLoad& load) {
    logLine(load.fileFound ? "settings from " + fileName()
                           : fileName() + " not found: built-in defaults");
    for (const std::string& text : settingTexts(balloonSettings)) {
        logLine(text);
    }
    if (balloonSettings.showControlsAtNextSpawn) {
        logLine(std::string(keyShowControls) + "=" +
                (*balloonSettings.showControlsAtNextSpawn ? "true" : "false") +
                " from the next spawn: the balloon already made keeps its prompts as they are");
    }
    logProblem(load);
}

void logWatching() {
    if (watch.watching) {
        logLine("watching " + fileName() + " for changes, once a second");
    }
}

void logStart(const SettingsLoad& load, int startNumber) {
    logLine(versionLine);
    if (startNumber > 1) {
        logLine("script started again (start " + std::to_string(startNumber) +
                "): the balloon of the earlier game session is forgotten, not deleted");
    }
    logSettingsAccount(load);
    logWatching();
}

bool isSettingText(const std::string& text, const char* key) {
    return text.starts_with(std::string(key) + "=");
}

std::string changeText(const SettingChange& change) {
    std::string text = change.now + " (before: " + change.before + ")";
    if (isSettingText(change.now, keyShowControls) ||
        isSettingText(change.now, keySpawnInBalloon)) {
        text += ", from the next spawn";
    }
    return text;
}

void logChanges(const BalloonSettings& before) {
    const std::vector<SettingChange> changes = settingChanges(before, lastLoaded);
    for (const SettingChange& change : changes) {
        logLine(changeText(change));
    }
    if (changes.empty()) {
        logLine("no setting changed");
    }
}

void logReload(const BalloonSettings& before, const SettingsLoad& load) {
    logLine(load.fileFound ? fileName() + " changed: settings loaded again"
                           : fileName() + " is gone: built-in defaults until it is back");
    logChanges(before);
    logProblem(load);
}

// The prompts of a balloon already made keep the bShowControls they were made under; a new
// value waits for the next spawn.
void holdShowControlsUntilNextSpawn(bool inForce) {
    const bool loaded = balloonSettings.bShowControls;
    balloonSettings.bShowControls = inForce;
    if (loaded != inForce) {
        balloonSettings.showControlsAtNextSpawn = loaded;
    }
}

// A log turned on by the reload starts with the same account as a start; one turned off has
// already logged the change.
void followLogSetting(const SettingsLoad& load) {
    if (!balloonSettings.bWriteLog) {
        closeLog();
        return;
    }
    if (!logOpen()) {
        openLog(watch.logPath);
        logLine(versionLine);
        logLine("log turned on by a change of the settings file");
        logSettingsAccount(load);
    }
}

// The settings as the file gives them, bShowControls included even while it waits.
BalloonSettings loadedFromFile() {
    BalloonSettings loaded = balloonSettings;
    loaded.bShowControls = loaded.showControlsAtNextSpawn.value_or(loaded.bShowControls);
    return loaded;
}

void logUnreadableOnce() {
    if (watch.unreadableLogged) {
        return;
    }
    watch.unreadableLogged = true;
    logWith([] {
        logLine(fileName() + " cannot be read (another program may be saving it): the settings "
                             "stay as they are until it can be");
    });
}

// Only a file that says bReloadOnChange, with anything but true, ends the watching. One that says
// nothing of it (empty, or saved halfway) gives its settings and stays watched, as does a file
// that is gone: editors that save by emptying the file, or by deleting and renaming, make both.
bool endsWatching(const SettingsLoad& load) {
    return load.reloadOnChangeInFile && !balloonSettings.bReloadOnChange;
}

// A file there at the look that cannot be read now (held by the program saving it, or gone
// since) leaves the settings in force and records nothing as loaded: the next look tries again.
// Everything that decides how the game goes comes before the log's account.
void reloadSettings(const FileStamp& stamp) {
    BalloonSettings inForce = balloonSettings;
    const SettingsLoad load = loadFreshSettings(watch.path);
    if (stamp.exists && !load.fileFound) {
        balloonSettings = std::move(inForce);
        logUnreadableOnce();
        return;
    }
    watch.loaded = stamp;
    ++watch.reloads;
    watch.unreadableLogged = false;
    holdShowControlsUntilNextSpawn(inForce.bShowControls);
    const bool stopWatching = endsWatching(load);
    watch.watching = !stopWatching;
    const BalloonSettings before = std::exchange(lastLoaded, loadedFromFile());
    logWith([&] {
        logReload(before, load);
        followLogSetting(load);
        if (stopWatching) {
            logLine("bReloadOnChange is off: the file is no longer watched until the script "
                    "starts again");
        }
    });
}

} // namespace

void loadSettingsForStart(const ScriptFiles& files, int startNumber) {
    watch = SettingsWatch{};
    watch.path = files.settings;
    watch.shownName = files.settingsName;
    watch.logPath = files.log;
    // Taken before the file is read: a change made while it is read is seen at the next looks.
    watch.loaded = stampOf(watch.path);
    watch.seen = watch.loaded;
    const SettingsLoad load = loadFreshSettings(watch.path);
    watch.watching = balloonSettings.bReloadOnChange;
    watch.lastCheckMs = hostTickCount();
    beginLogForStart();
    lastLoaded = balloonSettings;
    if (balloonSettings.bWriteLog) {
        logWith([&] {
            openLog(watch.logPath);
            logStart(load, startNumber);
        });
    }
}

void loadSettingsForStart(const fs::path& settingsPath, int startNumber) {
    loadSettingsForStart({settingsPath, settingsPath, logPathBeside(settingsPath)}, startNumber);
}

void reloadSettingsIfChanged() {
    if (!watch.watching) {
        return;
    }
    const uint32_t now = hostTickCount();
    if (now - watch.lastCheckMs < settingsCheckIntervalMs) {
        return;
    }
    watch.lastCheckMs = now;
    // A file being saved is left alone: a change is loaded once the file is the same at two looks
    // in a row. The looks being a second apart, any later save has a later last-write time than
    // the file loaded, even where the system keeps whole seconds only (as the Windows C runtime
    // does).
    const FileStamp stamp = stampOf(watch.path);
    const bool settled = stamp == watch.seen;
    watch.seen = stamp;
    if (!settled || stamp == watch.loaded) {
        return;
    }
    try {
        reloadSettings(stamp);
    } catch (...) {
        // Out of memory before the load was through: nothing is recorded as loaded, and the
        // next look tries again.
    }
}

bool watchingSettingsFile() {
    return watch.watching;
}

int settingsReloads() {
    return watch.reloads;
}

const BalloonSettings& settingsLastLoaded() {
    return lastLoaded;
}

void forgetLiveSettings() {
    watch = SettingsWatch{};
    lastLoaded = BalloonSettings{};
    beginLogForStart();
}
