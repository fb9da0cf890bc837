// The doctor on fake game folders: a complete install, and the same install with one thing
// wrong at a time, each named in the report and counted once in its result; the exit status;
// the folder left exactly as it was; and the settings check in one line.

#include "tests/aerostat-config/CheckFiles.h"
#include "tests/aerostat-config/DoctorGame.h"
#include "tests/aerostat-config/FakePe.h"
#include "tests/support/ConfigTestSupport.h"
#include "tools/aerostat-config/SettingsCheck.h"
#include "tools/aerostat-config/SettingsReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One doctor run: a label for failure messages, a change made to a freshly written complete game
// folder, and what the run must then report.
struct FolderCase {
    const char* what;
    std::function<void(const TempDirectory&)> change;
    int problems;                     // things named in the result; the exit status follows
    std::vector<std::string> phrases; // in the report, in this order
};

// fs::remove returns false instead of throwing when the file is already gone, so a case may remove
// a name the folder does not hold.
void removeFile(const TempDirectory& game, const char* name) {
    fs::remove(game.path() / name);
}

// Each case builds its own complete game folder, applies one change, runs the doctor and checks
// four things: the exit status, an empty error stream, the phrases in order, and a folder left
// byte for byte as it was.
TEST(Doctor, NamesEachThingThatKeepsAerostatFromWorkingAndOnlyThat) {
    // Shared by the two cases that plant a second copy of the plug-in, so both expect exactly the
    // same advice after the file's name and version.
    const std::string copyAdvice =
        "Remove it, so that the game loads only Aerostat.asi: two copies loaded "
        "together can make two balloons at one key press.";
    // The first case changes nothing and lists every section of the report as a baseline. Later
    // cases list only the phrases their change affects, each expected after the ones before it.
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
             // Without these three files the folder looks like an unpacked download beside the
             // plug-in. The run counts three problems, each with its own "- " line, but the status
             // is still 1 and not 3.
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
             // Any of the listed loader names satisfies the check, so this case has no problems.
             // The expected text lists the found loaders in alphabetical order.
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
             // Text that starts like a web page must be told apart from a damaged program, and its
             // first words are quoted in the report.
             game.write("Aerostat.asi", "<!DOCTYPE html>\n<html><body>Rate limited</body></html>");
         },
         1,
         {"Aerostat.asi: here, but it is a text file, not the plug-in: it begins "
          "\"<!DOCTYPE html>\", as a web page or a message saved under its name does.",
          "- Aerostat.asi is a text file, not the plug-in"}},
        {"a zip archive saved as Aerostat.asi",
         [](const TempDirectory& game) {
             // The length is given explicitly because the bytes hold NULs; without it the string
             // would end at the first "\x00" and hold only four bytes.
             game.write("Aerostat.asi", std::string("PK\x03\x04\x14\x00\x08\x00", 8));
         },
         1,
         {"Aerostat.asi: here, but it is damaged: it is not a Windows program file.",
          "- Aerostat.asi is damaged"}},
        {"Aerostat.asi cut short",
         [](const TempDirectory& game) {
             // Both sizes in the expected text come from aerostatDll(), so they stay right if the
             // fake DLL grows. For example, a 1024-byte DLL gives "1000 bytes where the file needs
             // 1024".
             game.write("Aerostat.asi", aerostatDll().substr(0, aerostatDll().size() - 24));
         },
         1,
         {"Aerostat.asi: here, but it is damaged: it is cut short: " +
              std::to_string(aerostatDll().size() - 24) + " bytes where the file needs " +
              std::to_string(aerostatDll().size()) + ".",
          "- Aerostat.asi is damaged: it is cut short"}},
        {"a 32-bit Aerostat.asi",
         [](const TempDirectory& game) {
             // 0x014C is the PE machine value for x86, so the report must give a 32-bit DLL as the
             // reason.
             game.write("Aerostat.asi", aerostat(version, 0x014C, false));
         },
         1,
         {"Aerostat.asi: here, but it is a 32-bit DLL: the game is 64-bit and loads only a "
          "64-bit Windows DLL.",
          "- Aerostat.asi is a 32-bit DLL"}},
        {"a program that is no DLL as Aerostat.asi",
         [](const TempDirectory& game) {
             // The case names no "- " phrase, so the result line is checked after the single
             // phrase.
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
         [](const TempDirectory& game) { game.write("Aerostat (1).asi", aerostatDll()); },
         1,
         {"Another copy of Aerostat: Aerostat (1).asi (its version information names Aerostat " +
              version + "). " + copyAdvice,
          "- another copy of Aerostat: remove Aerostat (1).asi"}},
        {"a renamed copy found by its bytes",
         [](const TempDirectory& game) {
             // Neither file carries version information, so the two can only be matched by
             // identical bytes; the report must say so and give Aerostat.asi's version as not
             // given.
             game.write("Aerostat.asi", fakePeBytes({}));
             // Makes sure plugins exists before writing into it; create_directory returns false,
             // not an error, when the folder is already there.
             fs::create_directory(game.path() / "plugins");
             game.write("plugins/Balloon.asi", fakePeBytes({}));
         },
         1,
         {"Another copy of Aerostat: plugins/Balloon.asi (the same bytes as Aerostat.asi).",
          "Aerostat.asi: not given, as the file has no version information",
          "- another copy of Aerostat: remove plugins/Balloon.asi"}},
        {"names in other letter cases",
         [](const TempDirectory& game) {
             // Only the letter case changes, so every lookup must ignore case. The report must
             // print each name as found on disk, not as expected.
             for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
                      {"RDR2.exe", "rdr2.exe"},
                      {"ScriptHookRDR2.dll", "SCRIPTHOOKRDR2.DLL"},
                      {"dinput8.dll", "DInput8.dll"},
                      {"Aerostat.asi", "aerostat.ASI"},
                      {"scripts", "Scripts"}}) {
                 fs::rename(game.path() / from, game.path() / to);
             }
             // Written under the renamed "Scripts", so the copy is found only if the folder name
             // is also matched without regard to case.
             game.write("Scripts/AEROSTAT.ASI", aerostat("0.9.0"));
         },
         1,
         {"rdr2.exe: here", "SCRIPTHOOKRDR2.DLL: here", "ASI loader: DInput8.dll.",
          "aerostat.ASI: here, a 64-bit Windows DLL.",
          "Another copy of Aerostat: Scripts/AEROSTAT.ASI", "rdr2.exe: 1.0.1491.50",
          "- another copy of Aerostat: remove Scripts/AEROSTAT.ASI"}},
        {"a log from an older Aerostat",
         [](const TempDirectory& game) {
             // The log's first line names 0.9.0 while Aerostat.asi is the current version, so the
             // run counts one problem: an old copy ran.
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
             // Missing logs are explained but not counted, so the status stays 0.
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
             // A 64-bit program that is not a DLL and has no version resource. Missing version
             // information on the game is no problem and gives only the general update advice.
             game.write("RDR2.exe", fakePeBytes({0x8664, true, false, std::nullopt}));
         },
         0,
         {"RDR2.exe: not given, as the file has no version information",
          "A game update needs the Script Hook RDR2 release made for it.\n"}},
        {"a setting the plug-in cannot read",
         [](const TempDirectory& game) {
             // A non-numeric value for a number setting is the one problem this case counts, and
             // the summary points back to the Settings section.
             game.write("BalloonConfig.ini", "[HotAirBalloonSettings]\nfVelocityResistance=fast\n");
         },
         1,
         {"Settings: BalloonConfig.ini:", "\"fast\" is not a number",
          "- BalloonConfig.ini: not used as written (see Settings above)"}},
        {"a settings file named in another letter case",
         [](const TempDirectory& game) {
             // Removed first so that only the other-case name is in the folder, and the report
             // must use that name throughout.
             removeFile(game, "BalloonConfig.ini");
             game.write("balloonconfig.INI", "[HotAirBalloonSettings]\nfVelocityResistance=fast\n");
         },
         1,
         {"Settings: balloonconfig.INI: something in the file is not used as written (the "
          "problem below); the plug-in stops loading at fVelocityResistance",
          "\"fast\" is not a number",
          "- balloonconfig.INI: not used as written (see Settings above)"}},
        {"a settings file saved under a name the plug-in does not read",
         [](const TempDirectory& game) {
             // The renamed file is counted as one problem, because the plug-in falls back to its
             // defaults.
             fs::rename(game.path() / "BalloonConfig.ini", game.path() / "BalloonConfig.ini.txt");
         },
         1,
         {"Settings: BalloonConfig.ini: no file, so the plug-in runs with the defaults; rename "
          "the file named below.",
          "the folder holds \"BalloonConfig.ini.txt\", which the plug-in does not read"}},
        {"a folder named as the settings file",
         [](const TempDirectory& game) {
             // A directory where the settings file should be must be reported as such, not read as
             // a file.
             removeFile(game, "BalloonConfig.ini");
             fs::create_directory(game.path() / "BalloonConfig.ini");
         },
         1,
         {"BalloonConfig.ini\" is a folder, not a settings file."}},
    };
    // Every case gets its own TempDirectory, so no change carries over into the next case.
    for (const FolderCase& test : cases) {
        TempDirectory game;
        // The complete game must be written before the case's change, which edits, renames or
        // removes files in it.
        writeCompleteGame(game);
        test.change(game);
        // The snapshot is taken after the change, so the comparison after the run catches only
        // what the doctor itself wrote.
        const std::map<fs::path, std::string> before = snapshot(game.path());
        const CommandResult run = runDoctorOn(game.path());
        // The status is 0 or 1 only; three problems still give 1.
        EXPECT_EQ(run.status, test.problems == 0 ? 0 : 1) << test.what << ":\n" << run.out;
        // No case may write to the error stream; everything goes into the report on standard
        // output.
        EXPECT_EQ(run.err, "") << test.what;
        // The result's line comes before the list of what it names, "- ...".
        std::vector<std::string> phrases = {"Game folder: " + game.path().string() + "\n"};
        phrases.insert(phrases.end(), test.phrases.begin(), test.phrases.end());
        // Finds the first "- " phrase, where the summary list begins. For "no ASI loader" the
        // phrases are the folder line, "ASI loader: none here...", then "- no ASI loader...", so
        // the match is the third.
        const auto named =
            std::find_if(phrases.begin(), phrases.end(),
                         [](const std::string& phrase) { return phrase.starts_with("- "); });
        // resultLine goes just before that match, or at the end when the case names no "- " line,
        // because find_if then returns end().
        phrases.insert(named, resultLine(test.problems));
        expectInOrder(run.out, phrases, test.what);
        // The doctor must only read: any file created, removed or rewritten fails the case.
        EXPECT_EQ(snapshot(game.path()), before) << test.what << ": the folder changed";
    }
}

// The settings line is the check's outcome, in the check's own words, with its problems and
// without its notes.
TEST(Doctor, GivesTheSettingsCheckInOneLineWithItsProblems) {
    // Expected text is built from the settings check's own report, so the test follows the check's
    // wording instead of repeating it.
    TempDirectory game;
    writeCompleteGame(game);
    // A number that does not read (a problem), and a turning speed that does not turn (a note).
    game.write("BalloonConfig.ini", "[HotAirBalloonSettings]\nfVelocityResistance=65\n"
                                    "fRotationSpeed=0\nbShowControls=true\niSpawnKey=F6\n");
    // Runs the check on the same file the doctor will read.
    const CheckReport report = checkSettingsFile(game.path() / "BalloonConfig.ini");
    // Stops here if the check finds nothing, since the loop below would then prove nothing.
    ASSERT_FALSE(report.findings.empty());
    const CommandResult run = runDoctorOn(game.path());
    std::vector<std::string> phrases = {
        "Settings: BalloonConfig.ini: " + describeOutcome(report, "below") + "."};
    std::size_t notes = 0;
    for (const Finding& finding : report.findings) {
        const std::string line =
            (finding.line > 0 ? "line " + std::to_string(finding.line) + ": " : "") + finding.text;
        if (finding.problem) {
            // Problems must appear in the doctor's output after the outcome line, in the check's
            // order.
            phrases.push_back(line);
        } else {
            ++notes;
            // A note must not appear anywhere in the output. Both sides pass through flowing
            // before the search, so the two texts are compared in the same form.
            EXPECT_EQ(flowing(run.out).find(flowing(line)), std::string::npos)
                << "a note: " << line;
        }
    }
    // Makes sure the file really produces a note, so the branch that excludes notes is exercised.
    EXPECT_GT(notes, 0u) << "the file should give the check a note as well as problems";
    expectInOrder(run.out, phrases, "the settings");
    // The doctor's status is the check's exit status reduced to 0 or 1.
    EXPECT_EQ(run.status, report.exitStatus() == 0 ? 0 : 1);
}

} // namespace
