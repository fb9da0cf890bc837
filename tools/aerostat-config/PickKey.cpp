/*
 * Asks the player to press a key, shows its code, and writes it as keySpawnKey through runSet only
 * after Enter confirms it. Keys come from the nextKey callback, and a 0 from it ends the loop as
 * an error with the file unchanged. Esc cancels at any point, and a key that isKeyCode refuses
 * leaves the earlier pick as it was.
 */
#include "tools/aerostat-config/PickKey.h"

#include "config/KeyNames.h"
#include "config/SettingsFile.h"
#include "tools/aerostat-config/ExitStatus.h"
#include "tools/aerostat-config/SetCommand.h"
#include "tools/aerostat-config/SettingRules.h"

#include <string>

namespace fs = std::filesystem;

namespace {

// The keys that answer the question rather than being picked.
constexpr int32_t enterKey = 0x0D;
constexpr int32_t escapeKey = 0x1B;

void askToConfirm(const fs::path& file, int32_t code, std::ostream& out) {
    out << "You pressed " << describeSpawnKey(code) << ": key code " << code << ".\n"
        << "Press Enter to write " << keySpawnKey << "=" << code << " into " << shownName(file)
        << ", Esc to cancel, or another key to take that one instead.\n";
}

} // namespace

int runPickKey(const fs::path& file, const KeySource& nextKey, std::ostream& out,
               std::ostream& err) {
    out << "Press the key you want for the balloon (Esc cancels).\n";
    int32_t picked = 0;
    for (;;) {
        const int32_t key = nextKey();
        if (key == 0) {
            err << "aerostat-config: no key press could be read; " << shownName(file)
                << " is unchanged\n";
            return usageErrorStatus;
        }
        if (key == escapeKey) {
            out << "Cancelled: " << shownName(file) << " is unchanged.\n";
            return 0;
        }
        // Enter with nothing picked yet falls through to the checks below, so Enter can itself be
        // picked when isKeyCode accepts its code.
        if (key == enterKey && picked != 0) {
            return runSet(file, keySpawnKey, std::to_string(picked), out, err);
        }
        if (!isKeyCode(key)) {
            out << "That key sends code " << key << ", which is not one of the key codes, "
                << keyCodeRange() << "; press another.\n";
            continue;
        }
        picked = key;
        askToConfirm(file, picked, out);
    }
}
