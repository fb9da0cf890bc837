#pragma once

#include "host/GameTypes.h"
#include "host/ScriptFiles.h"

#include <cstdint>
#include <filesystem>

// The script entry handed to the host: runScript with the settings file in the current
// directory.
void scriptMain();

// Starts afresh, as at the first start: the session forgotten, the settings back to their
// defaults and loaded from the file at settingsPath (see loadSettingsForStart); then runs one
// pass per game frame and never returns. A failing load must not end the script (the game would
// go down with it): the loop starts with the settings as the loader left them.
void runScript(const std::filesystem::path& settingsPath);
// The same with the files given: the settings file read, the name the log gives it, and where the
// log goes.
void runScript(const ScriptFiles& files);

// One pass of the main loop, up to but not including the frame's wait: the settings file's
// watch, the spawn key and the gamepad spawn, the balloon, then the player refresh.
void runScriptPass();

// Back to no start at all, as a fresh load of the library leaves it: no start counted, no watch,
// no log.
void forgetScriptStarts();

// An entity's world position; flag is the native's second argument.
Vector3 readPosition(Handle entity, int32_t flag);
