// The simulated script host. Sections, in order:
// - the host's state: the world that answers, the trace, the clock, what the plug-in registered;
// - replies and the plug-in's pushed words read back (reply*, *Arg);
// - the trace, the clock and the registrations as tests read them;
// - running the script a frame at a time, and key messages through the registered callback;
// - formatting of trace lines;
// - the host's own functions, which each platform binds the plug-in's imports to (on*).

#include "sim/SimHost.h"

#include "sim/GameNatives.h"
#include "sim/ScriptContext.h"

#include <atomic>
#include <bit>
#include <cstdio>
#include <cstring>

namespace sim {
namespace {

class ZeroWorld : public World {
  public:
    NativeReply answer(const HostEvent&) override { return {}; }
};

// How the game reads the arguments that are addresses; every other argument is a plain word.
enum class ArgKind { word, text, handleRef };

struct AddressArg {
    uint64_t hash;
    size_t index;
    ArgKind kind;
};

constexpr AddressArg addressArgs[] = {
    {game::deleteEntity, 0, ArgKind::handleRef}, {game::removeBlip, 0, ArgKind::handleRef},
    {game::hashString, 0, ArgKind::text},        {game::createTextString, 1, ArgKind::text},
    {game::createTextString, 2, ArgKind::text},  {game::promptSetText, 1, ArgKind::text},
};

ArgKind argKind(uint64_t hash, size_t index) {
    for (const AddressArg& arg : addressArgs) {
        if (arg.hash == hash && arg.index == index) {
            return arg.kind;
        }
    }
    return ArgKind::word;
}

struct HostState {
    ZeroWorld zeroWorld;
    World* world = &zeroWorld;
    std::vector<HostEvent> events;
    HostEvent pending; // the native being pushed
    NativeReply reply;
    // Read by a keyboard thread in some tests while the driver sets it.
    std::atomic<uint32_t> tick{0};
    WaitCount waits;
    ScriptEntry script = nullptr;
    KeyboardHandler keyboard = nullptr;
    void* module = nullptr;
    bool soleCopyClaimed = false;
    int frames = 0;
    bool recording = true;
};

HostState state;

std::string renderArg(const HostEvent& call, size_t index) {
    switch (argKind(call.hash, index)) {
    case ArgKind::text:
        return formatText(textArg(call, index));
    case ArgKind::handleRef: {
        const int32_t* variable = handleArg(call, index);
        return formatHandleRef(variable ? *variable : 0);
    }
    case ArgKind::word:
        break;
    }
    return formatWord(call.args[index]);
}

std::string renderNative(const HostEvent& call) {
    std::vector<std::string> args;
    for (size_t i = 0; i < call.args.size(); ++i) {
        args.push_back(renderArg(call, i));
    }
    return formatNative(call.hash, args);
}

void record(EventKind kind, std::string text, std::vector<uint64_t> args = {}) {
    if (!state.recording) {
        return;
    }
    HostEvent event;
    event.kind = kind;
    event.args = std::move(args);
    event.text = std::move(text);
    state.events.push_back(std::move(event));
}

} // namespace

NativeReply replyInt(int32_t value) {
    NativeReply reply;
    reply.words[0] = static_cast<uint32_t>(value);
    return reply;
}

NativeReply replyFloat(float value) {
    NativeReply reply;
    reply.words[0] = std::bit_cast<uint32_t>(value);
    return reply;
}

NativeReply replyVector(float x, float y, float z) {
    NativeReply reply;
    reply.words[0] = std::bit_cast<uint32_t>(x);
    reply.words[1] = std::bit_cast<uint32_t>(y);
    reply.words[2] = std::bit_cast<uint32_t>(z);
    return reply;
}

NativeReply replyBool(bool truth) {
    return replyInt(truth ? 1 : 0);
}

uint64_t argWord(const HostEvent& call, size_t index) {
    return index < call.args.size() ? call.args[index] : 0;
}

int32_t intArg(const HostEvent& call, size_t index) {
    return static_cast<int32_t>(uintArg(call, index));
}

uint32_t uintArg(const HostEvent& call, size_t index) {
    return static_cast<uint32_t>(argWord(call, index));
}

float floatArg(const HostEvent& call, size_t index) {
    return std::bit_cast<float>(uintArg(call, index));
}

int32_t* handleArg(const HostEvent& call, size_t index) {
    return reinterpret_cast<int32_t*>(static_cast<uintptr_t>(argWord(call, index)));
}

const char* textArg(const HostEvent& call, size_t index) {
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(argWord(call, index)));
}

NativeReply replyAddress(const void* address) {
    NativeReply reply;
    reply.words[0] = reinterpret_cast<uintptr_t>(address);
    return reply;
}

void setWorld(World* world) {
    state.world = world ? world : &state.zeroWorld;
}

const std::vector<HostEvent>& events() {
    return state.events;
}

std::vector<std::string> traceLines() {
    std::vector<std::string> lines;
    for (const HostEvent& event : state.events) {
        lines.push_back(event.text);
    }
    return lines;
}

std::vector<std::string> nativeLines() {
    std::vector<std::string> lines;
    for (const HostEvent& event : state.events) {
        if (event.kind == EventKind::native || event.kind == EventKind::wait) {
            lines.push_back(event.text);
        }
    }
    return lines;
}

void clearTrace() {
    state.events.clear();
}
void setRecording(bool on) {
    state.recording = on;
}

void setTick(uint32_t ms) {
    state.tick.store(ms, std::memory_order_relaxed);
}
void advanceTick(uint32_t ms) {
    state.tick.fetch_add(ms, std::memory_order_relaxed);
}
uint32_t tick() {
    return state.tick.load(std::memory_order_relaxed);
}

ScriptEntry registeredScript() {
    return state.script;
}
KeyboardHandler registeredKeyboardHandler() {
    return state.keyboard;
}
void* registeredModule() {
    return state.module;
}

bool soleCopyClaimed() {
    return state.soleCopyClaimed;
}

void startScript() {
    if (state.script) {
        context::start(state.script);
    }
}

void runFrame() {
    if (context::running()) {
        context::resume();
        ++state.frames;
    }
}

void runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        runFrame();
    }
}

void stopScript() {
    context::stop();
}
bool scriptRunning() {
    return context::running();
}
int framesRun() {
    return state.frames;
}

void sendKeyDown(uint32_t key) {
    if (state.keyboard) {
        state.keyboard(key, 1, 0, 0, 0, 0, 0);
    }
}

void sendKeyUp(uint32_t key) {
    if (state.keyboard) {
        state.keyboard(key, 1, 0, 0, 0, 1, 1);
    }
}

void reset() {
    context::stop();
    World* zero = &state.zeroWorld;
    state.events.clear();
    state.world = zero;
    state.tick.store(0, std::memory_order_relaxed);
    state.waits = {};
    state.script = nullptr;
    state.keyboard = nullptr;
    state.module = nullptr;
    state.soleCopyClaimed = false;
    state.frames = 0;
    state.recording = true;
}

std::string formatWord(uint64_t word) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llX", static_cast<unsigned long long>(word));
    return buffer;
}

std::string formatFloat(float value) {
    return formatWord(std::bit_cast<uint32_t>(value));
}

// Built by appending: GCC 12 reports a false -Wrestrict for some string concatenations.
std::string formatText(const char* text) {
    if (!text) {
        return "null";
    }
    std::string quoted(1, '"');
    quoted.append(text).push_back('"');
    return quoted;
}

std::string formatHandleRef(int32_t handleValue) {
    std::string ref(1, '&');
    ref.append(formatWord(static_cast<uint32_t>(handleValue)));
    return ref;
}

std::string formatNative(uint64_t hash, const std::vector<std::string>& args) {
    char hashText[24];
    std::snprintf(hashText, sizeof hashText, "0x%016llX", static_cast<unsigned long long>(hash));
    std::string line = hashText;
    line.push_back('(');
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            line.append(", ");
        }
        line.append(args[i]);
    }
    line.push_back(')');
    return line;
}

// The host's functions, as the plug-in reaches them through the platform's binding.

void onScriptRegister(void* module, ScriptEntry entry) {
    state.module = module;
    state.script = entry;
    record(EventKind::scriptRegister, "scriptRegister");
}

void onScriptUnregister(void* module) {
    if (module == state.module) {
        state.script = nullptr;
    }
    record(EventKind::scriptUnregister, "scriptUnregister");
}

void onKeyboardHandlerRegister(KeyboardHandler handler) {
    state.keyboard = handler;
    record(EventKind::keyboardRegister, "keyboardHandlerRegister");
}

void onKeyboardHandlerUnregister(KeyboardHandler handler) {
    if (handler == state.keyboard) {
        state.keyboard = nullptr;
    }
    record(EventKind::keyboardUnregister, "keyboardHandlerUnregister");
}

// Not traced: under Wine the real plug-in makes its claim with the system, not the host.
bool onClaimSoleCopy() {
    if (state.soleCopyClaimed) {
        return false;
    }
    state.soleCopyClaimed = true;
    return true;
}

void onReleaseSoleCopy() {
    state.soleCopyClaimed = false;
}

WaitCount waitCount() {
    return state.waits;
}

void onScriptWait(uint32_t milliseconds) {
    ++state.waits.total;
    if (milliseconds != 0) {
        ++state.waits.nonZero;
    }
    if (state.recording) {
        record(EventKind::wait, "scriptWait(" + std::to_string(milliseconds) + ")", {milliseconds});
    }
    context::yieldToHost();
}

// The native being pushed keeps its room from call to call: with the trace off, a call allocates
// nothing once the longest argument list has been seen.
void onNativeInit(uint64_t hash) {
    state.pending.hash = hash;
    state.pending.args.clear();
}

void onNativePush64(uint64_t word) {
    state.pending.args.push_back(word);
}

// The line is rendered before the world answers: the world may change what an argument points to.
uint64_t* onNativeCall() {
    const HostEvent& call = state.pending;
    std::string text = state.recording ? renderNative(call) : std::string();
    state.reply = state.world->answer(call);
    if (state.recording) {
        HostEvent& traced = state.events.emplace_back();
        traced.hash = call.hash;
        traced.args = call.args;
        traced.text = std::move(text);
    }
    return state.reply.words;
}

} // namespace sim
