// Aerostat.log, written only when bWriteLog is on. In this order: what a start logs for a clean
// file and for a refused number; a file that goes away; a second start; the events of a run (a
// spawn refused among them); what a reload says changed; logs that cannot be written; the 1 MiB
// limit; texts cut short; the time stamps and numbers.

#include "host/PluginLog.h"
#include "config/SettingsText.h"
#include "sim/GameNatives.h"
#include "tests/support/FolderGame.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// The first line of every start's log; EXPECTED_VERSION is a string-literal macro joined to the
// literal before it.
const std::string version = "Aerostat " EXPECTED_VERSION;

class PluginLogTest : public FolderGameTest {
  protected:
    // The log's path inside the test's folder, which openLog and the size checks use directly.
    fs::path logPath() const { return directory.path() / "Aerostat.log"; }
};

// Takes the first list by value and appends the second, so an expected log can be built from its
// parts in order.
Texts operator+(Texts first, const Texts& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The account lists all eight settings, even though bReloadOnChange is absent from the file and is
// logged at false. Key 75 and the combo each get a readable gloss after their value.
TEST_F(PluginLogTest, AStartLogsTheVersionTheFileAndTheEightSettingsInForce) {
    startWith("fVelocityResistance=12.5\nfRotationSpeed=-1\nbShowControls=false\n"
              "bSpawnInBalloon=true\niSpawnKey=75\nbWriteLog=true\nsPadSpawnCombo=rb+a\n");
    EXPECT_EQ(logTexts(),
              (Texts{version, "settings from BalloonConfig.ini", "fVelocityResistance=12.5",
                     "fRotationSpeed=-1", "bShowControls=false", "bSpawnInBalloon=true",
                     "iSpawnKey=75 (K, the K key)", "bWriteLog=true", "bReloadOnChange=false",
                     "sPadSpawnCombo=rb+a (hold RB, then press A)"}));
}

// The log is read even when a number is refused, so the refusal can be logged, in the settings
// checker's words with the plug-in's own message after them.
TEST_F(PluginLogTest, ARefusedNumberIsLoggedWithTheSettingsThatKeptTheirDefaults) {
    // The bad fRotationSpeed makes it, bShowControls, bSpawnInBalloon and iSpawnKey log their
    // defaults. fVelocityResistance, bWriteLog and bReloadOnChange keep the file's values, while
    // RB+START is kept but logged as off. The watching line comes last because bReloadOnChange is
    // on.
    startWith("fVelocityResistance=20\nfRotationSpeed=fast\nbShowControls=false\niSpawnKey=75\n"
              "bWriteLog=true\nbReloadOnChange=true\nsPadSpawnCombo=RB+START\n");
    EXPECT_EQ(logTexts(),
              (Texts{version, "settings from BalloonConfig.ini", "fVelocityResistance=20",
                     "fRotationSpeed=0.45", "bShowControls=true", "bSpawnInBalloon=false",
                     "iSpawnKey=186 (OEM_1, the \";\" key on a US layout)", "bWriteLog=true",
                     "bReloadOnChange=true",
                     "sPadSpawnCombo=RB+START (off: \"START\" is not a gamepad button; the names "
                     "are LB, RB, LT, RT, A, B, X, Y, LS, RS, UP, DOWN, LEFT, RIGHT)",
                     "problem: fRotationSpeed: \"fast\" is not a number (the plug-in's message: "
                     "\"invalid stof argument\"); fRotationSpeed, bShowControls, bSpawnInBalloon "
                     "and iSpawnKey keep their defaults",
                     "watching BalloonConfig.ini for changes, once a second"}));
}

// A key left out and a value too long for a key code: each problem in the settings checker's
// words; and a comment after the gamepad combo, which the plug-in reads past as the checker does.
TEST_F(PluginLogTest, EachProblemIsLoggedInTheCheckersWordsAndAComboCommentIsIgnored) {
    // setting must appear somewhere in the log; problem must be its very last line.
    struct ProblemCase {
        std::string lines;
        std::string setting; // a line of the account
        std::string problem; // the last line
    };
    // First case: the missing fVelocityResistance leaves the first five settings at their
    // defaults, and the combo line keeps its comment text yet still reads as RB then A. Second
    // case: a 70-digit key is quoted by its first 60 bytes plus its length.
    const std::vector<ProblemCase> cases = {
        {"bWriteLog=true\nsPadSpawnCombo=RB+A ; hold RB, press A\n",
         "sPadSpawnCombo=RB+A ; hold RB, press A (hold RB, then press A)",
         "problem: fVelocityResistance: the key is missing from [HotAirBalloonSettings] (the "
         "plug-in's message: \"invalid stof argument\"); fVelocityResistance, fRotationSpeed, "
         "bShowControls, bSpawnInBalloon and iSpawnKey keep their defaults"},
        {"fVelocityResistance=65\nfRotationSpeed=0.45\niSpawnKey=" + std::string(70, '7') +
             "\nbWriteLog=true\n",
         "iSpawnKey=186 (OEM_1, the \";\" key on a US layout)",
         "problem: iSpawnKey: \"" + std::string(60, '7') +
             "...\" (70 bytes) is out of range: far beyond any key code (the plug-in's message: "
             "\"stoi argument out of range\"); iSpawnKey keeps its default"},
    };
    for (const ProblemCase& c : cases) {
        startWith(c.lines);
        const Texts texts = logTexts();
        ASSERT_FALSE(texts.empty()) << c.lines;
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.setting), texts.end()) << c.setting;
        EXPECT_EQ(texts.back(), c.problem);
    }
}

// A missing file gives bWriteLog's default, off: the log can only say so when the file goes
// away while the script runs, and it then stops until the file is back.
TEST_F(PluginLogTest, AFileThatGoesAwayIsLoggedAndTheLogGoesOnWhenItIsBack) {
    const std::string lines = "fVelocityResistance=65\nfRotationSpeed=0.45\niSpawnKey=186\n"
                              "bWriteLog=true\nbReloadOnChange=true\n";
    startWith(lines);
    const Texts started = logTexts();
    removeSettings();
    runLooks(2);
    // With the file gone, only the settings whose value changes are listed. bWriteLog turning
    // false ends the list, and with it the log.
    const Texts gone = {"BalloonConfig.ini is gone: built-in defaults until it is back",
                        "bShowControls=true (before: false), from the next spawn",
                        "bWriteLog=false (before: true)", "bReloadOnChange=false (before: true)"};
    EXPECT_EQ(logTexts(), started + gone);

    rewriteSettings(lines, 2);
    runLooks(2);
    // When the file returns, the reopened log repeats a start's whole account, after a line saying
    // a settings change turned it on.
    const Texts back = {version,
                        "log turned on by a change of the settings file",
                        "settings from BalloonConfig.ini",
                        "fVelocityResistance=65",
                        "fRotationSpeed=0.45",
                        "bShowControls=false",
                        "bSpawnInBalloon=false",
                        "iSpawnKey=186 (OEM_1, the \";\" key on a US layout)",
                        "bWriteLog=true",
                        "bReloadOnChange=true",
                        "sPadSpawnCombo= (off)"};
    EXPECT_EQ(logTexts(), started + gone + back);
}

TEST_F(PluginLogTest, ASecondStartEmptiesTheLogAndSaysSoAndQuietPassesWriteNothing) {
    const std::string lines = "fVelocityResistance=65\nfRotationSpeed=0.45\niSpawnKey=186\n"
                              "bWriteLog=true\n";
    startWith(lines);
    const std::size_t startSize = logTexts().size();
    // Fifty passes with nothing to report must not add a single byte.
    const auto bytesBefore = fs::file_size(logPath());
    sim::runFrames(50);
    EXPECT_EQ(fs::file_size(logPath()), bytesBefore);

    // A spawn in the first start and a walk away from it come before a second start with
    // bSpawnInBalloon on, which spawns again.
    spawnAndBoard();
    game.playerVehicle = 0;
    game.playerPosition = {400.0f, 200.0f, 10.0f};
    sim::runFrames(3);
    writeSettings(lines + "bSpawnInBalloon=true\n");
    sim::startScript();
    sim::runFrame();
    releaseSpawnKey();
    sim::runFrames(game.modelRequestsToLoad + 1); // the clean-up released the model

    const Texts texts = logTexts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(Texts(texts.begin(), texts.begin() + 2),
              (Texts{version, "script started again (start 2): the balloon of the earlier game "
                              "session is forgotten, not deleted"}));
    EXPECT_EQ(texts.back(),
              "balloon spawned by the spawn key at (400.0, 200.0, 10.0), with the player aboard");
    // The second start's account is as long as the first's. So exactly two extra lines, the
    // restart notice and the new spawn, mean the first start's spawn and clean-up lines were
    // emptied away.
    EXPECT_EQ(texts.size(), startSize + 2) << "the first start's lines are gone";
}

TEST_F(PluginLogTest, TheFirstStartLogsItsSpawnAndTheCleanUpBeforeAnyRestart) {
    startWith("fVelocityResistance=65\nfRotationSpeed=0.45\niSpawnKey=186\nbWriteLog=true\n");
    spawnAndBoard();
    game.playerVehicle = 0;
    game.playerPosition = {400.0f, 200.0f, 10.0f};
    sim::runFrames(3);
    const Texts texts = logTexts();
    ASSERT_GE(texts.size(), 2u);
    // The balloon spawned at x 103 and the player walked to x 400 with y and z unchanged, so the
    // clean-up reports 400 - 103 = 297.0.
    EXPECT_EQ(Texts(texts.end() - 2, texts.end()),
              (Texts{"balloon spawned by the spawn key at (103.0, 200.0, 10.0), ahead of the "
                     "player",
                     "balloon left behind at (103.0, 200.0, 10.0) deleted, 297.0 from the "
                     "player"}));
}

// The earlier balloon survives its delete: no new balloon, and no line that says there is one.
TEST_F(PluginLogTest, ASpawnThatLeavesTheEarlierBalloonLogsNoSpawn) {
    startWith("fVelocityResistance=65\nfRotationSpeed=0.45\niSpawnKey=186\nbWriteLog=true\n");
    spawnAndBoard();
    const Texts afterFirst = logTexts();
    // Deleting becomes a no-op, so the first balloon stays, and the second spawn must create no
    // vehicle and log nothing.
    world.handle(game::deleteEntity, [](const sim::HostEvent&) { return sim::NativeReply{}; });
    releaseSpawnKey();
    sim::runFrames(2);
    EXPECT_EQ(game.vehicles.size(), 1u);
    EXPECT_EQ(logTexts(), afterFirst);
}

struct ChangeCase {
    const char* key;
    const char* before;
    const char* after;
};

// Each of the eight, changed alone, is the one change the reload lists.
TEST_F(PluginLogTest, AReloadListsTheOneSettingThatChangedWhicheverItIs) {
    const ChangeCase cases[] = {
        {"fVelocityResistance", "65", "20"},  {"fRotationSpeed", "0.45", "2"},
        {"bShowControls", "true", "false"},   {"bSpawnInBalloon", "false", "true"},
        {"iSpawnKey", "186", "75"},           {"bWriteLog", "true", "false"},
        {"bReloadOnChange", "true", "false"}, {"sPadSpawnCombo", "RB+A", "LB+X"},
    };
    // Builds a file with every key at its before value, except changedKey at its after value;
    // nullptr changes none. Keys are compared as pointers, which matches only because both come
    // from the same cases array.
    const auto fileWith = [&cases](const char* changedKey) {
        std::string lines;
        for (const ChangeCase& c : cases) {
            lines += std::string(c.key) + "=" + (c.key == changedKey ? c.after : c.before) + "\n";
        }
        return lines;
    };
    // A setting line is any text that starts with one of the eight keys followed by '='.
    const auto isSettingLine = [&cases](const std::string& text) {
        return std::any_of(std::begin(cases), std::end(cases), [&text](const ChangeCase& c) {
            return text.starts_with(std::string(c.key) + "=");
        });
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.key);
        reloadPlugin();
        startWith(fileWith(nullptr));
        const std::size_t started = logTexts().size();
        rewriteSettings(fileWith(c.key), 2);
        runLooks(2);

        const Texts texts = logTexts();
        // At least the reload notice and one setting line must follow the start's own lines.
        ASSERT_GT(texts.size(), started + 1);
        EXPECT_EQ(texts[started], "BalloonConfig.ini changed: settings loaded again");
        Texts changes;
        std::copy_if(texts.begin() + static_cast<std::ptrdiff_t>(started), texts.end(),
                     std::back_inserter(changes), isSettingLine);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_TRUE(changes[0].starts_with(std::string(c.key) + "=" + c.after)) << changes[0];
    }
}

TEST_F(PluginLogTest, OffWritesNoFileAndLeavesAnEarlierLogAlone) {
    startWith("fVelocityResistance=65\nfRotationSpeed=0.45\niSpawnKey=186\nbWriteLog=false\n");
    spawnAndBoard();
    sim::runFrames(3);
    EXPECT_FALSE(logExists());

    // An earlier log with CRLF line ends must survive a start with the log off, byte for byte.
    directory.write("Aerostat.log", "an earlier run's log\r\n");
    sim::startScript();
    sim::runFrames(3);
    // The file is read in binary, so "\r\n" is compared as written.
    std::ifstream stream(logPath(), std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "an earlier run's log\r\n");
}

// A log that cannot be opened, or whose writes fail, is given up; the game goes on as without it.
TEST_F(PluginLogTest, ALogThatCannotBeWrittenLeavesTheGameRunning) {
    const std::string lines = "fVelocityResistance=65\nfRotationSpeed=0.45\niSpawnKey=186\n"
                              "bWriteLog=true\n";
    // The natives traced over a spawn, five frames of forward and a walk away make up the run to
    // compare.
    const auto runGame = [this] {
        spawnAndBoard();
        game.heldControls = {game::forward};
        sim::runFrames(5);
        game.playerVehicle = 0;
        game.playerPosition = {400.0f, 200.0f, 10.0f};
        sim::runFrames(3);
        return sim::nativeLines();
    };
    startWith(lines);
    const auto withLog = runGame();

    // Two ways to make writing fail. A directory where the file belongs makes opening fail; a link
    // to /dev/full makes every write fail for lack of space.
    for (const char* how : {"a directory", "a full disk"}) {
        SCOPED_TRACE(how);
        reloadPlugin();
        game = BalloonGame{};
        fs::remove_all(logPath());
        if (std::string(how) == "a directory") {
            fs::create_directory(logPath());
        } else {
            fs::create_symlink("/dev/full", logPath());
        }
        startWith(lines);
        // The game must make the same calls as it did with a working log.
        EXPECT_EQ(runGame(), withLog);
        EXPECT_TRUE(sim::scriptRunning());
        EXPECT_FALSE(logOpen());
    }
}

TEST_F(PluginLogTest, AStartWritesAtMostOneMebibyteAndItsLastLineSaysTheLogStopped) {
    const std::string text(100, 'x');
    // beginLogForStart resets the per-start limit; openLog alone does not, as the reopen further
    // down shows.
    beginLogForStart();
    openLog(logPath());
    // 20000 lines of 15 + 100 + 2 = 117 bytes come to about 2.3 MB, far past the limit.
    for (int line = 0; line < 20000; ++line) {
        logLine(text);
    }
    EXPECT_FALSE(logOpen());
    const auto size = fs::file_size(logPath());
    EXPECT_LE(size, logLimitBytes);
    // The file must end within two such 117-byte lines of the limit, so little room is left
    // unused.
    EXPECT_GT(size, logLimitBytes - 2 * (15 + text.size() + 2));
    const Texts texts = logTexts();
    EXPECT_EQ(texts.back(),
              "log stopped: it reached 1 MiB; it starts again at the next start of the script");
    // Every line but the stop line is the full filler text, so no line was cut or merged.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), text), static_cast<long>(texts.size() - 1));

    openLog(logPath()); // turned on again in the same start: still stopped
    logLine("more");
    EXPECT_EQ(fs::file_size(logPath()), size);

    // A new start empties the file, so the filler and the stop line are gone.
    beginLogForStart();
    openLog(logPath());
    logLine("a new start");
    EXPECT_EQ(logTexts(), Texts{"a new start"});
}

// The limit counts the stop line in: a line that leaves just room for it is written, and the
// next one makes the stop line, which fills the file to exactly 1 MiB.
TEST_F(PluginLogTest, ALineThatLeavesJustRoomForTheStopLineIsWritten) {
    const std::string stop =
        "log stopped: it reached 1 MiB; it starts again at the next start of the script";
    // A line's bytes are the fixed-width stamp (15), its text and a two-byte line end.
    const auto lineBytes = [](std::size_t textSize) {
        return std::tuple_size_v<LogStamp> + textSize + 2;
    };
    const std::uintmax_t mebibyte = 1 << 20;
    beginLogForStart();
    openLog(logPath());
    const std::string filler(logTextLimit, 'x');
    std::uintmax_t written = 0;
    // Full-size lines are written while one more would still leave room for the stop line.
    while (mebibyte - written - lineBytes(stop.size()) > lineBytes(logTextLimit)) {
        logLine(filler);
        written += lineBytes(filler.size());
    }
    // The last text fills the gap exactly, up to the stop line's reserved bytes. If 700 bytes were
    // left beyond that reserve, the text would be 700 - 17 = 683 bytes.
    const std::string last(mebibyte - written - lineBytes(stop.size()) - lineBytes(0), 'y');
    logLine(last);
    EXPECT_TRUE(logOpen());
    // Still open: the line fitted without touching the room kept for the stop line.
    EXPECT_EQ(fs::file_size(logPath()), mebibyte - lineBytes(stop.size()));

    logLine("one line too many");
    EXPECT_FALSE(logOpen());
    // The stop line takes the reserved room, so the file ends at exactly 1 MiB and the refused
    // line is not in it.
    EXPECT_EQ(fs::file_size(logPath()), mebibyte);
    const Texts texts = logTexts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], last);
    EXPECT_EQ(texts.back(), stop);
}

TEST_F(PluginLogTest, OneWildValueIsCutShort) {
    startWith("fVelocityResistance=65\nfRotationSpeed=0.45\niSpawnKey=186\nbWriteLog=true\n"
              "sPadSpawnCombo=" +
              std::string(100000, 'B') + "\n");
    const Texts texts = logTexts();
    // Ten lines are the version, the file line and the eight settings; the 100000-byte combo is
    // the tenth, cut to logTextLimit as one line.
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[9].size(), logTextLimit);
    EXPECT_TRUE(texts[9].starts_with("sPadSpawnCombo=BBBB"));
}

TEST(LogStamp, IsTheLocalTimeToTheMillisecondInFixedWidth) {
    // Hours, minutes and seconds take two zero-padded digits and milliseconds three, so every
    // stamp is 15 characters.
    const std::vector<std::pair<TimeOfDay, std::string>> cases = {
        {{0, 0, 0, 0}, "[00:00:00.000] "},
        {{9, 5, 3, 7}, "[09:05:03.007] "},
        {{13, 45, 30, 90}, "[13:45:30.090] "},
        {{23, 59, 59, 999}, "[23:59:59.999] "},
    };
    for (const auto& [time, text] : cases) {
        const LogStamp stamp = logStamp(time);
        EXPECT_EQ(std::string(stamp.begin(), stamp.end()), text);
    }
}

TEST(LogNumbers, ArePrintedToOneDecimalInAnyLocale) {
    // -0.04 rounds to -0.0 and keeps its sign, and 1234.56 rounds to 1234.6. The decimal mark is
    // always '.'.
    EXPECT_EQ(positionText({103.0f, -0.04f, 1234.56f}), "(103.0, -0.0, 1234.6)");
    EXPECT_EQ(decimalText(173.205f), "173.2");
}

} // namespace
