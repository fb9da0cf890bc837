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

void loadSettingsSafely() {
    try {
        loadSettings();
    } catch (...) {
        // A bad value or an absurd file must not take the game down; the loop goes on with
        // the settings as they stand.
    }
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
    loadSettingsSafely();
    applyWorkingValues();
    for (;;) {
        runScriptPass();
        hostScriptWait(0);
    }
}
