#pragma once

// The settings over a run of the script: the fresh load at every start, with the log started
// when it is on, and, when bReloadOnChange is on, the watch on the settings file that loads it
// again when it changes.

#include "host/Records.h"
#include "host/ScriptFiles.h"

#include <cstdint>
#include <filesystem>

// How often, at most, the settings file is looked at.
constexpr uint32_t settingsCheckIntervalMs = 1000;

// A start of the script, before its first pass: the settings loaded as at the first start
// (defaults, then the file), the log emptied and started when bWriteLog is on, and the file
// watched when bReloadOnChange is on. startNumber counts the starts since the library was loaded.
void loadSettingsForStart(const ScriptFiles& files, int startNumber);
// The same for the game's files: the settings file named as it is, the log beside it.
void loadSettingsForStart(const std::filesystem::path& settingsPath, int startNumber);

// The first step of a pass. At most once a second by the tick count, and only while the file is
// watched, looks at the file's last-write time and size; a file that appears or disappears
// counts as a change. A file that differs from the last load and is the same as at the look
// before is loaded exactly as a start loads it, and the log says what changed. A file there that
// cannot be read keeps the settings in force and is tried again at the next look (the log says so
// once). A file that says bReloadOnChange with anything but true ends the watching; one that says
// nothing of it, or is gone, gives its settings (or the defaults) and stays watched. Makes no
// host call, and allocates only when the file has changed.
void reloadSettingsIfChanged();

bool watchingSettingsFile();

// What a program that runs the script can tell of the reloads: how many there have been since
// this start of the script, and the settings as the file last gave them (bShowControls included
// while it waits for the next spawn).
int settingsReloads();
const BalloonSettings& settingsLastLoaded();

// No watch and no log, as at library load.
void forgetLiveSettings();
