/*
 * Tests the gamepad button table and the parser for two-button spawn combos. The first test ties
 * each table entry's control to game::nameHash of its action name, fixes the order of the entries,
 * and checks that findPadButton ignores letter case and gives nullptr for unknown names. The
 * second feeds readPadCombo a range of texts and checks the problem it reports, the text
 * describePadCombo builds from the reading, and on success the hold and press buttons and their
 * control pair. A reading that is off must leave its combo at the empty PadCombo.
 */
#include "config/PadButtons.h"
#include "sim/GameNatives.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(PadButtons, EachButtonIsTheControlItsActionNameHashesTo) {
    // The game names a control by the hash of its lower-cased action name, as the balloon's own
    // Ascend control shows.
    ASSERT_EQ(game::nameHash("INPUT_VEH_FLY_THROTTLE_UP"), 0x7232BAB3u);

    std::vector<std::string> names;
    for (const PadButton& button : padButtons) {
        EXPECT_EQ(game::nameHash(button.action), button.control) << button.name;
        names.emplace_back(button.name);
    }
    // The order of the table is checked too; it is the same order the reason texts below list the
    // names in.
    const std::vector<std::string> expected = {"LB", "RB", "LT", "RT", "A",    "B",    "X",
                                               "Y",  "LS", "RS", "UP", "DOWN", "LEFT", "RIGHT"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(std::string(findPadButton("A")->action), "INPUT_FRONTEND_ACCEPT");
    // Lookups ignore letter case: "b" finds B and "right" finds RIGHT, whose control is checked by
    // value.
    EXPECT_EQ(std::string(findPadButton("b")->action), "INPUT_FRONTEND_CANCEL");
    EXPECT_EQ(findPadButton("right")->control, 0xDEB34313u);
    // A name outside the table, and the empty name, give nullptr rather than some default button.
    EXPECT_EQ(findPadButton("START"), nullptr);
    EXPECT_EQ(findPadButton(""), nullptr);
}

// One combo text with its expected reading; hold and press stay null for every case whose combo is
// off.
struct ComboCase {
    std::string text;
    PadComboProblem problem;
    const char* hold; // button names when the combo is on
    const char* press;
    std::string description;
};

// Reason texts built once; unknownRest follows the quoted name that was not found.
const std::string names = "the names are LB, RB, LT, RT, A, B, X, Y, LS, RS, UP, DOWN, LEFT, RIGHT";
const std::string unknownRest = "\" is not a gamepad button; " + names;
const std::string notTwo = "off: not two button names joined by \"+\", such as RB+A; " + names;

// Cases cover letter case, spaces and tabs around names and "+", trailing comments, and each
// problem kind; the 100-letter name shows that the quoted name is cut to its first 32 characters
// followed by "...".
TEST(PadButtons, AComboIsTwoKnownNamesJoinedByPlusAndAnythingElseIsOffWithTheReason) {
    const std::vector<ComboCase> cases = {
        {"RB+A", PadComboProblem::none, "RB", "A", "hold RB, then press A"},
        {"rb+a", PadComboProblem::none, "RB", "A", "hold RB, then press A"},
        {" Lb\t+ right ", PadComboProblem::none, "LB", "RIGHT", "hold LB, then press RIGHT"},
        {"DOWN+up", PadComboProblem::none, "DOWN", "UP", "hold DOWN, then press UP"},
        // A comment after the combo, as after any other setting's value.
        {"RB+A ; hold RB, press A", PadComboProblem::none, "RB", "A", "hold RB, then press A"},
        {"RB+A\t;", PadComboProblem::none, "RB", "A", "hold RB, then press A"},
        {"rb + a ;; LB+X", PadComboProblem::none, "RB", "A", "hold RB, then press A"},
        {"; RB+A", PadComboProblem::empty, nullptr, nullptr, "off"},
        {"RB ; +A", PadComboProblem::notTwoNames, nullptr, nullptr, notTwo},
        // Only a ";" after a space starts a comment.
        {"RB+A;x", PadComboProblem::unknownName, nullptr, nullptr, "off: \"A;x" + unknownRest},
        {"", PadComboProblem::empty, nullptr, nullptr, "off"},
        {"  ", PadComboProblem::empty, nullptr, nullptr, "off"},
        {"RB", PadComboProblem::notTwoNames, nullptr, nullptr, notTwo},
        {"RB+", PadComboProblem::notTwoNames, nullptr, nullptr, notTwo},
        {"+A", PadComboProblem::notTwoNames, nullptr, nullptr, notTwo},
        {"RB+A+X", PadComboProblem::notTwoNames, nullptr, nullptr, notTwo},
        {"RB++A", PadComboProblem::notTwoNames, nullptr, nullptr, notTwo},
        {"RB A", PadComboProblem::notTwoNames, nullptr, nullptr, notTwo},
        {"RB+START", PadComboProblem::unknownName, nullptr, nullptr, "off: \"START" + unknownRest},
        {"R B+Q", PadComboProblem::unknownName, nullptr, nullptr, "off: \"R B" + unknownRest},
        {"A+A", PadComboProblem::sameButtonTwice, nullptr, nullptr,
         "off: the two buttons must differ"},
        {"x + X", PadComboProblem::sameButtonTwice, nullptr, nullptr,
         "off: the two buttons must differ"},
        {std::string(100, 'Z') + "+A", PadComboProblem::unknownName, nullptr, nullptr,
         "off: \"" + std::string(32, 'Z') + "..." + unknownRest},
    };
    for (const ComboCase& c : cases) {
        const PadComboReading reading = readPadCombo(c.text);
        EXPECT_EQ(reading.problem, c.problem) << c.text;
        EXPECT_EQ(describePadCombo(reading), c.description) << c.text;
        // An off reading must carry the empty pair, so a failed read never keeps half a combo.
        if (c.hold == nullptr) {
            EXPECT_EQ(reading.combo, PadCombo{}) << c.text;
            continue;
        }
        // ASSERT ends the test before a null hold or press could be dereferenced below.
        ASSERT_NE(reading.hold, nullptr) << c.text;
        ASSERT_NE(reading.press, nullptr) << c.text;
        EXPECT_EQ(std::string(reading.hold->name), c.hold) << c.text;
        EXPECT_EQ(std::string(reading.press->name), c.press) << c.text;
        // The expected pair comes from the table, hold first then press; e.g. "rb+a" gives RB's
        // control then A's.
        const PadCombo expected = {findPadButton(c.hold)->control, findPadButton(c.press)->control};
        EXPECT_EQ(reading.combo, expected) << c.text;
    }
}

} // namespace
