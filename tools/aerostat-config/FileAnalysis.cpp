/*
 * Reads the settings file with the plug-in's own line parser and records what the plug-in would
 * make of it. analyseFile checks the file's name first, then analyseLines walks the lines in
 * order, keeping the current section (none before the first header) and passing each parsed line
 * to a note function. Exact settings headers go into sectionLines and known keys under them into
 * keyLines, both by line, for the settings check to judge. Anything else the plug-in would skip
 * becomes a Finding: a problem, or a note when it looks meant as a comment or does no harm.
 */
#include "tools/aerostat-config/FileAnalysis.h"

#include "config/IniReader.h"
#include "config/LetterCase.h"
#include "config/SettingsFile.h"
#include "tools/aerostat-config/SettingRules.h"

#include <array>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Kept as a std::string so that it compares directly with the optional section name in noteKey and
// with parsed names.
const std::string settingsSection = settingsSectionName;

// ---- Line by line ----

struct ByteOrderMark {
    // The mark's bytes as a C string; starts_with compares only up to its length.
    const char* bytes;
    const char* encoding;
};

// A file saved as UTF-16 reads as its text: the reader drops the zero bytes. Only the mark stays.
const std::array<ByteOrderMark, 3> byteOrderMarks = {{
    {"\xEF\xBB\xBF", "UTF-8"},
    {"\xFF\xFE", "UTF-16"},
    {"\xFE\xFF", "UTF-16"},
}};

// The marks are tried in table order and the first match wins; the UTF-8 mark is three bytes, the
// two UTF-16 marks two.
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
    // Harmless before a comment or a blank line.
    std::string name;
    std::string value;
    const bool hidesHeader = IniReader::parseLine(firstLine.substr(std::string(mark->bytes).size()),
                                                  name, value) == IniLineKind::Section;
    analysis.add(hidesHeader, 1,
                 std::string("the file starts with a ") + mark->encoding +
                     " byte-order mark, which the plug-in reads as part of line 1" +
                     (hidesHeader ? ", so it does not see the section header there and "
                                    "ignores the keys under it"
                                  : "") +
                     "; save the file as UTF-8 without a byte-order mark (in Notepad: "
                     "\"UTF-8\", not \"UTF-8 with BOM\")");
}

// An exact match is recorded. A name that differs only in letter case, or one that merely
// resembles the settings section, is a problem. Any other section name gives no finding at all.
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
    // rule is the known setting, or else the one the key resembles; it stays null for a key that
    // is neither.
    const SettingRule* known = findRule(key);
    const SettingRule* rule = known ? known : resemblingRule(key);
    // Before any header, a key that is not a setting but looks meant as a comment is only a note.
    // A setting's key gets a suggestion only when it is misspelt: an exact key already names the
    // rule.
    if (!section) {
        const bool meantAsComment = !rule && !commentHint(key).empty();
        analysis.add(
            !meantAsComment, line,
            "key " + quoted(key) +
                " comes before the first section header: the plug-in ignores it" +
                (rule && key != rule->key ? didYouMean(key, rule->key) : commentHint(key)));
        return;
    }
    // In another section, only a known or resembling key is reported; other keys there give no
    // finding.
    if (rule != nullptr) {
        analysis.add(line, "key " + quoted(key) + " is in section " + quoted("[" + *section + "]") +
                               ", not in " + sectionHeader() + ": the plug-in ignores it");
    }
}

void noteKey(const std::optional<std::string>& section, const std::string& key, int line,
             FileAnalysis& analysis) {
    // An empty optional never equals the section name, so keys before the first header take the
    // outside path as well.
    if (section != settingsSection) {
        noteKeyOutsideSection(section, key, line, analysis);
    } else if (findRule(key) != nullptr) {
        // Every line is kept, so a key written twice has two entries and the settings check can
        // report the repeat.
        analysis.keyLines[key].push_back(line);
    } else {
        const SettingRule* meant = resemblingRule(key);
        const bool meantAsComment = !meant && !commentHint(key).empty();
        analysis.add(!meantAsComment, line,
                     "unknown key " + quoted(key) + " in " + sectionHeader() +
                         ": the plug-in ignores it" +
                         (meant ? didYouMean(key, meant->key) : commentHint(key)));
    }
}

void noteInvalidLine(std::string text, int line, FileAnalysis& analysis) {
    if (line == 1 && byteOrderMarkOf(text) != nullptr) {
        return;
    }
    trimInPlace(text);
    // A line meant as a comment is ignored as meant.
    analysis.add(commentHint(text).empty(), line,
                 "this line is not a comment, a section header or key=value: the plug-in "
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
        // Line numbers count from 1, because 0 is kept for findings about the whole file.
        const int line = static_cast<int>(at) + 1;
        switch (IniReader::parseLine(lines[at], name, value)) {
        case IniLineKind::Section:
            // The section changes even for a header that is not the settings one, so keys under a
            // wrong header count as outside the section.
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

// ---- The file's name ----

// The loader runs only on Windows, where file names ignore letter case.
void noteFileName(const fs::path& file, FileAnalysis& analysis) {
    const std::string name = shownName(file.filename());
    if (lowerAscii(name) != lowerAscii(settingsFileName)) {
        analysis.add(false, 0,
                     std::string("the plug-in reads only a file named ") + settingsFileName +
                         " in the game's folder; this one is named " + quotedName(file.filename()));
    }
}

} // namespace

void analyseFile(const fs::path& file, FileAnalysis& analysis) {
    // The name is checked first, so its finding comes before the findings for the lines.
    noteFileName(file, analysis);
    analyseLines(IniReader(file).readLines(), analysis);
}
