// aerostat-sim: flies the plug-in's own code through a scenario in a small simulated world,
// prints a summary and writes a per-frame CSV and an SVG picture.

#include "tools/aerostat-sim/FileChecks.h"
#include "tools/aerostat-sim/Report.h"
#include "tools/aerostat-sim/ScenarioRun.h"
#include "tools/aerostat-sim/SvgPicture.h"
#include "tools/aerostat-sim/TerminalText.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

namespace {

constexpr int statusOk = 0;
constexpr int statusOutputFailed = 1;
constexpr int statusBadInput = 2;

constexpr const char* usageText =
    R"(usage: aerostat-sim SCENARIO [--csv FILE] [--svg FILE] [--settings FILE]
       aerostat-sim --help

Runs the Aerostat plug-in's own code, unchanged, on a simulated script host against a small
simulated world (30 frames a second, flat ground at height 0, a simple balloon model; an
approximation, not the game), for the frames the scenario describes. Prints a summary: frames,
spawns, clean-ups, time aboard, distance flown, highest point and final heading.

options:
  --csv FILE       write one row per frame: the player, the balloon, its blip and the prompts
  --svg FILE       draw the balloon's path from above and its height over time
  --settings FILE  the plug-in's settings; without it the plug-in reads BalloonConfig.ini from
                   the current directory, as in the game (and uses its defaults without one)
  --help           show this text

scenario: one command a line; '#' starts a comment. Headings and directions are in degrees:
0 faces +y, 90 faces -x (positive turns left). Units are the world's (about metres).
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
in a scratch folder and removed after the run. When the plug-in writes Aerostat.log
(bWriteLog=true), the log is copied to where the plug-in would have written it: beside that
file.

exit status: 0 done, 1 an output file could not be written after the run, 2 bad arguments, or a
scenario, settings file or output file that will not do (nothing is run then).
)";

struct Arguments {
    std::filesystem::path scenario;
    std::optional<std::filesystem::path> csv;
    std::optional<std::filesystem::path> svg;
    std::optional<std::filesystem::path> settings;
    bool help = false;
};

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::optional<std::filesystem::path>* optionTarget(Arguments& arguments, const char* option) {
    if (std::strcmp(option, "--csv") == 0) {
        return &arguments.csv;
    }
    if (std::strcmp(option, "--svg") == 0) {
        return &arguments.svg;
    }
    if (std::strcmp(option, "--settings") == 0) {
        return &arguments.settings;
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

bool writeFile(const std::filesystem::path& file, const std::function<void(std::ostream&)>& write) {
    std::ofstream out(file, std::ios::binary);
    if (out) {
        write(out);
        out.flush();
    }
    if (!out) {
        std::cerr << "aerostat-sim: cannot write " << simtool::quotedName(file.string()) << '\n';
        return false;
    }
    return true;
}

int writeOutputs(const Arguments& arguments, const simtool::Recording& recording) {
    bool written = true;
    if (arguments.csv) {
        written &= writeFile(
            *arguments.csv, [&recording](std::ostream& out) { simtool::writeCsv(out, recording); });
    }
    if (arguments.svg) {
        written &= writeFile(
            *arguments.svg, [&recording](std::ostream& out) { simtool::writeSvg(out, recording); });
    }
    return written ? statusOk : statusOutputFailed;
}

// Why the output file will not do: it would overwrite an input, or cannot be written.
std::optional<std::string> outputProblem(const Arguments& arguments,
                                         const std::filesystem::path& output) {
    if (simtool::sameFile(output, arguments.scenario)) {
        return "it is the scenario file";
    }
    if (arguments.settings && simtool::sameFile(output, *arguments.settings)) {
        return "it is the settings file";
    }
    return simtool::unwritableReason(output);
}

// What stops the run before it starts, beyond the scenario itself: a settings file that cannot
// be read, an output file that cannot be written. Empty when there is nothing.
std::string filesProblem(const Arguments& arguments) {
    if (arguments.settings) {
        if (const auto reason = simtool::unreadableReason(*arguments.settings)) {
            return "cannot read the settings file " +
                   simtool::quotedName(arguments.settings->string()) + ": " + *reason;
        }
    }
    for (const auto& output : {arguments.csv, arguments.svg}) {
        if (!output) {
            continue;
        }
        if (const auto reason = outputProblem(arguments, *output)) {
            return "cannot write " + simtool::quotedName(output->string()) + ": " + *reason;
        }
    }
    return "";
}

int run(const Arguments& arguments) {
    const simtool::Scenario scenario = simtool::loadScenario(arguments.scenario);
    if (const std::string problem = filesProblem(arguments); !problem.empty()) {
        std::cerr << "aerostat-sim: " << problem << '\n';
        return statusBadInput;
    }
    const simtool::Recording recording =
        simtool::runScenario(scenario, {arguments.settings, &std::cerr});
    simtool::printSummary(std::cout, recording);
    return writeOutputs(arguments, recording);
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
