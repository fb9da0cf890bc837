#pragma once

// What the doctor's tests share: a fake Aerostat.asi of any version, the folder a player has after
// installing the game, Script Hook RDR2 and Aerostat, every file of a folder with its bytes and
// time, and the doctor run on a folder with its report read phrase by phrase.

#include "tests/aerostat-config/ToolRun.h"
#include "tests/support/ConfigTestSupport.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

inline const std::string version = EXPECTED_VERSION;

// A fake Aerostat.asi whose version information names Aerostat and the version.
std::string aerostat(const std::string& versionText, std::uint16_t machine = 0x8664,
                     bool pe32Plus = true, bool dll = true);
// The one of this version, a 64-bit DLL.
const std::string& aerostatDll();

// What a player has after installing the game, Script Hook RDR2, another mod and Aerostat, and
// playing once with the log on.
void writeCompleteGame(const TempDirectory& game);

// Every file and folder under the root with its bytes and time, to show the doctor changed
// nothing.
std::map<std::filesystem::path, std::string> snapshot(const std::filesystem::path& root);

// "aerostat-config doctor FOLDER".
CommandResult runDoctorOn(const std::filesystem::path& folder);

// The phrases, each after the one before it.
void expectInOrder(const std::string& report, const std::vector<std::string>& phrases,
                   const std::string& what);

// The result's first line when the doctor names that many things.
std::string resultLine(int problems);
