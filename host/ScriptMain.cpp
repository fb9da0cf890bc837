#include "host/ScriptMain.h"

#include "balloon/Flight.h"
#include "balloon/Spawner.h"
#include "config/Settings.h"
#include "host/HostApi.h"
#include "host/KeyState.h"
#include "host/LiveSettings.h"
#include "host/NativeCall.h"
#include "host/PluginLog.h"
#include "host/Records.h"

#include <string>

Vector3 readPosition(Handle entity, int32_t flag) {
    return callNative(NativeHash::entityPosition, {entity, flag, 0}).asVector();
}

namespace {

// Starts of the script since the library was loaded.
int scriptStarts = 0;

bool spawnKeyReleased() {
    const int32_t key = balloonSettings.iSpawnKey;
    if (!keyJustReleased(key)) {
        return false;
    }
    resetKeyRecord(key);
    return true;
}

// Hold the first button, press the second; not asked at all while the combo is off, nor while
// the player is on keyboard and mouse.
bool padComboPressed() {
    const PadCombo& combo = balloonSettings.padSpawnCombo;
    if (combo == PadCombo{}) {
        return false;
    }
    if (callNative(NativeHash::usingKeyboardAndMouse, {0}).asBool()) {
        return false;
    }
    if (!callNative(NativeHash::disabledControlHeld, {0, combo.holdControl}).asBool()) {
        return false;
    }
    return callNative(NativeHash::disabledControlJustPressed, {0, combo.pressControl}).asBool();
}

void logSpawn(const char* trigger) {
    logWith([trigger] {
        logLine(std::string("balloon spawned by ") + trigger + " at " +
                positionText(balloonSession.playerPos) +
                (balloonSettings.bSpawnInBalloon ? ", with the player aboard"
                                                 : ", ahead of the player"));
    });
}

void spawnBy(const char* trigger) {
    if (spawnBalloon() && logOpen()) {
        logSpawn(trigger);
    }
}

// The gamepad is asked only when the key did not spawn: one spawn a pass at most.
void spawnStep() {
    if (spawnKeyReleased()) {
        spawnBy("the spawn key");
    } else if (padComboPressed()) {
        spawnBy("the gamepad");
    }
}

// Runs last in the pass, so the spawn and the balloon frame of the next pass see this pass's
// player.
void refreshPlayer() {
    balloonSession.player = callNative(NativeHash::playerCharacter).asInt();
    balloonSession.playerPos = readPosition(balloonSession.player, 1);
}

} // namespace

void runScriptPass() {
    reloadSettingsIfChanged();
    spawnStep();
    balloonFrame();
    refreshPlayer();
}

void scriptMain() {
    runScript(settingsFilePath);
}

namespace {

// A start of the script with the settings loaded by loadSettings, then its passes for good.
template <typename LoadSettings> [[noreturn]] void startAndRun(const LoadSettings& loadSettings) {
    ++scriptStarts;
    // The host starts the script again when the game loads another session, without unloading the
    // library. The handles of the earlier start may name other objects by now: the balloon of
    // that start is forgotten, never deleted or steered. The key table is left as it is.
    balloonSession = BalloonSession{};
    try {
        loadSettings();
    } catch (...) {
        // Out of memory before the settings could be read: the built-in defaults, as without a
        // file. The script must go on; an exception here would take the game down.
        balloonSettings = BalloonSettings{};
        applyWorkingValues();
    }
    for (;;) {
        runScriptPass();
        hostScriptWait(0);
    }
}

} // namespace

void runScript(const std::filesystem::path& settingsPath) {
    startAndRun([&settingsPath] { loadSettingsForStart(settingsPath, scriptStarts); });
}

void runScript(const ScriptFiles& files) {
    startAndRun([&files] { loadSettingsForStart(files, scriptStarts); });
}

void forgetScriptStarts() {
    scriptStarts = 0;
    forgetLiveSettings();
}
