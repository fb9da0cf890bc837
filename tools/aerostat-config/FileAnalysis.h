#pragma once

// The settings file read line by line with the plug-in's own line parser: where the settings
// section and its keys stand, and every problem found on the way, with its line. What the values
// of the settings come to is the settings check's part.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct Finding {
    int line; // 0 for a finding about the whole file
    std::string text;
    bool problem = true; // something in the file is not used as written; otherwise a note
};

struct FileAnalysis {
    std::vector<int> sectionLines;                    // exact headers of the settings section
    std::map<std::string, std::vector<int>> keyLines; // settings' keys in that section
    std::vector<Finding> findings;

    void add(int line, std::string text) { findings.push_back({line, std::move(text), true}); }
    void add(bool problem, int line, std::string text) {
        findings.push_back({line, std::move(text), problem});
    }
};

// Reads the file and notes what its name and its lines hold that the plug-in does not read.
void analyseFile(const std::filesystem::path& file, FileAnalysis& analysis);
