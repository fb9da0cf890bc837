// The script on its own thread, with a strict hand-off so that exactly one side runs at a time.
// Stopping makes the script's pending scriptWait throw, which unwinds the script and ends its
// thread cleanly.

#include "sim/ScriptContext.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace sim::context {
namespace {

struct ScriptStopped {};

enum class Turn { driver, script };

std::mutex mutex;
std::condition_variable turnChanged;
Turn turn = Turn::driver;
bool stopRequested = false;
std::thread scriptThread;

void waitForTurn(std::unique_lock<std::mutex>& lock, Turn wanted) {
    turnChanged.wait(lock, [wanted] { return turn == wanted; });
}

void runScript(ScriptEntry entry) {
    {
        std::unique_lock<std::mutex> lock(mutex);
        waitForTurn(lock, Turn::script);
        if (stopRequested) {
            turn = Turn::driver;
            turnChanged.notify_all();
            return;
        }
    }
    try {
        entry();
    } catch (const ScriptStopped&) {
    }
    std::lock_guard<std::mutex> lock(mutex);
    turn = Turn::driver;
    turnChanged.notify_all();
}

} // namespace

void start(ScriptEntry entry) {
    stop();
    stopRequested = false;
    turn = Turn::driver;
    scriptThread = std::thread(runScript, entry);
}

void resume() {
    std::unique_lock<std::mutex> lock(mutex);
    turn = Turn::script;
    turnChanged.notify_all();
    waitForTurn(lock, Turn::driver);
}

void yieldToHost() {
    std::unique_lock<std::mutex> lock(mutex);
    turn = Turn::driver;
    turnChanged.notify_all();
    waitForTurn(lock, Turn::script);
    if (stopRequested) {
        throw ScriptStopped{};
    }
}

void stop() {
    if (!scriptThread.joinable()) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopRequested = true;
        turn = Turn::script;
        turnChanged.notify_all();
    }
    scriptThread.join();
}

bool running() {
    return scriptThread.joinable();
}

} // namespace sim::context
