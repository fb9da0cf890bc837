/*
 * Runs the balloon's per-pass upkeep from balloonFrame: while the balloon exists, steering is done
 * only with the player aboard, the prompts are shown or hidden on every pass, and a balloon far
 * from the player's stored position is deleted. Steering reads the balloon's rotation, velocity
 * and the player's facing once at the top of the pass and works out the new heading and pushes
 * from those readings. Each result is written back only when the balloon is above the height gate
 * and every component is finite. All state lives in balloonSession and balloonSettings; nothing is
 * kept here between passes.
 */
#include "balloon/Flight.h"

#include "balloon/Controls.h"
#include "balloon/Prompts.h"
#include "balloon/Spawner.h"
#include "host/NativeCall.h"
#include "host/PluginLog.h"
#include "host/Records.h"
#include "host/ScriptMain.h"

#include <cmath>

namespace {

// Asks about player 0's control by hash; each call is a separate host query, so a control tested
// twice in one pass is asked twice.
bool controlHeld(uint32_t control) {
    return callNative(NativeHash::controlHeld, {0, control}).asBool();
}

// Rotate Left is asked through its own query; the game answers it only there.
bool rotateLeftHeld() {
    return callNative(NativeHash::disabledControlHeld, {0, controlRotateLeft}).asBool();
}

bool rotateRightHeld() {
    return controlHeld(controlRotateRight);
}

bool playerInBalloon() {
    return callNative(NativeHash::characterInVehicle,
                      {balloonSession.player, balloonSession.balloon, 0})
        .asBool();
}

bool playerInBalloonModel() {
    return callNative(NativeHash::characterInVehicleModel, {balloonSession.player, balloonModel})
        .asBool();
}

bool aboveHeightGate() {
    return callNative(NativeHash::entityHeightAboveGround, {balloonSession.balloon}).asFloat() >
           heightGate;
}

// Shared reader for the balloon's rotation and velocity queries; argument is the query's second
// word, the rotation order or -1 for velocity.
Vector3 readBalloonVector(NativeHash query, int32_t argument) {
    return callNative(query, {balloonSession.balloon, argument}).asVector();
}

float turnedHeading(float heading) {
    const float step = balloonSettings.rotationSpeed;
    if (rotateLeftHeld() && !rotateRightHeld()) {
        const float yaw = heading + step;
        return yaw > headingUpperBound ? headingAfterUpperWrap : yaw;
    }
    if (rotateRightHeld() && !rotateLeftHeld()) {
        const float yaw = heading - step;
        return yaw < headingLowerBound ? headingAfterLowerWrap : yaw;
    }
    return heading;
}

bool allFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A NaN or infinity written into the game's entity would wreck it; such a write is dropped.
void writeRotation(const Vector3& rotation) {
    if (allFinite(rotation)) {
        applyRotation(balloonSession.balloon, rotation.x, rotation.y, rotation.z);
    }
}

void writeVelocity(const Vector3& velocity) {
    if (allFinite(velocity)) {
        applyVelocity(balloonSession.balloon, velocity.x, velocity.y, velocity.z);
    }
}

// The push along the character's facing, scaled down by the resistance; height is kept as is.
Vector3 thrustVelocity(const Vector3& velocity, const Vector3& facing) {
    // A resistance of 65 gives a scale of about 0.0154, so a facing of (1, 0) adds about 0.0154 to
    // x on each pass the key is held. A zero resistance makes the scale infinite, and the finite
    // check in writeVelocity then drops the write.
    const float scale = 1.0f / balloonSettings.velocityResistance;
    return {scale * facing.x + velocity.x, scale * facing.y + velocity.y, velocity.z};
}

// When the host's answer for the balloon is false, the session's blip is removed; a true answer
// leaves it alone.
void keepBlip() {
    if (!callNative(NativeHash::blipKeepQuery, {balloonSession.balloon, 0, 0}).asBool()) {
        removeBalloonBlip();
    }
}

void steerBalloon() {
    // Its answer is not used; the call is made before any of the balloon's readings.
    callNative(NativeHash::vehicleFrameQuery, {balloonSession.balloon});
    const Vector3 rotation = readBalloonVector(NativeHash::entityRotation, rotationOrder);
    const Vector3 velocity = readBalloonVector(NativeHash::entityVelocity, -1);
    const Vector3 facing =
        callNative(NativeHash::entityForwardVector, {balloonSession.player}).asVector();

    // The heading is worked out before any gate check, and all three readings come from before any
    // write, so every write this pass starts from the same snapshot; the gate itself is asked
    // afresh before each write.
    const float yaw = turnedHeading(rotation.z);
    if (aboveHeightGate()) {
        writeRotation({rotation.x, rotation.y, yaw});
    }
    if (controlHeld(controlForward) && aboveHeightGate()) {
        writeVelocity(thrustVelocity(velocity, facing));
    }
    // Ascend only holds the balloon back from descending; rising is the game's own doing.
    if (controlHeld(controlDescend) && !controlHeld(controlAscend) && aboveHeightGate()) {
        // With Forward and Descend both held, this write starts again from the velocity read at
        // the top, so the forward push written just before is replaced for this pass.
        writeVelocity({velocity.x, velocity.y, velocity.z - balloonSettings.descendStep});
    }
    // Runs on every aboard pass, whether or not the balloon is above the gate.
    keepBlip();
}

// Shown only when the balloon exists, the player sits in a vehicle of the balloon model, and that
// vehicle is the session's balloon.
bool promptsWanted() {
    return balloonExists() && playerInBalloonModel() && playerInBalloon();
}

void logLeftBehind(const Vector3& at, float distanceSquared) {
    logWith([&at, distanceSquared] {
        logLine("balloon left behind at " + positionText(at) + " deleted, " +
                decimalText(std::sqrt(distanceSquared)) + " from the player");
    });
}

// The blip and the prompts are left as they are.
void deleteIfLeftBehind() {
    // Example: a balloon 200 units from the stored player position gives 40000, above 30000, so it
    // goes; at 150 units the 22500 keeps it. Existence is checked after the distance, so a balloon
    // the game no longer has is left alone and the model is not released.
    const Vector3 at = readPosition(balloonSession.balloon, 0);
    const Vector3& player = balloonSession.playerPos;
    const float distance = squaredDistance(player.x, player.y, player.z, at.x, at.y, at.z);
    if (distance > cleanupDistanceSquared && balloonExists()) {
        deleteBalloon();
        // The model is released only after a delete, and the log takes the square root so it
        // reports a plain distance.
        callNative(NativeHash::releaseModel, {balloonModel});
        if (logOpen()) {
            logLeftBehind(at, distance);
        }
    }
}

} // namespace

// The host returns the distance squared; callers compare it with cleanupDistanceSquared without
// taking a root.
float squaredDistance(float x1, float y1, float z1, float x2, float y2, float z2) {
    return callNative(NativeHash::squaredDistance, {x1, y1, z1, x2, y2, z2}).asFloat();
}

void applyVelocity(Handle entity, float x, float y, float z) {
    callNative(NativeHash::setEntityVelocity, {entity, x, y, z});
}

// The rotation order and a trailing 0 go with every write, the same order the rotation is read in.
void applyRotation(Handle entity, float x, float y, float z) {
    callNative(NativeHash::setEntityRotation, {entity, x, y, z, rotationOrder, 0});
}

// Prompts are updated on every pass where the balloon exists, aboard or not, so leaving the
// balloon hides them on the next pass; with no balloon nothing here runs and the prompts keep
// their last state.
void balloonFrame() {
    if (!balloonExists()) {
        return;
    }
    if (playerInBalloon()) {
        steerBalloon();
    }
    updateControlPrompts(promptsWanted());
    deleteIfLeftBehind();
}
