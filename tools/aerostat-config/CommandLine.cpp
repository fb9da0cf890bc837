// Sections:
// - Usage and help.
// - Arguments.
// - The commands: check, write-default, set, pick-key, and the dispatch to them and the doctor.
// - Opened alone: a double-click, files dropped.

#include "tools/aerostat-config/CommandLine.h"

#include "config/PadButtons.h"
#include "config/SettingsFile.h"
#include "tools/aerostat-config/DefaultSettings.h"
#include "tools/aerostat-config/Doctor.h"
#include "tools/aerostat-config/ExitStatus.h"
#include "tools/aerostat-config/NearMissNames.h"
#include "tools/aerostat-config/PickKey.h"
#include "tools/aerostat-config/SetCommand.h"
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

// ---- Usage and help ----

const char* const usage = "Usage: aerostat-config check [FILE]\n"
                          "       aerostat-config write-default [--force] [FILE]\n"
                          "       aerostat-config doctor [FOLDER]\n"
                          "       aerostat-config set KEY VALUE [FILE]\n"
                          "       aerostat-config pick-key [FILE]\n"
                          "       aerostat-config --help | /? | --version\n";

// A player who starts the program from a Command Prompt without arguments most likely wanted
// what a double-click does.
const char* const doubleClickHint =
    "Opened with a double-click, aerostat-config checks the BalloonConfig.ini in\n"
    "its own folder and the install there, or the files dropped on it, and waits\n"
    "for Enter.\n";

// @BUTTONS@ stands for the gamepad buttons' names, from the plug-in's own table.
const char* const helpTemplate =
    "Checks and changes the settings file of Aerostat, the hot-air balloon plug-in\n"
    "for RDR2, the way the plug-in reads it: with the plug-in's own reader and\n"
    "loader.\n"
    "\n"
    "Commands:\n"
    "  check [FILE]       Prints the settings the plug-in would run with and\n"
    "                     where each comes from (the file's line, or the\n"
    "                     default), the name of the spawn key, what the gamepad\n"
    "                     combo does, and every problem found: a byte-order\n"
    "                     mark, a missing or misspelt [HotAirBalloonSettings]\n"
    "                     section, keys outside it, unknown or misspelt keys,\n"
    "                     on/off values other than true or false, numbers with\n"
    "                     text after them, a hexadecimal or unusable spawn key,\n"
    "                     a gamepad combo that is not two different buttons,\n"
    "                     and the error the plug-in would meet with the settings\n"
    "                     that then keep their defaults, each line once. Hints\n"
    "                     say what to write instead: a point for a decimal\n"
    "                     comma, a key code for a key's name, the buttons'\n"
    "                     names for PlayStation ones, no quotes. Notes name the\n"
    "                     keys the file leaves out that keep their defaults,\n"
    "                     and values that work but may surprise (a resistance\n"
    "                     that gives no push). A comment after a value\n"
    "                     (\" ; ...\") is ignored.\n"
    "                     The opt-in settings bWriteLog, bReloadOnChange and\n"
    "                     sPadSpawnCombo are read whatever the other five do;\n"
    "                     left out, they are off. sPadSpawnCombo names two\n"
    "                     gamepad buttons, as in RB+A, from:\n"
    "                     @BUTTONS@\n"
    "                     FILE defaults to BalloonConfig.ini in the current\n"
    "                     folder; without that file the plug-in runs with the\n"
    "                     defaults, which is not an error unless a file named\n"
    "                     almost so (BalloonConfig.ini.txt, a copy, other letter\n"
    "                     case) is there. A FILE named that cannot be opened is\n"
    "                     an error.\n"
    "  write-default [--force] [FILE]\n"
    "                     Writes the commented settings file with every setting at\n"
    "                     its default (FILE defaults to BalloonConfig.ini). An\n"
    "                     existing file is replaced only with --force.\n"
    "  doctor [FOLDER]    Checks the install in the game's folder (FOLDER, by\n"
    "                     default the current one), in this order: RDR2.exe; the\n"
    "                     script host ScriptHookRDR2.dll and an ASI loader\n"
    "                     (dinput8.dll, version.dll, winmm.dll or winhttp.dll);\n"
    "                     Aerostat.asi, a 64-bit Windows DLL; other copies of\n"
    "                     Aerostat here and in scripts and plugins; the versions of\n"
    "                     the game, the host and Aerostat, with ScriptHookRDR2.log\n"
    "                     and Aerostat.log; and BalloonConfig.ini as check sees it.\n"
    "                     It changes, moves and deletes nothing.\n"
    "  set KEY VALUE [FILE]\n"
    "                     Writes one setting into FILE (default BalloonConfig.ini):\n"
    "                     the line the plug-in reads KEY from is replaced, a\n"
    "                     missing key is added at the end of\n"
    "                     [HotAirBalloonSettings], a missing section at the end of\n"
    "                     the file, and a missing file is made from the default\n"
    "                     file first; every other line stays as it was. The value\n"
    "                     is checked first, the way the plug-in reads it: on/off\n"
    "                     settings take true, false, on, off, yes, no, 1 or 0;\n"
    "                     iSpawnKey takes a key code from 1 to 254 or a key's name\n"
    "                     (F6, K, ;, Num 5); sPadSpawnCombo takes two buttons, by\n"
    "                     these names or by the PlayStation ones (R1+Cross is\n"
    "                     RB+A), or nothing to turn it off; a number must be read\n"
    "                     whole (0.9, not 0,9). A value the plug-in would not read\n"
    "                     as meant is refused in check's words, and the file is\n"
    "                     left as it was.\n"
    "  pick-key [FILE]    In a Windows console: press the key you want for the\n"
    "                     balloon, then Enter writes its code as set iSpawnKey\n"
    "                     does; Esc cancels.\n"
    "  --help, /?         Prints this text.\n"
    "  --version          Prints the version.\n"
    "\n"
    "Exit status:\n"
    "  0  check: the plug-in runs with every setting as the file means it (keys\n"
    "     left out that keep their defaults are noted), or there is no file;\n"
    "     write-default, set, pick-key: the file was written (or pick-key\n"
    "     cancelled)\n"
    "     doctor: nothing found keeps Aerostat from loading, from running alone or\n"
    "     from using the settings as written\n"
    "  1  check: something in the file is not used as written: a value read in\n"
    "     part or as something else, a line ignored because loading stopped, a\n"
    "     missing key that changes a default, a misspelt key or section, an\n"
    "     opt-in turned on in a way the plug-in reads as off; or there is no file\n"
    "     but one named almost so, which the plug-in does not read\n"
    "     set, pick-key: the value was refused, as the plug-in would not read it\n"
    "     as meant, and the file is unchanged\n"
    "     doctor: something does, and each such thing is named\n"
    "  2  a usage error (an unknown setting for set among them), a FILE named\n"
    "     that cannot be opened (missing, a folder or not readable), a file that\n"
    "     write-default, set or pick-key could not or would not write, or a\n"
    "     FOLDER that is not there\n"
    "\n"
    "The report goes to standard output, errors to standard error. Opened from\n"
    "Explorer, the program checks BalloonConfig.ini in its own folder (or the files\n"
    "dropped on it), then, without files dropped, runs the doctor on its own\n"
    "folder, and waits for Enter before its window closes.\n";

// The button names come from padButtonNames() when the help is printed. The template must hold the
// marker: without it find gives npos and replace throws std::out_of_range, which runIn reports as
// a usage error.
std::string helpText() {
    std::string text = helpTemplate;
    const std::string_view marker = "@BUTTONS@";
    text.replace(text.find(marker), marker.size(), padButtonNames());
    return text;
}

// ---- Arguments ----

// An argument's text, for reading commands and options and for messages.
std::string textOf(const fs::path& argument) {
    // Commands and options are matched on the same text that the messages show.
    return shownName(argument);
}

// Takes both the dash forms and the Windows /?.
bool isHelp(const std::string& text) {
    return text == "--help" || text == "-h" || text == "/?";
}

// An argument's own bytes, for a setting's name and value.
std::string rawText(const fs::path& argument) {
    // u8string gives the argument's UTF-8 bytes whatever the platform's native encoding, so a
    // setting's name and value reach runSet unchanged by any conversion for display.
    const std::u8string text = argument.u8string();
    return {text.begin(), text.end()};
}

// Used only when the program is opened alone, to tell a command from files dropped on it. Any
// argument that starts with - counts as an option, so a dropped file whose name starts that way is
// taken as a command.
bool isCommandOrOption(const fs::path& argument) {
    const std::string text = textOf(argument);
    return text == "check" || text == "write-default" || text == "doctor" || text == "set" ||
           text == "pick-key" || text.starts_with('-') || isHelp(text);
}

// file stays empty when no file is named, which lets the caller choose the default and tell a
// named file from the default.
struct CommandArguments {
    std::optional<fs::path> file;
    bool force = false;
    std::string error; // empty when the arguments are usable
};

// What follows the command: at most one file, and --force where the command takes it.
CommandArguments parseCommandArguments(const std::vector<fs::path>& arguments, bool takesForce) {
    CommandArguments parsed;
    // Starts at 1 because arguments[0] is the command itself.
    for (std::size_t at = 1; at < arguments.size(); ++at) {
        const std::string argument = textOf(arguments[at]);
        // --force counts only where takesForce is set; for other commands it falls to the next
        // branch as an unknown option.
        if (takesForce && argument == "--force") {
            parsed.force = true;
        } else if (argument.size() > 1 && argument.starts_with('-')) {
            // Parsing goes on after an error, and a later error overwrites an earlier one, so the
            // last problem found is the one reported.
            parsed.error = "unknown option " + argument;
        } else if (parsed.file) {
            parsed.error = "more than one file given";
        } else {
            parsed.file = arguments[at];
        }
    }
    return parsed;
}

// Every usage error prints its message, then the whole usage, and returns usageErrorStatus.
int reportUsageError(const std::string& message, std::ostream& err) {
    err << "aerostat-config: " << message << "\n" << usage;
    return usageErrorStatus;
}

// ---- The commands ----

// A file named on the command line must be there: checking the defaults instead would hide a
// mistyped name or a name the system could not pass on.
int reportMissingFile(const fs::path& file, std::ostream& err) {
    // Each near miss found for the name gets its own line of renaming advice below the error.
    err << "aerostat-config: there is no file " << quotedName(file) << "\n";
    for (const fs::path& nearMiss : nearMissesOf(file)) {
        err << "  " << renameAdvice(nearMiss, file) << "\n";
    }
    return usageErrorStatus;
}

int runCheck(const fs::path& file, bool named, std::ostream& out, std::ostream& err) {
    try {
        // Only a file named on the command line must exist; the default path goes on to
        // checkSettingsFile even when it is absent.
        if (named && !settingsFileFound(file)) {
            return reportMissingFile(file, err);
        }
        const CheckReport report = checkSettingsFile(file);
        printReport(report, out);
        // The report itself decides the exit status.
        return report.exitStatus();
    } catch (const UnreadableFile& error) {
        err << "aerostat-config: " << error.what() << "\n";
        return usageErrorStatus;
    }
}

int runWriteDefault(const fs::path& file, bool force, std::ostream& out, std::ostream& err) {
    const std::string name = shownName(file);
    std::error_code ignored;
    // With an error_code, exists returns false when the path cannot be examined, so such a path
    // counts as absent and the write is attempted.
    if (!force && fs::exists(file, ignored)) {
        err << "aerostat-config: " << name << " already exists; add --force to replace it\n";
        return usageErrorStatus;
    }
    const std::string_view text = defaultSettingsText();
    // Binary mode writes the default text's bytes unchanged, with no newline translation.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.close();
    // Checked after close, so a failed flush counts too; in that case nothing is reported as
    // written.
    if (!stream) {
        err << "aerostat-config: cannot write " << name << "\n";
        return usageErrorStatus;
    }
    out << "Wrote " << name << " with every setting at its default.\n";
    return 0;
}

// set KEY VALUE [FILE]: the value may start with "-", as a negative number does.
int runSetCommand(const std::vector<fs::path>& arguments, const fs::path& folder, std::ostream& out,
                  std::ostream& err) {
    // set does not go through parseCommandArguments, because its value may start with "-", as -5
    // does, and would be refused as an unknown option. Positions fix the meaning: "set iSpawnKey
    // F6" is 3 arguments, and with a file it is 4.
    if (arguments.size() < 3) {
        return reportUsageError("set needs a KEY and a VALUE", err);
    }
    if (arguments.size() > 4) {
        return reportUsageError("more than one file given", err);
    }
    // On the command line folder is empty, so the default file name is taken relative to the
    // current folder; opened alone, it is taken in the program's folder.
    const fs::path file = arguments.size() == 4 ? arguments[3] : folder / settingsFileName;
    return runSet(file, rawText(arguments[1]), rawText(arguments[2]), out, err);
}

int runPickKeyCommand(const std::vector<fs::path>& arguments, const fs::path& folder,
                      const KeySource& keys, std::ostream& out, std::ostream& err) {
    const CommandArguments parsed = parseCommandArguments(arguments, false);
    if (!parsed.error.empty()) {
        return reportUsageError(parsed.error, err);
    }
    // keys is empty when there is no console key reader to give key presses; checkEach and
    // runDoubleClicked pass nullptr, and pick-key is pointed to set instead.
    if (!keys) {
        err << "aerostat-config: pick-key reads a key press from the Windows console: run "
               "aerostat-config.exe pick-key in a Command Prompt, or name the key with "
               "aerostat-config set iSpawnKey F6\n";
        return usageErrorStatus;
    }
    return runPickKey(parsed.file.value_or(folder / settingsFileName), keys, out, err);
}

int runCommand(const std::vector<fs::path>& arguments, const fs::path& folder,
               const KeySource& keys, std::ostream& out, std::ostream& err) {
    // arguments is not empty here: runIn stops an empty list before calling this, and checkEach
    // and runDoubleClicked pass the command themselves.
    const std::string command = textOf(arguments.front());
    // "/?" after a command asks for help too, as with the system's own commands.
    if (std::any_of(arguments.begin(), arguments.end(),
                    [](const fs::path& argument) { return isHelp(textOf(argument)); })) {
        out << usage << "\n" << helpText();
        return 0;
    }
    // --version counts only in place of the command; after check, write-default or doctor it is an
    // unknown option.
    if (command == "--version") {
        out << "aerostat-config " << AEROSTAT_VERSION << "\n";
        return 0;
    }
    // set and pick-key read their own arguments, so they are sent on before the shared parsing
    // below.
    if (command == "set") {
        return runSetCommand(arguments, folder, out, err);
    }
    if (command == "pick-key") {
        return runPickKeyCommand(arguments, folder, keys, out, err);
    }
    if (command != "check" && command != "write-default" && command != "doctor") {
        return reportUsageError("unknown command " + command, err);
    }
    // Only write-default takes --force.
    const bool writing = command == "write-default";
    const CommandArguments parsed = parseCommandArguments(arguments, writing);
    if (!parsed.error.empty()) {
        return reportUsageError(parsed.error, err);
    }
    if (command == "doctor") {
        // For doctor, the one optional argument is a folder, not a file; without it, doctor looks
        // in the base folder.
        return runDoctor(parsed.file.value_or(folder), out, err);
    }
    const fs::path file = parsed.file.value_or(folder / settingsFileName);
    // named is true only when a file was given, so only then must the file already exist.
    return writing ? runWriteDefault(file, parsed.force, out, err)
                   : runCheck(file, parsed.file.has_value(), out, err);
}

// ---- Opened alone ----

// Each file dropped on the program, one after the other; the worst exit status is the result.
int checkEach(const std::vector<fs::path>& files, const fs::path& folder, std::ostream& out,
              std::ostream& err) {
    // The result is the highest status of all the files, so a file that gives 2 outweighs any
    // number that give 1.
    int status = 0;
    for (std::size_t at = 0; at < files.size(); ++at) {
        if (at > 0) {
            // A line of 78 dashes separates one file's report from the next.
            out << "\n" << std::string(78, '-') << "\n\n";
        }
        // Each file runs as "check FILE", so as a named file it must exist; keys is nullptr
        // because check reads no key presses.
        status = std::max(status, runCommand({"check", files[at]}, folder, nullptr, out, err));
    }
    return status;
}

// A double-click: the settings beside the program, then the install around it.
int runDoubleClicked(const fs::path& folder, std::ostream& out, std::ostream& err) {
    // The doctor runs whatever the check returned, and the two statuses are combined by max.
    const int checked = runCommand({"check"}, folder, nullptr, out, err);
    out << "\n";
    return std::max(checked, runDoctor(folder, out, err));
}

// Opened alone, no arguments mean a double-click, and files alone mean check, file by file.
int runIn(const std::vector<fs::path>& arguments, const fs::path& folder, bool openedAlone,
          const KeySource& keys, std::ostream& out, std::ostream& err) {
    try {
        // Opened alone, no arguments stand for a double-click, and a first argument that is no
        // command or option means files were dropped.
        if (openedAlone && arguments.empty()) {
            return runDoubleClicked(folder, out, err);
        }
        if (openedAlone && !isCommandOrOption(arguments.front())) {
            return checkEach(arguments, folder, out, err);
        }
        // From a Command Prompt, no arguments is a usage error, followed by the hint about what a
        // double-click does.
        if (arguments.empty()) {
            const int status = reportUsageError("no command given", err);
            err << "\n" << doubleClickHint;
            return status;
        }
        return runCommand(arguments, folder, keys, out, err);
    } catch (const std::exception& error) {
        err << "aerostat-config: " << error.what() << "\n";
        return usageErrorStatus;
    }
}

} // namespace

int runCommandLine(const std::vector<fs::path>& arguments, std::ostream& out, std::ostream& err,
                   const KeySource& keys) {
    // An empty folder makes every default path relative to the current folder.
    return runIn(arguments, fs::path(), false, keys, out, err);
}

int runOpenedAlone(const std::vector<fs::path>& arguments, const fs::path& programFolder,
                   std::ostream& out, std::ostream& err, const KeySource& keys) {
    // Default paths are taken in the program's own folder, so the files beside the program are
    // found.
    return runIn(arguments, programFolder, true, keys, out, err);
}
