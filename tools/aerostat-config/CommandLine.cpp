#include "tools/aerostat-config/CommandLine.h"

#include "config/PadButtons.h"
#include "config/SettingsFile.h"
#include "tools/aerostat-config/DefaultSettings.h"
#include "tools/aerostat-config/Doctor.h"
#include "tools/aerostat-config/NearMissNames.h"
#include "tools/aerostat-config/SettingRules.h"
#include "tools/aerostat-config/SettingsCheck.h"
#include "tools/aerostat-config/SettingsReport.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

constexpr int usageError = 2;

const char* const usage = "Usage: aerostat-config check [FILE]\n"
                          "       aerostat-config write-default [--force] [FILE]\n"
                          "       aerostat-config doctor [FOLDER]\n"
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
    "  doctor [FOLDER]    Checks the install in the game's folder (FOLDER, by default the\n"
    "                     current one), in this order: RDR2.exe; the script host\n"
    "                     ScriptHookRDR2.dll and an ASI loader (dinput8.dll, version.dll,\n"
    "                     winmm.dll or winhttp.dll); Aerostat.asi, a 64-bit Windows DLL;\n"
    "                     other copies of Aerostat here and in scripts and plugins; the\n"
    "                     versions of the game, the host and Aerostat, with\n"
    "                     ScriptHookRDR2.log and Aerostat.log; and BalloonConfig.ini as\n"
    "                     check sees it. It changes, moves and deletes nothing.\n"
    "  --help             Prints this text.\n"
    "  --version          Prints the version.\n"
    "\n"
    "Exit status:\n"
    "  0  check: the plug-in loads the file without an error (or there is no file);\n"
    "     write-default: the file was written\n"
    "     doctor: nothing found keeps Aerostat from loading, from running alone or from\n"
    "     using the settings as written\n"
    "  1  check: the plug-in would meet a conversion error in the file, or there is no\n"
    "     file but one named almost so, which the plug-in does not read\n"
    "     doctor: something does, and each such thing is named\n"
    "  2  a usage error, a FILE named that cannot be opened (missing, a folder or not\n"
    "     readable), a file that write-default could not or would not write, or a\n"
    "     FOLDER that is not there\n"
    "\n"
    "The report goes to standard output, errors to standard error. Opened from Explorer,\n"
    "the program checks BalloonConfig.ini in its own folder (or the files dropped on it),\n"
    "then, without files dropped, runs the doctor on its own folder, and waits for Enter\n"
    "before its window closes.\n";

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

bool isCommandOrOption(const fs::path& argument) {
    const std::string text = textOf(argument);
    return text == "check" || text == "write-default" || text == "doctor" || text.starts_with('-');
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

int runCommand(const std::vector<fs::path>& arguments, const fs::path& folder, std::ostream& out,
               std::ostream& err) {
    const std::string command = textOf(arguments.front());
    if (command == "--help" || command == "-h") {
        out << usage << "\n" << helpText();
        return 0;
    }
    if (command == "--version") {
        out << "aerostat-config " << AEROSTAT_VERSION << "\n";
        return 0;
    }
    if (command != "check" && command != "write-default" && command != "doctor") {
        return reportUsageError("unknown command " + command, err);
    }
    const bool writing = command == "write-default";
    const CommandArguments parsed = parseCommandArguments(arguments, writing);
    if (!parsed.error.empty()) {
        return reportUsageError(parsed.error, err);
    }
    if (command == "doctor") {
        return runDoctor(parsed.file.value_or(folder), out, err);
    }
    const fs::path file = parsed.file.value_or(folder / settingsFileName);
    return writing ? runWriteDefault(file, parsed.force, out, err)
                   : runCheck(file, parsed.file.has_value(), out, err);
}

// A double-click: the settings beside the program, then the install around it.
int runDoubleClicked(const fs::path& folder, std::ostream& out, std::ostream& err) {
    const int checked = runCommand({"check"}, folder, out, err);
    out << "\n";
    return std::max(checked, runDoctor(folder, out, err));
}

// Opened alone, no arguments mean a double-click, and files alone mean check.
int runIn(const std::vector<fs::path>& arguments, const fs::path& folder, bool openedAlone,
          std::ostream& out, std::ostream& err) {
    try {
        if (openedAlone && arguments.empty()) {
            return runDoubleClicked(folder, out, err);
        }
        if (openedAlone && !isCommandOrOption(arguments.front())) {
            std::vector<fs::path> command = arguments;
            command.insert(command.begin(), "check");
            return runCommand(command, folder, out, err);
        }
        if (arguments.empty()) {
            return reportUsageError("no command given", err);
        }
        return runCommand(arguments, folder, out, err);
    } catch (const std::exception& error) {
        err << "aerostat-config: " << error.what() << "\n";
        return usageError;
    }
}

} // namespace

int runCommandLine(const std::vector<fs::path>& arguments, std::ostream& out, std::ostream& err) {
    return runIn(arguments, fs::path(), false, out, err);
}

int runOpenedAlone(const std::vector<fs::path>& arguments, const fs::path& programFolder,
                   std::ostream& out, std::ostream& err) {
    return runIn(arguments, programFolder, true, out, err);
}
