/*
 * Answers each native call the plug-in makes, chosen by its hash: answer sorts the hashes into
 * five groups, and each group's method reads or changes the FlightWorld and builds the reply.
 * Arguments are read by position; in most entity and vehicle calls argument 0 is the handle asked
 * about. Calls that only change the world, and hashes outside the groups, get an empty reply.
 * Strings handed back to the plug-in are held in texts, so the addresses it keeps stay valid after
 * the call returns.
 */
#include "tools/aerostat-sim/NativeAnswers.h"

#include "sim/GameNatives.h"

#include <optional>

namespace simtool {
namespace {

// The game's control hashes, from its own table.
std::optional<Control> controlOfHash(uint32_t hash) {
    // Any other hash, such as a gamepad button, has no flight control; answerControl then goes by
    // padButtonHeld alone.
    switch (hash) {
    case game::ascend:
        return Control::ascend;
    case game::descend:
        return Control::descend;
    case game::forward:
        return Control::forward;
    case game::rotateLeft:
        return Control::rotateLeft;
    case game::rotateRight:
        return Control::rotateRight;
    default:
        return std::nullopt;
    }
}

Vec3 vectorArg(const sim::HostEvent& call, size_t first) {
    // Three floats from first on: squaredDistance reads one vector at 0 and another at 3.
    return {sim::floatArg(call, first), sim::floatArg(call, first + 1),
            sim::floatArg(call, first + 2)};
}

sim::NativeReply replyVector(const Vec3& v) {
    return sim::replyVector(v.x, v.y, v.z);
}

// Worked in float without a square root: (0, 0, 0) and (3, 4, 0) give 25.
float squaredDistance(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// A null address hashes as the empty name.
uint32_t hashOfText(const char* text) {
    return game::nameHash(text ? text : "");
}

void setPrompt(Prompt& prompt, const sim::HostEvent& call) {
    // Argument 0 is the prompt's handle and argument 1 the new value for each setter.
    switch (call.hash) {
    case game::promptSetControl:
        prompt.control = sim::uintArg(call, 1);
        break;
    case game::promptSetText:
        prompt.label = sim::textArg(call, 1) ? sim::textArg(call, 1) : "";
        break;
    case game::promptSetVisible:
        // Any nonzero integer counts as true.
        prompt.visible = sim::intArg(call, 1) != 0;
        break;
    case game::promptSetEnabled:
        prompt.enabled = sim::intArg(call, 1) != 0;
        break;
    default:
        break;
    }
}

} // namespace

sim::NativeReply NativeAnswers::answer(const sim::HostEvent& call) {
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
    case game::disabledControlJustPressedQuery:
    case game::usingKeyboardAndMouse:
        return answerControl(call);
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

sim::NativeReply NativeAnswers::answerEntity(const sim::HostEvent& call) {
    // Both lookups run for every call routed here, even playerCharacter and squaredDistance, which
    // do not use them.
    const EntityState entity = world.stateOf(sim::intArg(call, 0));
    // Found only for balloons, so setRotation and setVelocity on the player or an unknown handle
    // change nothing.
    Vehicle* written = world.findVehicle(sim::intArg(call, 0));
    switch (call.hash) {
    case game::playerCharacter:
        return sim::replyInt(world.player().handle);
    case game::entityPosition:
        return replyVector(entity.position);
    case game::entityExists:
        return sim::replyBool(entity.exists);
    case game::forwardVector:
        // Without an entity the answer is the zero vector, not forwardOf(0), which would be (0, 1,
        // 0).
        return replyVector(entity.exists ? forwardOf(entity.rotation.z) : Vec3{});
    case game::heading:
        // A balloon's around-zero angle is wrapped back: -90 answers as 270.
        return sim::replyFloat(headingWithinTurn(entity.rotation.z));
    case game::rotation:
        return replyVector(entity.rotation);
    case game::velocity:
        return replyVector(entity.velocity);
    case game::heightAboveGround:
        // The ground is flat at groundHeight, so height is z minus it; an unknown entity answers
        // 0.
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
        // The plug-in's variable is set to 0 whether or not it named something.
        world.deleteEntity(sim::handleArg(call, 0));
        return {};
    case game::squaredDistance:
        return sim::replyFloat(squaredDistance(vectorArg(call, 0), vectorArg(call, 3)));
    default:
        return {};
    }
}

sim::NativeReply NativeAnswers::answerVehicle(const sim::HostEvent& call) {
    const Player& player = world.player();
    const bool isPlayer = sim::intArg(call, 0) == player.handle;
    const Vehicle* occupied = world.findVehicle(player.seatedIn);
    switch (call.hash) {
    case game::modelLoaded:
        return sim::replyBool(world.modelLoaded(sim::uintArg(call, 0)));
    case game::requestModel:
        world.requestModel(sim::uintArg(call, 0));
        return {};
    case game::releaseModel:
        world.releaseModel(sim::uintArg(call, 0));
        return {};
    case game::createVehicle:
        return sim::replyInt(
            world.createVehicle(sim::uintArg(call, 0), vectorArg(call, 1), sim::floatArg(call, 4)));
    case game::inVehicle:
        // True only while the player is seated and in exactly the balloon given as argument 1.
        return sim::replyBool(isPlayer && occupied && player.seatedIn == sim::intArg(call, 1));
    case game::inVehicleOfModel:
        return sim::replyBool(isPlayer && occupied && occupied->model == sim::uintArg(call, 1));
    case game::putInVehicle:
        if (isPlayer) {
            // Asked for anyone but the player, nothing happens; seatPlayerIn also ignores handles
            // that are not balloons.
            world.seatPlayerIn(sim::intArg(call, 1));
        }
        return {};
    default:
        return {};
    }
}

sim::NativeReply NativeAnswers::answerBlip(const sim::HostEvent& call) {
    switch (call.hash) {
    case game::hashString:
        // The unsigned hash goes back bit for bit as a signed integer.
        return sim::replyInt(static_cast<int32_t>(hashOfText(sim::textArg(call, 0))));
    case game::addBlip:
        // Argument 1 is the entity marked; argument 0 is not read.
        return sim::replyInt(world.addBlip(sim::intArg(call, 1)));
    case game::blipKeepQuery:
        // Read here as "the balloon is still in play": yes for as long as it exists.
        return sim::replyBool(world.stateOf(sim::intArg(call, 0)).exists);
    case game::removeBlip:
        world.removeBlip(sim::handleArg(call, 0));
        return {};
    default:
        return {};
    }
}

// A control is held while a flight control is held or a gamepad button is down; a disabled
// control answers as any other.
sim::NativeReply NativeAnswers::answerControl(const sim::HostEvent& call) {
    // Argument 1 holds the control's hash for every query here.
    const uint32_t hash = sim::uintArg(call, 1);
    switch (call.hash) {
    case game::usingKeyboardAndMouse:
        return sim::replyBool(world.usingKeyboardAndMouse());
    case game::disabledControlJustPressedQuery:
        // Answering yes marks the next balloon created as spawned from the gamepad.
        return sim::replyBool(world.padButtonJustPressed(hash));
    default: {
        const std::optional<Control> control = controlOfHash(hash);
        return sim::replyBool((control && world.holds(*control)) || world.padButtonHeld(hash));
    }
    }
}

sim::NativeReply NativeAnswers::answerPrompt(const sim::HostEvent& call) {
    // Looked up before the switch; promptBegin and createTextString do not use it.
    Prompt* prompt = world.findPrompt(sim::intArg(call, 0));
    switch (call.hash) {
    case game::promptBegin:
        return sim::replyInt(world.beginPrompt());
    case game::createTextString:
        // The text is argument 2; the plug-in gets an address inside texts, the same one for equal
        // texts.
        return sim::replyAddress(keepText(sim::textArg(call, 2)));
    case game::promptIsValid:
        return sim::replyBool(prompt != nullptr);
    case game::promptDelete:
        world.deletePrompt(sim::intArg(call, 0));
        return {};
    default:
        if (prompt) {
            // Setters on a deleted or unknown prompt are ignored.
            setPrompt(*prompt, call);
        }
        return {};
    }
}

const char* NativeAnswers::keepText(const char* text) {
    // A repeated text finds its existing element, and set elements do not move, so the address
    // stays valid for as long as this NativeAnswers lives.
    return texts.emplace(text ? text : "").first->c_str();
}

} // namespace simtool
