// The gamepad spawn: in the spawn step, only when the key did not spawn, ask whether the player
// is on keyboard and mouse, then whether the first button is held, then whether the second was
// just pressed; each answer that rules the spawn out ends the questions.

#include "sim/GameNatives.h"
#include "tests/support/FolderGame.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class PadSpawnTest : public FolderGameTest {
  protected:
    // The model is loaded already, so that a spawn completes in its pass.
    void startLoaded(const std::string& lines) {
        startWith(lines);
        game.modelLoaded = true;
    }

    // One pass; its traced natives and waits.
    std::vector<std::string> pass() {
        // The event count is taken before the frame, so only this pass's lines are returned.
        const std::size_t start = sim::events().size();
        sim::runFrame();
        // Just-pressed buttons are cleared after each pass, so a press counts for one pass only.
        game.justPressedControls.clear();
        return nativeLinesSince(start);
    }
};

using Lines = std::vector<std::string>;

// The three questions as traced: each takes 0 as its first argument, and the two button questions
// also take the button of the RB+A combo.
const std::string keyboard = nativeLine(game::usingKeyboardAndMouse, {0});
const std::string rbHeld = nativeLine(game::disabledControlHeldQuery, {0, game::padRb});
const std::string aPressed = nativeLine(game::disabledControlJustPressedQuery, {0, game::padA});

bool isPadQuestion(const std::string& line) {
    for (uint64_t query : {game::usingKeyboardAndMouse, game::disabledControlHeldQuery,
                           game::disabledControlJustPressedQuery}) {
        // A line counts as a question when it shares the first 18 characters of that native's line
        // made with no arguments.
        if (line.starts_with(nativeLine(query).substr(0, 18))) {
            return true;
        }
    }
    return false;
}

// The gamepad questions that open the pass.
Lines questionsOf(const Lines& pass) {
    // Stops at the first line that is not a question, so calls later in the pass are left out.
    return Lines(pass.begin(), std::find_if_not(pass.begin(), pass.end(), isPadQuestion));
}

long spawnsIn(const Lines& pass) {
    return std::count_if(pass.begin(), pass.end(), [](const std::string& line) {
        // Spawns are counted by the same 18-character prefix match, applied to the
        // vehicle-creation native.
        return line.starts_with(nativeLine(game::createVehicle).substr(0, 18));
    });
}

struct ComboCase {
    const char* what;
    bool onKeyboard;
    std::set<uint32_t> held;
    std::set<uint32_t> pressed;
    bool keyReleased;
    Lines questions;
    long spawns;
};

TEST_F(PadSpawnTest, TheQuestionsStopAtTheFirstAnswerThatRulesTheSpawnOut) {
    // All cases run in one started plug-in, one pass each. A released key skips every question and
    // spawns once, even with the combo made on a pad. The case with A held and RB pressed ends
    // after rbHeld, because RB must be the held button.
    const std::vector<ComboCase> cases = {
        {"keyboard and mouse", true, {game::padRb}, {game::padA}, false, {keyboard}, 0},
        {"pad, nothing held", false, {}, {game::padA}, false, {keyboard, rbHeld}, 0},
        {"pad, RB held, A not pressed",
         false,
         {game::padRb},
         {},
         false,
         {keyboard, rbHeld, aPressed},
         0},
        {"pad, RB held, A pressed",
         false,
         {game::padRb},
         {game::padA},
         false,
         {keyboard, rbHeld, aPressed},
         1},
        {"pad, A held, RB pressed",
         false,
         {game::padA},
         {game::padRb},
         false,
         {keyboard, rbHeld},
         0},
        {"pad, RB and A held, A not just pressed",
         false,
         {game::padRb, game::padA},
         {},
         false,
         {keyboard, rbHeld, aPressed},
         0},
        {"the key and the combo in one pass", false, {game::padRb}, {game::padA}, true, {}, 1},
        {"the key on keyboard and mouse", true, {}, {}, true, {}, 1},
    };
    startLoaded("fVelocityResistance=65\nfRotationSpeed=0.45\niSpawnKey=186\n"
                "sPadSpawnCombo=RB+A\n");
    for (const ComboCase& c : cases) {
        // Each case sets the whole pad state before its pass; held buttons are cleared after it,
        // and just-pressed ones by pass itself.
        game.usingKeyboardAndMouse = c.onKeyboard;
        game.heldControls = c.held;
        game.justPressedControls = c.pressed;
        if (c.keyReleased) {
            releaseSpawnKey();
        }
        const Lines lines = pass();
        EXPECT_EQ(questionsOf(lines), c.questions) << c.what;
        EXPECT_EQ(spawnsIn(lines), c.spawns) << c.what;
        game.heldControls.clear();
    }
}

TEST_F(PadSpawnTest, AComboThatIsOffMakesNotOneCallMore) {
    // Each of these combos leaves the gamepad spawn off: empty, a single button, the non-pad name
    // START, a button named twice, or three buttons. So even with every button held and pressed,
    // the pass asks no question.
    for (const char* combo : {"", "RB", "RB+START", "A+A", "RB+A+X"}) {
        SCOPED_TRACE(combo);
        reloadPlugin();
        startLoaded(std::string("fVelocityResistance=65\nfRotationSpeed=0.45\niSpawnKey=186\n"
                                "sPadSpawnCombo=") +
                    combo + "\n");
        game.usingKeyboardAndMouse = false;
        game.heldControls = {game::padRb, game::padA};
        game.justPressedControls = {game::padRb, game::padA};
        // The pass with no spawn and no question is exactly these three natives followed by the
        // wait.
        EXPECT_EQ(pass(),
                  (Lines{nativeLine(game::entityExists, {0}), nativeLine(game::playerCharacter),
                         nativeLine(game::entityPosition, {game.player, 1, 0}), waitLine()}));
    }
}

// After its questions, the combo's spawn pass is the key's, call for call.
TEST_F(PadSpawnTest, TheComboSpawnsExactlyAsTheKeyDoes) {
    // Each run reloads the plug-in and resets the game, so both passes start from the same state.
    // The lower-case, spaced "lb + x" must still read as LB held, then X pressed.
    const auto spawnPass = [this](bool byPad) {
        reloadPlugin();
        game = BalloonGame{};
        startLoaded("fVelocityResistance=65\nfRotationSpeed=0.45\niSpawnKey=186\n"
                    "sPadSpawnCombo=lb + x\n");
        game.usingKeyboardAndMouse = !byPad;
        if (byPad) {
            game.heldControls = {game::padLb};
            game.justPressedControls = {game::padX};
        } else {
            releaseSpawnKey();
        }
        return pass();
    };
    const Lines byKey = spawnPass(false);
    ASSERT_EQ(spawnsIn(byKey), 1);
    const Lines questions = {keyboard, nativeLine(game::disabledControlHeldQuery, {0, game::padLb}),
                             nativeLine(game::disabledControlJustPressedQuery, {0, game::padX})};
    // The pad pass must be its three questions followed by the key's pass, line for line.
    Lines expected = questions;
    expected.insert(expected.end(), byKey.begin(), byKey.end());
    EXPECT_EQ(spawnPass(true), expected);
}

} // namespace
