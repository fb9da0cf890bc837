#include "host/Records.h"

BalloonSettings balloonSettings;
BalloonSession balloonSession;

void applyWorkingValues() {
    balloonSettings.velocityResistance = balloonSettings.fVelocityResistance;
    balloonSettings.rotationSpeed = balloonSettings.fRotationSpeed;
    balloonSettings.descendStep = descendStepPerPass;
}
