// The script on its own thread, with a strict hand-off so that exactly one side runs at a time.
// A new start leaves the earlier script where it stands, as the host leaves its fiber: that
// thread is never handed the turn again, and nothing of it unwinds meanwhile. Stopping makes the
// pending scriptWait of every script started since throw, which unwinds them and ends their
// threads cleanly.

#include "sim/ScriptContext.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace sim::context {
namespace {

struct ScriptStopped {};

constexpr int driverTurn = 0;

std::mutex mutex;
std::condition_variable turnChanged;
int turn = driverTurn; // the driver's, or the number of the script whose turn it is
int currentScript = 0; // the number of the script the driver runs; 0 for none
int startsSoFar = 0;   // each start's script gets the next number
bool stopRequested = false;
std::vector<std::thread> scriptThreads; // the current script and the ones left behind

thread_local int thisScript = 0;

// Returns false when the scripts are being stopped instead.
bool waitForTurn(std::unique_lock<std::mutex>& lock, int wanted) {
    turnChanged.wait(lock, [wanted] { return turn == wanted || (stopRequested && wanted != 0); });
    return turn == wanted && !stopRequested;
}

void handTurn(int to) {
    turn = to;
    turnChanged.notify_all();
}

void runScript(ScriptEntry entry, int number) {
    thisScript = number;
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!waitForTurn(lock, number)) {
            return;
        }
    }
    try {
        entry();
    } catch (const ScriptStopped&) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex);
    handTurn(driverTurn);
}

} // namespace

void start(ScriptEntry entry) {
    std::lock_guard<std::mutex> lock(mutex);
    currentScript = ++startsSoFar;
    scriptThreads.emplace_back(runScript, entry, currentScript);
}

void resume() {
    std::unique_lock<std::mutex> lock(mutex);
    handTurn(currentScript);
    waitForTurn(lock, driverTurn);
}

void yieldToHost() {
    std::unique_lock<std::mutex> lock(mutex);
    handTurn(driverTurn);
    if (!waitForTurn(lock, thisScript)) {
        throw ScriptStopped{};
    }
}

void stop() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopRequested = true;
        turnChanged.notify_all();
    }
    for (std::thread& thread : scriptThreads) {
        thread.join();
    }
    std::lock_guard<std::mutex> lock(mutex);
    scriptThreads.clear();
    stopRequested = false;
    currentScript = 0;
    turn = driverTurn;
}

bool running() {
    std::lock_guard<std::mutex> lock(mutex);
    return currentScript != 0;
}

} // namespace sim::context
