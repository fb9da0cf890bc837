#pragma once

// The settings over a run of the script: the fresh load at every start, with the log started
// when it is on, and, when bReloadOnChange is on, the watch on the settings file that loads it
// again when it changes.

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
// watched, compares the file's last-write time and size with those of the last load; a file that
// appears or disappears counts as a change. On a change, loads the settings exactly as a start
// does and logs what changed. A file that loads with bReloadOnChange off ends the watching; one
// that is gone gives the defaults and is watched for. Makes no host call, and allocates only
// when the file has changed.
void reloadSettingsIfChanged();

bool watchingSettingsFile();

// No watch and no log, as at library load.
void forgetLiveSettings();
