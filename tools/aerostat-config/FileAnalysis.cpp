// Sections:
// - Line by line: byte-order marks, section headers, keys inside and outside the section, lines
//   the reader cannot use.
// - The values the plug-in read: numbers, on/off settings, the spawn key, the gamepad combo,
//   missing and repeated keys.
// - The file's name.

#include "tools/aerostat-config/FileAnalysis.h"

#include "config/IniReader.h"
#include "config/KeyNames.h"
#include "config/NumberConversion.h"
#include "config/PadButtons.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "tools/aerostat-config/SettingRules.h"

#include <array>
#include <charconv>
#include <optional>

namespace fs = std::filesystem;

namespace {

const std::string settingsSection = settingsSectionName;

// ---- Line by line ----

struct ByteOrderMark {
    const char* bytes;
    const char* encoding;
};

// A file saved as UTF-16 reads as its text: the reader drops the zero bytes. Only the mark stays.
const std::array<ByteOrderMark, 3> byteOrderMarks = {{
    {"\xEF\xBB\xBF", "UTF-8"},
    {"\xFF\xFE", "UTF-16"},
    {"\xFE\xFF", "UTF-16"},
}};

const ByteOrderMark* byteOrderMarkOf(const std::string& firstLine) {
    for (const ByteOrderMark& mark : byteOrderMarks) {
        if (firstLine.starts_with(mark.bytes)) {
            return &mark;
        }
    }
    return nullptr;
}

void noteByteOrderMark(const std::string& firstLine, FileAnalysis& analysis) {
    const ByteOrderMark* mark = byteOrderMarkOf(firstLine);
    if (mark == nullptr) {
        return;
    }
    std::string name;
    std::string value;
    const bool hidesHeader = IniReader::parseLine(firstLine.substr(std::string(mark->bytes).size()),
                                                  name, value) == IniLineKind::Section;
    analysis.add(1, std::string("the file starts with a ") + mark->encoding +
                        " byte-order mark, which the plug-in reads as part of line 1" +
                        (hidesHeader ? ", so it does not see the section header there and "
                                       "ignores the keys under it"
                                     : "") +
                        "; save the file as UTF-8 without a byte-order mark (in Notepad: "
                        "\"UTF-8\", not \"UTF-8 with BOM\")");
}

void noteSection(const std::string& name, int line, FileAnalysis& analysis) {
    if (name == settingsSection) {
        analysis.sectionLines.push_back(line);
    } else if (lowerAscii(name) == lowerAscii(settingsSection)) {
        analysis.add(line, "section [" + name + "] differs from " + sectionHeader() +
                               " only in letter case, and section names are case-sensitive: "
                               "the plug-in does not read its keys");
    } else if (resembles(name, settingsSection)) {
        analysis.add(line, "section " + quoted("[" + name + "]") + " is not " + sectionHeader() +
                               ": the plug-in does not read its keys" +
                               didYouMean(name, sectionHeader()));
    }
}

void noteKeyOutsideSection(const std::optional<std::string>& section, const std::string& key,
                           int line, FileAnalysis& analysis) {
    const SettingRule* known = findRule(key);
    const SettingRule* rule = known ? known : resemblingRule(key);
    if (!section) {
        analysis.add(
            line, "key " + quoted(key) +
                      " comes before the first section header: the plug-in ignores it" +
                      (rule && key != rule->key ? didYouMean(key, rule->key) : commentHint(key)));
        return;
    }
    if (rule != nullptr) {
        analysis.add(line, "key " + quoted(key) + " is in section " + quoted("[" + *section + "]") +
                               ", not in " + sectionHeader() + ": the plug-in ignores it");
    }
}

void noteKey(const std::optional<std::string>& section, const std::string& key, int line,
             FileAnalysis& analysis) {
    if (section != settingsSection) {
        noteKeyOutsideSection(section, key, line, analysis);
    } else if (findRule(key) != nullptr) {
        analysis.keyLines[key].push_back(line);
    } else {
        const SettingRule* meant = resemblingRule(key);
        analysis.add(line, "unknown key " + quoted(key) + " in " + sectionHeader() +
                               ": the plug-in ignores it" +
                               (meant ? didYouMean(key, meant->key) : commentHint(key)));
    }
}

void noteInvalidLine(std::string text, int line, FileAnalysis& analysis) {
    if (line == 1 && byteOrderMarkOf(text) != nullptr) {
        return;
    }
    trimInPlace(text);
    analysis.add(line, "this line is not a comment, a section header or key=value: the plug-in "
                       "ignores it" +
                           commentHint(text));
}

void analyseLines(const std::vector<std::string>& lines, FileAnalysis& analysis) {
    if (!lines.empty()) {
        noteByteOrderMark(lines.front(), analysis);
    }
    std::optional<std::string> section; // none before the first header
    std::string name;
    std::string value;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const int line = static_cast<int>(at) + 1;
        switch (IniReader::parseLine(lines[at], name, value)) {
        case IniLineKind::Section:
            section = name;
            noteSection(name, line, analysis);
            break;
        case IniLineKind::KeyValue:
            noteKey(section, name, line, analysis);
            break;
        case IniLineKind::Invalid:
            noteInvalidLine(lines[at], line, analysis);
            break;
        case IniLineKind::Blank:
        case IniLineKind::Comment:
            break;
        }
    }
}

// ---- The values the plug-in read ----

// The numbers players write are scanned by hand: a regular expression matcher recurses once a
// character and overflows the stack on a value of megabytes.

std::size_t skipSign(const std::string& text, std::size_t at) {
    return at < text.size() && (text[at] == '+' || text[at] == '-') ? at + 1 : at;
}

std::size_t skipDigits(const std::string& text, std::size_t at) {
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        ++at;
    }
    return at;
}

// Digits with at most one point among or around them, and an optional exponent: "65.0", "-.5",
// "2.", "1e3".
bool isPlainDecimal(const std::string& text) {
    const std::size_t first = skipSign(text, 0);
    std::size_t end = skipDigits(text, first);
    std::size_t digits = end - first;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = skipDigits(text, end + 1);
        digits += fractionEnd - end - 1;
        end = fractionEnd;
    }
    if (digits > 0 && end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        const std::size_t exponent = skipSign(text, end + 1);
        end = skipDigits(text, exponent);
        digits = end > exponent ? digits : 0;
    }
    return digits > 0 && end == text.size();
}

bool isPlainInteger(const std::string& text) {
    const std::size_t first = skipSign(text, 0);
    const std::size_t end = skipDigits(text, first);
    return end > first && end == text.size();
}

bool isHexadecimal(const std::string& text) {
    const std::size_t digits = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    return text.compare(digits, 2, "0x") == 0 || text.compare(digits, 2, "0X") == 0;
}

// "0xBA" as the decimal code a player should write instead, or "" when no hex digits follow.
std::string decimalOfHexadecimal(const std::string& text) {
    const std::size_t digits = text.find_first_of("xX") + 1;
    int64_t code = 0;
    const auto result = std::from_chars(text.data() + digits, text.data() + text.size(), code, 16);
    return result.ec == std::errc{} ? std::to_string(text.starts_with('-') ? -code : code) : "";
}

std::string setTo(const SettingRule& rule, const std::string& value) {
    return std::string(rule.key) + "=" + quoted(value);
}

// "fRotationSpeed: \"abc\" is not a number (the plug-in's message: \"invalid stof argument\")".
void noteUnconverted(const SettingRule& rule, const std::string& value, bool keyPresent, int line,
                     FileAnalysis& analysis) {
    analysis.add(line, std::string(rule.key) + ": " + conversionFailure(rule, value, keyPresent) +
                           pluginMessage(conversionError(rule, value)));
}

void noteNumber(const SettingRule& rule, const std::string& value, int line,
                FileAnalysis& analysis) {
    const float number = stringToFloat(value);
    if (!isPlainDecimal(value)) {
        analysis.add(line, setTo(rule, value) + " reads as " + formatFloat(number) +
                               ": write a plain decimal number");
    }
    const std::string effect = rule.numberEffect(number);
    if (!effect.empty()) {
        analysis.add(line, setTo(rule, value) + ": " + effect);
    }
}

void noteOnOff(const SettingRule& rule, const std::string& value, int line,
               FileAnalysis& analysis) {
    if (value == "true" || value == "false") {
        return;
    }
    if (readsAsTrue(value)) {
        analysis.add(line, setTo(rule, value) +
                               " reads as true: only its first four letters are looked at");
    } else {
        analysis.add(line,
                     setTo(rule, value) + " reads as false: only true, in lower case, turns it on");
    }
}

void noteKeyCode(const SettingRule& rule, const std::string& value, int line,
                 FileAnalysis& analysis) {
    const int32_t code = stringToInt(value);
    if (isHexadecimal(value)) {
        const std::string decimal = decimalOfHexadecimal(value);
        analysis.add(line, setTo(rule, value) + " reads as " + std::to_string(code) +
                               ": hexadecimal is not read" +
                               (decimal.empty() ? "" : "; write the decimal code " + decimal));
    } else if (!isPlainInteger(value)) {
        analysis.add(line, setTo(rule, value) + " reads as " + std::to_string(code) +
                               ": write a plain decimal number");
    }
    if (!isKeyCode(code)) {
        analysis.add(line, "key code " + std::to_string(code) + " is not one of the key codes, " +
                               keyCodeRange() + ": no key spawns a balloon");
    }
}

// Anything but two different button names turns the gamepad spawn off; an empty value is off by
// choice.
void notePadCombo(const SettingRule& rule, const std::string& value, int line,
                  FileAnalysis& analysis) {
    const PadComboReading reading = readPadCombo(value);
    if (reading.problem != PadComboProblem::none && reading.problem != PadComboProblem::empty) {
        analysis.add(line,
                     setTo(rule, value) + ": the gamepad spawn is " + describePadCombo(reading));
    }
}

void noteValue(const SettingRule& rule, const std::string& value, int line,
               FileAnalysis& analysis) {
    if (!conversionError(rule, value).empty()) {
        noteUnconverted(rule, value, true, line, analysis);
        return;
    }
    switch (rule.kind) {
    case SettingKind::number:
        noteNumber(rule, value, line, analysis);
        break;
    case SettingKind::onOff:
        noteOnOff(rule, value, line, analysis);
        break;
    case SettingKind::keyCode:
        noteKeyCode(rule, value, line, analysis);
        break;
    case SettingKind::padCombo:
        notePadCombo(rule, value, line, analysis);
        break;
    }
}

void noteMissingKey(const SettingRule& rule, FileAnalysis& analysis) {
    if (rule.kind == SettingKind::onOff) {
        analysis.add(0, std::string(rule.key) + " is missing from " + sectionHeader() +
                            ": a missing on/off setting reads as false");
    } else {
        noteUnconverted(rule, "", false, 0, analysis);
    }
}

// A setting whose key stands in the section: the value the loader read, from the last line that
// sets it.
void noteSetting(const SettingRule& rule, FileAnalysis& analysis) {
    const std::vector<int>& lines = analysis.keyLines[rule.key];
    if (lines.size() > 1) {
        analysis.add(lines.back(), std::string(rule.key) + " is set again: the value on line " +
                                       std::to_string(lines.back()) + " replaces the one on line " +
                                       std::to_string(lines.front()));
    }
    noteValue(rule, valueRead(rule), lines.back(), analysis);
}

void noteSettings(FileAnalysis& analysis) {
    if (analysis.sectionLines.empty()) {
        analysis.add(0, "the section " + sectionHeader() +
                            " is missing: the plug-in reads every setting from it");
        return;
    }
    for (const SettingRule& rule : settingRules) {
        if (analysis.keyLines[rule.key].empty()) {
            noteMissingKey(rule, analysis);
        } else {
            noteSetting(rule, analysis);
        }
    }
    // A missing opt-in setting is off, as by default: a file written before they existed needs no
    // change.
    for (const SettingRule& rule : optInRules) {
        if (!analysis.keyLines[rule.key].empty()) {
            noteSetting(rule, analysis);
        }
    }
}

// ---- The file's name ----

// The loader runs only on Windows, where file names ignore letter case.
void noteFileName(const fs::path& file, FileAnalysis& analysis) {
    const std::string name = shownName(file.filename());
    if (lowerAscii(name) != lowerAscii(settingsFileName)) {
        analysis.add(0, std::string("the plug-in reads only a file named ") + settingsFileName +
                            " in the game's folder; this one is named " +
                            quotedName(file.filename()));
    }
}

} // namespace

void analyseFile(const fs::path& file, FileAnalysis& analysis) {
    noteFileName(file, analysis);
    analyseLines(IniReader(file).readLines(), analysis);
    noteSettings(analysis);
}
