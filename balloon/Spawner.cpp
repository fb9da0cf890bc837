#include "balloon/Spawner.h"

#include "balloon/Prompts.h"
#include "host/HostApi.h"
#include "host/NativeCall.h"
#include "host/Records.h"

namespace {

constexpr int32_t driverSeat = -1;

bool balloonModelLoaded() {
    return callNative(NativeHash::modelLoaded, {balloonModel}).asBool();
}

// Yields a frame at a time until the game has the model; there is no time limit.
void loadBalloonModel() {
    if (balloonModelLoaded()) {
        return;
    }
    while (!balloonModelLoaded()) {
        callNative(NativeHash::requestModel, {balloonModel, 0});
        hostScriptWait(0);
    }
}

// Asked twice in a row on purpose: these are the calls the host has always seen from the
// plug-in, and the traces that hold it to them count both. A balloon is deleted only when both
// answers say it is there.
void disposeOfEarlierBalloon() {
    if (balloonExists() && balloonExists()) {
        deleteBalloon();
    }
}

// The blip and prompts of the balloon just replaced would otherwise stay on screen, the prompts
// shown for good if the player was aboard, and leak with every spawn.
void disposeOfEarlierMarkers() {
    if (balloonSession.blip != 0) {
        removeBalloonBlip();
    }
    balloonSession.blip = 0;
    deleteControlPrompts();
}

// Moves the spawn point ahead of the player, on the ground plane only.
void moveSpawnPointAhead() {
    const Vector3 forward =
        callNative(NativeHash::entityForwardVector, {balloonSession.player}).asVector();
    Vector3& point = balloonSession.playerPos;
    point.x = point.x + spawnDistance * forward.x;
    point.y = point.y + spawnDistance * forward.y;
}

void placeNewBalloon() {
    const float heading = callNative(NativeHash::entityHeading, {balloonSession.player}).asFloat();
    const Vector3& point = balloonSession.playerPos;
    balloonSession.balloon = createBalloonVehicle(point.x, point.y, point.z, heading);
    callNative(NativeHash::vehicleSetupFirst, {balloonSession.balloon, 1});
    callNative(NativeHash::vehicleSetupSecond, {balloonSession.balloon, 1});
}

void addBalloonBlip() {
    const int32_t style = callNative(NativeHash::hashString, {"BLIP_STYLE_COMPANION"}).asInt();
    balloonSession.blip =
        callNative(NativeHash::addBlipForEntity, {style, balloonSession.balloon}).asInt();
}

void seatPlayerInBalloon() {
    callNative(NativeHash::putCharacterInVehicle,
               {balloonSession.player, balloonSession.balloon, driverSeat});
}

} // namespace

bool balloonExists() {
    return callNative(NativeHash::entityExists, {balloonSession.balloon}).asBool();
}

void deleteBalloon() {
    callNativeOnHandle(NativeHash::deleteEntity, balloonSession.balloon);
}

void removeBalloonBlip() {
    callNativeOnHandle(NativeHash::removeBlip, balloonSession.blip);
}

Handle createBalloonVehicle(float x, float y, float z, float heading) {
    return callNative(NativeHash::createVehicle, {balloonModel, x, y, z, heading, 1, 1, 0, 0})
        .asInt();
}

bool spawnBalloon() {
    disposeOfEarlierBalloon();
    if (balloonExists()) {
        return false; // the old balloon survived its delete; leave everything as it is
    }
    adoptSettingsForNewBalloon();
    disposeOfEarlierMarkers();
    loadBalloonModel();
    const bool aboard = balloonSettings.bSpawnInBalloon;
    if (!aboard) {
        moveSpawnPointAhead();
    }
    placeNewBalloon();
    addBalloonBlip();
    if (aboard) {
        seatPlayerInBalloon();
    }
    createControlPrompts();
    return true;
}
