// The doctor on fake game folders: a complete install, and the same install with one thing
// wrong at a time, each named in the report and counted once in its result; the exit status;
// and the folder left exactly as it was.

#include "tools/aerostat-config/Doctor.h"
#include "config/IniReader.h"
#include "tests/aerostat-config/CheckFiles.h"
#include "tests/aerostat-config/FakePe.h"
#include "tests/support/ConfigTestSupport.h"
#include "tools/aerostat-config/CommandLine.h"
#include "tools/aerostat-config/DefaultSettings.h"
#include "tools/aerostat-config/SettingsCheck.h"
#include "tools/aerostat-config/SettingsReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string version = EXPECTED_VERSION;

std::string aerostat(const std::string& versionText, std::uint16_t machine = 0x8664,
                     bool pe32Plus = true, bool dll = true) {
    FakeVersion resource = fakeVersionOf(u"Aerostat", utf16(versionText));
    resource.strings.emplace_back(u"OriginalFilename", u"Aerostat.asi");
    return fakePeBytes({machine, pe32Plus, dll, resource});
}

const std::string aerostatDll = aerostat(version);

// What a player has after installing the game, Script Hook RDR2, another mod and Aerostat, and
// playing once with the log on.
void writeCompleteGame(const TempDirectory& game) {
    game.write("RDR2.exe", fakePeBytes({0x8664, true, false,
                                        fakeVersionOf(u"Red Dead Redemption 2", u"1.0.1491.50",
                                                      {1, 0, 1491, 50})}));
    game.write("ScriptHookRDR2.dll",
               fakePeBytes({0x8664, true, true,
                            fakeVersionOf(u"ScriptHookRDR2", u"1.0.1491.17", {1, 0, 1491, 17})}));
    game.write("dinput8.dll", fakePeBytes({}));
    game.write("Aerostat.asi", aerostatDll);
    game.write("OtherMod.asi",
               fakePeBytes({0x8664, true, true, fakeVersionOf(u"OtherMod", u"2.0")}));
    fs::create_directory(game.path() / "scripts");
    game.write("scripts/Trainer.asi",
               fakePeBytes({0x8664, true, true, fakeVersionOf(u"Trainer", u"3.1")}));
    game.write("BalloonConfig.ini", std::string(defaultSettingsText()));
    game.write("ScriptHookRDR2.log", "[12:00:00] INIT: started\r\n"
                                     "[12:00:01] INIT: loaded Aerostat.asi\r\n"
                                     "[12:00:01] INIT: loaded OtherMod.asi\r\n");
    game.write("Aerostat.log", "[12:00:01.250] Aerostat " + version +
                                   "\r\n[12:00:01.251] Settings from BalloonConfig.ini\r\n");
}

// Every file and folder under the root with its bytes and time, to show the doctor changed
// nothing.
std::map<fs::path, std::string> snapshot(const fs::path& root) {
    std::map<fs::path, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        std::string state =
            std::to_string(entry.last_write_time().time_since_epoch().count()) + ":";
        if (entry.is_regular_file()) {
            std::ifstream stream(entry.path(), std::ios::binary);
            state.append(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        }
        files[entry.path()] = state;
    }
    return files;
}

struct DoctorRun {
    int status;
    std::string out;
    std::string err;
};

DoctorRun runDoctorOn(const fs::path& folder) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runCommandLine({"doctor", folder}, out, err);
    return {status, out.str(), err.str()};
}

// The phrases, each after the one before it.
void expectInOrder(const std::string& report, const std::vector<std::string>& phrases,
                   const std::string& what) {
    const std::string words = flowing(report);
    std::size_t from = 0;
    for (const std::string& phrase : phrases) {
        const std::size_t at = words.find(flowing(phrase), from);
        EXPECT_NE(at, std::string::npos)
            << what << ": no \"" << phrase << "\" (in this order) in:\n"
            << report;
        from = at == std::string::npos ? from : at + 1;
    }
}

std::string resultLine(int problems) {
    const std::string keeps =
        " Aerostat from loading, from running alone or from using the settings as written";
    return problems == 0   ? "Result: nothing found keeps" + keeps + "."
           : problems == 1 ? "Result: 1 thing keeps" + keeps + ":"
                           : "Result: " + std::to_string(problems) + " things keep" + keeps + ":";
}

struct FolderCase {
    const char* what;
    std::function<void(const TempDirectory&)> change;
    int problems;                     // things named in the result; the exit status follows
    std::vector<std::string> phrases; // in the report, in this order
};

void removeFile(const TempDirectory& game, const char* name) {
    fs::remove(game.path() / name);
}

TEST(Doctor, NamesEachThingThatKeepsAerostatFromWorkingAndOnlyThat) {
    const std::string copyAdvice =
        "Remove it, so that the game loads only Aerostat.asi: two copies loaded "
        "together can make two balloons at one key press.";
    const std::vector<FolderCase> cases = {
        {"a complete install",
         [](const TempDirectory&) {},
         0,
         {"RDR2.exe: here, so this is the game's folder.",
          "ScriptHookRDR2.dll: here, the script host that loads Aerostat.",
          "ASI loader: dinput8.dll.", "Aerostat.asi: here, a 64-bit Windows DLL.",
          "Other copies of Aerostat: none in this folder or in scripts or plugins.",
          "Versions, as the files give them:", "RDR2.exe: 1.0.1491.50",
          "ScriptHookRDR2.dll: 1.0.1491.17", "Aerostat.asi: " + version,
          "A game update needs the Script Hook RDR2 release made for it: check that "
          "ScriptHookRDR2.dll 1.0.1491.17 comes from the release made for RDR2.exe 1.0.1491.50.",
          "ScriptHookRDR2.log: last written", "1 line mentions Aerostat:",
          "[12:00:01] INIT: loaded Aerostat.asi\n", "Aerostat.log: last written",
          "written by Aerostat " + version + ", the version of Aerostat.asi.",
          "Settings: BalloonConfig.ini:"}},
        {"not the game's folder",
         [](const TempDirectory& game) { removeFile(game, "RDR2.exe"); },
         1,
         {"RDR2.exe: not here, so this is not the game's folder. Aerostat.asi (and "
          "BalloonConfig.ini, if you use one) must go in the game's folder, the one that holds "
          "RDR2.exe, beside ScriptHookRDR2.dll and dinput8.dll",
          "RDR2.exe: not here\n", "- this is not the game's folder: there is no RDR2.exe"}},
        {"the download's folder",
         [](const TempDirectory& game) {
             for (const char* name : {"RDR2.exe", "ScriptHookRDR2.dll", "dinput8.dll"}) {
                 removeFile(game, name);
             }
         },
         3,
         {"this is not the game's folder.",
          "copy ScriptHookRDR2.dll from it into the game's folder.",
          "the ASI loader that comes with Script Hook RDR2, into the game's folder.",
          "- this is not the game's folder", "- no script host", "- no ASI loader"}},
        {"no script host",
         [](const TempDirectory& game) { removeFile(game, "ScriptHookRDR2.dll"); },
         1,
         {"ScriptHookRDR2.dll: not here. It is Script Hook RDR2, the script host: without it "
          "nothing of Aerostat loads. Get Script Hook RDR2, the release made for your game "
          "version, and copy ScriptHookRDR2.dll from it into this folder.",
          "ScriptHookRDR2.dll: not here\n",
          "A game update needs the Script Hook RDR2 release made for it.\n",
          "- no script host: get ScriptHookRDR2.dll"}},
        {"no ASI loader",
         [](const TempDirectory& game) { removeFile(game, "dinput8.dll"); },
         1,
         {"ASI loader: none here (no dinput8.dll, version.dll, winmm.dll or winhttp.dll). "
          "Without one no .asi file is loaded: copy dinput8.dll, the ASI loader that comes with "
          "Script Hook RDR2, into this folder.",
          "- no ASI loader: get dinput8.dll"}},
        {"other ASI loaders",
         [](const TempDirectory& game) {
             fs::rename(game.path() / "dinput8.dll", game.path() / "winhttp.dll");
             game.write("version.dll", fakePeBytes({}));
         },
         0,
         {"ASI loader: version.dll, winhttp.dll."}},
        {"no Aerostat.asi",
         [](const TempDirectory& game) { removeFile(game, "Aerostat.asi"); },
         1,
         {"Aerostat.asi: not here. Copy it into this folder from Aerostat-" + version + ".zip.",
          "Other copies of Aerostat: none", "Aerostat.asi: not here\n",
          "written by Aerostat " + version + ".\n", "- there is no Aerostat.asi"}},
        {"an empty Aerostat.asi",
         [](const TempDirectory& game) { game.write("Aerostat.asi", ""); },
         1,
         {"Aerostat.asi: here, but it is empty (0 bytes): the download or the copy did not "
          "finish. Copy Aerostat.asi into this folder again from Aerostat-" +
              version + ".zip, downloaded again if need be.",
          "Aerostat.asi: not read, as the file is not a whole Windows program",
          "- Aerostat.asi is empty (0 bytes)"}},
        {"a web page saved as Aerostat.asi",
         [](const TempDirectory& game) {
             game.write("Aerostat.asi", "<!DOCTYPE html>\n<html><body>Rate limited</body></html>");
         },
         1,
         {"Aerostat.asi: here, but it is a text file, not the plug-in: it begins "
          "\"<!DOCTYPE html>\", as a web page or a message saved under its name does.",
          "- Aerostat.asi is a text file, not the plug-in"}},
        {"a zip archive saved as Aerostat.asi",
         [](const TempDirectory& game) {
             game.write("Aerostat.asi", std::string("PK\x03\x04\x14\x00\x08\x00", 8));
         },
         1,
         {"Aerostat.asi: here, but it is damaged: it is not a Windows program file.",
          "- Aerostat.asi is damaged"}},
        {"Aerostat.asi cut short",
         [](const TempDirectory& game) {
             game.write("Aerostat.asi", aerostatDll.substr(0, aerostatDll.size() - 24));
         },
         1,
         {"Aerostat.asi: here, but it is damaged: it is cut short: " +
              std::to_string(aerostatDll.size() - 24) + " bytes where the file needs " +
              std::to_string(aerostatDll.size()) + ".",
          "- Aerostat.asi is damaged: it is cut short"}},
        {"a 32-bit Aerostat.asi",
         [](const TempDirectory& game) {
             game.write("Aerostat.asi", aerostat(version, 0x014C, false));
         },
         1,
         {"Aerostat.asi: here, but it is a 32-bit DLL: the game is 64-bit and loads only a "
          "64-bit Windows DLL.",
          "- Aerostat.asi is a 32-bit DLL"}},
        {"a program that is no DLL as Aerostat.asi",
         [](const TempDirectory& game) {
             game.write("Aerostat.asi", aerostat(version, 0x8664, true, false));
         },
         1,
         {"Aerostat.asi: here, but it is a Windows program but not a DLL."}},
        {"an old copy in scripts",
         [](const TempDirectory& game) { game.write("scripts/Aerostat.asi", aerostat("0.9.0")); },
         1,
         {"Another copy of Aerostat: scripts/Aerostat.asi (its version information names "
          "Aerostat 0.9.0). " +
              copyAdvice,
          "- another copy of Aerostat: remove scripts/Aerostat.asi"}},
        {"a second download beside the first",
         [](const TempDirectory& game) { game.write("Aerostat (1).asi", aerostatDll); },
         1,
         {"Another copy of Aerostat: Aerostat (1).asi (its version information names Aerostat " +
              version + "). " + copyAdvice,
          "- another copy of Aerostat: remove Aerostat (1).asi"}},
        {"a renamed copy found by its bytes",
         [](const TempDirectory& game) {
             game.write("Aerostat.asi", fakePeBytes({}));
             fs::create_directory(game.path() / "plugins");
             game.write("plugins/Balloon.asi", fakePeBytes({}));
         },
         1,
         {"Another copy of Aerostat: plugins/Balloon.asi (the same bytes as Aerostat.asi).",
          "Aerostat.asi: not given, as the file has no version information",
          "- another copy of Aerostat: remove plugins/Balloon.asi"}},
        {"names in other letter cases",
         [](const TempDirectory& game) {
             for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
                      {"RDR2.exe", "rdr2.exe"},
                      {"ScriptHookRDR2.dll", "SCRIPTHOOKRDR2.DLL"},
                      {"dinput8.dll", "DInput8.dll"},
                      {"Aerostat.asi", "aerostat.ASI"},
                      {"scripts", "Scripts"}}) {
                 fs::rename(game.path() / from, game.path() / to);
             }
             game.write("Scripts/AEROSTAT.ASI", aerostat("0.9.0"));
         },
         1,
         {"rdr2.exe: here", "SCRIPTHOOKRDR2.DLL: here", "ASI loader: DInput8.dll.",
          "aerostat.ASI: here, a 64-bit Windows DLL.",
          "Another copy of Aerostat: Scripts/AEROSTAT.ASI", "rdr2.exe: 1.0.1491.50",
          "- another copy of Aerostat: remove Scripts/AEROSTAT.ASI"}},
        {"a log from an older Aerostat",
         [](const TempDirectory& game) {
             game.write("Aerostat.log", "[09:00:00.000] Aerostat 0.9.0\n");
         },
         1,
         {"written by Aerostat 0.9.0, but Aerostat.asi is " + version + ": an old copy ran.",
          "- an old copy ran: Aerostat.log was written by Aerostat 0.9.0, "
          "Aerostat.asi is " +
              version}},
        {"a log that names no version",
         [](const TempDirectory& game) { game.write("Aerostat.log", "hello\n"); },
         0,
         {"Aerostat.log: last written", "its first line names no version of Aerostat."}},
        {"no logs",
         [](const TempDirectory& game) {
             removeFile(game, "ScriptHookRDR2.log");
             removeFile(game, "Aerostat.log");
         },
         0,
         {"ScriptHookRDR2.log: not here; Script Hook RDR2 writes it when the game starts with "
          "it.",
          "Aerostat.log: not here; Aerostat writes it when bWriteLog=true stands in "
          "BalloonConfig.ini."}},
        {"a host log that does not mention Aerostat",
         [](const TempDirectory& game) { game.write("ScriptHookRDR2.log", "INIT: started\n"); },
         0,
         {"ScriptHookRDR2.log: last written", "no line mentions Aerostat."}},
        {"a game without version information",
         [](const TempDirectory& game) {
             game.write("RDR2.exe", fakePeBytes({0x8664, true, false, std::nullopt}));
         },
         0,
         {"RDR2.exe: not given, as the file has no version information",
          "A game update needs the Script Hook RDR2 release made for it.\n"}},
        {"a setting the plug-in cannot read",
         [](const TempDirectory& game) {
             game.write("BalloonConfig.ini", "[HotAirBalloonSettings]\nfVelocityResistance=fast\n");
         },
         1,
         {"Settings: BalloonConfig.ini:", "\"fast\" is not a number",
          "- BalloonConfig.ini: not used as written (see Settings above)"}},
        {"a folder named as the settings file",
         [](const TempDirectory& game) {
             removeFile(game, "BalloonConfig.ini");
             fs::create_directory(game.path() / "BalloonConfig.ini");
         },
         1,
         {"BalloonConfig.ini\" is a folder, not a settings file."}},
    };
    for (const FolderCase& test : cases) {
        TempDirectory game;
        writeCompleteGame(game);
        test.change(game);
        const std::map<fs::path, std::string> before = snapshot(game.path());
        const DoctorRun run = runDoctorOn(game.path());
        EXPECT_EQ(run.status, test.problems == 0 ? 0 : 1) << test.what << ":\n" << run.out;
        EXPECT_EQ(run.err, "") << test.what;
        // The result's line comes before the list of what it names, "- ...".
        std::vector<std::string> phrases = {"Game folder: " + game.path().string() + "\n"};
        phrases.insert(phrases.end(), test.phrases.begin(), test.phrases.end());
        const auto named =
            std::find_if(phrases.begin(), phrases.end(),
                         [](const std::string& phrase) { return phrase.starts_with("- "); });
        phrases.insert(named, resultLine(test.problems));
        expectInOrder(run.out, phrases, test.what);
        EXPECT_EQ(snapshot(game.path()), before) << test.what << ": the folder changed";
    }
}

// The settings line is the check's outcome, in the check's own words, with its problems.
TEST(Doctor, GivesTheSettingsCheckInOneLineWithItsProblems) {
    TempDirectory game;
    writeCompleteGame(game);
    game.write("BalloonConfig.ini", "[HotAirBalloonSettings]\nfRotationSpeed=fast\n");
    const CheckReport report = checkSettingsFile(game.path() / "BalloonConfig.ini");
    ASSERT_FALSE(report.findings.empty());
    const DoctorRun run = runDoctorOn(game.path());
    std::vector<std::string> phrases = {"Settings: BalloonConfig.ini: " + describeOutcome(report) +
                                        "."};
    for (const Finding& finding : report.findings) {
        phrases.push_back((finding.line > 0 ? "line " + std::to_string(finding.line) + ": " : "") +
                          finding.text);
    }
    expectInOrder(run.out, phrases, "the settings");
    EXPECT_EQ(run.status, report.exitStatus() == 0 ? 0 : 1);
}

// A damaged log of one enormous line and a settings file larger than the plug-in reads: the
// report goes on to its result, with the log's line cut where a player can still read it.
TEST(Doctor, FilesOfAnySizeLeaveTheReportWhole) {
    TempDirectory game;
    writeCompleteGame(game);
    const std::string longLine =
        "[12:00:01] INIT: loaded Aerostat.asi " + std::string(100'000, 'x');
    game.write("ScriptHookRDR2.log", longLine + "\r\n[12:00:02] INIT: Aerostat again\r\n");
    game.write("Aerostat.log", "[12:00:01.250] Aerostat 0.9.0 " + std::string(100'000, 'y'));
    const fs::path settings = game.path() / "BalloonConfig.ini";
    fs::resize_file(settings, iniFileSizeLimit + 1); // sparse: it takes no room on the disk
    const DoctorRun run = runDoctorOn(game.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    expectInOrder(run.out,
                  {"2 lines mention Aerostat:", longLine.substr(0, 1000) + "...",
                   "[12:00:02] INIT: Aerostat again",
                   "written by Aerostat 0.9.0, but Aerostat.asi is " + version,
                   "Settings: \"" + settings.string() +
                       "\": the file is larger than 1 GiB, which the plug-in does not read: it "
                       "runs with the defaults.",
                   resultLine(2), "- an old copy ran", "- BalloonConfig.ini: "},
                  "files of any size");
    EXPECT_EQ(run.out.find(std::string(1000, 'x')), std::string::npos) << "a line shown whole";
}

// The time a log was last written is the local time, as Explorer shows it.
TEST(Doctor, GivesTheLocalTimeTheHostLogWasWritten) {
    TempDirectory game;
    writeCompleteGame(game);
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 4;
    local.tm_mday = 6;
    local.tm_hour = 12;
    local.tm_min = 34;
    local.tm_isdst = -1;
    const auto written = std::chrono::system_clock::from_time_t(std::mktime(&local));
    fs::last_write_time(game.path() / "ScriptHookRDR2.log",
                        std::chrono::file_clock::from_sys(written));
    expectInOrder(runDoctorOn(game.path()).out,
                  {"ScriptHookRDR2.log: last written 2024-05-06 12:34; 1 line mentions Aerostat:"},
                  "the host log's time");
}

// Aerostat in a subfolder of the game: the report says where the game's folder is.
TEST(Doctor, PointsFromASubfolderToTheGamesFolderAbove) {
    TempDirectory game;
    writeCompleteGame(game);
    const DoctorRun run = runDoctorOn(game.path() / "scripts");
    EXPECT_EQ(run.status, 1);
    expectInOrder(run.out,
                  {"this is not the game's folder.",
                   "The folder above, " + game.path().string() + ", holds RDR2.exe."},
                  "run in scripts");
}

struct UsageCase {
    std::vector<fs::path> arguments;
    std::string error;
};

TEST(Doctor, RefusesAFolderThatIsNotThereOrNotAFolder) {
    TempDirectory game;
    writeCompleteGame(game);
    const std::string missing = (game.path() / "missing").string();
    const std::string file = (game.path() / "RDR2.exe").string();
    const std::vector<UsageCase> cases = {
        {{"doctor", missing}, "aerostat-config: there is no folder \"" + missing + "\"\n"},
        {{"doctor", file}, "aerostat-config: \"" + file + "\" is not a folder\n"},
        {{"doctor", game.path(), game.path()}, "more than one file given"},
        {{"doctor", "--all"}, "unknown option --all"},
    };
    for (const UsageCase& test : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runCommandLine(test.arguments, out, err), 2) << test.error;
        EXPECT_EQ(out.str(), "") << test.error;
        EXPECT_NE(err.str().find(test.error), std::string::npos) << err.str();
    }
}

TEST(Doctor, IsInTheHelp) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runCommandLine({"--help"}, out, err), 0);
    expectInOrder(out.str(),
                  {"Usage:", "aerostat-config doctor [FOLDER]\n",
                   "Commands:", "doctor [FOLDER] Checks the install in the game's folder",
                   "Exit status:", "doctor: nothing found keeps Aerostat from loading",
                   "doctor: something does", "or a FOLDER that is not there"},
                  "--help");
}

TEST(Doctor, ChecksTheCurrentFolderWithoutAFolderNamed) {
    TempDirectory game;
    writeCompleteGame(game);
    CurrentDirectory current(game.path());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runCommandLine({"doctor"}, out, err), 0) << out.str();
    expectInOrder(out.str(), {"Game folder: " + fs::current_path().string() + "\n", resultLine(0)},
                  "doctor without a folder");
}

// A double-click: the settings beside the program are checked, then the install around it; the
// exit status is the worse of the two.
TEST(Doctor, RunsAfterTheSettingsCheckWhenTheProgramIsOpenedAlone) {
    TempDirectory game;
    writeCompleteGame(game);
    TempDirectory downloads;
    downloads.write("Aerostat.asi", aerostatDll);
    // The download's folder: no game, host or loader there.
    const std::vector<std::pair<const TempDirectory*, int>> folders = {{&game, 0}, {&downloads, 3}};
    for (const auto& [folder, problems] : folders) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runOpenedAlone({}, folder->path(), out, err), problems == 0 ? 0 : 1) << out.str();
        expectInOrder(out.str(),
                      {"Settings file: " + (folder->path() / "BalloonConfig.ini").string(),
                       "Game folder: " + folder->path().string() + "\n", resultLine(problems)},
                      "opened alone");
    }
    std::ostringstream out;
    std::ostringstream err;
    runOpenedAlone({game.path() / "BalloonConfig.ini"}, game.path(), out, err);
    EXPECT_EQ(out.str().find("Game folder:"), std::string::npos)
        << "a file dropped on the program is only checked";
}

} // namespace
