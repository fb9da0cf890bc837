#pragma once

// The plug-in in the stand-in game, run in a scratch current folder as in the game's folder:
// tests write BalloonConfig.ini there and read Aerostat.log back.

#include "tests/support/BalloonGame.h"
#include "tests/support/ConfigTestSupport.h"
#include "tests/support/PluginFixture.h"

#include <string>
#include <vector>

class FolderGameTest : public PluginTest {
  protected:
    void SetUp() override;

    // BalloonConfig.ini with the settings section holding these lines ("key=value\n"...).
    void writeSettings(const std::string& lines) const;
    // The same, with the file's last-write time moved on by seconds, so that a change is seen
    // whatever the file system's time resolution.
    void rewriteSettings(const std::string& lines, int seconds) const;
    void removeSettings() const;

    // Writes the settings, loads the plug-in, starts the script and lets its first pass run.
    void startWith(const std::string& lines);

    std::vector<std::string> logTexts() const;
    bool logExists() const;

    // A release of the spawn key in force that the next pass sees; the clock moves on 10 ms
    // first.
    void releaseSpawnKey();
    // Lets the next settings check come due.
    void passCheckInterval();
    // That many looks at the settings file, each with the pass that makes it. A saved file is
    // loaded at the second: the first sees the change, the second finds the file the same.
    void runLooks(int count);
    // Spawns with the key (the model has to load first), then boards the new balloon.
    void spawnAndBoard();

    TempDirectory directory;
    CurrentDirectory current{directory.path()};
    BalloonGame game;
};
