/*
 * Reads the gamepad spawn combo into two buttons from the fixed padButtons table and puts the
 * outcome back into words. readPadCombo drops a trailing comment, splits at the single "+" and
 * looks up each side with findPadButton. It records either both buttons with their control hashes
 * or the first problem it meets. describePadCombo turns that reading into text, listing the valid
 * names through padButtonNames.
 */
#include "config/PadButtons.h"

#include "config/IniMap.h"
#include "config/IniReader.h"
#include "config/LetterCase.h"

namespace {

// A name that fills a line of its own would drown the reason.
constexpr std::size_t shownNameLength = 32;

// Caps a name echoed to the player: a 40-byte name shows as its first 32 bytes plus "...".
std::string shownName(std::string_view name) {
    if (name.size() <= shownNameLength) {
        return std::string(name);
    }
    return std::string(name.substr(0, shownNameLength)) + "...";
}

} // namespace

const std::array<PadButton, 14> padButtons = {{
    {"LB", "INPUT_FRONTEND_LB", 0xE885EF16},
    {"RB", "INPUT_FRONTEND_RB", 0x17BEC168},
    {"LT", "INPUT_FRONTEND_LT", 0x51104035},
    {"RT", "INPUT_FRONTEND_RT", 0x6FED71BC},
    {"A", "INPUT_FRONTEND_ACCEPT", 0xC7B5340A},
    {"B", "INPUT_FRONTEND_CANCEL", 0x156F7119},
    {"X", "INPUT_FRONTEND_X", 0x6DB8C62F},
    {"Y", "INPUT_FRONTEND_Y", 0x7C0162C0},
    {"LS", "INPUT_FRONTEND_LS", 0x43CDA5B0},
    {"RS", "INPUT_FRONTEND_RS", 0x7DA48D2A},
    {"UP", "INPUT_FRONTEND_UP", 0x6319DB71},
    {"DOWN", "INPUT_FRONTEND_DOWN", 0x05CA7C52},
    {"LEFT", "INPUT_FRONTEND_LEFT", 0xA65EBAB4},
    {"RIGHT", "INPUT_FRONTEND_RIGHT", 0xDEB34313},
}};

std::string padButtonNames() {
    std::string list;
    for (const PadButton& button : padButtons) {
        // A separator goes before every name but the first: "LB, RB, LT".
        list += list.empty() ? "" : ", ";
        list += button.name;
    }
    return list;
}

const PadButton* findPadButton(std::string_view name) {
    for (const PadButton& button : padButtons) {
        if (sameIgnoringCase(name, button.name)) {
            return &button;
        }
    }
    return nullptr;
}

PadComboReading readPadCombo(std::string_view text) {
    PadComboReading reading;
    text = valueWithoutComment(text);
    // A value left empty once the comment is gone keeps the default problem, empty, which reads as
    // "off".
    if (text.empty()) {
        return reading;
    }
    // Without a "+" the first part is the whole text and the second is empty, so "RB" alone is
    // notTwoNames, as are "+A", "RB+" and "RB+A+X".
    const std::size_t plus = text.find('+');
    const std::string_view first = trimmedView(text.substr(0, plus));
    const std::string_view second =
        plus == std::string_view::npos ? std::string_view() : trimmedView(text.substr(plus + 1));
    if (first.empty() || second.empty() || second.find('+') != std::string_view::npos) {
        reading.problem = PadComboProblem::notTwoNames;
        return reading;
    }
    const PadButton* hold = findPadButton(first);
    const PadButton* press = findPadButton(second);
    if (hold == nullptr || press == nullptr) {
        reading.problem = PadComboProblem::unknownName;
        // The hold name is checked first, so "ZZ+QQ" reports "ZZ"; the view points into the
        // caller's text and is valid only while that text is.
        reading.unknownName = hold == nullptr ? first : second;
        return reading;
    }
    // Holding a button and pressing that same button is one press: it would spawn a balloon
    // whenever the button is used for anything else.
    if (hold == press) {
        reading.problem = PadComboProblem::sameButtonTwice;
        return reading;
    }
    reading.problem = PadComboProblem::none;
    reading.hold = hold;
    reading.press = press;
    reading.combo = {hold->control, press->control};
    return reading;
}

std::string describePadCombo(const PadComboReading& reading) {
    switch (reading.problem) {
    case PadComboProblem::none:
        // hold and press are set only when there is no problem, so this is the only case that
        // reads them.
        return std::string("hold ") + reading.hold->name + ", then press " + reading.press->name;
    case PadComboProblem::empty:
        return "off";
    case PadComboProblem::notTwoNames:
        return "off: not two button names joined by \"+\", such as RB+A; the names are " +
               padButtonNames();
    case PadComboProblem::unknownName:
        return "off: \"" + shownName(reading.unknownName) +
               "\" is not a gamepad button; the names are " + padButtonNames();
    case PadComboProblem::sameButtonTwice:
        return "off: the two buttons must differ";
    }
    return "off";
}
