#include "host/ScriptMain.h"

#include "balloon/Flight.h"
#include "balloon/Spawner.h"
#include "config/Settings.h"
#include "host/HostApi.h"
#include "host/KeyState.h"
#include "host/NativeCall.h"
#include "host/Records.h"

Vector3 readPosition(Handle entity, int32_t flag) {
    return callNative(NativeHash::entityPosition, {entity, flag, 0}).asVector();
}

namespace {

void spawnKeyStep() {
    const int32_t key = balloonSettings.iSpawnKey;
    if (keyJustReleased(key)) {
        resetKeyRecord(key);
        spawnBalloon();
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
    spawnKeyStep();
    balloonFrame();
    refreshPlayer();
}

void scriptMain() {
    runScript(settingsFilePath);
}

void runScript(const std::filesystem::path& settingsPath) {
    loadSettingsCaught(settingsPath);
    applyWorkingValues();
    for (;;) {
        runScriptPass();
        hostScriptWait(0);
    }
}
