// Reading scenarios: every command, settings edits and gamepad combos, and errors that name the
// file, the line and what was expected.

#include "tools/aerostat-sim/Scenario.h"
#include "sim/GameNatives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using simtool::Control;
using simtool::parseScenario;
using simtool::ScenarioError;
using simtool::StepKind;

TEST(SimToolScenario, ReadsEveryCommandSkippingCommentsAndBlankLines) {
    const simtool::Scenario scenario = parseScenario("# a tour\n"
                                                     "player 1.5 -2 0.25 heading 90\n"
                                                     "\n"
                                                     "player 4 5 6\r\n"
                                                     "press 186   # spawn\n"
                                                     "\tboard\n"
                                                     "hold Forward RotateLeft 300\n"
                                                     "wait 60\n"
                                                     "walk 180 2.5 40\n"
                                                     "leave",
                                                     "tour.txt");
    ASSERT_EQ(scenario.steps.size(), 8u);
    const simtool::Step& placed = scenario.steps[0];
    EXPECT_EQ(placed.kind, StepKind::placePlayer);
    EXPECT_EQ(placed.line, 2);
    EXPECT_FLOAT_EQ(placed.position.x, 1.5f);
    EXPECT_FLOAT_EQ(placed.position.y, -2.0f);
    EXPECT_FLOAT_EQ(placed.position.z, 0.25f);
    // The heading is optional, so this compares the value it holds with 90; it would fail if the
    // parser left the heading empty.
    EXPECT_EQ(placed.heading, 90.0f);
    EXPECT_EQ(scenario.steps[1].line, 4);
    EXPECT_FALSE(scenario.steps[1].heading.has_value());
    EXPECT_EQ(scenario.steps[2].kind, StepKind::pressKey);
    EXPECT_EQ(scenario.steps[2].key, 186u);
    EXPECT_EQ(scenario.steps[3].kind, StepKind::board);
    const simtool::Step& held = scenario.steps[4];
    // 'hold' and 'wait' both give runFrames steps: 'hold' lists its controls in the order written
    // and ends with the frame count, while 'wait' leaves the held list empty.
    EXPECT_EQ(held.kind, StepKind::runFrames);
    EXPECT_EQ(held.held, (std::vector<Control>{Control::forward, Control::rotateLeft}));
    EXPECT_EQ(held.frames, 300);
    EXPECT_TRUE(scenario.steps[5].held.empty());
    EXPECT_EQ(scenario.steps[5].frames, 60);
    // The three numbers of 'walk' are read in order as the direction in degrees, the speed and the
    // frame count.
    const simtool::Step& walked = scenario.steps[6];
    EXPECT_EQ(walked.kind, StepKind::walk);
    EXPECT_FLOAT_EQ(walked.direction, 180.0f);
    EXPECT_FLOAT_EQ(walked.speed, 2.5f);
    EXPECT_EQ(walked.frames, 40);
    EXPECT_EQ(scenario.steps[7].kind, StepKind::leave);
    EXPECT_EQ(scenario.steps[7].line, 10);
}

// The bad line to parse, and the message expected after the 'bad.txt:3: ' prefix.
struct BadLine {
    std::string line;
    std::string message;
};

// The command list that ends every unknown-command message; the case 'Wait 3' shows that command
// names match only in lower case.
const std::string commands = "player, press, pad, board, leave, hold, wait, walk or set";
// The same list of keys is quoted whether the key after 'set' is missing, misspelt or in a shape
// the parser does not know.
const std::string settingKeys =
    "a setting's key (one of fVelocityResistance, fRotationSpeed, bShowControls, "
    "bSpawnInBalloon, iSpawnKey, bWriteLog, bReloadOnChange and sPadSpawnCombo) after 'set'";
// Every malformed combo gets this message: one button, an unknown button, three buttons, or the
// same button twice in different letter case ('A+a').
const std::string padExpected =
    "expected two different gamepad buttons joined by '+' after 'pad', such as RB+A (the buttons "
    "are LB, RB, LT, RT, A, B, X, Y, LS, RS, UP, DOWN, LEFT, RIGHT)";

// A frame count must be a whole number above zero: 0, 2.5 and 1000001 are all refused. A key code
// must lie from 0 to 255. Quoted text shows control bytes and bytes that are not valid UTF-8 as
// \xNN, while valid multi-byte UTF-8 passes through unchanged. A word longer than 60 bytes is cut
// to 60 and followed by its full length, as in the 70-digit case.
TEST(SimToolScenario, AnErrorNamesTheFileTheLineAndWhatWasExpected) {
    const BadLine cases[] = {
        {"fly 3", "unknown command 'fly'; expected " + commands},
        {"Wait 3", "unknown command 'Wait'; expected " + commands},
        {"wait x", "expected a frame count after 'wait', got 'x'"},
        {"wait", "expected a frame count after 'wait'"},
        {"wait 0", "expected a frame count after 'wait', got '0'"},
        {"wait 2.5", "expected a frame count after 'wait', got '2.5'"},
        {"wait 1000001", "expected a frame count after 'wait', got '1000001'"},
        {"wait 10 20", "unexpected '20' at the end of 'wait'"},
        {"hold Up 30",
         "expected a control (Ascend, Descend, Forward, RotateLeft or RotateRight) after 'hold', "
         "got 'Up'"},
        {"hold 30",
         "expected a control (Ascend, Descend, Forward, RotateLeft or RotateRight) after 'hold', "
         "got '30'"},
        {"hold Ascend", "expected a frame count after the controls of 'hold'"},
        {"hold Ascend sideways 3",
         "expected a frame count after the controls of 'hold', got 'sideways'"},
        {"player 1 2", "expected a number for z after 'player'"},
        {"player nan 0 0", "expected a number for x after 'player', got 'nan'"},
        {"player 1 2 3 facing 90",
         "expected 'heading' or the end of the line after the position, got 'facing'"},
        {"player 1 2 3 heading", "expected a heading in degrees after 'heading'"},
        {"player 1 2 3 heading 90 now", "unexpected 'now' at the end of 'player'"},
        {"press", "expected a key code from 0 to 255 after 'press'"},
        {"press 256", "expected a key code from 0 to 255 after 'press', got '256'"},
        {"press -1", "expected a key code from 0 to 255 after 'press', got '-1'"},
        {"walk north 2 10", "expected a direction in degrees after 'walk', got 'north'"},
        {"walk 90 fast 10",
         "expected a speed in units per second after the direction of 'walk', got 'fast'"},
        {"walk 90 -1 10", "the speed of 'walk' cannot be negative"},
        {"walk 90 2", "expected a frame count after the speed of 'walk'"},
        {"board now", "unexpected 'now' at the end of 'board'"},
        {"set", "expected " + settingKeys},
        {"set fRotationSpeeed 2", "expected " + settingKeys + ", got 'fRotationSpeeed'"},
        {"set rotationspeed 2", "expected " + settingKeys + ", got 'rotationspeed'"},
        {"pad", padExpected},
        {"pad RB", padExpected + ", got 'RB'"},
        {"pad RB+START", padExpected + ", got 'RB+START'"},
        {"pad RB+A+X", padExpected + ", got 'RB+A+X'"},
        {"pad A+a", padExpected + ", got 'A+a'"},
        // What the file holds is quoted escaped, and a long word cut short.
        {"\x1B[2Jwait 3", "unknown command '\\x1B[2Jwait'; expected " + commands},
        {"wait 3 \xFF\xC2\x9B", "unexpected '\\xFF\\xC2\\x9B' at the end of 'wait'"},
        {"press \xE6\x97\xA5",
         "expected a key code from 0 to 255 after 'press', got '\xE6\x97\xA5'"},
        {"hold Forward 1234567890123456789012345678901234567890123456789012345678901234567890",
         "expected a frame count after the controls of 'hold', got "
         "'123456789012345678901234567890123456789012345678901234567890...' (70 bytes)"},
    };
    // Each bad line is written third, after a good player line and a comment line, so the prefix
    // must count the comment. The good 'wait 10' after it must not hide the error or move it to a
    // later line.
    for (const BadLine& bad : cases) {
        const std::string text =
            "player 0 0 0\n# two good lines first\n" + bad.line + "\nwait 10\n";
        try {
            parseScenario(text, "bad.txt");
            // ADD_FAILURE records the failure but goes on, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << bad.line;
        } catch (const ScenarioError& error) {
            // The error text is the file name, a colon, the line number and a colon, then the
            // message; the bad line is streamed after it to show which case failed.
            EXPECT_EQ(error.what(), std::string("bad.txt:3: ") + bad.message) << bad.line;
        }
    }
}

// For set steps, hold and press keep their default of zero; for pad steps, key and value stay
// empty. Each case therefore also checks that the other kind's fields are left unset.
struct EditCase {
    std::string line;
    StepKind kind;
    std::string key; // set: the setting and its value
    std::string value;
    uint32_t hold = 0; // pad: the game's controls
    uint32_t press = 0;
};

// A setting's value is the rest of the line, words joined by one space, and may be empty. The
// buttons of a combo are read as the plug-in reads them; their controls are the game's own.
TEST(SimToolScenario, ReadsSettingsEditsAndGamepadCombos) {
    const StepKind set = StepKind::setSetting;
    const StepKind pad = StepKind::padCombo;
    // The 'RB  +  A' case shows that runs of spaces collapse to one and the '+' stays a word of
    // its own. Keys are matched case-insensitively and stored with the canonical spelling, while
    // values keep their own letter case. For 'pad', the buttons may be in any case and may have
    // spaces around the '+'.
    const std::vector<EditCase> cases = {
        {"set fRotationSpeed 1.5", set, "fRotationSpeed", "1.5"},
        {"set bReloadOnChange true   # on", set, "bReloadOnChange", "true"},
        {"set sPadSpawnCombo  RB  +  A", set, "sPadSpawnCombo", "RB + A"},
        {"set sPadSpawnCombo", set, "sPadSpawnCombo", ""},
        {"set iSpawnKey 0xBA", set, "iSpawnKey", "0xBA"},
        {"set fVelocityResistance fast and slow", set, "fVelocityResistance", "fast and slow"},
        // Keys in any letter case, written to the file as the file spells them.
        {"set frotationspeed 2", set, "fRotationSpeed", "2"},
        {"set BRELOADONCHANGE True", set, "bReloadOnChange", "True"},
        {"set spadspawncombo rb+a", set, "sPadSpawnCombo", "rb+a"},
        {"pad RB+A", pad, "", "", game::padRb, game::padA},
        {"pad lb + x", pad, "", "", game::padLb, game::padX},
        {"pad B+Y", pad, "", "", game::nameHash("INPUT_FRONTEND_CANCEL"),
         game::nameHash("INPUT_FRONTEND_Y")},
        {"pad down+Right", pad, "", "", game::nameHash("INPUT_FRONTEND_DOWN"),
         game::nameHash("INPUT_FRONTEND_RIGHT")},
    };
    // Each line is parsed on its own as a one-line file, so it must give exactly one step.
    for (const EditCase& test : cases) {
        const simtool::Scenario scenario = parseScenario(test.line + "\n", "edits.txt");
        ASSERT_EQ(scenario.steps.size(), 1u) << test.line;
        const simtool::Step& step = scenario.steps[0];
        EXPECT_EQ(step.kind, test.kind) << test.line;
        EXPECT_EQ(step.settingKey, test.key) << test.line;
        EXPECT_EQ(step.settingValue, test.value) << test.line;
        EXPECT_EQ(step.padHold, test.hold) << test.line;
        EXPECT_EQ(step.padPress, test.press) << test.line;
    }
}

// Control names and setting keys are read in any letter case, as the plug-in reads button
// names; the commands themselves are not ("Wait 3" is an unknown command above).
TEST(SimToolScenario, ReadsControlNamesInAnyLetterCase) {
    // An unnamed struct: each line and the controls it should hold, in the order written.
    const struct {
        const char* line;
        std::vector<Control> held;
    } cases[] = {
        {"hold ascend 3", {Control::ascend}},
        {"hold DESCEND forward 3", {Control::descend, Control::forward}},
        {"hold rotateLEFT RoTaTeRiGhT 3", {Control::rotateLeft, Control::rotateRight}},
    };
    // Every case ends in 3, so each must also give a count of three frames.
    for (const auto& test : cases) {
        const simtool::Scenario scenario = parseScenario(std::string(test.line) + "\n", "c.txt");
        ASSERT_EQ(scenario.steps.size(), 1u) << test.line;
        EXPECT_EQ(scenario.steps[0].held, test.held) << test.line;
        EXPECT_EQ(scenario.steps[0].frames, 3) << test.line;
    }
}

// Errors from loadScenario name only the path and the reason, with no line number, since no line
// was read. The three cases are a missing path, a folder and a device that exists but is not a
// regular file.
TEST(SimToolScenario, AFileThatCannotBeReadIsAnErrorNamingItAndWhy) {
    // The system's temporary folder surely exists and is a folder, so it serves as the folder
    // case.
    const std::string folder = std::filesystem::temp_directory_path().string();
    const std::string cases[][2] = {
        {"/nonexistent/folder/tour.txt",
         "/nonexistent/folder/tour.txt: cannot read the scenario file: there is no such file"},
        {folder, folder + ": cannot read the scenario file: it is a folder, not a file"},
        {"/dev/null", "/dev/null: cannot read the scenario file: it is not a regular file"},
    };
    // Each row holds a path and the exact message expected for it.
    for (const auto& [file, message] : cases) {
        try {
            simtool::loadScenario(file);
            ADD_FAILURE() << "read: " << file;
        } catch (const ScenarioError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST(SimToolScenario, AByteOrderMarkIsNoPartOfTheFirstCommand) {
    const simtool::Scenario scenario = parseScenario("\xEF\xBB\xBFwait 3\npress 186\n", "bom.txt");
    ASSERT_EQ(scenario.steps.size(), 2u);
    EXPECT_EQ(scenario.steps[0].kind, StepKind::runFrames);
    EXPECT_EQ(scenario.steps[0].frames, 3);
    EXPECT_EQ(scenario.steps[1].line, 2);
}

// Text that starts with either UTF-16 byte order mark, little- or big-endian, is refused as a
// whole, with a message that names no line.
TEST(SimToolScenario, UtfSixteenTextIsRefusedWithWhatToDo) {
    for (const char* text : {"\xFF\xFEw\0a\0i\0t\0", "\xFE\xFF\0w\0a\0i\0t"}) {
        try {
            parseScenario(text, "unicode.txt");
            ADD_FAILURE() << "UTF-16 text was read";
        } catch (const ScenarioError& error) {
            EXPECT_EQ(error.what(),
                      std::string("unicode.txt: the file is UTF-16 text; save it as UTF-8"));
        }
    }
}

} // namespace
