#pragma once

// The simulated script host: it stands in for ScriptHookRDR2.dll and the game. It keeps a trace
// of everything the plug-in asks of the host, answers each native from a replaceable world, and
// runs the registered script one frame at a time.

#include "host/HostApi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

enum class EventKind {
    scriptRegister,
    scriptUnregister,
    keyboardRegister,
    keyboardUnregister,
    wait,
    native
};

struct HostEvent {
    EventKind kind = EventKind::native;
    uint64_t hash = 0;          // natives only
    std::vector<uint64_t> args; // natives: pushed words; wait: the milliseconds
    std::string text;           // one line, stable across platforms (see formatEvent)
};

// The host's result storage: room for a vector (three padded floats) and a little more.
struct NativeReply {
    uint64_t words[4] = {0, 0, 0, 0};
};

NativeReply replyInt(int32_t value);
NativeReply replyFloat(float value);
NativeReply replyVector(float x, float y, float z);
NativeReply replyAddress(const void* address);
NativeReply replyBool(bool truth);

// The plug-in's pushed words read back as the game reads them. An argument the call lacks reads
// as 0 (a null address for the last two).
uint64_t argWord(const HostEvent& call, size_t index);
int32_t intArg(const HostEvent& call, size_t index);
uint32_t uintArg(const HostEvent& call, size_t index);
float floatArg(const HostEvent& call, size_t index);
int32_t* handleArg(const HostEvent& call, size_t index); // the plug-in's own handle variable
const char* textArg(const HostEvent& call, size_t index);

// What answers the natives. The default world answers 0 to everything.
class World {
  public:
    virtual ~World() = default;
    virtual NativeReply answer(const HostEvent& call) = 0;
};

void setWorld(World* world); // nullptr restores the all-zero world

// Trace
const std::vector<HostEvent>& events();
std::vector<std::string> traceLines();  // every event, formatted
std::vector<std::string> nativeLines(); // natives and waits only, formatted
void clearTrace();
void setRecording(bool on); // long runs turn the trace off; natives are still answered

// The simulated clock, in milliseconds from 0: the tick count the plug-in reads, and the time of
// day its log stamps, counted from midnight.
void setTick(uint32_t ms);
void advanceTick(uint32_t ms);
uint32_t tick();

// Every scriptWait the script has made since the reset, counted also with the trace off, and
// how many of them asked for more than 0 ms.
struct WaitCount {
    uint64_t total = 0;
    uint64_t nonZero = 0;
};
WaitCount waitCount();

// What the plug-in registered.
ScriptEntry registeredScript();
KeyboardHandler registeredKeyboardHandler();
void* registeredModule();

// The process-wide claim of the one running copy of the plug-in (a named kernel object on
// Windows): held from the claiming copy's attach to its detach.
bool soleCopyClaimed();

// Runs the registered script on its own context: startScript prepares it, runFrame lets it run
// until its next scriptWait, stopScript abandons it. The script does not run in between. Starting
// it again leaves the earlier run where it stands, never resumed, as the host does when the game
// loads another session.
void startScript();
void runFrame();
void runFrames(int count);
void stopScript();
bool scriptRunning();
int framesRun();

// Delivers a key message through the registered keyboard callback.
void sendKeyDown(uint32_t key);
void sendKeyUp(uint32_t key);

// Stops any script, forgets registrations, the claim and the trace, restores the default world
// and clock.
void reset();

// Formatting shared by the trace and by tests that write expected lines.
std::string formatNative(uint64_t hash, const std::vector<std::string>& args);
std::string formatWord(uint64_t word);
std::string formatFloat(float value);
std::string formatText(const char* text);
std::string formatHandleRef(int32_t handleValue);

// The host's functions themselves; each platform binds the plug-in's imports to these.
void onScriptRegister(void* module, ScriptEntry entry);
void onScriptUnregister(void* module);
void onKeyboardHandlerRegister(KeyboardHandler handler);
void onKeyboardHandlerUnregister(KeyboardHandler handler);
void onScriptWait(uint32_t milliseconds);
void onNativeInit(uint64_t hash);
void onNativePush64(uint64_t word);
uint64_t* onNativeCall();
bool onClaimSoleCopy();
void onReleaseSoleCopy();

} // namespace sim
