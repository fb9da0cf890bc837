// One setting written into a settings text with every other byte kept, and into a file through a
// new file beside it.

#include "tools/aerostat-config/SettingsFileEdit.h"

#include "config/IniReader.h"
#include "config/SettingsFile.h"
#include "tests/aerostat-config/ToolRun.h"
#include "tests/support/ConfigTestSupport.h"
#include "tools/aerostat-config/DefaultSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---- The edit ----

struct EditCase {
    const char* what;
    // Text before the edit; "[S]" in it, and in after, is replaced by the real header.
    std::string before;
    std::string key;
    std::string value;
    std::string after;
    // Where the value went: onto an existing line of the key, onto a new line in the section, or
    // into a newly added section.
    SettingPlace place;
    // Line of the key in the edited text, counting from 1.
    int line;
    // Earlier lines in the section that set the same key and that the edit leaves alone. Only the
    // last such line is replaced, as its value is the one kept. A line setting the key in another
    // section is not counted.
    std::vector<int> earlierLines;
};

// "[S]" stands for the settings section's header.
std::string withSection(std::string text) {
    // Built from settingsSectionName so that the cases stay short and follow the real name.
    const std::string header = std::string("[") + settingsSectionName + "]";
    // Replaces every "[S]", so cases with the section header twice get both.
    for (std::size_t at = text.find("[S]"); at != std::string::npos; at = text.find("[S]", at)) {
        text.replace(at, 3, header);
    }
    return text;
}

TEST(SettingsFileEdit, ChangesOnlyTheKeysLineOrAddsTheLinesItNeeds) {
    using enum SettingPlace;
    using namespace std::string_literals;
    // A key that is not found is added after the last key line under the section's last header,
    // before any blank lines and comments. New lines take the line end already used in the text,
    // and the empty file gets CR LF. A header behind a byte-order mark is not seen by the reader,
    // so a second section is added.
    const std::vector<EditCase> cases = {
        {"the key's line replaced, CR LF kept",
         "[S]\r\niSpawnKey=186\r\nbShowControls=true\r\n",
         "iSpawnKey",
         "117",
         "[S]\r\niSpawnKey=117\r\nbShowControls=true\r\n",
         replaced,
         2,
         {}},
        {"a last line without a line end stays without",
         "; c\n[S]\nfRotationSpeed=0.45",
         "fRotationSpeed",
         "2",
         "; c\n[S]\nfRotationSpeed=2",
         replaced,
         3,
         {}},
        {"spaces and a comment on the key's line go with it",
         "[S]\n  iSpawnKey = 186 ; key\n",
         "iSpawnKey",
         "117",
         "[S]\niSpawnKey=117\n",
         replaced,
         2,
         {}},
        {"CR and NUL bytes inside the line: the reader drops them, the edit keeps the line end",
         "[S]\niSpawn\0Key=186\r\r\n"s,
         "iSpawnKey",
         "117",
         "[S]\niSpawnKey=117\r\r\n",
         replaced,
         2,
         {}},
        {"a header with spaces and a comment is the section's",
         "[ HotAirBalloonSettings ] ; main\niSpawnKey=186\n",
         "iSpawnKey",
         "117",
         "[ HotAirBalloonSettings ] ; main\niSpawnKey=117\n",
         replaced,
         2,
         {}},
        {"a repeated key: the last line in the section, the one the plug-in keeps",
         "[S]\niSpawnKey=1\n[Other]\niSpawnKey=2\n[S]\niSpawnKey=3\nx=1\n",
         "iSpawnKey",
         "117",
         "[S]\niSpawnKey=1\n[Other]\niSpawnKey=2\n[S]\niSpawnKey=117\nx=1\n",
         replaced,
         6,
         {2}},
        {"the key before the first header and in another section is not the key's line",
         "iSpawnKey=1\n[Other]\niSpawnKey=2\n[S]\nbShowControls=true\n\n; next\n[Next]\n",
         "iSpawnKey",
         "117",
         "iSpawnKey=1\n[Other]\niSpawnKey=2\n[S]\nbShowControls=true\niSpawnKey=117\n\n; next\n"
         "[Next]\n",
         addedToSection,
         6,
         {}},
        {"a misspelt key is not the key's line",
         "[S]\nispawnkey=1\n",
         "iSpawnKey",
         "117",
         "[S]\nispawnkey=1\niSpawnKey=117\n",
         addedToSection,
         3,
         {}},
        {"a missing key ends as the line before it",
         "[S]\r\na=1\r\n\r\n[T]\n",
         "bWriteLog",
         "true",
         "[S]\r\na=1\r\nbWriteLog=true\r\n\r\n[T]\n",
         addedToSection,
         3,
         {}},
        {"a missing key under the section's last header",
         "[S]\na=1\n[T]\nb=2\n[S]\nc=3\n; end\n",
         "bWriteLog",
         "true",
         "[S]\na=1\n[T]\nb=2\n[S]\nc=3\nbWriteLog=true\n; end\n",
         addedToSection,
         7,
         {}},
        {"a missing key under a last header without keys",
         "[S]\na=1\n[S]\n; c\n",
         "bWriteLog",
         "true",
         "[S]\na=1\n[S]\nbWriteLog=true\n; c\n",
         addedToSection,
         4,
         {}},
        {"a missing key after a header without a line end",
         "; c\r\n[S]",
         "bWriteLog",
         "true",
         "; c\r\n[S]\r\nbWriteLog=true",
         addedToSection,
         3,
         {}},
        {"a missing section after a last line end",
         "; only a comment\n",
         "iSpawnKey",
         "75",
         "; only a comment\n[S]\niSpawnKey=75\n",
         addedSection,
         3,
         {}},
        {"a missing section after a last line without an end",
         "; a\r\n; b",
         "iSpawnKey",
         "75",
         "; a\r\n; b\r\n[S]\r\niSpawnKey=75",
         addedSection,
         4,
         {}},
        {"a missing section in an empty file",
         "",
         "iSpawnKey",
         "75",
         "[S]\r\niSpawnKey=75\r\n",
         addedSection,
         2,
         {}},
        {"a section in other letter case is not the section",
         "[hotairballoonsettings]\nk=1\n",
         "iSpawnKey",
         "75",
         "[hotairballoonsettings]\nk=1\n[S]\niSpawnKey=75\n",
         addedSection,
         4,
         {}},
        {"a byte-order mark hides the header from the reader, so the section is added",
         "\xEF\xBB\xBF[S]\r\niSpawnKey=186\r\n",
         "iSpawnKey",
         "75",
         "\xEF\xBB\xBF[S]\r\niSpawnKey=186\r\n[S]\r\niSpawnKey=75\r\n",
         addedSection,
         4,
         {}},
        {"an empty value",
         "[S]\nsPadSpawnCombo=RB+A\n",
         "sPadSpawnCombo",
         "",
         "[S]\nsPadSpawnCombo=\n",
         replaced,
         2,
         {}},
    };
    // One folder serves every case; edited.ini is written over each time.
    const TempDirectory directory;
    for (const EditCase& test : cases) {
        // Names the case in any failure below.
        SCOPED_TRACE(test.what);
        // Both before and after have "[S]" expanded, so the edit sees the real header.
        const SettingEdit edit = editSetting(withSection(test.before), test.key, test.value);
        EXPECT_EQ(edit.text, withSection(test.after));
        EXPECT_EQ(edit.place, test.place);
        EXPECT_EQ(edit.line, test.line);
        EXPECT_EQ(edit.earlierLines, test.earlierLines);
        // The plug-in's reader finds the value there.
        IniDocument document;
        // directory.write returns the written path, and readIniFile must accept the edited file.
        EXPECT_TRUE(readIniFile(directory.write("edited.ini", edit.text), document));
        // The reader must find exactly the new value in the section, even an empty value or one on
        // a line with CR or NUL bytes.
        EXPECT_EQ(document.get(settingsSectionName).get(test.key), test.value);
    }
}

TEST(SettingsFileEdit, TheReplacedLineIsGivenAsItWas) {
    const SettingEdit edit =
        editSetting(withSection("[S]\r\n iSpawnKey = 186 ; key\r\n"), "iSpawnKey", "117");
    // The replaced line is given without its line end, but with its spaces and its comment.
    EXPECT_EQ(edit.replacedLine, " iSpawnKey = 186 ; key");
}

TEST(SettingsFileEdit, AValueWithALineBreakIsNotWritten) {
    // A CR or LF would split the value onto a new line, and "[Other]" after it would open a
    // section, so editSetting must throw std::invalid_argument.
    for (const char* value : {"1\n[Other]", "1\r"}) {
        EXPECT_THROW(editSetting(withSection("[S]\n"), "iSpawnKey", value), std::invalid_argument)
            << value;
    }
}

// ---- The file ----

using Names = std::vector<std::string>;

TEST(SettingsFileEdit, AMissingFileIsMadeFromTheDefaultFile) {
    const TempDirectory directory;
    const fs::path file = directory.path() / settingsFileName;
    // No file exists yet: writeSetting makes one from defaultSettingsText() and edits it. Since
    // that text holds iSpawnKey, the key's line is replaced, not added.
    const SettingWrite write = writeSetting(file, "iSpawnKey", "117");
    EXPECT_TRUE(write.fileMade);
    EXPECT_EQ(readBytes(file), editSetting(defaultSettingsText(), "iSpawnKey", "117").text);
    EXPECT_EQ(write.edit.place, SettingPlace::replaced);
    // Only the settings file remains; no new copy is left behind.
    EXPECT_EQ(namesIn(directory.path()), Names{settingsFileName});
}

// The check sees the new file whole, under another name, before it takes the old one's place;
// when it raises, the old file stays and the new one goes.
TEST(SettingsFileEdit, TheCheckSeesTheNewFileBesideTheOldAndCanKeepTheOld) {
    const TempDirectory directory;
    const std::string old = withSection("[S]\niSpawnKey=186\n");
    const fs::path file = directory.write(settingsFileName, old);
    std::string seen;
    // The check runs while the edited text sits in another file in the same folder and the old
    // file is still unchanged. Throwing from the check stops the write.
    const auto refuse = [&](const fs::path& newFile) {
        EXPECT_NE(newFile, file);
        EXPECT_EQ(newFile.parent_path(), file.parent_path());
        EXPECT_EQ(readBytes(file), old);
        seen = readBytes(newFile);
        throw std::runtime_error("refused");
    };
    // The check's exception passes out of writeSetting.
    EXPECT_THROW(writeSetting(file, "iSpawnKey", "117", refuse), std::runtime_error);
    EXPECT_EQ(seen, withSection("[S]\niSpawnKey=117\n"));
    EXPECT_EQ(readBytes(file), old);
    // After the refusal, the new copy is gone and only the old file remains.
    EXPECT_EQ(namesIn(directory.path()), Names{settingsFileName});

    // A check that returns lets the new file take the old one's name.
    writeSetting(file, "iSpawnKey", "117", [](const fs::path&) {});
    EXPECT_EQ(readBytes(file), seen);
    EXPECT_EQ(namesIn(directory.path()), Names{settingsFileName});
}

TEST(SettingsFileEdit, TheFileKeepsItsPermissionsAndALinkKeepsPointingAtIt) {
    const TempDirectory directory;
    const fs::path file = directory.write("real.ini", withSection("[S]\niSpawnKey=186\n"));
    const fs::perms permissions =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file, permissions);
    const fs::path link = directory.path() / settingsFileName;
    // BalloonConfig.ini is a relative link to real.ini.
    fs::create_symlink("real.ini", link);

    // Writing through the link must change real.ini, leave the link a link, and keep the
    // permissions set above.
    writeSetting(link, "iSpawnKey", "117");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(file), withSection("[S]\niSpawnKey=117\n"));
    EXPECT_EQ(fs::status(file).permissions(), permissions);
}

TEST(SettingsFileEdit, AFileThatCannotBeReadOrWrittenIsReportedAndLeftAlone) {
    const TempDirectory directory;
    fs::create_directory(directory.path() / "folder");
    // A folder in place of the file, and a file whose folder does not exist, so no new copy can be
    // made beside it.
    const std::vector<std::pair<fs::path, std::string>> cases = {
        {directory.path() / "folder", "it is a folder, not a settings file"},
        {directory.path() / "missing-folder" / settingsFileName,
         "a new copy cannot be made beside it"},
    };
    for (const auto& [file, reason] : cases) {
        // writeSetting must throw SettingsFileError, carrying the expected reason and the path it
        // was given.
        try {
            writeSetting(file, "iSpawnKey", "117");
            ADD_FAILURE() << file << " was written";
        } catch (const SettingsFileError& error) {
            EXPECT_EQ(error.reason(), reason);
            EXPECT_EQ(error.path1(), file);
        }
    }
    // Neither failure may leave a file behind.
    EXPECT_EQ(namesIn(directory.path()), Names{"folder"});
    EXPECT_TRUE(fs::is_empty(directory.path() / "folder"));
}

} // namespace
