// The script on a stack of its own in the driver's thread, switched to and from in user space, the
// way the host runs a script as a fiber: runFrame switches to the script and its scriptWait
// switches back, so exactly one side runs at a time.
//
// Each start makes a new stack (mapped with a guard below it) and enters it once through
// makecontext/setcontext. From then on a switch is a _setjmp on one side and a _longjmp to the
// other, with no system call: swapcontext would save and restore the signal mask at every switch.
// A new start leaves the earlier script where it stands, its stack untouched and never resumed.
// Stopping switches once more to every script started since, whose pending scriptWait then
// throws; that unwinds the script's frames on its own stack, and the entry switches back for
// good. Only then are the stacks unmapped.
//
// AddressSanitizer and ThreadSanitizer are told of every switch and of every stack, so that they
// follow the script onto its own stack and back.

#include "sim/ScriptContext.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <memory>
#include <setjmp.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AEROSTAT_ASAN 1
#endif
#if __has_feature(thread_sanitizer)
#define AEROSTAT_TSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define AEROSTAT_ASAN 1
#endif
#if defined(__SANITIZE_THREAD__)
#define AEROSTAT_TSAN 1
#endif

#if AEROSTAT_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif
#if AEROSTAT_TSAN
#include <sanitizer/tsan_interface.h>
#endif

namespace sim::context {
namespace {

// As large as a thread's stack by default; only the pages the script touches take memory.
constexpr size_t stackBytes = size_t{8} << 20;
constexpr size_t guardBytes = size_t{64} << 10;

struct ScriptStopped {};

// The C++ runtime's record of the exceptions a thread is handling and throwing, laid out as the
// Itanium C++ ABI lays it out. Each side keeps its own across the switches, as it would on a
// thread of its own: a script that waits inside a handler still handles its own exception after
// the wait, whatever the driver caught meanwhile.
struct ExceptionsInFlight {
    void* handled = nullptr;
    unsigned int thrown = 0;
};

ExceptionsInFlight& runtimeExceptions() {
    return *reinterpret_cast<ExceptionsInFlight*>(abi::__cxa_get_globals());
}

void swapExceptions(ExceptionsInFlight& leaving, const ExceptionsInFlight& arriving) {
    ExceptionsInFlight& current = runtimeExceptions();
    leaving = current;
    current = arriving;
}

enum class ScriptState { notEntered, waiting, finished };

struct Script {
    ScriptEntry entry = nullptr;
    void* mapping = nullptr; // the guard, then the stack
    ucontext_t firstEntry{};
    jmp_buf waitPoint{}; // where its scriptWait stands while the driver runs
    ScriptState state = ScriptState::notEntered;
    ExceptionsInFlight exceptions;
    void* sanitizerStack = nullptr; // AddressSanitizer's record of its frames while away
    void* sanitizerFiber = nullptr; // ThreadSanitizer's record of it
    char* stackBottom() const { return static_cast<char*>(mapping) + guardBytes; }
};

// The driver's side: where it stands while a script runs, and its stack as AddressSanitizer
// reported it at the first switch.
struct Driver {
    jmp_buf resumePoint{};
    ExceptionsInFlight exceptions;
    void* sanitizerStack = nullptr;
    const void* stackBottom = nullptr;
    size_t stackSize = 0;
    void* sanitizerFiber = nullptr;
};

std::vector<std::unique_ptr<Script>> scripts; // every start since the last stop; the last runs
Script* runningScript = nullptr;              // the one that has the turn; null: the driver
bool stopping = false;
Driver driver;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "simulated host: %s\n", what);
    std::abort();
}

// The sanitizers' side of each switch: announced by the side that leaves, completed by the side
// that arrives. A script leaving for good passes no record of its frames.
void leavingFor(void** ownFrames, const void* bottom, size_t size, void* fiber) {
#if AEROSTAT_ASAN
    __sanitizer_start_switch_fiber(ownFrames, bottom, size);
#else
    (void)ownFrames, (void)bottom, (void)size;
#endif
#if AEROSTAT_TSAN
    __tsan_switch_to_fiber(fiber, 0);
#else
    (void)fiber;
#endif
}

void arrivedInScript(void* ownFrames) {
#if AEROSTAT_ASAN
    __sanitizer_finish_switch_fiber(ownFrames, &driver.stackBottom, &driver.stackSize);
#else
    (void)ownFrames;
#endif
}

void arrivedInDriver() {
#if AEROSTAT_ASAN
    __sanitizer_finish_switch_fiber(driver.sanitizerStack, nullptr, nullptr);
#endif
}

// AddressSanitizer takes every jump for one that abandons the frames it leaves: its wrapper of
// _longjmp, and the call it adds before any function that does not return, unpoison the stack
// being left and ask the kernel for the signal stack. A switch abandons no frame, so under it the
// C library's own _longjmp is called, through a function that is not marked as not returning.
// ThreadSanitizer must see every jump, and gets its wrapper.
void jumpTo(jmp_buf point) {
#if AEROSTAT_ASAN
    using LongJump = void (*)(jmp_buf, int);
    static const auto libraryJump = reinterpret_cast<LongJump>(dlsym(RTLD_NEXT, "_longjmp"));
    if (!libraryJump) {
        fail("the C library's _longjmp is not found");
    }
    libraryJump(point, 1);
#else
    _longjmp(point, 1);
#endif
}

void leaveForDriver(Script& script, bool forGood) {
    runningScript = nullptr;
    swapExceptions(script.exceptions, driver.exceptions);
    leavingFor(forGood ? nullptr : &script.sanitizerStack, driver.stackBottom, driver.stackSize,
               driver.sanitizerFiber);
    jumpTo(driver.resumePoint);
}

// The bottom of every script's stack. It never returns: there is no frame to return to.
void enterScript() noexcept {
    Script& script = *runningScript;
    arrivedInScript(nullptr);
    try {
        script.entry();
    } catch (const ScriptStopped&) {
        // Unwound by stop: every frame of the script is gone.
    }
    // A script entry does not return; should one, the script stays finished for good.
    script.state = ScriptState::finished;
    leaveForDriver(script, true);
}

// Switches from the driver to the script until it waits again or ends.
void switchTo(Script& script) {
    if (_setjmp(driver.resumePoint) == 0) {
        runningScript = &script;
        swapExceptions(driver.exceptions, script.exceptions);
        leavingFor(&driver.sanitizerStack, script.stackBottom(), stackBytes, script.sanitizerFiber);
        if (script.state == ScriptState::notEntered) {
            script.state = ScriptState::waiting;
            setcontext(&script.firstEntry);
            fail("cannot enter the script's stack");
        }
        jumpTo(script.waitPoint);
    }
    arrivedInDriver();
}

std::unique_ptr<Script> newScript(ScriptEntry entry) {
    auto script = std::make_unique<Script>();
    script->entry = entry;
    script->mapping = mmap(nullptr, guardBytes + stackBytes, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (script->mapping == MAP_FAILED || mprotect(script->mapping, guardBytes, PROT_NONE) != 0) {
        fail("no memory for a script's stack");
    }
    if (getcontext(&script->firstEntry) != 0) {
        fail("cannot make the script's context");
    }
    script->firstEntry.uc_stack.ss_sp = script->stackBottom();
    script->firstEntry.uc_stack.ss_size = stackBytes;
    script->firstEntry.uc_link = nullptr;
    makecontext(&script->firstEntry, enterScript, 0);
#if AEROSTAT_TSAN
    script->sanitizerFiber = __tsan_create_fiber(0);
#endif
    return script;
}

void release(Script& script) {
#if AEROSTAT_ASAN
    // The stack's memory may be mapped again for another; none of its frames' poison may stay.
    ASAN_UNPOISON_MEMORY_REGION(script.stackBottom(), stackBytes);
#endif
#if AEROSTAT_TSAN
    __tsan_destroy_fiber(script.sanitizerFiber);
#endif
    munmap(script.mapping, guardBytes + stackBytes);
}

} // namespace

void start(ScriptEntry entry) {
#if AEROSTAT_TSAN
    if (!driver.sanitizerFiber) {
        driver.sanitizerFiber = __tsan_get_current_fiber();
    }
#endif
    scripts.push_back(newScript(entry));
}

void resume() {
    if (runningScript) {
        fail("a script resumed from a script");
    }
    if (!scripts.empty() && scripts.back()->state != ScriptState::finished) {
        switchTo(*scripts.back());
    }
}

// Called by the driver itself, a wait returns at once. While the scripts are stopped, the wait a
// script stands in throws when it gets the turn, and so does any wait made as it unwinds: the
// script never hands the turn back before it is gone.
void yieldToHost() {
    if (!runningScript) {
        return;
    }
    Script& self = *runningScript;
    if (!stopping) {
        if (_setjmp(self.waitPoint) == 0) {
            leaveForDriver(self, false);
        }
        arrivedInScript(self.sanitizerStack);
    }
    if (stopping) {
        throw ScriptStopped{};
    }
}

void stop() {
    if (runningScript) {
        fail("a script stopped from a script");
    }
    stopping = true;
    for (auto script = scripts.rbegin(); script != scripts.rend(); ++script) {
        if ((*script)->state == ScriptState::waiting) {
            switchTo(**script);
        }
    }
    stopping = false;
    for (const std::unique_ptr<Script>& script : scripts) {
        release(*script);
    }
    scripts.clear();
}

bool running() {
    return !scripts.empty();
}

} // namespace sim::context
