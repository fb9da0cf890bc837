#include "balloon/Spawner.h"

void spawnBalloon() {}
