/*
 * Scratch folders, and readable views of configuration state, for the tests. TempDirectory makes a
 * uniquely named folder and removes it, and CurrentDirectory makes a folder current for a scope.
 * describe renders an INI document and expectConsistent checks its index. Configured copies the
 * five fields the loader writes from balloonSettings, so a test can compare them with defaults by
 * ==, and operator<< prints both sides when such a comparison fails.
 */
#include "tests/support/ConfigTestSupport.h"

#include "host/Records.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

TempDirectory::TempDirectory() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    // A new random suffix is drawn until create_directory makes a new folder: it returns false
    // when the name is already taken, so two runs never share a folder. Other failures throw from
    // here.
    do {
        root = fs::temp_directory_path() / ("aerostat-config-" + std::to_string(random()));
    } while (!fs::create_directory(root));
}

TempDirectory::~TempDirectory() {
    // The error_code overloads keep the destructor from throwing; a tree that cannot be removed is
    // left behind.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

fs::path TempDirectory::write(const std::string& name, const std::string& bytes) const {
    const fs::path file = root / name;
    // Binary mode writes the bytes as given, with no newline translation, so CR LF endings and a
    // byte-order mark reach the file exactly.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The stream is checked after close, so a failure while flushing is caught as well.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file;
}

// previous is read in the initializer, before the switch, so the destructor has the folder to go
// back to.
CurrentDirectory::CurrentDirectory(const fs::path& directory) : previous(fs::current_path()) {
    fs::current_path(directory);
}

CurrentDirectory::~CurrentDirectory() {
    std::error_code ignored;
    // If the previous folder is gone, the error is ignored and the current folder stays as it is.
    fs::current_path(previous, ignored);
}

std::string describe(const IniDocument& document) {
    std::string text;
    for (const auto& [name, section] : document.entries) {
        text += "[" + name + "]\n";
        for (const auto& [key, value] : section.entries) {
            text += key + "=" + value + "\n";
        }
    }
    return text;
}

void expectConsistent(const IniDocument& document) {
    // The explicit template argument calls the template for the document's own map of sections,
    // not this overload, which would call itself without end.
    expectConsistent<IniSection>(document);
    for (const auto& entry : document.entries) {
        expectConsistent(entry.second);
    }
}

std::ostream& operator<<(std::ostream& out, const Configured& settings) {
    return out << "{" << settings.fVelocityResistance << ", " << settings.fRotationSpeed << ", "
               << settings.bShowControls << ", " << settings.bSpawnInBalloon << ", "
               << settings.iSpawnKey << "}";
}

Configured configured() {
    return {balloonSettings.fVelocityResistance, balloonSettings.fRotationSpeed,
            balloonSettings.bShowControls, balloonSettings.bSpawnInBalloon,
            balloonSettings.iSpawnKey};
}

// The fields' values when nothing is read from a file, in Configured's field order, for comparison
// with configured().
const Configured defaults = {65.0f, 0.45f, true, false, 186};
