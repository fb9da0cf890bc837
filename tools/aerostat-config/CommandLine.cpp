#include "tools/aerostat-config/CommandLine.h"

#include "config/SettingsFile.h"
#include "tools/aerostat-config/DefaultSettings.h"
#include "tools/aerostat-config/SettingsCheck.h"
#include "tools/aerostat-config/SettingsReport.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

constexpr int usageError = 2;
const std::string defaultFile = settingsFileName;

const char* const usage = "Usage: aerostat-config check [FILE]\n"
                          "       aerostat-config write-default [--force] [FILE]\n"
                          "       aerostat-config --help | --version\n";

const char* const help =
    "Checks the settings file of Aerostat, the hot-air balloon plug-in for RDR2, the way the\n"
    "plug-in reads it: with the plug-in's own reader and loader.\n"
    "\n"
    "Commands:\n"
    "  check [FILE]       Prints the settings the plug-in would run with and where each\n"
    "                     comes from (the file's line, or the default), the name of the\n"
    "                     spawn key, and every problem found: a byte-order mark, a missing\n"
    "                     or misspelt [HotAirBalloonSettings] section, keys outside it,\n"
    "                     unknown or misspelt keys, on/off values other than true or false,\n"
    "                     numbers with text after them, a hexadecimal or unusable spawn key,\n"
    "                     a resistance that gives no push, and the error the plug-in would\n"
    "                     meet with the settings that then keep their defaults.\n"
    "                     FILE defaults to BalloonConfig.ini in the current folder; without\n"
    "                     a file the plug-in runs with the defaults, which is not an error.\n"
    "  write-default [--force] [FILE]\n"
    "                     Writes the commented settings file with every setting at its\n"
    "                     default (FILE defaults to BalloonConfig.ini). An existing file is\n"
    "                     replaced only with --force.\n"
    "  --help             Prints this text.\n"
    "  --version          Prints the version.\n"
    "\n"
    "Exit status:\n"
    "  0  check: the plug-in loads the file without an error (or there is no file);\n"
    "     write-default: the file was written\n"
    "  1  check: the plug-in would meet a conversion error in the file\n"
    "  2  a usage error, a file that exists but cannot be read (or is a folder), or a file\n"
    "     that write-default could not or would not write\n"
    "\n"
    "The report goes to standard output, errors to standard error.\n";

struct CommandArguments {
    std::optional<std::string> file;
    bool force = false;
    std::string error; // empty when the arguments are usable
};

// What follows the command: at most one file, and --force where the command takes it.
CommandArguments parseCommandArguments(const std::vector<std::string>& arguments, bool takesForce) {
    CommandArguments parsed;
    for (std::size_t at = 1; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        if (takesForce && argument == "--force") {
            parsed.force = true;
        } else if (argument.size() > 1 && argument.starts_with('-')) {
            parsed.error = "unknown option " + argument;
        } else if (parsed.file) {
            parsed.error = "more than one file given";
        } else {
            parsed.file = argument;
        }
    }
    return parsed;
}

int reportUsageError(const std::string& message, std::ostream& err) {
    err << "aerostat-config: " << message << "\n" << usage;
    return usageError;
}

int runCheck(const std::string& file, std::ostream& out, std::ostream& err) {
    try {
        const CheckReport report = checkSettingsFile(file);
        printReport(report, out);
        return report.exitStatus();
    } catch (const UnreadableFile& error) {
        err << "aerostat-config: " << error.what() << "\n";
        return usageError;
    }
}

int runWriteDefault(const std::string& file, bool force, std::ostream& out, std::ostream& err) {
    std::error_code ignored;
    if (!force && std::filesystem::exists(file, ignored)) {
        err << "aerostat-config: " << file << " already exists; add --force to replace it\n";
        return usageError;
    }
    const std::string_view text = defaultSettingsText();
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.close();
    if (!stream) {
        err << "aerostat-config: cannot write " << file << "\n";
        return usageError;
    }
    out << "Wrote " << file << " with every setting at its default.\n";
    return 0;
}

int runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const std::string& command = arguments.front();
    if (command == "--help" || command == "-h") {
        out << usage << "\n" << help;
        return 0;
    }
    if (command == "--version") {
        out << "aerostat-config " << AEROSTAT_VERSION << "\n";
        return 0;
    }
    if (command != "check" && command != "write-default") {
        return reportUsageError("unknown command " + command, err);
    }
    const bool writing = command == "write-default";
    const CommandArguments parsed = parseCommandArguments(arguments, writing);
    if (!parsed.error.empty()) {
        return reportUsageError(parsed.error, err);
    }
    const std::string file = parsed.file.value_or(defaultFile);
    return writing ? runWriteDefault(file, parsed.force, out, err) : runCheck(file, out, err);
}

} // namespace

int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                   std::ostream& err) {
    if (arguments.empty()) {
        return reportUsageError("no command given", err);
    }
    try {
        return runCommand(arguments, out, err);
    } catch (const std::exception& error) {
        err << "aerostat-config: " << error.what() << "\n";
        return usageError;
    }
}
