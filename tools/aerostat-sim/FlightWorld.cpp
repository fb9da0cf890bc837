/*
 * Carries out the rules FlightWorld.h sets out: the scenario's player commands, one frame of
 * flight per advanceFrame, and the game's side of the plug-in's native calls. The player,
 * balloons, blips and prompts all draw handles from one rising counter, so no two share a handle
 * and the vehicles map, ordered by handle, ends with the newest balloon. A gamepad combo lives for
 * one frame only, because advanceFrame clears it before flying. Spawns and removals are appended
 * to worldEvents, where releaseModel can turn the latest removal into a clean-up.
 */
#include "tools/aerostat-sim/FlightWorld.h"

#include <utility>

namespace simtool {

FlightWorld::FlightWorld() {
    // nextHandle starts at 1, so the player takes handle 1 and 0 stays free to mean none.
    thePlayer.handle = issueHandle();
}

void FlightWorld::placePlayer(const Vec3& position, std::optional<float> heading) {
    // Placing always leaves the player on foot, even from aboard a balloon; the heading changes
    // only when one is given.
    thePlayer.seatedIn = 0;
    thePlayer.position = position;
    if (heading) {
        thePlayer.heading = headingWithinTurn(*heading);
    }
}

bool FlightWorld::board() {
    const Handle newest = newestVehicle();
    // seatPlayerIn ignores handle 0, so with no balloon the player stays as they were.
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
    // The set replaces what was held before: an empty list releases every control, and a repeated
    // control counts once.
    heldControls = {controls.begin(), controls.end()};
}

void FlightWorld::walk(float direction, float speed) {
    // leave does nothing on foot, so a walk starts the same whether or not the player was aboard.
    leave();
    thePlayer.heading = headingWithinTurn(direction);
    // Example: direction 90 and speed 3 give forwardOf(90) = (-1, 0, 0) times 3, which
    // advanceFrame turns into 0.1 units toward -x per frame.
    thePlayer.walkVelocity = forwardOf(direction) * speed;
}

void FlightWorld::stopWalking() {
    thePlayer.walkVelocity = {};
}

void FlightWorld::pressPadCombo(uint32_t holdControl, uint32_t pressControl) {
    onGamepad = true;
    padHeld = holdControl;
    padPressed = pressControl;
}

void FlightWorld::useKeyboard() {
    onGamepad = false;
}

void FlightWorld::advanceFrame() {
    // Cleared before anything else, so the combo is seen only by the plug-in pass that ran before
    // this call.
    padHeld = 0;
    padPressed = 0;
    for (auto& [handle, flying] : vehicles) {
        fly(handle, flying);
    }
    // After the balloons have flown, so a seated player takes the balloon's new place rather than
    // last frame's.
    if (findVehicle(thePlayer.seatedIn)) {
        followSeat();
    } else {
        thePlayer.position = thePlayer.position + thePlayer.walkVelocity * (1.0f / framesPerSecond);
    }
    ++frameNumber;
}

void FlightWorld::fly(Handle handle, Vehicle& balloon) {
    const bool burning = thePlayer.seatedIn == handle && holds(Control::ascend);
    // Lift and sink come first, then drag: a resting balloon with Ascend held gains 0.018 and
    // keeps 0.018 × 0.997 ≈ 0.01795 units a second upward after one frame.
    balloon.velocity.z += (burning ? burnerLiftPerFrame : 0.0f) - sinkPerFrame;
    balloon.velocity = balloon.velocity * (1.0f - dragPerFrame);
    balloon.position = balloon.position + balloon.velocity * (1.0f / framesPerSecond);
    // A balloon still rising keeps its speed; one sinking or still loses all of it, sideways speed
    // included, so a basket on the ground stays put until lifted.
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
    // rotation.z is held around zero (createVehicle stores -90 for 270), so it is wrapped into a
    // character's 0 up to 360.
    thePlayer.heading = headingWithinTurn(occupied.rotation.z);
}

bool FlightWorld::holds(Control control) const {
    return heldControls.count(control) != 0;
}

bool FlightWorld::padButtonHeld(uint32_t control) const {
    return control != 0 && (control == padHeld || control == padPressed);
}

// The plug-in asks for the combo's press last, and spawns when it is told yes; it has no other
// trigger than the key.
bool FlightWorld::padButtonJustPressed(uint32_t control) {
    const bool pressed = control != 0 && control == padPressed;
    // The flag stays set until the next createVehicle, however many frames pass before it.
    spawnByGamepad = spawnByGamepad || pressed;
    return pressed;
}

EntityState FlightWorld::stateOf(Handle entity) const {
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

bool FlightWorld::modelLoaded(uint32_t model) {
    const auto request = modelRequests.find(model);
    // A load completes only when asked about: a model requested on frame 5 answers loaded from
    // frame 8 onward.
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
    // Only a removal made this same frame and last in the list is relabelled; any other removal
    // stays a removal.
    if (!worldEvents.empty() && worldEvents.back().frame == frameNumber &&
        worldEvents.back().kind == WorldEvent::Kind::removal) {
        worldEvents.back().kind = WorldEvent::Kind::cleanUp;
    }
}

// The game creates nothing from a model that is not in memory.
Handle FlightWorld::createVehicle(uint32_t model, const Vec3& position, float heading) {
    if (!modelLoaded(model)) {
        return 0;
    }
    const Handle handle = issueHandle();
    // Example: a heading of 270 is stored as -90.
    const Vec3 rotation{0.0f, 0.0f, angleAroundZero(heading)};
    vehicles[handle] = Vehicle{model, position, rotation, {}};
    const SpawnTrigger trigger = spawnByGamepad ? SpawnTrigger::gamepad : SpawnTrigger::key;
    worldEvents.push_back({WorldEvent::Kind::spawn, frameNumber, position, trigger});
    // Reset after each spawn, so a later one counts as the key's unless the pad is pressed again.
    spawnByGamepad = false;
    return handle;
}

// The game sets the caller's handle variable to 0, whatever it held.
void FlightWorld::deleteEntity(Handle* variable) {
    if (!variable) {
        return;
    }
    if (const Vehicle* doomed = findVehicle(*variable)) {
        if (thePlayer.seatedIn == *variable) {
            // Before the erase, because leave reads the balloon's position to set the player down
            // under it.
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

Prompt* FlightWorld::findPrompt(Handle handle) {
    const auto found = prompts.find(handle);
    return found == prompts.end() ? nullptr : &found->second;
}

void FlightWorld::deletePrompt(Handle handle) {
    prompts.erase(handle);
}

Handle FlightWorld::newestVehicle() const {
    // Handles only grow, so the highest key is the balloon made last.
    return vehicles.empty() ? 0 : vehicles.rbegin()->first;
}

const Vehicle* FlightWorld::findVehicle(Handle handle) const {
    const auto found = vehicles.find(handle);
    return found == vehicles.end() ? nullptr : &found->second;
}

Vehicle* FlightWorld::findVehicle(Handle handle) {
    // Shares the lookup with the const overload; the object itself is not const here.
    return const_cast<Vehicle*>(std::as_const(*this).findVehicle(handle));
}

bool FlightWorld::hasBlipFor(Handle entity) const {
    // A linear pass over every blip, since blips are keyed by blip handle, not by the entity they
    // mark.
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
