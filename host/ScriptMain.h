#pragma once

#include "host/GameTypes.h"

#include <cstdint>

// The script entry handed to the host: loads the settings, then runs one pass per game frame
// and never returns.
void scriptMain();

// One pass of the main loop, up to but not including the frame's wait: the spawn key, the
// balloon, then the player refresh.
void runScriptPass();

// Loads the settings without letting any failure leave the script: an exception here would end
// the game. Settings assigned before a failure keep their new values.
void loadSettingsSafely();

// An entity's world position; flag is the native's second argument.
Vector3 readPosition(Handle entity, int32_t flag);
