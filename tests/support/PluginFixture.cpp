/*
 * Gives each test a freshly loaded plug-in on a reset simulated host, and builds expected trace
 * lines in the trace's own rendering. SetUp and reloadPlugin reset the host and the plug-in's
 * records, then install the test's world. loadAndStart attaches and starts the script as the host
 * does. nativeLinesSince and callsSince read the event trace from a given event number on.
 */
#include "tests/support/PluginFixture.h"

#include "host/Entry.h"
#include "sim/PlatformLinux.h"

#include <algorithm>

void resetPluginState() {
    sim::resetPluginRecords();
}

void PluginTest::SetUp() {
    reloadPlugin();
}

void PluginTest::reloadPlugin() {
    // The host is reset first and the world installed last, so the world in place is this test's.
    sim::reset();
    resetPluginState();
    sim::setWorld(&world);
}

void PluginTest::TearDown() {
    sim::reset();
    resetPluginState();
}

void PluginTest::loadAndStart() {
    // The address of moduleTag stands for the module handle, and it stays the same for the
    // fixture's life.
    onLibraryEvent(&moduleTag, LibraryEvent::processAttach);
    sim::startScript();
}

Arg textArg(const char* text) {
    // An Arg is made from 0 and its text replaced, since Arg has no constructor that takes text.
    Arg arg(0);
    arg.text = sim::formatText(text);
    return arg;
}

Arg handleRefArg(int32_t handleValue) {
    Arg arg(0);
    arg.text = sim::formatHandleRef(handleValue);
    return arg;
}

std::string nativeLine(uint64_t hash, std::initializer_list<Arg> args) {
    std::vector<std::string> texts;
    for (const Arg& arg : args) {
        texts.push_back(arg.text);
    }
    return sim::formatNative(hash, texts);
}

std::string waitLine() {
    return "scriptWait(0)";
}

std::vector<std::string> nativeLinesSince(size_t firstEvent) {
    std::vector<std::string> lines;
    const auto& events = sim::events();
    for (size_t i = firstEvent; i < events.size(); ++i) {
        // Only natives and waits are kept, so the result can be compared with a list of nativeLine
        // and waitLine entries.
        if (events[i].kind == sim::EventKind::native || events[i].kind == sim::EventKind::wait) {
            lines.push_back(events[i].text);
        }
    }
    return lines;
}

size_t callsSince(size_t firstEvent, uint64_t hash) {
    const auto& events = sim::events();
    // firstEvent must not be past the number of events, or the start iterator is out of range.
    return static_cast<size_t>(
        std::count_if(events.begin() + static_cast<std::ptrdiff_t>(firstEvent), events.end(),
                      [hash](const sim::HostEvent& event) {
                          return event.kind == sim::EventKind::native && event.hash == hash;
                      }));
}
