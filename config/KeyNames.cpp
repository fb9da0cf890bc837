/*
 * Turns Windows virtual-key codes into names players recognise, and sets the range of codes a
 * spawn key may take. describeKeyCode searches the namedKeys table first and falls back on
 * describeRunKey, which builds names for the runs of letters, top-row digits, number pad digits
 * and F-keys; no table code falls inside a run. describeSpawnKey adds the range test, so each code
 * gets a name, the nameless wording or the out-of-range wording. All of it works from constant
 * data and keeps no state between calls.
 */
#include "config/KeyNames.h"

namespace {

// One row of the name table: the short virtual-key name first, then the key as it appears on a
// keyboard.
struct NamedKey {
    int32_t code;
    const char* description;
};

// Keys a player may pick that fall outside the letter, digit, number pad and F-key runs. Shift,
// Ctrl and Alt have a code for either key and one for each side.
const NamedKey namedKeys[] = {
    {0x08, "BACK, the Backspace key"},
    {0x09, "TAB, the Tab key"},
    {0x0D, "RETURN, the Enter key"},
    {0x10, "SHIFT, either Shift key"},
    {0x11, "CONTROL, either Ctrl key"},
    {0x12, "MENU, either Alt key"},
    {0x13, "PAUSE, the Pause key"},
    {0x14, "CAPITAL, the Caps Lock key"},
    {0x1B, "ESCAPE, the Esc key"},
    {0x20, "SPACE, the space bar"},
    {0x21, "PRIOR, the Page Up key"},
    {0x22, "NEXT, the Page Down key"},
    {0x23, "END, the End key"},
    {0x24, "HOME, the Home key"},
    {0x25, "LEFT, the left arrow key"},
    {0x26, "UP, the up arrow key"},
    {0x27, "RIGHT, the right arrow key"},
    {0x28, "DOWN, the down arrow key"},
    {0x2C, "SNAPSHOT, the Print Screen key"},
    {0x2D, "INSERT, the Insert key"},
    {0x2E, "DELETE, the Delete key"},
    {0x5B, "LWIN, the left Windows key"},
    {0x5C, "RWIN, the right Windows key"},
    {0x5D, "APPS, the Menu key"},
    {0x6A, "MULTIPLY, \"*\" on the number pad"},
    {0x6B, "ADD, \"+\" on the number pad"},
    {0x6C, "SEPARATOR, the number pad's separator key"},
    {0x6D, "SUBTRACT, \"-\" on the number pad"},
    {0x6E, "DECIMAL, \".\" on the number pad"},
    {0x6F, "DIVIDE, \"/\" on the number pad"},
    {0x90, "NUMLOCK, the Num Lock key"},
    {0x91, "SCROLL, the Scroll Lock key"},
    {0xA0, "LSHIFT, the left Shift key"},
    {0xA1, "RSHIFT, the right Shift key"},
    {0xA2, "LCONTROL, the left Ctrl key"},
    {0xA3, "RCONTROL, the right Ctrl key"},
    {0xA4, "LMENU, the left Alt key"},
    {0xA5, "RMENU, the right Alt key (AltGr)"},
    {0xA6, "BROWSER_BACK, the browser Back key"},
    {0xA7, "BROWSER_FORWARD, the browser Forward key"},
    {0xA8, "BROWSER_REFRESH, the browser Refresh key"},
    {0xA9, "BROWSER_STOP, the browser Stop key"},
    {0xAA, "BROWSER_SEARCH, the browser Search key"},
    {0xAB, "BROWSER_FAVORITES, the browser Favorites key"},
    {0xAC, "BROWSER_HOME, the browser Home key"},
    {0xAD, "VOLUME_MUTE, the Mute key"},
    {0xAE, "VOLUME_DOWN, the Volume Down key"},
    {0xAF, "VOLUME_UP, the Volume Up key"},
    {0xB0, "MEDIA_NEXT_TRACK, the Next Track key"},
    {0xB1, "MEDIA_PREV_TRACK, the Previous Track key"},
    {0xB2, "MEDIA_STOP, the media Stop key"},
    {0xB3, "MEDIA_PLAY_PAUSE, the Play/Pause key"},
    {0xB4, "LAUNCH_MAIL, the Mail key"},
    {0xB5, "LAUNCH_MEDIA_SELECT, the Media key"},
    {0xB6, "LAUNCH_APP1, the first application key (often My Computer)"},
    {0xB7, "LAUNCH_APP2, the second application key (often Calculator)"},
    {0xBA, "OEM_1, the \";\" key on a US layout"},
    {0xBB, "OEM_PLUS, the \"=\" key"},
    {0xBC, "OEM_COMMA, the \",\" key"},
    {0xBD, "OEM_MINUS, the \"-\" key"},
    {0xBE, "OEM_PERIOD, the \".\" key"},
    {0xBF, "OEM_2, the \"/\" key on a US layout"},
    {0xC0, "OEM_3, the \"`\" key on a US layout"},
    {0xDB, "OEM_4, the \"[\" key on a US layout"},
    {0xDC, "OEM_5, the \"\\\" key on a US layout"},
    {0xDD, "OEM_6, the \"]\" key on a US layout"},
    {0xDE, "OEM_7, the \"'\" key on a US layout"},
    {0xE2, "OEM_102, the \"<\" key beside the left Shift on European layouts"},
};

// Number pad digits start here, so 0x63 minus 0x60 gives the 3 of "NUMPAD3".
constexpr int32_t numberPadZero = 0x60;
// F1 is 0x70 and the 24 codes run to F24 at 0x87; the name's number is the offset plus one.
constexpr int32_t functionKeyOne = 0x70;
constexpr int32_t functionKeyCount = 24;

// Half-open: first is in and first + count is not, so inRun(code, 'A', 26) takes 'A' to 'Z' and no
// more.
bool inRun(int32_t code, int32_t first, int32_t count) {
    return code >= first && code < first + count;
}

// Letters, top-row digits, number pad digits and F1 to F24 are runs of consecutive codes.
std::string describeRunKey(int32_t code) {
    // Only upper-case letters count as letter keys; a lower-case 'a' (0x61) falls in the number
    // pad run below and is named NUMPAD1.
    if (inRun(code, 'A', 26) || inRun(code, '0', 10)) {
        const std::string label(1, static_cast<char>(code));
        return label + ", the " + label + " key";
    }
    if (inRun(code, numberPadZero, 10)) {
        const std::string digit = std::to_string(code - numberPadZero);
        return "NUMPAD" + digit + ", " + digit + " on the number pad";
    }
    if (inRun(code, functionKeyOne, functionKeyCount)) {
        const std::string number = std::to_string(code - functionKeyOne + 1);
        const std::string name = "F" + number;
        return name + ", the " + name + " key";
    }
    // Empty marks a code without a name; describeSpawnKey gives that its own wording.
    return "";
}

} // namespace

bool isKeyCode(int32_t code) {
    return code >= lowestKeyCode && code <= highestKeyCode;
}

std::string keyCodeRange() {
    return std::to_string(lowestKeyCode) + " to " + std::to_string(highestKeyCode);
}

// A linear search of the table, then the runs; a code found in neither gets the empty string from
// describeRunKey.
std::string describeKeyCode(int32_t code) {
    for (const NamedKey& key : namedKeys) {
        if (key.code == code) {
            return key.description;
        }
    }
    return describeRunKey(code);
}

// The range test comes first, so 0 or a negative code is reported as no key, while an in-range
// code such as 0x0A, named nowhere, reads "a key code without a name".
std::string describeSpawnKey(int32_t code) {
    if (!isKeyCode(code)) {
        return "no key: the key codes are " + keyCodeRange() + ", so no key spawns a balloon";
    }
    const std::string name = describeKeyCode(code);
    return name.empty() ? "a key code without a name" : name;
}
