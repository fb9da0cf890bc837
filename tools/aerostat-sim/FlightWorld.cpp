#include "tools/aerostat-sim/FlightWorld.h"

#include "sim/GameNatives.h"

namespace simtool {
namespace {

// The game's own values, from its own table, so that the world does not take the plug-in's word.
uint32_t controlHash(Control control) {
    switch (control) {
    case Control::ascend:
        return game::ascend;
    case Control::descend:
        return game::descend;
    case Control::forward:
        return game::forward;
    case Control::rotateLeft:
        return game::rotateLeft;
    case Control::rotateRight:
        return game::rotateRight;
    }
    return 0;
}

Vec3 vectorArg(const sim::HostEvent& call, size_t first) {
    return {sim::floatArg(call, first), sim::floatArg(call, first + 1),
            sim::floatArg(call, first + 2)};
}

sim::NativeReply replyVector(const Vec3& v) {
    return sim::replyVector(v.x, v.y, v.z);
}

float squaredDistance(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

FlightWorld::FlightWorld() {
    thePlayer.handle = issueHandle();
}

sim::NativeReply FlightWorld::answer(const sim::HostEvent& call) {
    switch (call.hash) {
    case game::playerCharacter:
    case game::entityPosition:
    case game::entityExists:
    case game::forwardVector:
    case game::heading:
    case game::rotation:
    case game::velocity:
    case game::heightAboveGround:
    case game::setRotation:
    case game::setVelocity:
    case game::deleteEntity:
    case game::squaredDistance:
        return answerEntity(call);
    case game::modelLoaded:
    case game::requestModel:
    case game::releaseModel:
    case game::createVehicle:
    case game::inVehicle:
    case game::inVehicleOfModel:
    case game::putInVehicle:
        return answerVehicle(call);
    case game::hashString:
    case game::addBlip:
    case game::blipKeepQuery:
    case game::removeBlip:
        return answerBlip(call);
    case game::controlHeldQuery:
    case game::disabledControlHeldQuery:
        return sim::replyBool(heldControls.count(sim::uintArg(call, 1)) != 0);
    case game::promptBegin:
    case game::promptSetControl:
    case game::createTextString:
    case game::promptSetText:
    case game::promptSetVisible:
    case game::promptSetEnabled:
    case game::promptIsValid:
    case game::promptDelete:
        return answerPrompt(call);
    default:
        return {}; // the setup and option natives are accepted and ignored; unknown ones too
    }
}

FlightWorld::EntityState FlightWorld::stateOf(Handle entity) const {
    if (entity != 0 && entity == thePlayer.handle) {
        const Vehicle* occupied = findVehicle(thePlayer.seatedIn);
        const Vec3 velocity = occupied ? occupied->velocity : thePlayer.walkVelocity;
        return {true, thePlayer.position, {0.0f, 0.0f, thePlayer.heading}, velocity};
    }
    if (const Vehicle* found = findVehicle(entity)) {
        return {true, found->position, found->rotation, found->velocity};
    }
    return {};
}

sim::NativeReply FlightWorld::answerEntity(const sim::HostEvent& call) {
    const EntityState entity = stateOf(sim::intArg(call, 0));
    Vehicle* written = vehicle(sim::intArg(call, 0));
    switch (call.hash) {
    case game::playerCharacter:
        return sim::replyInt(thePlayer.handle);
    case game::entityPosition:
        return replyVector(entity.position);
    case game::entityExists:
        return sim::replyBool(entity.exists);
    case game::forwardVector:
        return replyVector(entity.exists ? forwardOf(entity.rotation.z) : Vec3{});
    case game::heading:
        return sim::replyFloat(headingWithinTurn(entity.rotation.z));
    case game::rotation:
        return replyVector(entity.rotation);
    case game::velocity:
        return replyVector(entity.velocity);
    case game::heightAboveGround:
        return sim::replyFloat(entity.position.z - groundHeight);
    case game::setRotation:
        if (written) {
            written->rotation = vectorArg(call, 1);
        }
        return {};
    case game::setVelocity:
        if (written) {
            written->velocity = vectorArg(call, 1);
        }
        return {};
    case game::deleteEntity:
        deleteEntity(sim::handleArg(call, 0));
        return {};
    case game::squaredDistance:
        return sim::replyFloat(squaredDistance(vectorArg(call, 0), vectorArg(call, 3)));
    default:
        return {};
    }
}

sim::NativeReply FlightWorld::answerVehicle(const sim::HostEvent& call) {
    const bool isPlayer = sim::intArg(call, 0) == thePlayer.handle;
    const Vehicle* occupied = findVehicle(thePlayer.seatedIn);
    switch (call.hash) {
    case game::modelLoaded:
        return sim::replyBool(modelLoaded(sim::uintArg(call, 0)));
    case game::requestModel:
        requestModel(sim::uintArg(call, 0));
        return {};
    case game::releaseModel:
        releaseModel(sim::uintArg(call, 0));
        return {};
    case game::createVehicle:
        return sim::replyInt(createVehicle(call));
    case game::inVehicle:
        return sim::replyBool(isPlayer && occupied && thePlayer.seatedIn == sim::intArg(call, 1));
    case game::inVehicleOfModel:
        return sim::replyBool(isPlayer && occupied && occupied->model == sim::uintArg(call, 1));
    case game::putInVehicle:
        if (isPlayer) {
            seatPlayerIn(sim::intArg(call, 1));
        }
        return {};
    default:
        return {};
    }
}

sim::NativeReply FlightWorld::answerBlip(const sim::HostEvent& call) {
    switch (call.hash) {
    case game::hashString:
        return sim::replyInt(static_cast<int32_t>(
            game::nameHash(sim::textArg(call, 0) ? sim::textArg(call, 0) : "")));
    case game::addBlip:
        return sim::replyInt(addBlip(sim::intArg(call, 1)));
    case game::blipKeepQuery:
        // Read here as "the balloon is still in play": yes for as long as it exists.
        return sim::replyBool(stateOf(sim::intArg(call, 0)).exists);
    case game::removeBlip:
        removeBlip(sim::handleArg(call, 0));
        return {};
    default:
        return {};
    }
}

sim::NativeReply FlightWorld::answerPrompt(const sim::HostEvent& call) {
    const auto found = prompts.find(sim::intArg(call, 0));
    Prompt* prompt = found == prompts.end() ? nullptr : &found->second;
    switch (call.hash) {
    case game::promptBegin:
        return sim::replyInt(beginPrompt());
    case game::createTextString:
        return sim::replyAddress(keepText(sim::textArg(call, 2)));
    case game::promptIsValid:
        return sim::replyBool(prompt != nullptr);
    case game::promptDelete:
        prompts.erase(sim::intArg(call, 0));
        return {};
    default:
        if (prompt) {
            setPrompt(*prompt, call);
        }
        return {};
    }
}

void FlightWorld::setPrompt(Prompt& prompt, const sim::HostEvent& call) {
    switch (call.hash) {
    case game::promptSetControl:
        prompt.control = sim::uintArg(call, 1);
        break;
    case game::promptSetText:
        prompt.label = sim::textArg(call, 1) ? sim::textArg(call, 1) : "";
        break;
    case game::promptSetVisible:
        prompt.visible = sim::intArg(call, 1) != 0;
        break;
    case game::promptSetEnabled:
        prompt.enabled = sim::intArg(call, 1) != 0;
        break;
    default:
        break;
    }
}

bool FlightWorld::modelLoaded(uint32_t model) {
    const auto request = modelRequests.find(model);
    if (request != modelRequests.end() && frameNumber >= request->second + modelLoadFrames) {
        loadedModels.insert(model);
        modelRequests.erase(request);
    }
    return loadedModels.count(model) != 0;
}

void FlightWorld::requestModel(uint32_t model) {
    if (loadedModels.count(model) == 0) {
        modelRequests.emplace(model, frameNumber); // a repeated request does not restart it
    }
}

// The plug-in releases the model only right after deleting a balloon left behind, so that
// deletion is the clean-up.
void FlightWorld::releaseModel(uint32_t model) {
    loadedModels.erase(model);
    modelRequests.erase(model);
    if (!worldEvents.empty() && worldEvents.back().frame == frameNumber &&
        worldEvents.back().kind == WorldEvent::Kind::removal) {
        worldEvents.back().kind = WorldEvent::Kind::cleanUp;
    }
}

// The game creates nothing from a model that is not in memory.
Handle FlightWorld::createVehicle(const sim::HostEvent& call) {
    const uint32_t model = sim::uintArg(call, 0);
    if (!modelLoaded(model)) {
        return 0;
    }
    const Handle handle = issueHandle();
    const Vec3 rotation{0.0f, 0.0f, angleAroundZero(sim::floatArg(call, 4))};
    vehicles[handle] = Vehicle{model, vectorArg(call, 1), rotation, {}};
    worldEvents.push_back({WorldEvent::Kind::spawn, frameNumber, vectorArg(call, 1)});
    return handle;
}

// The game sets the caller's handle variable to 0, whatever it held.
void FlightWorld::deleteEntity(Handle* variable) {
    if (!variable) {
        return;
    }
    if (const Vehicle* doomed = findVehicle(*variable)) {
        if (thePlayer.seatedIn == *variable) {
            leave();
        }
        worldEvents.push_back({WorldEvent::Kind::removal, frameNumber, doomed->position});
        vehicles.erase(*variable);
    }
    *variable = 0;
}

void FlightWorld::seatPlayerIn(Handle vehicleHandle) {
    if (findVehicle(vehicleHandle)) {
        thePlayer.seatedIn = vehicleHandle;
        thePlayer.walkVelocity = {};
        followSeat();
    }
}

Handle FlightWorld::addBlip(Handle entity) {
    const Handle handle = issueHandle();
    blips[handle] = entity;
    return handle;
}

void FlightWorld::removeBlip(Handle* variable) {
    if (variable) {
        blips.erase(*variable);
        *variable = 0;
    }
}

Handle FlightWorld::beginPrompt() {
    const Handle handle = issueHandle();
    prompts[handle] = Prompt{};
    return handle;
}

const char* FlightWorld::keepText(const char* text) {
    texts.emplace_back(text ? text : "");
    return texts.back().c_str();
}

void FlightWorld::placePlayer(const Vec3& position, std::optional<float> heading) {
    thePlayer.seatedIn = 0;
    thePlayer.position = position;
    if (heading) {
        thePlayer.heading = headingWithinTurn(*heading);
    }
}

bool FlightWorld::board() {
    const Handle newest = newestVehicle();
    seatPlayerIn(newest);
    return newest != 0;
}

// The player steps out onto the ground under the basket; nobody falls in this world.
bool FlightWorld::leave() {
    const Vehicle* occupied = findVehicle(thePlayer.seatedIn);
    if (!occupied) {
        return false;
    }
    thePlayer.position = {occupied->position.x, occupied->position.y, groundHeight};
    thePlayer.seatedIn = 0;
    return true;
}

void FlightWorld::holdControls(const std::vector<Control>& controls) {
    heldControls.clear();
    for (Control control : controls) {
        heldControls.insert(controlHash(control));
    }
}

void FlightWorld::walk(float direction, float speed) {
    leave();
    thePlayer.heading = headingWithinTurn(direction);
    thePlayer.walkVelocity = forwardOf(direction) * speed;
}

void FlightWorld::stopWalking() {
    thePlayer.walkVelocity = {};
}

void FlightWorld::advanceFrame() {
    for (auto& [handle, flying] : vehicles) {
        fly(handle, flying);
    }
    if (findVehicle(thePlayer.seatedIn)) {
        followSeat();
    } else {
        thePlayer.position = thePlayer.position + thePlayer.walkVelocity * (1.0f / framesPerSecond);
    }
    ++frameNumber;
}

void FlightWorld::fly(Handle handle, Vehicle& balloon) {
    const bool burning =
        thePlayer.seatedIn == handle && heldControls.count(controlHash(Control::ascend)) != 0;
    balloon.velocity.z += (burning ? burnerLiftPerFrame : 0.0f) - sinkPerFrame;
    balloon.velocity = balloon.velocity * (1.0f - dragPerFrame);
    balloon.position = balloon.position + balloon.velocity * (1.0f / framesPerSecond);
    if (balloon.position.z <= groundHeight) {
        balloon.position.z = groundHeight;
        if (balloon.velocity.z <= 0.0f) {
            balloon.velocity = {}; // resting: the basket neither sinks nor slides
        }
    }
}

// A seated character sits where the balloon is and faces the way it faces.
void FlightWorld::followSeat() {
    const Vehicle& occupied = vehicles.at(thePlayer.seatedIn);
    thePlayer.position = occupied.position;
    thePlayer.heading = headingWithinTurn(occupied.rotation.z);
}

Handle FlightWorld::newestVehicle() const {
    return vehicles.empty() ? 0 : vehicles.rbegin()->first;
}

const Vehicle* FlightWorld::findVehicle(Handle handle) const {
    const auto found = vehicles.find(handle);
    return found == vehicles.end() ? nullptr : &found->second;
}

Vehicle* FlightWorld::vehicle(Handle handle) {
    const auto found = vehicles.find(handle);
    return found == vehicles.end() ? nullptr : &found->second;
}

bool FlightWorld::hasBlipFor(Handle entity) const {
    for (const auto& [blip, marked] : blips) {
        if (marked == entity) {
            return true;
        }
    }
    return false;
}

int FlightWorld::visiblePrompts() const {
    int visible = 0;
    for (const auto& [handle, prompt] : prompts) {
        visible += prompt.visible ? 1 : 0;
    }
    return visible;
}

} // namespace simtool
