// aerostat-sim: flies the plug-in's own code through a scenario in a small simulated world,
// prints a summary and writes a per-frame CSV and an SVG picture as the flight goes, so that a
// flight of any length takes no more memory than a short one. Sections, in order:
//   the usage text; the arguments; the output files (where the log goes, and the checks made
//   before anything runs); the run and its outputs; main.

#include "config/SettingsFile.h"
#include "host/PluginLog.h"
#include "tools/aerostat-sim/FileChecks.h"
#include "tools/aerostat-sim/FlightPicture.h"
#include "tools/aerostat-sim/Report.h"
#include "tools/aerostat-sim/ScenarioRun.h"
#include "tools/aerostat-sim/SvgPicture.h"
#include "tools/aerostat-sim/TerminalText.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int statusOk = 0;
constexpr int statusOutputFailed = 1;
constexpr int statusBadInput = 2;

constexpr const char* usageText =
    R"(usage: aerostat-sim SCENARIO [--csv FILE] [--svg FILE] [--settings FILE] [--log FILE]
       aerostat-sim --help

Runs the Aerostat plug-in's own code, unchanged, on a simulated script host against a small
simulated world (30 frames a second, flat ground at height 0, a simple balloon model; an
approximation, not the game), for the frames the scenario describes. Prints a summary: frames,
spawns (by the spawn key and by the gamepad), clean-ups, reloads of the settings, time aboard,
distance flown, highest point, final heading, and where the plug-in's log went.

options:
  --csv FILE       write one row per frame: the player, the balloon, its blip and the prompts
  --svg FILE       draw the balloon's path from above and its height over time, with the spawns,
                   clean-ups and reloads of the settings marked; titled with the scenario's name
  --settings FILE  the plug-in's settings; without it the plug-in reads BalloonConfig.ini from
                   the current directory, as in the game (and uses its defaults without one)
  --log FILE       where the plug-in writes Aerostat.log when its settings say bWriteLog=true;
                   without it the log goes beside the CSV, or else beside the picture, or else
                   into the current directory. The summary names it.
  --help           show this text

scenario: one command a line; '#' starts a comment. Control names, setting keys and gamepad
buttons are read in any letter case, commands as written. Headings and directions are in
degrees: 0 faces +y, 90 faces -x (positive turns left). Units are the world's (about metres).
  player X Y Z [heading H]   put the player at X Y Z (stepping out of the balloon if aboard),
                             optionally facing H
  press KEY                  key KEY (0 to 255) goes down and up before the next frame;
                             186 is the plug-in's default spawn key
  pad HOLD+PRESS             for the next frame, gamepad button HOLD is held and PRESS
                             pressed, as sPadSpawnCombo=HOLD+PRESS asks; the game then takes
                             the player for one on the gamepad until the next 'press'. The
                             buttons, in any letter case:
                             LB, RB, LT, RT, A, B, X, Y, LS, RS, UP, DOWN, LEFT, RIGHT
  board                      the player sits in the newest balloon (skipped with a note if none)
  leave                      the player steps out onto the ground under the balloon
  hold CONTROL... N          run N frames holding the controls: Ascend, Descend, Forward,
                             RotateLeft, RotateRight (Ascend is the world's burner: it lifts)
  wait N                     run N frames holding nothing
  walk DIRECTION SPEED N     run N frames with the player walking towards DIRECTION at SPEED
                             units per second (stepping out of the balloon first), facing it
  set KEY [VALUE]            edit the settings file as a player does while the game runs:
                             KEY (one of the eight settings) takes VALUE, the rest of the line,
                             which may be empty. Before the first frame the edit is in the file
                             when the plug-in's script starts. Later the plug-in takes it
                             within two seconds of game time (it looks once a second, and loads
                             a file it finds the same at two looks in a row), only when the
                             file it started with (or last reloaded) has bReloadOnChange=true;
                             otherwise the edit waits for the next start of the script, as in
                             the game, and a note says so.
Frame counts are whole numbers from 1 to 1000000.

A scenario with 'set' never changes a settings file: the plug-in reads a private copy of the
file (of --settings FILE or of BalloonConfig.ini here, or none when there is no such file), made
in a scratch folder and removed after the run. The log names the settings file as given, never
the copy. Its time stamps are the simulated clock, from 00:00:00.000 at the first frame.

exit status: 0 done, 1 an output file could not be written after the run, 2 bad arguments, or a
scenario, settings file or output file that will not do (nothing is run then).
)";

struct Arguments {
    fs::path scenario;
    std::optional<fs::path> csv;
    std::optional<fs::path> svg;
    std::optional<fs::path> settings;
    std::optional<fs::path> log;
    bool help = false;
};

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::optional<fs::path>* optionTarget(Arguments& arguments, const char* option) {
    if (std::strcmp(option, "--csv") == 0) {
        return &arguments.csv;
    }
    if (std::strcmp(option, "--svg") == 0) {
        return &arguments.svg;
    }
    if (std::strcmp(option, "--settings") == 0) {
        return &arguments.settings;
    }
    if (std::strcmp(option, "--log") == 0) {
        return &arguments.log;
    }
    return nullptr;
}

Arguments parseArguments(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0) {
            arguments.help = true;
        } else if (auto* target = optionTarget(arguments, word)) {
            if (i + 1 == argc) {
                throw UsageError(std::string(word) + " needs a file name");
            }
            *target = argv[++i];
        } else if (word[0] == '-' && word[1] != '\0') {
            throw UsageError("unknown option " + simtool::quotedName(word));
        } else if (arguments.scenario.empty()) {
            arguments.scenario = word;
        } else {
            throw UsageError("more than one scenario: " + simtool::quotedName(word));
        }
    }
    if (arguments.scenario.empty() && !arguments.help) {
        throw UsageError("no scenario file given");
    }
    return arguments;
}

// A file the run writes: what it is, and whether it was named on the command line (a log that
// was not is only written when the plug-in's settings ask for one).
struct Output {
    const char* what;
    fs::path file;
    bool named;
};

// Where the plug-in's log goes: where --log says, or else beside the program's other outputs, or
// else into the current directory. Never beside the settings file unless one of those is there.
fs::path logFileOf(const Arguments& arguments) {
    if (arguments.log) {
        return *arguments.log;
    }
    for (const auto& output : {arguments.csv, arguments.svg}) {
        if (output) {
            return output->parent_path() / logFileName;
        }
    }
    return logFileName;
}

std::vector<Output> outputsOf(const Arguments& arguments) {
    std::vector<Output> outputs;
    if (arguments.csv) {
        outputs.push_back({"the CSV file", *arguments.csv, true});
    }
    if (arguments.svg) {
        outputs.push_back({"the picture", *arguments.svg, true});
    }
    outputs.push_back({"the log", logFileOf(arguments), arguments.log.has_value()});
    return outputs;
}

// Two names of one file, whether it exists yet or not.
bool sameOutput(const fs::path& first, const fs::path& second) {
    return simtool::sameFile(first, second) ||
           fs::absolute(first).lexically_normal() == fs::absolute(second).lexically_normal();
}

// Why the output will not do: it would overwrite an input or another output, or cannot be
// written.
std::optional<std::string> outputProblem(const Arguments& arguments,
                                         const std::vector<Output>& outputs, size_t index) {
    const Output& output = outputs[index];
    if (simtool::sameFile(output.file, arguments.scenario)) {
        return "it is the scenario file";
    }
    // Without --settings the plug-in reads the current directory's file, as in the game; an
    // output there would replace the player's settings, or be read as them.
    if (sameOutput(output.file, arguments.settings.value_or(settingsFileName))) {
        return "it is the settings file";
    }
    for (size_t earlier = 0; earlier < index; ++earlier) {
        if (sameOutput(output.file, outputs[earlier].file)) {
            return std::string("it would be ") + outputs[earlier].what + " too";
        }
    }
    return output.named ? simtool::unwritableReason(output.file) : std::nullopt;
}

// What stops the run before it starts, beyond the scenario itself: a settings file that cannot
// be read, an output file that cannot be written. Empty when there is nothing.
std::string filesProblem(const Arguments& arguments, const std::vector<Output>& outputs) {
    if (arguments.settings) {
        if (const auto reason = simtool::unreadableReason(*arguments.settings)) {
            return "cannot read the settings file " +
                   simtool::quotedName(arguments.settings->string()) + ": " + *reason;
        }
    }
    for (size_t index = 0; index < outputs.size(); ++index) {
        if (const auto reason = outputProblem(arguments, outputs, index)) {
            return "cannot write " + simtool::quotedName(outputs[index].file.string()) + ": " +
                   *reason;
        }
    }
    return "";
}

bool reportWritten(std::ostream& out, const fs::path& file) {
    if (!out) {
        std::cerr << "aerostat-sim: cannot write " << simtool::quotedName(file.string()) << '\n';
        return false;
    }
    return true;
}

// The summary's last line: the log the plug-in wrote this run, or why there is none.
std::string logText(const simtool::RunOutcome& outcome, const fs::path& log) {
    if (!outcome.logOn) {
        return "none (bWriteLog is off)";
    }
    std::error_code error;
    if (!fs::is_regular_file(log, error)) {
        return "none: the plug-in could not write " + simtool::quotedName(log.string());
    }
    return simtool::printable(log.string());
}

// The CSV's rows and the picture's lines are made as the frames come; the picture is written when
// the flight is over.
int run(const Arguments& arguments) {
    const simtool::Scenario scenario = simtool::loadScenario(arguments.scenario);
    const std::vector<Output> outputs = outputsOf(arguments);
    if (const std::string problem = filesProblem(arguments, outputs); !problem.empty()) {
        std::cerr << "aerostat-sim: " << problem << '\n';
        return statusBadInput;
    }
    simtool::SummaryTotals totals;
    simtool::PictureBuilder picture(scenario.fileName);
    std::vector<simtool::FlightListener*> listeners{&totals};
    std::ofstream csvFile;
    std::optional<simtool::CsvWriter> csv;
    if (arguments.csv) {
        csvFile.open(*arguments.csv, std::ios::binary);
        csv.emplace(csvFile);
        listeners.push_back(&*csv);
    }
    if (arguments.svg) {
        listeners.push_back(&picture);
    }
    simtool::FlightListeners everyOutput(listeners);
    const fs::path log = logFileOf(arguments);
    const simtool::RunOutcome outcome =
        simtool::runScenario(scenario, {arguments.settings, &std::cerr, log}, everyOutput);
    simtool::printSummary(std::cout, scenario.fileName, totals.summary(), logText(outcome, log));
    bool written = true;
    if (arguments.csv) {
        csvFile.close();
        written &= reportWritten(csvFile, *arguments.csv);
    }
    if (arguments.svg) {
        std::ofstream svgFile(*arguments.svg, std::ios::binary);
        simtool::writeSvg(svgFile, picture.picture());
        svgFile.close();
        written &= reportWritten(svgFile, *arguments.svg);
    }
    return written ? statusOk : statusOutputFailed;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const Arguments arguments = parseArguments(argc, argv);
        if (arguments.help) {
            std::cout << usageText;
            return statusOk;
        }
        return run(arguments);
    } catch (const UsageError& error) {
        std::cerr << "aerostat-sim: " << error.what() << "\n" << usageText;
    } catch (const simtool::ScenarioError& error) {
        std::cerr << error.what() << '\n';
    } catch (const std::filesystem::filesystem_error& error) {
        std::cerr << "aerostat-sim: " << error.what() << '\n';
    }
    return statusBadInput;
}
