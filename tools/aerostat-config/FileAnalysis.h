#pragma once

// The settings file read line by line with the plug-in's own line parser: where the settings
// section and its keys stand, and every problem found on the way, with its line.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct Finding {
    int line; // 0 for a problem of the whole file
    std::string text;
};

struct FileAnalysis {
    std::vector<int> sectionLines;                    // exact headers of the settings section
    std::map<std::string, std::vector<int>> keyLines; // settings' keys in that section
    std::vector<Finding> findings;

    void add(int line, std::string text) { findings.push_back({line, std::move(text)}); }
};

// Reads the file and notes its problems: its name, each line, and the values the plug-in's
// loader read from it (in settingsDocument, so the loader must have run on the file first).
void analyseFile(const std::filesystem::path& file, FileAnalysis& analysis);
