#include "tests/support/BalloonGame.h"

#include "sim/GameNatives.h"

namespace {

// Reads three consecutive float arguments starting at first as x, y and z. squaredDistance takes
// its points at 0 and 3, and createVehicle takes the position at 1, after the model word.
GamePoint pointArgs(const sim::HostEvent& call, size_t first) {
    return {sim::floatArg(call, first), sim::floatArg(call, first + 1),
            sim::floatArg(call, first + 2)};
}

sim::NativeReply replyPoint(const GamePoint& p) {
    return sim::replyVector(p.x, p.y, p.z);
}

// Null for any handle not in the map, so zero, stale or made-up handles all read as missing rather
// than creating an entry, which operator[] would do.
GameVehicle* findVehicle(BalloonGame& state, int32_t handle) {
    auto found = state.vehicles.find(handle);
    return found == state.vehicles.end() ? nullptr : &found->second;
}

GamePrompt* findPrompt(BalloonGame& state, int32_t handle) {
    auto found = state.prompts.find(handle);
    return found == state.prompts.end() ? nullptr : &found->second;
}

GameVehicle* playerVehicle(BalloonGame& state) {
    return findVehicle(state, state.playerVehicle);
}

// While the player sits in a known vehicle, their position is that vehicle's. Otherwise it is
// playerPosition. An entity that is neither the player nor a known vehicle gets a default
// GamePoint.
GamePoint positionOf(BalloonGame& state, int32_t entity) {
    if (entity == state.player) {
        GameVehicle* seat = playerVehicle(state);
        return seat ? seat->position : state.playerPosition;
    }
    GameVehicle* vehicle = findVehicle(state, entity);
    return vehicle ? vehicle->position : GamePoint{};
}

// Post-increment hands out the current value and then moves on. Vehicles, blips and prompts all
// draw from this one counter, so they never share a handle: with nextHandle at 5, a vehicle gets 5
// and the next blip gets 6.
int32_t newHandle(BalloonGame& state) {
    return state.nextHandle++;
}

void playEntities(sim::ScriptedWorld& world, BalloonGame& state) {
    world.handle(game::playerCharacter,
                 [&state](const sim::HostEvent&) { return sim::replyInt(state.player); });
    world.handle(game::entityPosition, [&state](const sim::HostEvent& call) {
        return replyPoint(positionOf(state, sim::intArg(call, 0)));
    });
    world.handle(game::entityExists, [&state](const sim::HostEvent& call) {
        return sim::replyBool(findVehicle(state, sim::intArg(call, 0)) != nullptr);
    });
    // The handle arrives by pointer. Erasing a missing key changes nothing. The player's seat is
    // cleared if they sat in the deleted vehicle, and the caller's variable is zeroed so that a
    // later read sees 0.
    world.handle(game::deleteEntity, [&state](const sim::HostEvent& call) {
        int32_t* handle = sim::handleArg(call, 0);
        state.vehicles.erase(*handle);
        if (state.playerVehicle == *handle) {
            state.playerVehicle = 0;
        }
        *handle = 0;
        return sim::NativeReply{};
    });
    world.handle(game::forwardVector,
                 [&state](const sim::HostEvent&) { return replyPoint(state.playerFacing); });
    world.handle(game::heading,
                 [&state](const sim::HostEvent&) { return sim::replyFloat(state.playerHeading); });
    // Uses no state, only the six floats. For example, (1,2,2) and (0,0,0) give 1 + 4 + 4 = 9.
    world.handle(game::squaredDistance, [](const sim::HostEvent& call) {
        const GamePoint a = pointArgs(call, 0);
        const GamePoint b = pointArgs(call, 3);
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return sim::replyFloat(dx * dx + dy * dy + dz * dz);
    });
}

void playVehicles(sim::ScriptedWorld& world, BalloonGame& state) {
    // True only for the balloon model, and only after enough requests have been made.
    world.handle(game::modelLoaded, [&state](const sim::HostEvent& call) {
        return sim::replyBool(sim::uintArg(call, 0) == game::balloonModel && state.modelLoaded);
    });
    // Each request counts. The model is loaded once the count reaches modelRequestsToLoad: with 3
    // needed, the third request loads it, and with 0 needed, the first one does.
    world.handle(game::requestModel, [&state](const sim::HostEvent&) {
        state.modelLoaded = ++state.modelRequests >= state.modelRequestsToLoad;
        return sim::NativeReply{};
    });
    // Clears the count as well, so the next spawn needs the full number of requests again.
    world.handle(game::releaseModel, [&state](const sim::HostEvent&) {
        state.modelLoaded = false;
        state.modelRequests = 0;
        ++state.modelReleases;
        return sim::NativeReply{};
    });
    // Without a loaded model, this replies 0 and creates nothing. Otherwise the heading in
    // argument 4 is stored as the rotation's z.
    world.handle(game::createVehicle, [&state](const sim::HostEvent& call) {
        if (!state.modelLoaded) {
            return sim::replyInt(0);
        }
        const int32_t handle = newHandle(state);
        GameVehicle& vehicle = state.vehicles[handle];
        vehicle.model = sim::uintArg(call, 0);
        vehicle.position = pointArgs(call, 1);
        vehicle.rotation.z = sim::floatArg(call, 4);
        return sim::replyInt(handle);
    });
    // True only if the asked-about character is the player, the player sits in a vehicle still in
    // the map, and that vehicle is the one asked about.
    world.handle(game::inVehicle, [&state](const sim::HostEvent& call) {
        return sim::replyBool(sim::intArg(call, 0) == state.player && playerVehicle(state) &&
                              sim::intArg(call, 1) == state.playerVehicle);
    });
    world.handle(game::inVehicleOfModel, [&state](const sim::HostEvent& call) {
        const GameVehicle* seat = playerVehicle(state);
        return sim::replyBool(sim::intArg(call, 0) == state.player && seat &&
                              seat->model == sim::uintArg(call, 1));
    });
    // The handle is stored unchecked. If it is not in the map, playerVehicle finds nothing, so the
    // in-vehicle queries answer false and the position falls back to playerPosition.
    world.handle(game::putInVehicle, [&state](const sim::HostEvent& call) {
        state.playerVehicle = sim::intArg(call, 1);
        return sim::NativeReply{};
    });
    world.handle(game::rotation, [&state](const sim::HostEvent& call) {
        GameVehicle* vehicle = findVehicle(state, sim::intArg(call, 0));
        return replyPoint(vehicle ? vehicle->rotation : GamePoint{});
    });
    world.handle(game::velocity, [&state](const sim::HostEvent& call) {
        GameVehicle* vehicle = findVehicle(state, sim::intArg(call, 0));
        return replyPoint(vehicle ? vehicle->velocity : GamePoint{});
    });
    world.handle(game::heightAboveGround, [&state](const sim::HostEvent& call) {
        GameVehicle* vehicle = findVehicle(state, sim::intArg(call, 0));
        return sim::replyFloat(vehicle ? vehicle->height : 0.0f);
    });
    // Writes to handles not in the map are dropped. The same holds for setVelocity below.
    world.handle(game::setRotation, [&state](const sim::HostEvent& call) {
        if (GameVehicle* vehicle = findVehicle(state, sim::intArg(call, 0))) {
            vehicle->rotation = pointArgs(call, 1);
        }
        return sim::NativeReply{};
    });
    world.handle(game::setVelocity, [&state](const sim::HostEvent& call) {
        if (GameVehicle* vehicle = findVehicle(state, sim::intArg(call, 0))) {
            vehicle->velocity = pointArgs(call, 1);
        }
        return sim::NativeReply{};
    });
}

void playBlips(sim::ScriptedWorld& world, BalloonGame& state) {
    // Every string gets the same reply, and the argument is never read.
    world.handle(game::hashString, [](const sim::HostEvent&) { return sim::replyInt(0x1B11B); });
    world.handle(game::addBlip, [&state](const sim::HostEvent& call) {
        const int32_t handle = newHandle(state);
        state.blips[handle] = sim::intArg(call, 1);
        return sim::replyInt(handle);
    });
    world.handle(game::blipKeepQuery, [](const sim::HostEvent&) { return sim::replyInt(1); });
    world.handle(game::removeBlip, [&state](const sim::HostEvent& call) {
        int32_t* handle = sim::handleArg(call, 0);
        state.blips.erase(*handle);
        *handle = 0;
        return sim::NativeReply{};
    });
}

void playControls(sim::ScriptedWorld& world, BalloonGame& state) {
    // Rotate Left answers only through its own query, as in the game.
    world.handle(game::disabledControlHeldQuery, [&state](const sim::HostEvent& call) {
        return sim::replyBool(state.heldControls.count(sim::uintArg(call, 1)) != 0);
    });
    world.handle(game::controlHeldQuery, [&state](const sim::HostEvent& call) {
        const uint32_t control = sim::uintArg(call, 1);
        // count gives 0 or 1, which serves as the bool here.
        return sim::replyBool(control != game::rotateLeft && state.heldControls.count(control));
    });
    world.handle(game::disabledControlJustPressedQuery, [&state](const sim::HostEvent& call) {
        return sim::replyBool(state.justPressedControls.count(sim::uintArg(call, 1)) != 0);
    });
    world.handle(game::usingKeyboardAndMouse, [&state](const sim::HostEvent&) {
        return sim::replyBool(state.usingKeyboardAndMouse);
    });
}

void playPrompts(sim::ScriptedWorld& world, BalloonGame& state) {
    world.handle(game::promptBegin, [&state](const sim::HostEvent&) {
        const int32_t handle = newHandle(state);
        state.prompts[handle] = GamePrompt{};
        return sim::replyInt(handle);
    });
    world.handle(game::promptSetControl, [&state](const sim::HostEvent& call) {
        if (GamePrompt* prompt = findPrompt(state, sim::intArg(call, 0))) {
            prompt->control = sim::uintArg(call, 1);
        }
        return sim::NativeReply{};
    });
    // Each string is appended to state.texts, and the reply is the address of the stored copy
    // rather than of the caller's argument.
    world.handle(game::createTextString, [&state](const sim::HostEvent& call) {
        state.texts.emplace_back(sim::textArg(call, 2));
        return sim::replyAddress(state.texts.back().c_str());
    });
    world.handle(game::promptSetText, [&state](const sim::HostEvent& call) {
        if (GamePrompt* prompt = findPrompt(state, sim::intArg(call, 0))) {
            prompt->label = sim::textArg(call, 1);
        }
        return sim::NativeReply{};
    });
    world.handle(game::promptSetVisible, [&state](const sim::HostEvent& call) {
        if (GamePrompt* prompt = findPrompt(state, sim::intArg(call, 0))) {
            prompt->visible = sim::intArg(call, 1) != 0;
        }
        return sim::NativeReply{};
    });
    world.handle(game::promptSetEnabled, [&state](const sim::HostEvent& call) {
        if (GamePrompt* prompt = findPrompt(state, sim::intArg(call, 0))) {
            prompt->enabled = sim::intArg(call, 1) != 0;
        }
        return sim::NativeReply{};
    });
    // A prompt stays valid from promptBegin until promptDelete erases it. Deleting an unknown
    // handle changes nothing.
    world.handle(game::promptIsValid, [&state](const sim::HostEvent& call) {
        return sim::replyBool(findPrompt(state, sim::intArg(call, 0)) != nullptr);
    });
    world.handle(game::promptDelete, [&state](const sim::HostEvent& call) {
        state.prompts.erase(sim::intArg(call, 0));
        return sim::NativeReply{};
    });
}

} // namespace

// Wires all five groups to one state. A test steers what the plug-in sees by setting fields such
// as modelRequestsToLoad, heldControls or usingKeyboardAndMouse on that state.
void playBalloonGame(sim::ScriptedWorld& world, BalloonGame& state) {
    playEntities(world, state);
    playVehicles(world, state);
    playBlips(world, state);
    playControls(world, state);
    playPrompts(world, state);
}
