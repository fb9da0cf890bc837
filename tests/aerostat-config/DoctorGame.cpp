/*
 * Lays out the folders the doctor's tests inspect and reads the doctor's answers. Fake PE images
 * from fakePeBytes, each with version strings from fakeVersionOf, stand for the game, the host,
 * the plug-in and other mods; writeCompleteGame puts them beside a default settings file and two
 * logs. snapshot records every entry's write time and bytes so a test can compare a folder before
 * and after a run, and expectInOrder and resultLine match the report's words in sequence.
 */
#include "tests/aerostat-config/DoctorGame.h"

#include "tests/aerostat-config/CheckFiles.h"
#include "tests/aerostat-config/FakePe.h"
#include "tools/aerostat-config/DefaultSettings.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

std::string aerostat(const std::string& versionText, std::uint16_t machine, bool pe32Plus,
                     bool dll) {
    FakeVersion resource = fakeVersionOf(u"Aerostat", utf16(versionText));
    // The plug-in's resource also carries an OriginalFilename of Aerostat.asi alongside the names
    // from fakeVersionOf.
    resource.strings.emplace_back(u"OriginalFilename", u"Aerostat.asi");
    return fakePeBytes({machine, pe32Plus, dll, resource});
}

const std::string& aerostatDll() {
    // Built on the first call and reused, with the header defaults 0x8664, PE32+ and DLL.
    static const std::string dll = aerostat(version);
    return dll;
}

void writeCompleteGame(const TempDirectory& game) {
    // RDR2.exe is given the same machine and PE32+ but marked as not a DLL.
    game.write("RDR2.exe", fakePeBytes({0x8664, true, false,
                                        fakeVersionOf(u"Red Dead Redemption 2", u"1.0.1491.50",
                                                      {1, 0, 1491, 50})}));
    game.write("ScriptHookRDR2.dll",
               fakePeBytes({0x8664, true, true,
                            fakeVersionOf(u"ScriptHookRDR2", u"1.0.1491.17", {1, 0, 1491, 17})}));
    game.write("dinput8.dll", fakePeBytes({}));
    game.write("Aerostat.asi", aerostatDll());
    game.write("OtherMod.asi",
               fakePeBytes({0x8664, true, true, fakeVersionOf(u"OtherMod", u"2.0")}));
    fs::create_directory(game.path() / "scripts");
    game.write("scripts/Trainer.asi",
               fakePeBytes({0x8664, true, true, fakeVersionOf(u"Trainer", u"3.1")}));
    game.write("BalloonConfig.ini", std::string(defaultSettingsText()));
    // Only one line names Aerostat, which the doctor reports as "1 line mentions Aerostat".
    game.write("ScriptHookRDR2.log", "[12:00:00] INIT: started\r\n"
                                     "[12:00:01] INIT: loaded Aerostat.asi\r\n"
                                     "[12:00:01] INIT: loaded OtherMod.asi\r\n");
    // The log names the current version, so it agrees with aerostatDll and raises no old-copy
    // finding.
    game.write("Aerostat.log", "[12:00:01.250] Aerostat " + version +
                                   "\r\n[12:00:01.251] Settings from BalloonConfig.ini\r\n");
}

std::map<fs::path, std::string> snapshot(const fs::path& root) {
    std::map<fs::path, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        // The time prefix makes a rewrite with the same bytes still differ; folders get only their
        // time.
        std::string state =
            std::to_string(entry.last_write_time().time_since_epoch().count()) + ":";
        if (entry.is_regular_file()) {
            state += readBytes(entry.path());
        }
        files[entry.path()] = state;
    }
    return files;
}

CommandResult runDoctorOn(const fs::path& folder) {
    return run({"doctor", folder});
}

void expectInOrder(const std::string& report, const std::vector<std::string>& phrases,
                   const std::string& what) {
    const std::string words = flowing(report);
    std::size_t from = 0;
    for (const std::string& phrase : phrases) {
        const std::size_t at = words.find(flowing(phrase), from);
        EXPECT_NE(at, std::string::npos)
            << what << ": no \"" << phrase << "\" (in this order) in:\n"
            << report;
        // The next search starts one past the match, so phrases may overlap; after a miss the
        // position stays put and later phrases are still checked.
        from = at == std::string::npos ? from : at + 1;
    }
}

std::string resultLine(int problems) {
    const std::string keeps =
        " Aerostat from loading, from running alone or from using the settings as written";
    // Zero gives "Result: nothing found keeps Aerostat ... as written.", one the singular with a
    // colon, and 2 "Result: 2 things keep ...:".
    return problems == 0   ? "Result: nothing found keeps" + keeps + "."
           : problems == 1 ? "Result: 1 thing keeps" + keeps + ":"
                           : "Result: " + std::to_string(problems) + " things keep" + keeps + ":";
}
