#pragma once

// A fresh plug-in bound to a fresh simulated host, for each test: the records at their load
// values, the key table empty, the trace empty, a scripted world installed.

#include "host/Records.h"
#include "sim/ScriptedWorld.h"
#include "sim/SimHost.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// The plug-in's process-wide state back to what it is when the library has just been loaded.
void resetPluginState();

class PluginTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Attach the library and start the script, as the host does; the script has not run yet.
    void loadAndStart();

    // A freshly loaded plug-in on a fresh host, with this test's world: what each test starts
    // from, for a test that compares two runs.
    void reloadPlugin();

    sim::ScriptedWorld world;
    int moduleTag = 0; // its address stands for the module handle
};

// One expected argument, rendered the way the trace renders it.
struct Arg {
    std::string text;
    Arg(int32_t value) : text(sim::formatWord(static_cast<uint32_t>(value))) {}
    Arg(uint32_t value) : text(sim::formatWord(value)) {}
    Arg(float value) : text(sim::formatFloat(value)) {}
};
Arg textArg(const char* text);
Arg handleRefArg(int32_t handleValue);

std::string nativeLine(uint64_t hash, std::initializer_list<Arg> args = {});
std::string waitLine();

// The traced natives and waits from event number firstEvent on.
std::vector<std::string> nativeLinesSince(size_t firstEvent);

// How many calls of the native the trace holds from event number firstEvent on.
size_t callsSince(size_t firstEvent, uint64_t hash);
