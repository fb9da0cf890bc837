/*
 * Writes one setting by name. runSet finds the key's rule, has valueToWrite turn the player's text
 * into the text to write, and hands writeSetting a callback that reloads the new file through
 * readBack. readBack throws RefusedValue when the loader would read something else, and that
 * exception, like a SettingsFileError, travels out of writeSetting into runSet's catch clauses. On
 * success, loaderRead judges the SettingsLoad captured by the callback against the loader's order,
 * and that decides which notes follow printDone's report.
 */
#include "tools/aerostat-config/SetCommand.h"

#include "config/KeyNames.h"
#include "config/NumberConversion.h"
#include "config/PadButtons.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "tools/aerostat-config/ExitStatus.h"
#include "tools/aerostat-config/SettingRules.h"
#include "tools/aerostat-config/SettingValues.h"
#include "tools/aerostat-config/SettingsCheck.h"
#include "tools/aerostat-config/SettingsFileEdit.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A value the plug-in's loader does not read from the new file as written.
class RefusedValue : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Used only when no key resembles the one given: every name, joined by ", ", the five first and
// then the opt-in three.
std::string everySettingKey() {
    std::string keys;
    for (const SettingRule* rule : everyRule) {
        keys += keys.empty() ? "" : ", ";
        keys += rule->key;
    }
    return keys;
}

int reportUnknownKey(const std::string& key, std::ostream& err) {
    // A near miss gets a did-you-mean; otherwise the player gets the nearest setting, however far,
    // with the whole list.
    const SettingRule* meant = resemblingRule(key);
    err << "aerostat-config: there is no setting " << quoted(key)
        << (meant ? didYouMean(key, meant->key)
                  : std::string("; the nearest is ") + nearestRule(key).key +
                        " (the settings are " + everySettingKey() + ")")
        << "\n";
    return usageErrorStatus;
}

std::size_t loaderPosition(std::string_view key) {
    // Gives the index among the five, in the loader's order. Any other key, an opt-in one
    // included, gets settingRules.size(), which loaderRead counts as read before the five.
    for (std::size_t at = 0; at < settingRules.size(); ++at) {
        if (key == settingRules[at].key) {
            return at;
        }
    }
    return settingRules.size();
}

// The loader reads the opt-in settings first, then the five in order up to the first that does
// not convert; an error with no setting behind it means the file was not read at all.
bool loaderRead(const SettingRule& rule, const SettingsLoad& load) {
    // With no error the loader read everything, but only if there was a file to read.
    if (load.error.empty()) {
        return load.fileFound;
    }
    if (load.failedKey == nullptr) {
        return false;
    }
    // Example: with the failed key at index 2, a rule at 1 was read, rules at 2 and 4 were not
    // (the failing one itself counts as unread), and an opt-in rule at 5 always was.
    const std::size_t position = loaderPosition(rule.key);
    return position == settingRules.size() || position < loaderPosition(load.failedKey);
}

// "set fVelocityResistance first (its default is 65.0)".
std::string setFirst(const SettingsLoad& load) {
    // A failure with no key, or with a key no rule has, names no setting, so the advice stays
    // general.
    const SettingRule* rule = load.failedKey ? findRule(load.failedKey) : nullptr;
    if (rule == nullptr) {
        return "make the file readable first";
    }
    return std::string("set ") + rule->key + " first (its default is " + defaultText(*rule) + ")";
}

// The new file, read as a start of the script reads it: where the loader reaches the setting, it
// must give it the very text written. One the loader stops before is written all the same: its
// value is right, and the note after the write names what in the file stops the loader.
SettingsLoad readBack(const SettingRule& rule, const std::string& written, const fs::path& file) {
    // Runs in writeSetting's callback on the new file, so a throw here reaches runSet before any
    // report. The value is compared only where loaderRead says the loader got that far.
    const SettingsLoad load = loadFreshSettings(file);
    if (loaderRead(rule, load) && valueRead(rule) != written) {
        throw RefusedValue(std::string(rule.key) + "=" + written +
                           " would not be read: the plug-in reads " +
                           settingInQuotes(rule, valueRead(rule)));
    }
    return load;
}

std::string lineList(const std::vector<int>& lines) {
    std::string list;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        // Gives "3, 7 and 9" for {3, 7, 9}, "4" for one line and "" for none.
        list += at == 0 ? "" : at + 1 == lines.size() ? " and " : ", ";
        list += std::to_string(lines[at]);
    }
    return list;
}

std::string placeWords(const SettingEdit& edit, const std::string& setting) {
    switch (edit.place) {
    case SettingPlace::replaced:
        // A line that already reads exactly KEY=VALUE is reported as left as it was.
        return edit.replacedLine == setting ? ", as it was already"
                                            : ", in place of " + quoted(edit.replacedLine);
    case SettingPlace::addedToSection:
        return ", added at the end of " + sectionHeader();
    case SettingPlace::addedSection:
        return ", added under a new " + sectionHeader() + " at the end of the file";
    }
    return "";
}

// What the plug-in makes of the value, where words help.
std::string meaning(const SettingRule& rule, const std::string& written) {
    if (rule.kind == SettingKind::keyCode) {
        // For a key code, written came from stringToInt in valueToWrite, so converting it again
        // succeeds.
        return "The spawn key is " + describeSpawnKey(stringToInt(written)) + ".";
    }
    if (rule.kind == SettingKind::padCombo) {
        return "The gamepad spawn: " + describePadCombo(readPadCombo(written)) + ".";
    }
    return "";
}

void printDone(const fs::path& file, const SettingRule& rule, const std::string& written,
               const SettingWrite& write, std::ostream& out) {
    const SettingEdit& edit = write.edit;
    if (write.fileMade) {
        out << "Made " << shownName(file) << " from the default file.\n";
    }
    const std::string setting = std::string(rule.key) + "=" + written;
    out << "Set " << setting << " on line " << edit.line << " of " << shownName(file)
        << placeWords(edit, setting) << ".\n";
    const std::string meant = meaning(rule, written);
    if (!meant.empty()) {
        out << meant << "\n";
    }
    // Earlier lines for the same key stay in the section; the message tells the player that the
    // last one, edit.line, is the one that counts.
    if (!edit.earlierLines.empty()) {
        out << "Line" << (edit.earlierLines.size() > 1 ? "s " : " ") << lineList(edit.earlierLines)
            << " set " << rule.key << " too, in the same section; the plug-in takes line "
            << edit.line << ", the last.\n";
    }
}

int reportFileError(const fs::path& file, bool existed, const SettingsFileError& error,
                    std::ostream& err) {
    // existed was taken before the write, so the wording tells a kept file apart from one never
    // made.
    err << "aerostat-config: cannot write " << quotedName(file) << ": " << error.reason() << " ("
        << error.code().message() << "); "
        << (existed ? "it is left as it was" : "no file was made") << "\n";
    return usageErrorStatus;
}

} // namespace

int runSet(const fs::path& file, const std::string& key, const std::string& value,
           std::ostream& out, std::ostream& err) {
    const SettingRule* rule = findRule(key);
    if (rule == nullptr) {
        return reportUnknownKey(key, err);
    }
    // A failed check counts as no file instead of throwing; it changes only the wording of
    // messages.
    std::error_code ignored;
    const bool existed = fs::exists(file, ignored);
    const std::string unchanged = existed ? shownName(file) + " is unchanged" : "no file was made";
    const ValueToWrite taken = valueToWrite(*rule, value);
    // A value refused here never reaches writeSetting, so the file is not touched, and the status
    // is refusedStatus, not a usage error.
    if (!taken.refusal.empty()) {
        err << "aerostat-config: " << taken.refusal << "\n" << unchanged << ".\n";
        return refusedStatus;
    }
    try {
        SettingsLoad load;
        const SettingWrite write =
            writeSetting(file, rule->key, taken.written, [&](const fs::path& newFile) {
                load = readBack(*rule, taken.written, newFile);
            });
        printDone(file, *rule, taken.written, write, out);
        if (!taken.note.empty()) {
            out << "Note: " << taken.note << ".\n";
        }
        // The value is written but the loader stops before it. The note names the stop and,
        // through setFirst, the setting to set first.
        if (!loaderRead(*rule, load)) {
            out << "Note: the plug-in does not read " << rule->key << " yet: " << loadStopText(load)
                << "; " << setFirst(load) << ".\n";
        } else if (!load.error.empty()) {
            out << "Note: " << loadStopText(load)
                << " (aerostat-config check shows the whole file).\n";
        }
        return 0;
    } catch (const RefusedValue& refusal) {
        err << "aerostat-config: " << refusal.what() << "\n" << unchanged << ".\n";
        return refusedStatus;
    } catch (const SettingsFileError& error) {
        return reportFileError(file, existed, error, err);
    }
}
