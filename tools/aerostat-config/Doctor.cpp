// Contents: the report; the game, the host and the loader; Aerostat.asi; other
// copies of Aerostat; the versions and the logs; the settings file; runDoctor.

#include "tools/aerostat-config/Doctor.h"

#include "config/LetterCase.h"
#include "config/SettingsFile.h"
#include "host/PluginLog.h"
#include "tools/aerostat-config/ExitStatus.h"
#include "tools/aerostat-config/GameFolder.h"
#include "tools/aerostat-config/Paragraph.h"
#include "tools/aerostat-config/PeFile.h"
#include "tools/aerostat-config/SettingRules.h"
#include "tools/aerostat-config/SettingsCheck.h"
#include "tools/aerostat-config/SettingsReport.h"

#include <array>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Its presence in the listing sets Doctor::gameFolder, and examineGame also looks for it in the
// folder above.
constexpr const char* gameFileName = "RDR2.exe";
constexpr const char* hostFileName = "ScriptHookRDR2.dll";
constexpr const char* hostLogName = "ScriptHookRDR2.log";
constexpr const char* pluginFileName = "Aerostat.asi";
constexpr const char* pluginName = "Aerostat";
// dinput8.dll comes with the host; the other names are those the common ASI loaders take.
constexpr std::array<const char*, 4> loaderNames = {"dinput8.dll", "version.dll", "winmm.dll",
                                                    "winhttp.dll"};
// The folders that common loaders read .asi files from, besides the game's own.
constexpr std::array<const char*, 2> pluginFolders = {"scripts", "plugins"};

// ---- The report ----

struct Doctor {
    // examineSettings builds the expected path of the settings file from this when none is listed,
    // so a missing file is named relative to what was given.
    fs::path folder; // as given; empty for the current one
    // nameOf makes every reported name relative to this folder, and absoluteFolder turns it into
    // the full name that is printed and whose parent is searched.
    fs::path listed; // the folder to list: "." for the current one
    // The listing is taken once in runDoctor and searched by every step. Only examineGame, which
    // lists the folder above, and examineCopies, which lists scripts and plugins, read the disk
    // again.
    FolderListing top;
    // This chooses the wording of intoGameFolder: "this folder" or "the game's folder".
    bool gameFolder; // RDR2.exe is there
    // Held by reference, so a Doctor must not outlive the stream it writes to.
    std::ostream& out;
    // problem() appends one summary per call; printResult lists them, and runDoctor returns 1 when
    // any is there.
    std::vector<std::string> problems; // each thing that keeps Aerostat from working as meant
};

// A file's name as seen from the game's folder: "Aerostat.asi", "scripts/Aerostat.asi".
std::string nameOf(const Doctor& doctor, const fs::path& path) {
    // lexically_relative is pure path arithmetic with no disk access. For example, with listed
    // "D:/Games/RDR2", the path "D:/Games/RDR2/scripts/Aerostat.asi" becomes
    // "scripts/Aerostat.asi".
    return shownName(path.lexically_relative(doctor.listed));
}

// The long text is printed where the problem is found, and the short summary is kept for the
// Result list. indent lets a problem sit among the indented lines of the versions section.
void problem(Doctor& doctor, const std::string& text, const std::string& summary,
             std::size_t indent = 0) {
    printParagraph(doctor.out, text, indent);
    doctor.problems.push_back(summary);
}

// Where the missing files go: this folder, or the game's when this one is not.
std::string intoGameFolder(const Doctor& doctor) {
    return doctor.gameFolder ? "into this folder" : "into the game's folder";
}

// The package's name is built from AEROSTAT_VERSION, for example "Aerostat-1.1.0.zip" when that is
// "1.1.0".
std::string packageName() {
    return std::string(pluginName) + "-" + AEROSTAT_VERSION + ".zip";
}

// ---- The game, the host and the loader ----

// The folder's full name, without a "." or a separator at its end.
fs::path absoluteFolder(const fs::path& folder) {
    // The error_code overload keeps a failing path from throwing; on an error the folder is
    // returned as it was given.
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error).lexically_normal();
    // lexically_normal turns "C:/Games/RDR2/." into "C:/Games/RDR2/", whose filename is empty, and
    // parent_path then gives "C:/Games/RDR2". Without this step the parent of that name would be
    // the folder itself, not the one above. A root such as "C:/" has no relative path and is kept
    // as it is.
    if (!absolute.has_filename() && absolute.has_relative_path()) {
        absolute = absolute.parent_path();
    }
    return error ? folder : absolute;
}

// When the game is found, only a note is printed. When it is missing, a single problem is
// recorded, with a hint if the folder above holds the game.
void examineGame(Doctor& doctor) {
    if (const std::optional<fs::path> game = findFile(doctor.top, gameFileName)) {
        printParagraph(doctor.out, nameOf(doctor, *game) + ": here, so this is the game's folder.");
        return;
    }
    std::string text = std::string(gameFileName) +
                       ": not here, so this is not the game's folder. " + pluginFileName +
                       " (and " + settingsFileName +
                       ", if you use one) must go in the game's folder, the one that holds " +
                       gameFileName + ", beside " + hostFileName + " and " + loaderNames[0] +
                       " (in Steam: right-click the game, then Manage, Browse local files).";
    // absoluteFolder is needed here because the parent_path of "." is empty.
    const fs::path above = absoluteFolder(doctor.listed).parent_path();
    // The one search outside the given folder. A hit only adds a sentence to the same problem.
    if (findFile(listFolder(above), gameFileName)) {
        text += " The folder above, " + shownName(above) + ", holds " + gameFileName + ".";
    }
    problem(doctor, text,
            "this is not the game's folder: there is no " + std::string(gameFileName));
}

// The host and the loader are judged separately, so a folder without either counts as two
// problems.
void examineHost(Doctor& doctor) {
    if (const std::optional<fs::path> host = findFile(doctor.top, hostFileName)) {
        printParagraph(doctor.out,
                       nameOf(doctor, *host) + ": here, the script host that loads Aerostat.");
    } else {
        problem(doctor,
                std::string(hostFileName) +
                    ": not here. It is Script Hook RDR2, the script host: without it nothing "
                    "of Aerostat loads. Get Script Hook RDR2, the release made for your game "
                    "version, and copy " +
                    hostFileName + " from it " + intoGameFolder(doctor) + ".",
                "no script host: get " + std::string(hostFileName));
    }
    std::string loaders;
    // Every loader found is listed, and any one of them is enough.
    for (const char* name : loaderNames) {
        if (const std::optional<fs::path> loader = findFile(doctor.top, name)) {
            loaders += (loaders.empty() ? "" : ", ") + nameOf(doctor, *loader);
        }
    }
    if (!loaders.empty()) {
        printParagraph(doctor.out, "ASI loader: " + loaders + ".");
        return;
    }
    problem(doctor,
            std::string("ASI loader: none here (no ") + loaderNames[0] + ", " + loaderNames[1] +
                ", " + loaderNames[2] + " or " + loaderNames[3] +
                "). Without one no .asi file is loaded: copy " + loaderNames[0] +
                ", the ASI loader that comes with Script Hook RDR2, " + intoGameFolder(doctor) +
                ".",
            "no ASI loader: get " + std::string(loaderNames[0]));
}

// ---- Aerostat.asi ----

struct Fault {
    std::string what; // "is empty (0 bytes)"
    std::string why;  // what it means, or ""
};

// Each kind readPeFile can report other than a whole program maps straight to a fault. A whole
// program must then be a DLL and pass isDll64. Only a 64-bit DLL gives nullopt.
std::optional<Fault> pluginFault(const PeFile& file) {
    switch (file.kind) {
    case PeKind::unreadable:
        return Fault{"cannot be read", ""};
    case PeKind::empty:
        return Fault{"is empty (0 bytes)", "the download or the copy did not finish"};
    case PeKind::text:
        return Fault{"is a text file, not the plug-in",
                     "it begins " + quoted(file.textStart) +
                         ", as a web page or a message saved under its name does"};
    case PeKind::notProgram:
        return Fault{"is damaged", "it is not a Windows program file"};
    case PeKind::damaged:
        return Fault{"is damaged", "its Windows program headers are broken"};
    case PeKind::cutShort:
        return Fault{"is damaged: it is cut short", std::to_string(file.size) +
                                                        " bytes where the file needs " +
                                                        std::to_string(file.neededSize)};
    case PeKind::program:
        break;
    }
    if (!file.isDll) {
        return Fault{"is a Windows program but not a DLL", ""};
    }
    if (!file.isDll64()) {
        // An x86 machine gets its own wording; any other machine that is not 64-bit gets the
        // general one.
        return Fault{file.machine == peMachineX86 ? "is a 32-bit DLL"
                                                  : "is a DLL for another kind of processor",
                     "the game is 64-bit and loads only a 64-bit Windows DLL"};
    }
    return std::nullopt;
}

void examinePlugin(Doctor& doctor, const std::optional<fs::path>& plugin) {
    // The advice to copy the file again is built once and ends every fault message.
    const std::string again = "Copy " + std::string(pluginFileName) + " " + intoGameFolder(doctor) +
                              " again from " + packageName() + ", downloaded again if need be.";
    if (!plugin) {
        problem(doctor,
                std::string(pluginFileName) + ": not here. Copy it " + intoGameFolder(doctor) +
                    " from " + packageName() + ".",
                "there is no " + std::string(pluginFileName));
        return;
    }
    const std::string name = nameOf(doctor, *plugin);
    const std::optional<Fault> fault = pluginFault(readPeFile(*plugin));
    if (!fault) {
        printParagraph(doctor.out, name + ": here, a 64-bit Windows DLL.");
        return;
    }
    problem(doctor,
            name + ": here, but it " + fault->what + (fault->why.empty() ? "" : ": ") + fault->why +
                ". " + again,
            name + " " + fault->what);
}

// ---- Other copies of Aerostat ----

bool namesAerostat(const PeVersion& version) {
    // All three fields are compared in ASCII lowercase, and any one that matches counts.
    const std::string plugin = lowerAscii(pluginName);
    return lowerAscii(version.string("ProductName")) == plugin ||
           lowerAscii(version.string("InternalName")) == plugin ||
           lowerAscii(version.string("OriginalFilename")) == lowerAscii(pluginFileName);
}

// Why a .asi file is a copy of Aerostat, or "" when it is not one.
std::string copyReason(const fs::path& candidate, const std::optional<fs::path>& plugin) {
    // Version information is tried first, so a renamed copy that has it is named by its version.
    // Equal bytes catch a copy without it, but only when Aerostat.asi itself is there to compare
    // with.
    const PeFile file = readPeFile(candidate);
    if (file.version && namesAerostat(*file.version)) {
        const std::string version = file.version->versionText();
        return "its version information names " + std::string(pluginName) +
               (version.empty() ? "" : " " + version);
    }
    if (plugin && sameBytes(candidate, *plugin)) {
        return "the same bytes as " + std::string(pluginFileName);
    }
    return "";
}

void examineCopies(Doctor& doctor, const std::optional<fs::path>& plugin) {
    // The candidates are the .asi files in the folder itself, plus those found one level down in
    // scripts and plugins.
    std::vector<fs::path> candidates = filesEndingIn(doctor.top, ".asi");
    // Aerostat.asi is dropped so that it is not compared with itself. When it is missing, the
    // empty path matches no listed file and nothing is dropped.
    std::erase(candidates, plugin.value_or(fs::path()));
    for (const char* folderName : pluginFolders) {
        for (const fs::path& folder : entriesNamed(doctor.top, folderName, EntryKind::folder)) {
            // A fresh listing of each folder found; folders inside it are not searched.
            const std::vector<fs::path> inFolder = filesEndingIn(listFolder(folder), ".asi");
            candidates.insert(candidates.end(), inFolder.begin(), inFolder.end());
        }
    }
    bool found = false;
    // Each copy found is a problem of its own, so two copies count as two things in the Result.
    for (const fs::path& candidate : candidates) {
        const std::string reason = copyReason(candidate, plugin);
        if (reason.empty()) {
            continue;
        }
        found = true;
        const std::string name = nameOf(doctor, candidate);
        problem(doctor,
                "Another copy of Aerostat: " + name + " (" + reason +
                    "). Remove it, so that the game loads only " + pluginFileName +
                    ": two copies loaded together can make two balloons at one key press.",
                "another copy of Aerostat: remove " + name);
    }
    if (!found) {
        printParagraph(doctor.out,
                       std::string("Other copies of Aerostat: none in this folder or in ") +
                           pluginFolders[0] + " or " + pluginFolders[1] + ".");
    }
}

// ---- The versions and the logs ----

// The version a program's file gives, or "" with the reason in why.
std::string versionOf(const std::optional<fs::path>& path, std::string& why) {
    // why is filled only for the reason a number is missing; showVersion prints it only when the
    // returned number is empty. A file that is not a whole program is reported as such before the
    // version information is looked at.
    if (!path) {
        why = "not here";
        return "";
    }
    const PeFile file = readPeFile(*path);
    const std::string number = file.version ? file.version->versionText() : "";
    if (file.kind != PeKind::program) {
        why = "not read, as the file is not a whole Windows program";
    } else if (!file.version) {
        why = "not given, as the file has no version information";
    } else if (number.empty()) {
        why = "not given in the file's version information";
    }
    return number;
}

// The name a file goes by in the report: as it is written in the folder, or as it should be.
std::string shownAs(const Doctor& doctor, const std::optional<fs::path>& path, const char* name) {
    // A missing file is shown by the name it should have.
    return path ? nameOf(doctor, *path) : name;
}

// Shows the version, and gives it in number when the file gives one.
void showVersion(const Doctor& doctor, const std::optional<fs::path>& path, const char* name,
                 std::string& number) {
    std::string why;
    number = versionOf(path, why);
    printParagraph(doctor.out, shownAs(doctor, path, name) + ": " + (number.empty() ? why : number),
                   2);
}

// With 25 mentions, 20 lines are shown, followed by "(and 5 more)".
constexpr std::size_t mostLogLinesShown = 20;

void examineHostLog(Doctor& doctor) {
    const std::optional<fs::path> log = findFile(doctor.top, hostLogName);
    // A missing host log is a note, not a problem, since the host writes it only once the game has
    // started with it.
    if (!log) {
        printParagraph(doctor.out,
                       std::string(hostLogName) + ": not here; Script Hook RDR2 writes it when the "
                                                  "game starts with it.",
                       2);
        return;
    }
    const std::vector<std::string> mentions = linesMentioning(*log, pluginName);
    // With no mentions, the sentence ends in a full stop and no lines follow; with one, the
    // wording is singular.
    const std::string count = mentions.empty() ? "no line mentions Aerostat."
                              : mentions.size() == 1
                                  ? "1 line mentions Aerostat:"
                                  : std::to_string(mentions.size()) + " lines mention Aerostat:";
    printParagraph(doctor.out,
                   nameOf(doctor, *log) + ": last written " + lastWritten(*log) + "; " + count, 2);
    for (std::size_t at = 0; at < mentions.size() && at < mostLogLinesShown; ++at) {
        printParagraph(doctor.out, shownText(mentions[at]), 4);
    }
    if (mentions.size() > mostLogLinesShown) {
        printParagraph(doctor.out,
                       "(and " + std::to_string(mentions.size() - mostLogLinesShown) + " more)", 4);
    }
}

// The version in the log's first line, "[12:00:00.000] Aerostat 1.1.0", or "".
std::string loggedVersion(const std::string& firstLine) {
    // The time stamp is cut only when the line starts with "["; the version ends at the first
    // space or tab. For example, "[12:00:00.000] Aerostat 1.1.0" becomes "Aerostat 1.1.0" and then
    // "1.1.0". A line that does not start with "Aerostat " gives "". The prefix is compared with
    // letter case.
    std::string text = firstLine;
    const std::size_t stampEnd = text.find("] ");
    if (text.starts_with('[') && stampEnd != std::string::npos) {
        text.erase(0, stampEnd + 2);
    }
    const std::string prefix = std::string(pluginName) + " ";
    if (!text.starts_with(prefix)) {
        return "";
    }
    text.erase(0, prefix.size());
    return text.substr(0, text.find_first_of(" \t"));
}

void examinePluginLog(Doctor& doctor, const std::string& pluginVersion) {
    const std::optional<fs::path> log = findFile(doctor.top, logFileName);
    if (!log) {
        printParagraph(doctor.out,
                       std::string(logFileName) +
                           ": not here; Aerostat writes it when bWriteLog=true " + "stands in " +
                           settingsFileName + ".",
                       2);
        return;
    }
    const std::string version = loggedVersion(firstLineOf(*log));
    const std::string name = nameOf(doctor, *log);
    const std::string start = name + ": last written " + lastWritten(*log) + "; ";
    // There are three outcomes: the log names no version (a note); the version matches, or
    // Aerostat.asi gave none to compare with (a note); or the versions differ (a problem, indented
    // as the versions section is). The comparison is exact text, so a logged "1.0.0" beside a file
    // giving "1.1.0" is reported as an old copy.
    if (version.empty()) {
        printParagraph(doctor.out, start + "its first line names no version of Aerostat.", 2);
    } else if (pluginVersion.empty() || version == pluginVersion) {
        printParagraph(doctor.out,
                       start + "written by Aerostat " + version +
                           (pluginVersion.empty()
                                ? "."
                                : ", the version of " + std::string(pluginFileName) + "."),
                       2);
    } else {
        problem(doctor,
                start + "written by Aerostat " + version + ", but " + pluginFileName + " is " +
                    pluginVersion + ": an old copy ran. If the game has started since this " +
                    pluginFileName +
                    " was put here, the old copy is still loaded from somewhere: remove it.",
                "an old copy ran: " + name + " was written by Aerostat " + version + ", " +
                    pluginFileName + " is " + pluginVersion,
                2);
    }
}

// The order matters: showVersion fills pluginVersion for Aerostat.asi, and examinePluginLog
// compares the log against it.
void examineVersions(Doctor& doctor, const std::optional<fs::path>& plugin) {
    doctor.out << "\nVersions, as the files give them:\n";
    const std::optional<fs::path> game = findFile(doctor.top, gameFileName);
    const std::optional<fs::path> host = findFile(doctor.top, hostFileName);
    std::string gameVersion;
    std::string hostVersion;
    std::string pluginVersion;
    showVersion(doctor, game, gameFileName, gameVersion);
    showVersion(doctor, host, hostFileName, hostVersion);
    showVersion(doctor, plugin, pluginFileName, pluginVersion);
    std::string update = "A game update needs the Script Hook RDR2 release made for it";
    // Only when both the game and the host give a version does the sentence name them; otherwise
    // the general advice stands alone.
    if (!gameVersion.empty() && !hostVersion.empty()) {
        update += ": check that " + shownAs(doctor, host, hostFileName) + " " + hostVersion +
                  " comes from the release made for " + shownAs(doctor, game, gameFileName) + " " +
                  gameVersion;
    }
    printParagraph(doctor.out, update + ".", 2);
    examineHostLog(doctor);
    examinePluginLog(doctor, pluginVersion);
}

// ---- The settings file ----

void examineSettings(Doctor& doctor) {
    doctor.out << "\n";
    // When no settings file is listed, the path where it would stand is checked, so the report
    // still names the expected file.
    const fs::path file =
        findFile(doctor.top, settingsFileName).value_or(doctor.folder / settingsFileName);
    const std::string name = nameOf(doctor, file);
    try {
        const CheckReport report = checkSettingsFile(file);
        const std::string outcome = name + ": " + describeOutcome(report, "below");
        // A file whose check is not clean counts as one problem, however many findings it has; the
        // findings follow as indented lines.
        if (report.exitStatus() == 0) {
            printParagraph(doctor.out, "Settings: " + outcome + ".");
        } else {
            problem(doctor, "Settings: " + outcome + ".",
                    name + ": not used as written (see Settings above)");
        }
        for (const Finding& finding : report.findings) {
            if (!finding.problem) {
                continue; // the check's notes are for the check: the install needs the problems
            }
            printParagraph(doctor.out, findingText(finding), 2);
        }
    } catch (const UnreadableFile& error) {
        // A file that cannot be read is one problem, with the reason the exception gives.
        problem(doctor, std::string("Settings: ") + error.what() + ".", name + ": " + error.what());
    }
}

// ---- runDoctor ----

void printResult(const Doctor& doctor) {
    // keeps begins with a space so that it joins both the "keeps" and the "things keep" wordings.
    const std::string keeps =
        " Aerostat from loading, from running alone or from using the settings as written";
    doctor.out << "\n";
    if (doctor.problems.empty()) {
        printParagraph(doctor.out, "Result: nothing found keeps" + keeps + ".");
        return;
    }
    const std::size_t count = doctor.problems.size();
    printParagraph(doctor.out, "Result: " + std::to_string(count) +
                                   (count == 1 ? " thing keeps" : " things keep") + keeps + ":");
    for (const std::string& found : doctor.problems) {
        printParagraph(doctor.out, "- " + found, 2);
    }
}

} // namespace

int runDoctor(const fs::path& folder, std::ostream& out, std::ostream& err) {
    // An empty folder means the current one: it is listed as "." and shown by its full name.
    const fs::path listed = folder.empty() ? fs::path(".") : folder;
    std::error_code error;
    // The error_code overload does not throw. Only a missing path is reported as "no folder"; any
    // other status that is not a folder is reported as "not a folder".
    const fs::file_status status = fs::status(listed, error);
    if (status.type() == fs::file_type::not_found) {
        err << "aerostat-config: there is no folder " << quotedName(listed) << "\n";
        return usageErrorStatus;
    }
    if (!fs::is_directory(status)) {
        err << "aerostat-config: " << quotedName(listed) << " is not a folder\n";
        return usageErrorStatus;
    }
    // The iterator is built only to test that the folder opens, and is then thrown away; the
    // listing is made after this test passes.
    if (fs::directory_iterator(listed, error); error) {
        err << "aerostat-config: the folder " << quotedName(listed)
            << " cannot be read: " << error.message() << "\n";
        return usageErrorStatus;
    }
    const FolderListing top = listFolder(listed);
    // gameFolder is settled from the listing before any step runs, so every step words its advice
    // the same way.
    Doctor doctor{folder, listed, top, findFile(top, gameFileName).has_value(), out, {}};
    printParagraph(out, "Game folder: " + shownName(absoluteFolder(listed)));
    out << "\n";
    examineGame(doctor);
    examineHost(doctor);
    // Aerostat.asi is looked up once and handed to each step that needs it, so all of them judge
    // the same file.
    const std::optional<fs::path> plugin = findFile(doctor.top, pluginFileName);
    examinePlugin(doctor, plugin);
    examineCopies(doctor, plugin);
    examineVersions(doctor, plugin);
    examineSettings(doctor);
    printResult(doctor);
    // Once the folder opens, the result is 0 or 1; every problem recorded, whatever its kind,
    // gives 1.
    return doctor.problems.empty() ? 0 : 1;
}
