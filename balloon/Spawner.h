#pragma once

// What a release of the spawn key does.
void spawnBalloon();
