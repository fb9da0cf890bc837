/*
 * Holds the single settings and session records, derives the working values after each load, and
 * brings a waiting bShowControls into force at a spawn.
 */
#include "host/Records.h"

#include "config/PadButtons.h"

BalloonSettings balloonSettings;
BalloonSession balloonSession;

void applyWorkingValues() {
    balloonSettings.velocityResistance = balloonSettings.fVelocityResistance;
    balloonSettings.rotationSpeed = balloonSettings.fRotationSpeed;
    balloonSettings.descendStep = descendStepPerPass;
    balloonSettings.padSpawnCombo = readPadCombo(balloonSettings.sPadSpawnCombo).combo;
}

void adoptSettingsForNewBalloon() {
    // Reset once adopted, so a later spawn finds nothing waiting.
    if (balloonSettings.showControlsAtNextSpawn) {
        balloonSettings.bShowControls = *balloonSettings.showControlsAtNextSpawn;
        balloonSettings.showControlsAtNextSpawn.reset();
    }
}
