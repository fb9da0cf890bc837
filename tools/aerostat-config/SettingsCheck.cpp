#include "tools/aerostat-config/SettingsCheck.h"

#include "config/IniReader.h"
#include "config/NumberConversion.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>

namespace fs = std::filesystem;

namespace {

const std::string settingsSection = settingsSectionName;
const std::string sectionHeader = "[" + settingsSection + "]";

// ---- The five settings ----

enum class SettingKind { number, onOff, keyCode };

std::string formatFloat(float value) {
    std::array<char, 32> text{};
    char* const end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    std::string shown(text.data(), end);
    if (shown.find_first_not_of("-0123456789") == std::string::npos) {
        shown += ".0";
    }
    return shown;
}

std::string formatBool(bool value) {
    return value ? "true" : "false";
}

// A push that never reaches the balloon, or one that goes the wrong way.
std::string resistanceEffect(float resistance) {
    if (!std::isfinite(resistance) || resistance == 0.0f) {
        return "Forward gives the balloon no push; use a finite number other than 0";
    }
    if (resistance < 0.0f) {
        return "Forward pushes the balloon backwards";
    }
    return "";
}

std::string turningEffect(float degreesPerFrame) {
    if (!std::isfinite(degreesPerFrame)) {
        return "the balloon cannot turn normally; use a finite number";
    }
    if (degreesPerFrame == 0.0f) {
        return "Rotate Left and Rotate Right do not turn the balloon";
    }
    if (degreesPerFrame < 0.0f) {
        return "Rotate Left turns the balloon right and Rotate Right turns it left";
    }
    return "";
}

struct SettingRule {
    const char* key;
    SettingKind kind;
    std::string (*numberEffect)(float value); // for numbers: what the value does in flight
    std::string (*format)(const BalloonSettings& settings);
};

// In the loader's order: it stops at the first setting that does not convert.
const std::array<SettingRule, 5> settingRules = {{
    {keyVelocityResistance, SettingKind::number, resistanceEffect,
     [](const BalloonSettings& s) { return formatFloat(s.fVelocityResistance); }},
    {keyRotationSpeed, SettingKind::number, turningEffect,
     [](const BalloonSettings& s) { return formatFloat(s.fRotationSpeed); }},
    {keyShowControls, SettingKind::onOff, nullptr,
     [](const BalloonSettings& s) { return formatBool(s.bShowControls); }},
    {keySpawnInBalloon, SettingKind::onOff, nullptr,
     [](const BalloonSettings& s) { return formatBool(s.bSpawnInBalloon); }},
    {keySpawnKey, SettingKind::keyCode, nullptr,
     [](const BalloonSettings& s) { return std::to_string(s.iSpawnKey); }},
}};

// The plug-in reads these too; they never stop its loader.
bool isOptInKey(const std::string& key) {
    return std::find(optInSettingKeys.begin(), optInSettingKeys.end(), key) !=
           optInSettingKeys.end();
}

const SettingRule* findRule(const std::string& key) {
    for (const SettingRule& rule : settingRules) {
        if (key == rule.key) {
            return &rule;
        }
    }
    return nullptr;
}

// The message of the error the loader's conversion raises for this text, or "" when the text
// converts (on/off settings always do).
std::string conversionError(const SettingRule& rule, const std::string& text) {
    try {
        if (rule.kind == SettingKind::number) {
            static_cast<void>(stringToFloat(text));
        } else if (rule.kind == SettingKind::keyCode) {
            static_cast<void>(stringToInt(text));
        }
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

// The value the plug-in read for a setting: an empty one when its key or section is missing.
std::string valueRead(const SettingRule& rule) {
    return settingsDocument.get(settingsSection).get(rule.key);
}

// ---- Wording ----

// Quoted, with control and non-ASCII bytes as \xNN, so any byte prints the same everywhere.
std::string quoted(const std::string& text) {
    const char* const hexDigits = "0123456789ABCDEF";
    std::string shown = "\"";
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x20 || code >= 0x7F) {
            shown += std::string("\\x") + hexDigits[code >> 4] + hexDigits[code & 0x0F];
        } else {
            shown += byte;
        }
    }
    return shown + "\"";
}

std::string lowerAscii(std::string text) {
    for (char& byte : text) {
        if (byte >= 'A' && byte <= 'Z') {
            byte = static_cast<char>(byte - 'A' + 'a');
        }
    }
    return text;
}

std::size_t editDistance(const std::string& from, const std::string& to) {
    std::vector<std::size_t> previous(to.size() + 1);
    std::vector<std::size_t> current(to.size() + 1);
    for (std::size_t column = 0; column <= to.size(); ++column) {
        previous[column] = column;
    }
    for (std::size_t row = 1; row <= from.size(); ++row) {
        current[0] = row;
        for (std::size_t column = 1; column <= to.size(); ++column) {
            const std::size_t change = from[row - 1] == to[column - 1] ? 0 : 1;
            current[column] = std::min(
                {previous[column] + 1, current[column - 1] + 1, previous[column - 1] + change});
        }
        std::swap(previous, current);
    }
    return previous[to.size()];
}

// A name a player most likely meant as the other: two typing slips at most, letter case aside.
bool resembles(const std::string& name, const std::string& meant) {
    constexpr std::size_t nearMiss = 2;
    return editDistance(lowerAscii(name), lowerAscii(meant)) <= nearMiss;
}

const SettingRule* resemblingRule(const std::string& key) {
    for (const SettingRule& rule : settingRules) {
        if (resembles(key, rule.key)) {
            return &rule;
        }
    }
    return nullptr;
}

std::string didYouMean(const std::string& name, const std::string& meant) {
    const bool caseOnly = lowerAscii(name) == lowerAscii(meant);
    return " (did you mean " + meant + "?" + (caseOnly ? " Names are case-sensitive." : "") + ")";
}

// Players used to other formats write "#" or "//" comments, which this format does not know.
std::string commentHint(const std::string& text) {
    return text.starts_with('#') || text.starts_with("//") ? " (only \";\" starts a comment)" : "";
}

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

struct FileAnalysis {
    std::vector<int> sectionLines;                    // exact headers of the settings section
    std::map<std::string, std::vector<int>> keyLines; // settings' keys in that section
    std::vector<Finding> findings;

    void add(int line, std::string text) { findings.push_back({line, std::move(text)}); }
};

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
        analysis.add(line, "section [" + name + "] differs from " + sectionHeader +
                               " only in letter case, and section names are case-sensitive: "
                               "the plug-in does not read its keys");
    } else if (resembles(name, settingsSection)) {
        analysis.add(line, "section " + quoted("[" + name + "]") + " is not " + sectionHeader +
                               ": the plug-in does not read its keys" +
                               didYouMean(name, sectionHeader));
    }
}

void noteKeyOutsideSection(const std::optional<std::string>& section, const std::string& key,
                           int line, FileAnalysis& analysis) {
    const SettingRule* rule = findRule(key) ? findRule(key) : resemblingRule(key);
    if (!section) {
        analysis.add(
            line, "key " + quoted(key) +
                      " comes before the first section header: the plug-in ignores it" +
                      (rule && key != rule->key ? didYouMean(key, rule->key) : commentHint(key)));
        return;
    }
    if (rule != nullptr) {
        analysis.add(line, "key " + quoted(key) + " is in section " + quoted("[" + *section + "]") +
                               ", not in " + sectionHeader + ": the plug-in ignores it");
    }
}

void noteKey(const std::optional<std::string>& section, const std::string& key, int line,
             FileAnalysis& analysis) {
    if (section != settingsSection) {
        noteKeyOutsideSection(section, key, line, analysis);
    } else if (findRule(key) != nullptr) {
        analysis.keyLines[key].push_back(line);
    } else if (!isOptInKey(key)) {
        const SettingRule* meant = resemblingRule(key);
        analysis.add(line, "unknown key " + quoted(key) + " in " + sectionHeader +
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

bool isPlainDecimal(const std::string& text) {
    static const std::regex decimal(R"([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)");
    return std::regex_match(text, decimal);
}

bool isPlainInteger(const std::string& text) {
    static const std::regex integer(R"([+-]?\d+)");
    return std::regex_match(text, integer);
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

void noteUnconverted(const SettingRule& rule, const std::string& value, const std::string& error,
                     int line, FileAnalysis& analysis) {
    const bool outOfRange = error.find("out of range") != std::string::npos;
    const std::string problem = value.empty() ? std::string(rule.key) + " has no value"
                                : outOfRange  ? setTo(rule, value) + " is out of range"
                                             : setTo(rule, value) + " does not begin with a number";
    analysis.add(line, problem + ": the plug-in meets the error \"" + error + "\"");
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
    if (code < 0 || code > 254) {
        analysis.add(line, "key code " + std::to_string(code) +
                               " is outside 0 to 254: the balloon never spawns");
    } else if (code == 0) {
        analysis.add(line, "key code 0 is no key: the balloon never spawns");
    }
}

void noteValue(const SettingRule& rule, const std::string& value, int line,
               FileAnalysis& analysis) {
    const std::string error = conversionError(rule, value);
    if (!error.empty()) {
        noteUnconverted(rule, value, error, line, analysis);
    } else if (rule.kind == SettingKind::number) {
        noteNumber(rule, value, line, analysis);
    } else if (rule.kind == SettingKind::onOff) {
        noteOnOff(rule, value, line, analysis);
    } else {
        noteKeyCode(rule, value, line, analysis);
    }
}

void noteMissingKey(const SettingRule& rule, FileAnalysis& analysis) {
    const std::string missing = std::string(rule.key) + " is missing from " + sectionHeader;
    if (rule.kind == SettingKind::onOff) {
        analysis.add(0, missing + ": a missing on/off setting reads as false");
    } else {
        analysis.add(0, missing + ": the plug-in meets the error \"" + conversionError(rule, "") +
                            "\"");
    }
}

void noteSettings(FileAnalysis& analysis) {
    if (analysis.sectionLines.empty()) {
        analysis.add(0, "the section " + sectionHeader +
                            " is missing: the plug-in reads every setting from it");
        return;
    }
    for (const SettingRule& rule : settingRules) {
        const std::vector<int>& lines = analysis.keyLines[rule.key];
        if (lines.empty()) {
            noteMissingKey(rule, analysis);
            continue;
        }
        if (lines.size() > 1) {
            analysis.add(lines.back(), std::string(rule.key) + " is set again: the value on line " +
                                           std::to_string(lines.back()) +
                                           " replaces the one on line " +
                                           std::to_string(lines.front()));
        }
        noteValue(rule, valueRead(rule), lines.back(), analysis);
    }
}

// The loader runs only on Windows, where file names ignore letter case.
void noteFileName(const std::string& file, FileAnalysis& analysis) {
    const std::string name = fs::path(file).filename().string();
    if (lowerAscii(name) != lowerAscii(settingsFilePath)) {
        analysis.add(0, "the plug-in reads only a file named " + settingsFilePath +
                            " in the game's folder; this one is named " + quoted(name));
    }
}

// ---- Running the plug-in's loader ----

// Whether there is a file to load; throws UnreadableFile for one that is there but cannot be read.
bool settingsFileFound(const std::string& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) {
        return false;
    }
    if (error) {
        throw UnreadableFile(file + ": " + error.message());
    }
    if (fs::is_directory(status)) {
        throw UnreadableFile(file + " is a folder, not a settings file");
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) {
        throw UnreadableFile(file + " cannot be read");
    }
    return true;
}

// Where the loader stopped: the first setting whose value does not convert.
std::size_t stoppingSetting() {
    for (std::size_t at = 0; at < settingRules.size(); ++at) {
        if (!conversionError(settingRules[at], valueRead(settingRules[at])).empty()) {
            return at;
        }
    }
    return 0; // an error that no conversion explains: nothing counts as loaded
}

SettingSource sourceOf(std::size_t at, const CheckReport& report, FileAnalysis& analysis) {
    if (!report.fileFound) {
        return SettingSource::noFile;
    }
    const std::size_t stop = report.loadError.empty() ? settingRules.size() : stoppingSetting();
    if (at == stop) {
        return SettingSource::stoppedHere;
    }
    if (at > stop) {
        return SettingSource::notReached;
    }
    return analysis.keyLines[settingRules[at].key].empty() ? SettingSource::missingReadsFalse
                                                           : SettingSource::fileValue;
}

void fillOrigins(CheckReport& report, FileAnalysis& analysis) {
    for (std::size_t at = 0; at < settingRules.size(); ++at) {
        const SettingRule& rule = settingRules[at];
        const SettingSource source = sourceOf(at, report, analysis);
        const std::vector<int>& lines = analysis.keyLines[rule.key];
        const int line = source == SettingSource::fileValue ? lines.back() : 0;
        report.origins.push_back({rule.key, rule.format(report.settings), source, line});
    }
}

void analyseFile(const std::string& file, FileAnalysis& analysis) {
    noteFileName(file, analysis);
    analyseLines(IniReader(file).readLines(), analysis);
    noteSettings(analysis);
}

} // namespace

CheckReport checkSettingsFile(const std::string& file) {
    CheckReport report;
    report.file = file;
    report.fileFound = settingsFileFound(file);
    // What a start of the script does: the defaults, then the loader, whose error ends the
    // loading.
    balloonSettings = BalloonSettings{};
    report.loadError = loadSettingsCaught(file);
    report.settings = balloonSettings;

    FileAnalysis analysis;
    if (report.fileFound) {
        analyseFile(file, analysis);
    } else {
        analysis.add(0,
                     "there is no file " + quoted(file) + ": the plug-in runs with the defaults");
    }
    fillOrigins(report, analysis);
    std::stable_sort(analysis.findings.begin(), analysis.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    report.findings = std::move(analysis.findings);
    return report;
}
