// The Windows edge of aerostat-config: the command line as UTF-16, so that a file in any script
// opens by its own name; the report in UTF-16 on a console, whatever its code page, and in UTF-8
// to a file or a pipe; key presses read from the console for pick-key; and a window that stays
// open when Explorer started the program.

#include "tools/aerostat-config/CommandLine.h"

#include <windows.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Explorer gives a double-clicked console program a console of its own; a Command Prompt
// shares its console with the program.
bool aloneOnConsole() {
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

std::filesystem::path programFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

std::string withCrLf(const std::string& text) {
    std::string converted;
    for (const char byte : text) {
        converted += byte == '\n' ? "\r\n" : std::string(1, byte);
    }
    return converted;
}

std::wstring wideOf(const std::string& utf8) {
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

// The text goes out with Windows line ends: as UTF-16 to a console, which then shows every
// script, or as UTF-8 bytes to a file or a pipe.
void writeText(DWORD standardHandle, const std::string& utf8) {
    const HANDLE handle = GetStdHandle(standardHandle);
    const std::string text = withCrLf(utf8);
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = wideOf(text);
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
}

// The next key pressed on the console, as its virtual-key code: a key held down repeats its
// press, which counts once until the key is let go. 0 when the input is no console (a pipe, a
// file) or is closed.
int32_t nextConsoleKey() {
    static std::set<WORD> held;
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    INPUT_RECORD record;
    DWORD read = 0;
    while (ReadConsoleInputW(input, &record, 1, &read) && read == 1) {
        if (record.EventType != KEY_EVENT) {
            continue;
        }
        const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
        if (!key.bKeyDown) {
            held.erase(key.wVirtualKeyCode);
        } else if (held.insert(key.wVirtualKeyCode).second) {
            return key.wVirtualKeyCode;
        }
    }
    return 0;
}

// Keys typed before the question was asked are not the answer.
void dropTypedKeys() {
    FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
}

void waitForEnter() {
    writeText(STD_OUTPUT_HANDLE, "\nPress Enter to close this window.\n");
    wchar_t typed[64];
    DWORD read = 0;
    ReadConsoleW(GetStdHandle(STD_INPUT_HANDLE), typed, 64, &read, nullptr);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const std::vector<std::filesystem::path> arguments(argv + 1, argv + argc);
    const bool alone = aloneOnConsole();
    std::ostringstream out;
    std::ostringstream err;
    // What the program has to say goes out before each key press is read.
    bool firstKey = true;
    const KeySource keys = [&] {
        writeText(STD_OUTPUT_HANDLE, out.str());
        writeText(STD_ERROR_HANDLE, err.str());
        out.str("");
        err.str("");
        if (firstKey) {
            dropTypedKeys();
            firstKey = false;
        }
        return nextConsoleKey();
    };
    const int status = alone ? runOpenedAlone(arguments, programFolder(), out, err, keys)
                             : runCommandLine(arguments, out, err, keys);
    writeText(STD_OUTPUT_HANDLE, out.str());
    writeText(STD_ERROR_HANDLE, err.str());
    if (alone) {
        waitForEnter();
    }
    return status;
}
