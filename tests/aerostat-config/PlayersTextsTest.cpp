// The texts players read beside the plug-in, the read-me and the comments of the default
// settings file, say what the checker says and what the plug-in does.

#include "config/IniReader.h"
#include "config/KeyNames.h"
#include "config/PadButtons.h"
#include "config/SettingsFile.h"
#include "host/PluginLog.h"
#include "tests/aerostat-config/ToolRun.h"
#include "tools/aerostat-config/SettingValues.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The text as one line of words: comment marks at line starts dropped and every run of
// whitespace one space, so a phrase matches wherever the text wraps it.
std::string flowingText(const std::string& path) {
    std::istringstream lines(readBytes(path));
    std::string text;
    std::string word;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line.starts_with(';') ? line.substr(1) : line);
        while (words >> word) {
            text += word + " ";
        }
    }
    return text;
}

struct Text {
    const char* name;
    std::string words;
};

std::vector<Text> playersTexts() {
    return {{"the read-me", flowingText(PLAYERS_README)},
            {"the default settings file", flowingText(SHIPPED_SETTINGS_FILE)}};
}

struct Fact {
    const char* what;
    std::string phrase;
    bool inReadMe;
    bool inSettingsFile;
};

TEST(PlayersTexts, StateEachFactInTheSameWords) {
    const std::vector<Fact> facts = {
        {"a resistance of 0", "0 gives no push", true, true},
        {"the key codes", keyCodeRange(), true, true},
        {"the key codes", "decimal code from " + keyCodeRange(), true, false},
        {"the host's loader", "ASI loader, dinput8.dll", true, false},
        {"the host's version", "a release made for the game version", true, false},
        {"a game update", "A game update stops it from working", true, false},
        {"the host's log", "ScriptHookRDR2.log", true, false},
        {"the checker opened from Explorer", "Double-click aerostat-config.exe", true, false},
        {"the install check", "aerostat-config.exe doctor", true, false},
        {"the install check when nothing happens",
         "Nothing happens at all (no balloon, whatever "
         "the settings): check the install first",
         true, false},
        {"the log's place", "Aerostat.log beside", true, true},
        {"the log as the proof of loading", "is the only proof that Aerostat loaded", true, false},
        {"the log's limit", "stops at " + std::to_string(logLimitBytes >> 20) + " MiB", true,
         false},
        {"the gamepad buttons", padButtonNames(), true, true},
        {"the three read whatever the five do", "are read all the same", true, false},
        {"what an anti-virus may ask about", "If your anti-virus complains", true, false},
        {"the one file read", "It reads one file: BalloonConfig.ini", true, false},
        {"the one file written", "It writes only its log, Aerostat.log", true, false},
        {"no network", "It opens no network connection, and changes no other file", true, false},
        {"the published checksums", "SHA256SUMS.txt", true, false},
        {"a checksum in a Command Prompt", "certutil -hashfile Aerostat.asi SHA256", true, false},
        {"a checksum in PowerShell", "Get-FileHash Aerostat.asi", true, false},
        {"the reproducible build", "The build is reproducible from the sources", true, false},
        {"the checker's last line, used as written", "every setting as the file means it", true,
         false},
        {"the checker's last line, not used as written", "not used as written", true, false},
        {"settings left out", "they keep their defaults, and the checker names them", true, false},
        {"a comment after a value", "fRotationSpeed=0.9 ; faster", true, false},
        {"a setting by name", "aerostat-config.exe set iSpawnKey F6", true, false},
        {"the key by pressing it", "aerostat-config.exe pick-key", true, false},
        {"a fresh file", "aerostat-config.exe write-default", true, false},
    };
    const std::vector<Text> texts = playersTexts();
    for (const Fact& fact : facts) {
        for (const Text& text : texts) {
            const bool expected =
                text.name == texts.front().name ? fact.inReadMe : fact.inSettingsFile;
            if (expected) {
                EXPECT_NE(text.words.find(fact.phrase), std::string::npos)
                    << text.name << " does not say \"" << fact.phrase << "\" (" << fact.what << ")";
            }
        }
    }
}

// "75 is K", "186 is the \";\" key": each example of a key code names the key the checker's table
// names for it.
TEST(PlayersTexts, NameEachKeyCodeAsTheCheckersKeyTableDoes) {
    const std::regex example(R"re((\d+) is (the "[^"]+" key|[A-Z][A-Z0-9]*)\b)re");
    int examples = 0;
    for (const Text& text : playersTexts()) {
        for (std::sregex_iterator found(text.words.begin(), text.words.end(), example), end;
             found != end; ++found) {
            const int32_t code = std::stoi((*found)[1]);
            const std::string key = (*found)[2];
            const std::string name = describeKeyCode(code);
            const bool agrees = key.starts_with("the ") ? name.find(key) != std::string::npos
                                                        : name.starts_with(key + ",");
            EXPECT_TRUE(agrees) << text.name << " says \"" << found->str()
                                << "\", the key table names " << code << " \"" << name << "\"";
            ++examples;
        }
    }
    // The read-me gives five examples and the settings file three.
    EXPECT_EQ(examples, 8);
}

// "RB+A", "rb+a": each example of a gamepad combination is one the plug-in takes.
TEST(PlayersTexts, GiveOnlyGamepadCombinationsThePluginTakes) {
    const std::regex example(R"re(\b[A-Za-z]+ ?\+ ?[A-Za-z]+\b)re");
    int examples = 0;
    for (const Text& text : playersTexts()) {
        for (std::sregex_iterator found(text.words.begin(), text.words.end(), example), end;
             found != end; ++found) {
            const PadComboReading reading = readPadCombo(found->str());
            EXPECT_EQ(reading.problem, PadComboProblem::none)
                << text.name << " gives \"" << found->str() << "\": " << describePadCombo(reading);
            ++examples;
        }
    }
    // The read-me gives four examples and the settings file one.
    EXPECT_EQ(examples, 5);
}

// "aerostat-config.exe set iSpawnKey F6": each example of set is one that set takes, and the
// read-me's settings begin with set and pick-key, before the file's lines.
TEST(PlayersTexts, GiveOnlySetCommandsThatSetTakesAndLeadTheSettingsWithThem) {
    const std::string readMe = flowingText(PLAYERS_README);
    const std::regex example(R"re(aerostat-config\.exe set (\S+) (\S+))re");
    int examples = 0;
    for (std::sregex_iterator found(readMe.begin(), readMe.end(), example), end; found != end;
         ++found) {
        const SettingRule* rule = findRule((*found)[1]);
        ASSERT_NE(rule, nullptr) << found->str();
        EXPECT_EQ(valueToWrite(*rule, (*found)[2]).refusal, "") << found->str();
        ++examples;
    }
    EXPECT_EQ(examples, 2);
    const std::size_t settings = readMe.find("Settings -------- ");
    const std::size_t firstLine = readMe.find("fVelocityResistance=65.0", settings);
    for (const char* command : {"aerostat-config.exe set ", "aerostat-config.exe pick-key"}) {
        const std::size_t at = readMe.find(command, settings);
        EXPECT_TRUE(settings < at && at < firstLine) << command;
    }
}

// The read-me describes every setting under the value the shipped file gives it, which is its
// default: "bWriteLog=false", "sPadSpawnCombo=".
TEST(PlayersTexts, TheReadMeShowsEachSettingAtTheShippedValue) {
    std::vector<std::string> keys(settingKeys.begin(), settingKeys.end());
    keys.insert(keys.end(), optInSettingKeys.begin(), optInSettingKeys.end());
    const std::string readMe = flowingText(PLAYERS_README);
    std::istringstream lines(readBytes(SHIPPED_SETTINGS_FILE));
    std::string line;
    std::string key;
    std::string value;
    std::vector<std::string> shipped;
    while (std::getline(lines, line)) {
        if (IniReader::parseLine(line, key, value) == IniLineKind::KeyValue) {
            EXPECT_NE(readMe.find(" " + key + "=" + value + " "), std::string::npos)
                << "the read-me does not show " << key << "=" << value;
            shipped.push_back(key);
        }
    }
    EXPECT_EQ(shipped, keys);
}

} // namespace
