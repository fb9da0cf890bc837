// Scenario files, one command a line. Sections, in order:
// - words: the controls by name, numbers, the words of one line with errors that name it;
// - one parser per command (player, press, hold, wait, walk, set, pad) and the dispatch;
// - the file: comments, a byte-order mark, the whole text read and parsed.

#include "tools/aerostat-sim/Scenario.h"

#include "config/LetterCase.h"
#include "config/PadButtons.h"
#include "config/SettingsText.h"
#include "sim/GameNatives.h"
#include "tools/aerostat-sim/FileChecks.h"
#include "tools/aerostat-sim/RunSettings.h"
#include "tools/aerostat-sim/TerminalText.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace simtool {
namespace {

struct NamedControl {
    const char* name;
    Control control;
};

constexpr NamedControl namedControls[] = {
    {"Ascend", Control::ascend},           {"Descend", Control::descend},
    {"Forward", Control::forward},         {"RotateLeft", Control::rotateLeft},
    {"RotateRight", Control::rotateRight},
};

constexpr const char* commandList = "player, press, pad, board, leave, hold, wait, walk or set";

// Control names, setting keys and gamepad buttons are read in any letter case, as the plug-in reads
// button names; commands are not.
std::optional<Control> findControl(const std::string& word) {
    for (const NamedControl& named : namedControls) {
        if (sameIgnoringCase(word, named.name)) {
            return named.control;
        }
    }
    return std::nullopt;
}

std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    std::string word;
    while (stream >> word) {
        words.push_back(word);
    }
    return words;
}

std::optional<float> parseFloat(const std::string& word) {
    float value = 0.0f;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long> parseWhole(const std::string& word) {
    long value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The words of one command line, taken from the front, with errors that name the line.
class CommandLine {
  public:
    CommandLine(std::vector<std::string> words, const std::string& fileName, int line)
        : words(std::move(words)), fileName(fileName), line(line) {}

    const std::string& command() const { return words.front(); }
    bool atEnd() const { return next == words.size(); }
    const std::string& peek() const { return words[next]; }
    std::string take() { return words[next++]; }

    // The words left, joined by one space; empty at the end of the line.
    std::string takeRest() {
        std::string rest;
        while (!atEnd()) {
            if (!rest.empty()) {
                rest += ' ';
            }
            rest += take();
        }
        return rest;
    }

    [[noreturn]] void fail(const std::string& message) const {
        throw ScenarioError(fileName + ":" + std::to_string(line) + ": " + message);
    }

    // "expected WHAT WHERE, got 'WORD'"; without the last part at the end of the line.
    [[noreturn]] void failExpecting(const std::string& what, const std::string& where) const {
        std::string message = "expected " + what + " " + where;
        if (!atEnd()) {
            message += ", got " + quotedWord(peek());
        }
        fail(message);
    }

    float number(const std::string& what, const std::string& where) {
        const std::optional<float> value = atEnd() ? std::nullopt : parseFloat(peek());
        if (!value) {
            failExpecting(what, where);
        }
        ++next;
        return *value;
    }

    long wholeNumber(long lowest, long highest, const std::string& what, const std::string& where) {
        const std::optional<long> value = atEnd() ? std::nullopt : parseWhole(peek());
        if (!value || *value < lowest || *value > highest) {
            failExpecting(what, where);
        }
        ++next;
        return *value;
    }

    int frameCount(const std::string& where) {
        return static_cast<int>(wholeNumber(1, maxFrameCount, "a frame count", where));
    }

    void expectEnd() const {
        if (!atEnd()) {
            fail("unexpected " + quotedWord(peek()) + " at the end of '" + command() + "'");
        }
    }

  private:
    std::vector<std::string> words;
    size_t next = 1; // word 0 is the command itself
    const std::string& fileName;
    int line;
};

Step parsePlayer(CommandLine& words, Step step) {
    step.kind = StepKind::placePlayer;
    step.position.x = words.number("a number for x", "after 'player'");
    step.position.y = words.number("a number for y", "after 'player'");
    step.position.z = words.number("a number for z", "after 'player'");
    if (!words.atEnd()) {
        if (words.peek() != "heading") {
            words.failExpecting("'heading' or the end of the line", "after the position");
        }
        words.take();
        step.heading = words.number("a heading in degrees", "after 'heading'");
    }
    return step;
}

Step parsePress(CommandLine& words, Step step) {
    step.kind = StepKind::pressKey;
    step.key = static_cast<uint32_t>(
        words.wholeNumber(0, maxKeyCode, "a key code from 0 to 255", "after 'press'"));
    return step;
}

Step parseHold(CommandLine& words, Step step) {
    step.kind = StepKind::runFrames;
    if (words.atEnd() || !findControl(words.peek())) {
        words.failExpecting("a control (Ascend, Descend, Forward, RotateLeft or RotateRight)",
                            "after 'hold'");
    }
    while (!words.atEnd() && findControl(words.peek())) {
        step.held.push_back(*findControl(words.take()));
    }
    step.frames = words.frameCount("after the controls of 'hold'");
    return step;
}

Step parseWait(CommandLine& words, Step step) {
    step.kind = StepKind::runFrames;
    step.frames = words.frameCount("after 'wait'");
    return step;
}

Step parseWalk(CommandLine& words, Step step) {
    step.kind = StepKind::walk;
    step.direction = words.number("a direction in degrees", "after 'walk'");
    step.speed = words.number("a speed in units per second", "after the direction of 'walk'");
    if (step.speed < 0.0f) {
        words.fail("the speed of 'walk' cannot be negative");
    }
    step.frames = words.frameCount("after the speed of 'walk'");
    return step;
}

// "set KEY VALUE": the value is the rest of the line, and may be empty.
Step parseSet(CommandLine& words, Step step) {
    step.kind = StepKind::setSetting;
    const std::optional<std::string> key =
        words.atEnd() ? std::nullopt : findSettingKey(words.peek());
    if (!key) {
        words.failExpecting("a setting's key (one of " + listOfKeys(everySettingKey()) + ")",
                            "after 'set'");
    }
    words.take();
    step.settingKey = *key;
    step.settingValue = words.takeRest();
    return step;
}

// "pad RB+A", read as the plug-in reads sPadSpawnCombo; the game's controls for the two buttons
// come from the game's own names for them.
Step parsePad(CommandLine& words, Step step) {
    step.kind = StepKind::padCombo;
    const std::string combo = words.takeRest();
    const PadComboReading reading = readPadCombo(combo);
    if (reading.problem != PadComboProblem::none) {
        words.fail("expected two different gamepad buttons joined by '+' after 'pad', such as "
                   "RB+A (the buttons are " +
                   padButtonNames() + ")" + (combo.empty() ? "" : ", got " + quotedWord(combo)));
    }
    step.padHold = game::frontendControl(reading.hold->name);
    step.padPress = game::frontendControl(reading.press->name);
    return step;
}

Step parseCommand(CommandLine& words, Step step) {
    const std::string& command = words.command();
    if (command == "player") {
        return parsePlayer(words, step);
    }
    if (command == "press") {
        return parsePress(words, step);
    }
    if (command == "hold") {
        return parseHold(words, step);
    }
    if (command == "wait") {
        return parseWait(words, step);
    }
    if (command == "walk") {
        return parseWalk(words, step);
    }
    if (command == "set") {
        return parseSet(words, step);
    }
    if (command == "pad") {
        return parsePad(words, step);
    }
    if (command == "board" || command == "leave") {
        step.kind = command == "board" ? StepKind::board : StepKind::leave;
        return step;
    }
    words.fail("unknown command " + quotedWord(command) + "; expected " + commandList);
}

std::string_view withoutComment(std::string_view line) {
    return line.substr(0, line.find('#'));
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Editors on Windows may start UTF-8 text with a byte-order mark, which is no part of the first
// command; text they save as "Unicode" is UTF-16, which this reader does not take.
std::string_view withoutByteOrderMark(std::string_view text, const std::string& fileName) {
    if (startsWith(text, "\xFF\xFE") || startsWith(text, "\xFE\xFF")) {
        throw ScenarioError(fileName + ": the file is UTF-16 text; save it as UTF-8");
    }
    return startsWith(text, "\xEF\xBB\xBF") ? text.substr(3) : text;
}

std::string readWhole(const std::filesystem::path& file, const std::string& fileName) {
    const std::string cannotRead = fileName + ": cannot read the scenario file: ";
    if (const std::optional<std::string> reason = unreadableReason(file)) {
        throw ScenarioError(cannotRead + *reason);
    }
    try {
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), {}};
    } catch (const std::ios_base::failure& error) {
        throw ScenarioError(cannotRead + error.code().message());
    }
}

} // namespace

Scenario parseScenario(std::string_view text, const std::string& fileName) {
    Scenario scenario{fileName, {}};
    std::istringstream lines{std::string(withoutByteOrderMark(text, fileName))};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::vector<std::string> words = splitWords(withoutComment(line));
        if (words.empty()) {
            continue;
        }
        CommandLine command(std::move(words), fileName, number);
        Step step;
        step.line = number;
        scenario.steps.push_back(parseCommand(command, step));
        command.expectEnd();
    }
    return scenario;
}

Scenario loadScenario(const std::filesystem::path& file) {
    const std::string fileName = printable(file.string());
    return parseScenario(readWhole(file, fileName), fileName);
}

} // namespace simtool
