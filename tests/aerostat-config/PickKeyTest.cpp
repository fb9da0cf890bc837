// pick-key with the key presses scripted: what the player sees before each press, and what is
// written.

#include "tools/aerostat-config/PickKey.h"
#include "config/SettingsFile.h"
#include "tests/aerostat-config/ToolRun.h"
#include "tests/support/ConfigTestSupport.h"
#include "tools/aerostat-config/DefaultSettings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Key codes as the key source hands them over; the expected texts below read 0x75 as F6 with key
// code 117, 0x4B as K with key code 75, and 0x0D as Enter with key code 13.
constexpr int32_t enter = 0x0D;
constexpr int32_t escape = 0x1B;
constexpr int32_t keyK = 0x4B;
constexpr int32_t keyF6 = 0x75;

// Hands out the keys in turn, then 0 as a console that is gone; notes what was on the screen
// at each press.
struct ScriptedKeys {
    // The scripted presses in order; the number of calls so far to next() picks which one is
    // returned.
    std::vector<int32_t> keys;
    // Points at the stream runPickKey prints to, so each press can record what had been printed by
    // then; it must be set before next() is called, since next() reads through it unchecked.
    const std::ostringstream* screen = nullptr;
    // One snapshot per call to next(), including calls past the end of the script; its size also
    // serves as the count of presses so far.
    std::vector<std::string> seenAtPress;

    // Snapshots the screen, then returns the scripted key; with keys {F6, Enter} a third call
    // returns 0 and leaves three snapshots.
    int32_t next() {
        seenAtPress.push_back(screen->str());
        // Taken after the push, so the first press gets index 0.
        const std::size_t at = seenAtPress.size() - 1;
        return at < keys.size() ? keys[at] : 0;
    }
};

struct PickCase {
    const char* what;
    std::vector<int32_t> keys;
    // Expected exit status; only the case where the keys run out expects 2, and the rest expect 0.
    int status;
    std::string written; // iSpawnKey's line after; "" when the file stays as it was
    std::string out;     // a part of what is printed
};

TEST(PickKey, ThePressedKeyIsNamedAndWrittenOnEnterAndEscapeCancels) {
    const std::string confirmF6 = "You pressed F6, the F6 key: key code 117.\nPress Enter to write "
                                  "iSpawnKey=117 into BalloonConfig.ini, Esc to cancel, or "
                                  "another key to take that one instead.\n";
    // Each case starts from the shipped default file, whose iSpawnKey line reads 186, and names
    // the line expected after the run.
    const std::vector<PickCase> cases = {
        {"a key, then Enter", {keyF6, enter}, 0, "iSpawnKey=117", confirmF6 + "Set iSpawnKey=117"},
        {"another key takes the place of the first",
         {keyK, keyF6, enter},
         0,
         "iSpawnKey=117",
         "You pressed K, the K key: key code 75."},
        {"Enter as the key",
         {enter, enter},
         0,
         "iSpawnKey=13",
         "You pressed RETURN, the Enter key: key code 13."},
        {"a code that is no key code is passed over",
         {255, keyK, enter},
         0,
         "iSpawnKey=75",
         "That key sends code 255, which is not one of the key codes, 1 to 254; press another.\n"},
        {"Escape at once", {escape}, 0, "", "Cancelled: BalloonConfig.ini is unchanged.\n"},
        {"Escape after a key", {keyF6, escape}, 0, "", confirmF6 + "Cancelled"},
        {"the keys run out before Enter", {keyF6}, 2, "", confirmF6},
    };
    // Each case gets a fresh folder, made current, holding a fresh copy of the shipped file, so a
    // write in one case never reaches the next.
    for (const PickCase& test : cases) {
        SCOPED_TRACE(test.what);
        const TempDirectory directory;
        const CurrentDirectory current(directory.path());
        const std::string shipped(defaultSettingsText());
        directory.write(settingsFileName, shipped);
        std::ostringstream out;
        std::ostringstream err;
        // The same out stream is given to the key source and to runPickKey, so each snapshot shows
        // exactly what had been printed at that press.
        ScriptedKeys keys{test.keys, &out, {}};
        // The lambda holds keys by reference, so seenAtPress is still filled in after the call and
        // can be checked below.
        const int status = runPickKey(
            settingsFileName, [&keys] { return keys.next(); }, out, err);
        EXPECT_EQ(status, test.status) << err.str();
        // test.out only has to appear somewhere in the output.
        EXPECT_NE(out.str().find(test.out), std::string::npos) << out.str();
        // Every case presses at least once, so front() exists; the first snapshot must be the
        // prompt and nothing else.
        EXPECT_EQ(keys.seenAtPress.front(),
                  "Press the key you want for the balloon (Esc cancels).\n");
        // The question about a key is on the screen before the next press.
        for (std::size_t at = 1; at < keys.seenAtPress.size(); ++at) {
            // A later press follows either the question after a key, which ends " instead.\n", or
            // the refusal of a code outside 1 to 254; in "the keys run out" the 0 returned after
            // the script is read with the F6 question still on screen.
            EXPECT_TRUE(keys.seenAtPress[at].ends_with(" instead.\n") ||
                        keys.seenAtPress[at].ends_with("press another.\n"))
                << keys.seenAtPress[at];
        }
        // Swaps the shipped "iSpawnKey=186" line for the written one; 13 is the length of
        // "iSpawnKey=186", so the rest of the file follows byte for byte. The cancel and run-out
        // cases expect the shipped bytes unchanged.
        const std::string expected =
            test.written.empty() ? shipped
                                 : shipped.substr(0, shipped.find("iSpawnKey=186")) + test.written +
                                       shipped.substr(shipped.find("iSpawnKey=186") + 13);
        EXPECT_EQ(readBytes(settingsFileName), expected);
        // Standard error must be empty exactly when the status is 0.
        EXPECT_EQ(err.str().empty(), test.status == 0) << err.str();
    }
}

// The command line gives pick-key the key source; without one, as on Linux, it says what it
// needs.
TEST(PickKey, RunsFromTheCommandLineOnlyWithAKeySource) {
    const TempDirectory directory;
    const CurrentDirectory current(directory.path());
    const std::vector<int32_t> script = {keyK, enter};
    std::size_t pressed = 0;
    // pressed is captured by reference and never reset, so the runs below share one position in
    // the script.
    const KeySource keys = [&] { return pressed < script.size() ? script[pressed++] : 0; };
    // mine.ini does not exist yet, so pick-key first makes it from the default file, as the
    // expected output shows.
    expectResult(run({"pick-key", "mine.ini"}, keys),
                 {{}, 0, "Made mine.ini from the default file.\nSet iSpawnKey=75", ""},
                 "pick-key with keys");
    // No key source is given here, so the run ends with status 2 and the message on standard
    // error.
    expectResult(run({"pick-key"}),
                 {{},
                  2,
                  "",
                  "aerostat-config: pick-key reads a key press from the Windows console: run "
                  "aerostat-config.exe pick-key in a Command Prompt, or name the key with "
                  "aerostat-config set iSpawnKey F6\n"},
                 "pick-key without keys");
    expectResult(run({"pick-key", "a.ini", "b.ini"}, keys), {{}, 2, "", "more than one file given"},
                 "pick-key with two files");
    // No run wrote under the default name: the first wrote mine.ini, and the other two failed.
    EXPECT_FALSE(fs::exists(settingsFileName));
}

} // namespace
