#include "tests/soak/FaultWorld.h"

#include "sim/GameNatives.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace soak {
namespace {

constexpr float largest = std::numeric_limits<float>::max();
constexpr float infinity = std::numeric_limits<float>::infinity();

// Floats that break arithmetic, side by side with ordinary ones.
constexpr float hostileFloats[] = {
    std::numeric_limits<float>::quiet_NaN(),
    -std::numeric_limits<float>::quiet_NaN(),
    infinity,
    -infinity,
    largest,
    -largest,
    1e30f,
    -3e38f,
    std::numeric_limits<float>::denorm_min(),
    -0.0f,
    0.0f,
    0.125f,
    180.0f,
    -180.0f,
};

// Strings the game hands out for the prompt labels; they live as long as the program.
const char* const gameStrings[] = {"Ascend", "", "LITERAL_STRING"};

uint32_t lowWord(uint64_t word) {
    return static_cast<uint32_t>(word);
}

// Reads a string the plug-in passed by address to the end, so that the sanitizer sees every byte.
void readString(const char* text) {
    volatile std::size_t length = std::strlen(text);
    static_cast<void>(length);
}

} // namespace

FaultWorld::FaultWorld(uint64_t seed) : random{seed} {
    releaseModel();
}

// Drawn straight from the generator's bits: the library's real distributions take two long double
// logarithms a draw, which was most of the soak's time under the sanitizers.
double FaultWorld::unit() {
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

bool FaultWorld::chance(double probability) {
    return unit() < probability;
}

float FaultWorld::between(float low, float high) {
    return low + (high - low) * static_cast<float>(unit());
}

uint64_t FaultWorld::noise() {
    return random();
}

// None, the last vehicle, one long gone, or anything at all.
int32_t FaultWorld::anyHandle() {
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0:
        return 0;
    case 1:
        return lastVehicle;
    case 2:
        return lastVehicle - 7;
    default:
        return static_cast<int32_t>(lowWord(noise()));
    }
}

float FaultWorld::anyFloat() {
    if (chance(0.3)) {
        return hostileFloats[noise() % std::size(hostileFloats)];
    }
    return between(-1000.0f, 1000.0f);
}

// Mostly clear of the ground, so that steering runs, and now and then not a number at all.
float FaultWorld::anyHeight() {
    if (chance(0.2)) {
        return anyFloat();
    }
    return between(0.0f, 200.0f);
}

// Now and then beyond the clean-up distance, so that balloons are deleted and the model released.
float FaultWorld::anySquaredDistance() {
    if (chance(0.2)) {
        return anyFloat();
    }
    if (chance(0.01)) {
        return between(30000.0f, 1e9f);
    }
    return between(0.0f, 30000.0f);
}

// The result types of the host: a 32-bit word, a float's bits or three padded floats. Every
// word and half the plug-in must not read holds noise.
sim::NativeReply FaultWorld::handle(int32_t value) {
    sim::NativeReply reply;
    for (uint64_t& word : reply.words) {
        word = noise();
    }
    reply.words[0] = (reply.words[0] & ~uint64_t{0xFFFFFFFF}) | static_cast<uint32_t>(value);
    return reply;
}

sim::NativeReply FaultWorld::truth(double probability) {
    return handle(chance(probability) ? static_cast<int32_t>(lowWord(noise()) | 1) : 0);
}

sim::NativeReply FaultWorld::floatReply(float value) {
    return handle(std::bit_cast<int32_t>(value));
}

sim::NativeReply FaultWorld::vector() {
    sim::NativeReply reply = floatReply(anyFloat());
    for (std::size_t i = 1; i < 3; ++i) {
        reply.words[i] =
            (reply.words[i] & ~uint64_t{0xFFFFFFFF}) | std::bit_cast<uint32_t>(anyFloat());
    }
    return reply;
}

// Mostly there, so that whole aboard passes run; it flips now and then and lies once in a while.
sim::NativeReply FaultWorld::entityExists() {
    if (chance(0.002)) {
        exists = !exists;
    }
    return truth(exists != chance(0.05) ? 0.97 : 0.03);
}

sim::NativeReply FaultWorld::modelLoaded() {
    return truth(requestsSinceRelease >= requestsToLoad ? 1.0 : 0.0);
}

sim::NativeReply FaultWorld::createVehicle() {
    ++tally.spawns;
    exists = true;
    lastVehicle = chance(0.1) ? 0 : lastVehicle + 100;
    return handle(lastVehicle);
}

// The plug-in hands over its own handle variable; the game may put anything there.
void FaultWorld::rewriteHandle(int32_t* variable) {
    *variable = chance(0.5) ? 0 : anyHandle();
}

// The label's address must be a readable string; the answer is one of the game's own or none.
sim::NativeReply FaultWorld::textString(const sim::HostEvent& call) {
    readString(sim::textArg(call, 1));
    readString(sim::textArg(call, 2));
    if (chance(0.1)) {
        return handle(0);
    }
    sim::NativeReply reply;
    reply.words[0] = reinterpret_cast<uintptr_t>(gameStrings[noise() % std::size(gameStrings)]);
    return reply;
}

void FaultWorld::checkWrite(const sim::HostEvent& call, std::size_t words, uint64_t& writes) {
    ++writes;
    if (call.args.size() != words) {
        ++tally.malformedWrites;
        return;
    }
    for (std::size_t i = 1; i <= 3; ++i) {
        if (!std::isfinite(sim::floatArg(call, i))) {
            ++tally.nonFiniteWrites;
        }
    }
}

void FaultWorld::releaseModel() {
    requestsSinceRelease = 0;
    requestsToLoad = std::uniform_int_distribution<uint64_t>(1000, 5000)(random);
}

sim::NativeReply FaultWorld::answer(const sim::HostEvent& call) {
    switch (call.hash) {
    case game::playerCharacter:
        ++tally.passes;
        return handle(anyHandle());
    case game::entityExists:
        return entityExists();
    case game::deleteEntity:
        ++tally.cleanups;
        exists = chance(0.1);
        rewriteHandle(sim::handleArg(call, 0));
        return handle(0);
    case game::removeBlip:
        rewriteHandle(sim::handleArg(call, 0));
        return handle(0);
    case game::entityPosition:
    case game::forwardVector:
    case game::rotation:
    case game::velocity:
        return vector();
    case game::heading:
        return floatReply(anyFloat());
    case game::heightAboveGround:
        return floatReply(anyHeight());
    case game::squaredDistance:
        return floatReply(anySquaredDistance());
    case game::modelLoaded:
        return modelLoaded();
    case game::requestModel:
        ++tally.modelRequests;
        ++requestsSinceRelease;
        return handle(0);
    case game::releaseModel:
        releaseModel();
        return handle(0);
    case game::createVehicle:
        return createVehicle();
    case game::vehicleFrameQuery:
        ++tally.aboardPasses;
        return truth(0.5);
    case game::inVehicle:
        return truth(0.8);
    case game::inVehicleOfModel:
        return truth(0.9);
    case game::disabledControlHeldQuery:
    case game::controlHeldQuery:
        return truth(0.5);
    case game::blipKeepQuery:
        return truth(0.7);
    case game::hashString:
        readString(sim::textArg(call, 0));
        return handle(static_cast<int32_t>(lowWord(noise())));
    case game::addBlip:
    case game::promptBegin:
        return handle(anyHandle());
    case game::promptIsValid:
        return truth(0.8);
    case game::createTextString:
        return textString(call);
    case game::setVelocity:
        checkWrite(call, 4, tally.velocityWrites);
        return handle(0);
    case game::setRotation:
        checkWrite(call, 6, tally.rotationWrites);
        return handle(0);
    case game::vehicleSetupFirst:
    case game::vehicleSetupSecond:
    case game::putInVehicle:
    case game::promptSetControl:
    case game::promptSetText:
    case game::promptSetupFirst:
    case game::promptSetupSecond:
    case game::promptSetupThird:
    case game::promptSetOption:
    case game::promptFinish:
    case game::promptSetVisible:
    case game::promptSetEnabled:
    case game::promptDelete:
        return handle(static_cast<int32_t>(lowWord(noise())));
    default:
        ++tally.unknownNatives;
        return handle(static_cast<int32_t>(lowWord(noise())));
    }
}

} // namespace soak
