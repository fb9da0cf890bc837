/*
 * Checks the text the settings are turned into: floatText's float rendering, settingTexts' one
 * "key=value" line per setting with notes on the spawn key and pad combo, and loadProblemText's
 * sentence about a failed load. settingTexts takes a BalloonSettings and gives its lines in the
 * file's order, settingKeys first and then optInSettingKeys. loadProblemText takes a SettingsLoad
 * but reads the failing key's value from the shared settingsDocument, so the last test fills that
 * document before each call and empties it afterwards.
 */
#include "config/SettingsText.h"
#include "config/SettingsFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SettingsText, FloatsReadBackExactlyInTheirShortestForm) {
    // Each float must print in the shortest text that reads back as the same float: 1/3 needs all
    // of "0.33333334", 3.4e38 comes out in exponent form as "3.4e+38", and whole numbers such as
    // 65 and -1 lose any fraction.
    const std::vector<std::pair<float, std::string>> cases = {
        {65.0f, "65"},     {0.45f, "0.45"},      {-1.0f, "-1"},
        {1e-05f, "1e-05"}, {3.4e38f, "3.4e+38"}, {1.0f / 3.0f, "0.33333334"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(floatText(value), text) << value;
    }
}

TEST(SettingsText, EachOfTheEightInTheFilesOrderWithWhatTheKeyAndTheComboMean) {
    // The defaults in the file's order, eight lines; an empty sPadSpawnCombo is written with
    // nothing after "=" and the note "(off)", and the spawn key 186 gets its name and what it is
    // on a US layout.
    const SettingTexts defaults = {
        "fVelocityResistance=65",
        "fRotationSpeed=0.45",
        "bShowControls=true",
        "bSpawnInBalloon=false",
        "iSpawnKey=186 (OEM_1, the \";\" key on a US layout)",
        "bWriteLog=false",
        "bReloadOnChange=false",
        "sPadSpawnCombo= (off)",
    };
    EXPECT_EQ(settingTexts(BalloonSettings{}), defaults);

    // The key lists joined in the order the file uses, so a reorder of either list, or of the
    // lines settingTexts builds, fails the prefix check below.
    std::vector<std::string> keys(settingKeys.begin(), settingKeys.end());
    keys.insert(keys.end(), optInSettingKeys.begin(), optInSettingKeys.end());
    for (std::size_t at = 0; at < keys.size(); ++at) {
        EXPECT_TRUE(defaults[at].starts_with(keys[at] + "=")) << keys[at];
    }

    // Five of the eight settings change, and only their lines are checked: 12.5 prints exactly,
    // code 75 is named K, and the combo keeps the case it was written in, with its meaning after
    // it.
    BalloonSettings changed;
    changed.fVelocityResistance = 12.5f;
    changed.bShowControls = false;
    changed.iSpawnKey = 75;
    changed.bWriteLog = true;
    changed.sPadSpawnCombo = "rb+a";
    const SettingTexts texts = settingTexts(changed);
    EXPECT_EQ(texts[0], "fVelocityResistance=12.5");
    EXPECT_EQ(texts[2], "bShowControls=false");
    EXPECT_EQ(texts[4], "iSpawnKey=75 (K, the K key)");
    EXPECT_EQ(texts[5], "bWriteLog=true");
    EXPECT_EQ(texts[7], "sPadSpawnCombo=rb+a (hold RB, then press A)");
}

TEST(SettingsText, ASpawnKeyThatNeverFiresOrHasNoNameSaysSo) {
    // Codes below 1 or above 254 are said to spawn nothing, with the range given; 254 is inside
    // the range but has no name; 117 is named F6.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {-1, "iSpawnKey=-1 (no key: the key codes are 1 to 254, so no key spawns a balloon)"},
        {255, "iSpawnKey=255 (no key: the key codes are 1 to 254, so no key spawns a balloon)"},
        {0, "iSpawnKey=0 (no key: the key codes are 1 to 254, so no key spawns a balloon)"},
        {254, "iSpawnKey=254 (a key code without a name)"},
        {117, "iSpawnKey=117 (F6, the F6 key)"},
    };
    for (const auto& [code, text] : cases) {
        BalloonSettings settings;
        settings.iSpawnKey = code;
        EXPECT_EQ(settingTexts(settings)[4], text) << code;
    }
}

// The words are the settings checker's, about the value the load left in the settings document,
// with the plug-in's own message after them.
TEST(SettingsText, AProblemNamesTheKeyTheValueInWordsTheMessageAndTheSettingsLeftAtTheirDefaults) {
    // One load result and the keys the file held; the expected text is empty when nothing went
    // wrong, as in the clean load and the load with no file.
    struct ProblemCase {
        const char* what;
        std::vector<std::pair<std::string, std::string>> section; // the keys the file set
        SettingsLoad load;
        std::string text;
    };
    // Every key from the failing one to iSpawnKey keeps its default: a failure at
    // fVelocityResistance lists five keys, one at fRotationSpeed four, and one at iSpawnKey only
    // itself.
    const std::string everyDefault = "; fVelocityResistance, fRotationSpeed, bShowControls, "
                                     "bSpawnInBalloon and iSpawnKey keep their defaults";
    const std::string fromRotation =
        "; fRotationSpeed, bShowControls, bSpawnInBalloon and iSpawnKey keep their defaults";
    const std::string invalidStof = " (the plug-in's message: \"invalid stof argument\")";
    // The control-bytes case holds 81 bytes, \x01 then 80 x's; the text escapes the control byte,
    // keeps 59 x's, adds "..." and gives the full byte count. A message with no key names no
    // setting and says every setting keeps its default.
    const std::vector<ProblemCase> cases = {
        {"a clean load", {{"fRotationSpeed", "1"}}, {true, "", nullptr}, ""},
        {"no file", {}, {false, "", nullptr}, ""},
        {"a missing key",
         {{"bWriteLog", "true"}},
         {true, "invalid stof argument", "fVelocityResistance"},
         "fVelocityResistance: the key is missing from [HotAirBalloonSettings]" + invalidStof +
             everyDefault},
        {"no settings section at all",
         {},
         {true, "invalid stof argument", "fVelocityResistance"},
         "fVelocityResistance: the key is missing from [HotAirBalloonSettings]" + invalidStof +
             everyDefault},
        {"a word",
         {{"fVelocityResistance", "20"}, {"fRotationSpeed", "abc"}},
         {true, "invalid stof argument", "fRotationSpeed"},
         "fRotationSpeed: \"abc\" is not a number" + invalidStof + fromRotation},
        {"an empty value",
         {{"fRotationSpeed", ""}},
         {true, "invalid stof argument", "fRotationSpeed"},
         "fRotationSpeed: the value is empty" + invalidStof + fromRotation},
        {"a float out of range",
         {{"fRotationSpeed", "1e60"}},
         {true, "stof argument out of range", "fRotationSpeed"},
         "fRotationSpeed: \"1e60\" is out of range: too large, or too close to 0, for the plug-in "
         "to hold (the plug-in's message: \"stof argument out of range\")" +
             fromRotation},
        {"a key code out of range",
         {{"iSpawnKey", "99999999999"}},
         {true, "stoi argument out of range", "iSpawnKey"},
         "iSpawnKey: \"99999999999\" is out of range: far beyond any key code (the plug-in's "
         "message: \"stoi argument out of range\"); iSpawnKey keeps its default"},
        {"a key's name",
         {{"iSpawnKey", "F6"}},
         {true, "invalid stoi argument", "iSpawnKey"},
         "iSpawnKey: \"F6\" is not a number (the plug-in's message: \"invalid stoi argument\"); "
         "iSpawnKey keeps its default"},
        {"control bytes and a long value",
         {{"fVelocityResistance", "\x01" + std::string(80, 'x')}},
         {true, "invalid stof argument", "fVelocityResistance"},
         "fVelocityResistance: \"\\x01" + std::string(59, 'x') +
             "...\" (81 bytes) is not a number" + invalidStof + everyDefault},
        {"an error of no setting",
         {},
         {true, "std::bad_alloc", nullptr},
         "std::bad_alloc; every setting keeps its default"},
    };
    for (const ProblemCase& c : cases) {
        // Emptied before each case so no earlier case's keys are read by this one.
        settingsDocument.clear();
        // The section is made only when there are keys, so cases without keys see a document with
        // no [HotAirBalloonSettings] at all.
        if (!c.section.empty()) {
            IniSection& section = settingsDocument["HotAirBalloonSettings"];
            for (const auto& [key, value] : c.section) {
                section[key] = value;
            }
        }
        EXPECT_EQ(loadProblemText(c.load), c.text) << c.what;
    }
    // Emptied again so later tests start from a document without these keys.
    settingsDocument.clear();
}

} // namespace
