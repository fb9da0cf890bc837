// Every host function the plug-in imports, defined for the benchmark program alone.
//
// Answers: a held buffer whose first word reads as a true 32-bit value and as the float 40.0
// (a height well above the gate, a squared distance well inside the clean-up distance), followed
// by sensible vector floats; and a zero buffer for false. The zero buffer answers whatever the
// situation needs to be false: the balloon's existence with no balloon, the aboard test when not
// aboard, and the Ascend and Rotate Right controls (told apart by the last word pushed, the control
// hash), so that Forward, Descend and Rotate Left are held.

#include "bench/NullHost.h"

#include "host/HostApi.h"
#include "host/NativeCall.h"
#include "sim/GameNatives.h"

namespace {

alignas(16) uint64_t heldReply[4] = {encodeFloat(40.0f), encodeFloat(1.0f), encodeFloat(-2.0f), 0};
alignas(16) uint64_t zeroReply[4] = {0, 0, 0, 0};

uint64_t currentHash = 0;
uint64_t lastPush = 0;
uint64_t callCount = 0;
uint64_t pushCount = 0;
uint32_t tickMs = 0;
nullhost::Situation situation = nullhost::Situation::aboard;

bool answersFalse(uint64_t hash, uint64_t lastWord) {
    switch (hash) {
    case game::entityExists:
        return situation == nullhost::Situation::noBalloon;
    case game::inVehicle:
        return situation == nullhost::Situation::notAboard;
    case game::controlHeldQuery:
        return lastWord == game::ascend || lastWord == game::rotateRight;
    default:
        return false;
    }
}

} // namespace

namespace nullhost {

void setSituation(Situation wanted) {
    situation = wanted;
}

uint64_t calls() {
    return callCount;
}

uint64_t pushes() {
    return pushCount;
}

void advanceTick(uint32_t milliseconds) {
    tickMs += milliseconds;
}

} // namespace nullhost

extern "C" void hostScriptRegister(void*, ScriptEntry) {}
extern "C" void hostScriptUnregister(void*) {}
extern "C" void hostKeyboardHandlerRegister(KeyboardHandler) {}
extern "C" void hostKeyboardHandlerUnregister(KeyboardHandler) {}
extern "C" void hostScriptWait(uint32_t) {}

extern "C" void hostNativeInit(uint64_t hash) {
    currentHash = hash;
}

extern "C" void hostNativePush64(uint64_t word) {
    lastPush = word;
    ++pushCount;
}

extern "C" uint64_t* hostNativeCall() {
    ++callCount;
    return answersFalse(currentHash, lastPush) ? zeroReply : heldReply;
}

extern "C" uint32_t hostTickCount() {
    return tickMs;
}

extern "C" TimeOfDay hostTimeOfDay() {
    return {12, 0, 0, 0};
}
