#include "tools/aerostat-config/CommandLine.h"

#include "config/PadButtons.h"
#include "config/SettingsFile.h"
#include "tools/aerostat-config/DefaultSettings.h"
#include "tools/aerostat-config/NearMissNames.h"
#include "tools/aerostat-config/PickKey.h"
#include "tools/aerostat-config/SetCommand.h"
#include "tools/aerostat-config/SettingRules.h"
#include "tools/aerostat-config/SettingsCheck.h"
#include "tools/aerostat-config/SettingsReport.h"

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

constexpr int usageError = 2;

const char* const usage = "Usage: aerostat-config check [FILE]\n"
                          "       aerostat-config write-default [--force] [FILE]\n"
                          "       aerostat-config set KEY VALUE [FILE]\n"
                          "       aerostat-config pick-key [FILE]\n"
                          "       aerostat-config --help | --version\n";

// @BUTTONS@ stands for the gamepad buttons' names, from the plug-in's own table.
const char* const helpTemplate =
    "Checks the settings file of Aerostat, the hot-air balloon plug-in for RDR2, the way the\n"
    "plug-in reads it: with the plug-in's own reader and loader.\n"
    "\n"
    "Commands:\n"
    "  check [FILE]       Prints the settings the plug-in would run with and where each\n"
    "                     comes from (the file's line, or the default), the name of the\n"
    "                     spawn key, what the gamepad combo does, and every problem found:\n"
    "                     a byte-order mark, a missing or misspelt [HotAirBalloonSettings]\n"
    "                     section, keys outside it, unknown or misspelt keys, on/off values\n"
    "                     other than true or false, numbers with text after them, a\n"
    "                     hexadecimal or unusable spawn key, a resistance that gives no\n"
    "                     push, a gamepad combo that is not two different buttons, and the\n"
    "                     error the plug-in would meet with the settings that then keep\n"
    "                     their defaults.\n"
    "                     The opt-in settings bWriteLog, bReloadOnChange and sPadSpawnCombo\n"
    "                     are read whatever the other five do; left out, they are off.\n"
    "                     sPadSpawnCombo names two gamepad buttons, as in RB+A, from:\n"
    "                     @BUTTONS@\n"
    "                     FILE defaults to BalloonConfig.ini in the current folder; without\n"
    "                     that file the plug-in runs with the defaults, which is not an\n"
    "                     error unless a file named almost so (BalloonConfig.ini.txt, a\n"
    "                     copy, other letter case) is there. A FILE named that cannot be\n"
    "                     opened is an error.\n"
    "  write-default [--force] [FILE]\n"
    "                     Writes the commented settings file with every setting at its\n"
    "                     default (FILE defaults to BalloonConfig.ini). An existing file is\n"
    "                     replaced only with --force.\n"
    "  set KEY VALUE [FILE]\n"
    "                     Writes one setting into FILE (default BalloonConfig.ini): the\n"
    "                     line the plug-in reads KEY from is replaced, a missing key is\n"
    "                     added at the end of [HotAirBalloonSettings], a missing section\n"
    "                     at the end of the file, and a missing file is made from the\n"
    "                     default file first; every other line stays as it was. The\n"
    "                     value is checked first, the way the plug-in reads it: on/off\n"
    "                     settings take true, false, on, off, yes, no, 1 or 0; iSpawnKey\n"
    "                     takes a key code from 1 to 254 or a key's name (F6, K, ;,\n"
    "                     Num 5); sPadSpawnCombo takes two buttons, by these names or by\n"
    "                     the PlayStation ones (R1+Cross is RB+A), or nothing to turn it\n"
    "                     off; a number must be read whole (0.9, not 0,9). A value the\n"
    "                     plug-in would not read as meant is refused, and the file is\n"
    "                     left as it was.\n"
    "  pick-key [FILE]    In a Windows console: press the key you want for the balloon,\n"
    "                     then Enter writes its code as set iSpawnKey does; Esc cancels.\n"
    "  --help             Prints this text.\n"
    "  --version          Prints the version.\n"
    "\n"
    "Exit status:\n"
    "  0  check: the plug-in loads the file without an error (or there is no file);\n"
    "     write-default, set, pick-key: the file was written (or pick-key cancelled)\n"
    "  1  check: the plug-in would meet a conversion error in the file, or there is no\n"
    "     file but one named almost so, which the plug-in does not read;\n"
    "     set, pick-key: the value was refused, as the plug-in would not read it as\n"
    "     meant, and the file is unchanged\n"
    "  2  a usage error (an unknown setting for set among them), a FILE named that\n"
    "     cannot be opened (missing, a folder or not readable), or a file that\n"
    "     write-default, set or pick-key could not or would not write\n"
    "\n"
    "The report goes to standard output, errors to standard error. Opened from Explorer,\n"
    "the program checks BalloonConfig.ini in its own folder (or the files dropped on it)\n"
    "and waits for Enter before its window closes.\n";

std::string helpText() {
    std::string text = helpTemplate;
    const std::string_view marker = "@BUTTONS@";
    text.replace(text.find(marker), marker.size(), padButtonNames());
    return text;
}

// An argument's text, for reading commands and options and for messages.
std::string textOf(const fs::path& argument) {
    return shownName(argument);
}

// An argument's own bytes, for a setting's name and value.
std::string rawText(const fs::path& argument) {
    const std::u8string text = argument.u8string();
    return {text.begin(), text.end()};
}

bool isCommandOrOption(const fs::path& argument) {
    const std::string text = textOf(argument);
    return text == "check" || text == "write-default" || text == "set" || text == "pick-key" ||
           text.starts_with('-');
}

struct CommandArguments {
    std::optional<fs::path> file;
    bool force = false;
    std::string error; // empty when the arguments are usable
};

// What follows the command: at most one file, and --force where the command takes it.
CommandArguments parseCommandArguments(const std::vector<fs::path>& arguments, bool takesForce) {
    CommandArguments parsed;
    for (std::size_t at = 1; at < arguments.size(); ++at) {
        const std::string argument = textOf(arguments[at]);
        if (takesForce && argument == "--force") {
            parsed.force = true;
        } else if (argument.size() > 1 && argument.starts_with('-')) {
            parsed.error = "unknown option " + argument;
        } else if (parsed.file) {
            parsed.error = "more than one file given";
        } else {
            parsed.file = arguments[at];
        }
    }
    return parsed;
}

int reportUsageError(const std::string& message, std::ostream& err) {
    err << "aerostat-config: " << message << "\n" << usage;
    return usageError;
}

// A file named on the command line must be there: checking the defaults instead would hide a
// mistyped name or a name the system could not pass on.
int reportMissingFile(const fs::path& file, std::ostream& err) {
    err << "aerostat-config: there is no file " << quotedName(file) << "\n";
    for (const fs::path& nearMiss : nearMissesOf(file)) {
        err << "  " << renameAdvice(nearMiss, file) << "\n";
    }
    return usageError;
}

int runCheck(const fs::path& file, bool named, std::ostream& out, std::ostream& err) {
    try {
        if (named && !settingsFileFound(file)) {
            return reportMissingFile(file, err);
        }
        const CheckReport report = checkSettingsFile(file);
        printReport(report, out);
        return report.exitStatus();
    } catch (const UnreadableFile& error) {
        err << "aerostat-config: " << error.what() << "\n";
        return usageError;
    }
}

int runWriteDefault(const fs::path& file, bool force, std::ostream& out, std::ostream& err) {
    const std::string name = shownName(file);
    std::error_code ignored;
    if (!force && fs::exists(file, ignored)) {
        err << "aerostat-config: " << name << " already exists; add --force to replace it\n";
        return usageError;
    }
    const std::string_view text = defaultSettingsText();
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.close();
    if (!stream) {
        err << "aerostat-config: cannot write " << name << "\n";
        return usageError;
    }
    out << "Wrote " << name << " with every setting at its default.\n";
    return 0;
}

// set KEY VALUE [FILE]: the value may start with "-", as a negative number does.
int runSetCommand(const std::vector<fs::path>& arguments, const fs::path& folder, std::ostream& out,
                  std::ostream& err) {
    if (arguments.size() < 3) {
        return reportUsageError("set needs a KEY and a VALUE", err);
    }
    if (arguments.size() > 4) {
        return reportUsageError("more than one file given", err);
    }
    const fs::path file = arguments.size() == 4 ? arguments[3] : folder / settingsFileName;
    return runSet(file, rawText(arguments[1]), rawText(arguments[2]), out, err);
}

int runPickKeyCommand(const std::vector<fs::path>& arguments, const fs::path& folder,
                      const KeySource& keys, std::ostream& out, std::ostream& err) {
    const CommandArguments parsed = parseCommandArguments(arguments, false);
    if (!parsed.error.empty()) {
        return reportUsageError(parsed.error, err);
    }
    if (!keys) {
        err << "aerostat-config: pick-key reads a key press from the Windows console: run "
               "aerostat-config.exe pick-key in a Command Prompt, or name the key with "
               "aerostat-config set iSpawnKey F6\n";
        return usageError;
    }
    return runPickKey(parsed.file.value_or(folder / settingsFileName), keys, out, err);
}

int runCommand(const std::vector<fs::path>& arguments, const fs::path& folder,
               const KeySource& keys, std::ostream& out, std::ostream& err) {
    const std::string command = textOf(arguments.front());
    if (command == "--help" || command == "-h") {
        out << usage << "\n" << helpText();
        return 0;
    }
    if (command == "--version") {
        out << "aerostat-config " << AEROSTAT_VERSION << "\n";
        return 0;
    }
    if (command == "set") {
        return runSetCommand(arguments, folder, out, err);
    }
    if (command == "pick-key") {
        return runPickKeyCommand(arguments, folder, keys, out, err);
    }
    if (command != "check" && command != "write-default") {
        return reportUsageError("unknown command " + command, err);
    }
    const bool writing = command == "write-default";
    const CommandArguments parsed = parseCommandArguments(arguments, writing);
    if (!parsed.error.empty()) {
        return reportUsageError(parsed.error, err);
    }
    const fs::path file = parsed.file.value_or(folder / settingsFileName);
    return writing ? runWriteDefault(file, parsed.force, out, err)
                   : runCheck(file, parsed.file.has_value(), out, err);
}

// Opened alone, no arguments or files alone mean check.
int runIn(const std::vector<fs::path>& arguments, const fs::path& folder, bool openedAlone,
          const KeySource& keys, std::ostream& out, std::ostream& err) {
    try {
        if (openedAlone && (arguments.empty() || !isCommandOrOption(arguments.front()))) {
            std::vector<fs::path> command = arguments;
            command.insert(command.begin(), "check");
            return runCommand(command, folder, keys, out, err);
        }
        if (arguments.empty()) {
            return reportUsageError("no command given", err);
        }
        return runCommand(arguments, folder, keys, out, err);
    } catch (const std::exception& error) {
        err << "aerostat-config: " << error.what() << "\n";
        return usageError;
    }
}

} // namespace

int runCommandLine(const std::vector<fs::path>& arguments, std::ostream& out, std::ostream& err,
                   const KeySource& keys) {
    return runIn(arguments, fs::path(), false, keys, out, err);
}

int runOpenedAlone(const std::vector<fs::path>& arguments, const fs::path& programFolder,
                   std::ostream& out, std::ostream& err, const KeySource& keys) {
    return runIn(arguments, programFolder, true, keys, out, err);
}
