#pragma once

// A small world for the plug-in to fly in: the player, the balloons with their blips, the
// prompts, and how things move once per frame. NativeAnswers reads and changes it as the plug-in's
// native calls ask; the scenario run moves the player.
//
// It is an approximation, not the game: 30 frames a second, flat ground at height 0, velocities
// in units per second. A balloon drifts down slowly, is lifted while Ascend is held by a player
// aboard (the game's own burner; the plug-in never lifts it), loses a little of its speed to the
// air every frame, and rests on the ground without sliding. A seated character faces the way the
// balloon faces and moves with it. The model loads a few frames after it is first requested.

#include "tools/aerostat-sim/Geometry.h"
#include "tools/aerostat-sim/Scenario.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace simtool {

constexpr int framesPerSecond = 30;
constexpr float groundHeight = 0.0f;
constexpr float burnerLiftPerFrame = 0.02f; // upward speed gained per frame of Ascend
constexpr float sinkPerFrame = 0.002f;      // downward speed gained per frame, always
constexpr float dragPerFrame = 0.003f;      // share of the velocity lost to the air per frame
constexpr int modelLoadFrames = 3;

using Handle = int32_t;

struct Player {
    Handle handle = 0;
    Vec3 position;
    float heading = 0.0f;
    Handle seatedIn = 0; // 0 on foot
    Vec3 walkVelocity;   // units per second, while walking
};

struct Vehicle {
    uint32_t model = 0;
    Vec3 position;
    Vec3 rotation; // degrees: two tilts and the heading
    Vec3 velocity;
};

struct Prompt {
    uint32_t control = 0;
    std::string label;
    bool visible = false;
    bool enabled = false;
};

// What the game knows of any entity, the player or a vehicle; nothing for other handles.
struct EntityState {
    bool exists = false;
    Vec3 position;
    Vec3 rotation;
    Vec3 velocity;
};

// What made the plug-in spawn: the spawn key, or the gamepad combo.
enum class SpawnTrigger { key, gamepad };

// Something the scenario's reader wants marked in the picture.
struct WorldEvent {
    enum class Kind { spawn, removal, cleanUp };
    Kind kind = Kind::spawn;
    int frame = 0;
    Vec3 position;
    SpawnTrigger trigger = SpawnTrigger::key; // spawns only
};

class FlightWorld {
  public:
    FlightWorld();

    // What the scenario makes the player do.
    void placePlayer(const Vec3& position, std::optional<float> heading);
    bool board(); // false when there is no balloon to board
    bool leave(); // false when the player is not aboard
    void holdControls(const std::vector<Control>& controls);
    void walk(float direction, float speed); // steps out of the balloon first
    void stopWalking();
    // The gamepad: one button held and another pressed, for the next frame only. The game takes
    // the player for one on the gamepad from then on, until a key is pressed.
    void pressPadCombo(uint32_t holdControl, uint32_t pressControl);
    void useKeyboard();

    // One frame of movement, after the plug-in's pass for that frame.
    void advanceFrame();

    // What the game does and knows when the plug-in asks.
    bool holds(Control control) const;
    bool usingKeyboardAndMouse() const { return !onGamepad; }
    bool padButtonHeld(uint32_t control) const; // the pressed button too
    // Told yes, the plug-in spawns from the gamepad: the next balloon is the gamepad's.
    bool padButtonJustPressed(uint32_t control);
    EntityState stateOf(Handle entity) const;
    Vehicle* findVehicle(Handle handle);
    bool modelLoaded(uint32_t model); // modelLoadFrames after the first request
    void requestModel(uint32_t model);
    void releaseModel(uint32_t model);
    Handle createVehicle(uint32_t model, const Vec3& position, float heading); // 0: not loaded
    void deleteEntity(Handle* variable);
    void seatPlayerIn(Handle vehicleHandle);
    Handle addBlip(Handle entity);
    void removeBlip(Handle* variable);
    Handle beginPrompt();
    Prompt* findPrompt(Handle handle);
    void deletePrompt(Handle handle);

    // What the recorder reads.
    int frame() const { return frameNumber; }
    const Player& player() const { return thePlayer; }
    Handle newestVehicle() const; // 0 when none exists
    const Vehicle* findVehicle(Handle handle) const;
    bool hasBlipFor(Handle entity) const;
    int visiblePrompts() const;
    // What happened since the last clearEvents: the run takes them once a frame, so that the
    // world keeps nothing that grows with the flight.
    const std::vector<WorldEvent>& events() const { return worldEvents; }
    void clearEvents() { worldEvents.clear(); }

  private:
    Handle issueHandle() { return nextHandle++; }
    void fly(Handle handle, Vehicle& balloon);
    void followSeat();

    int frameNumber = 1; // the frame the plug-in is running, counted from 1
    Handle nextHandle = 1;
    Player thePlayer;
    std::map<Handle, Vehicle> vehicles;
    std::map<Handle, Handle> blips; // blip, the entity it marks
    std::map<Handle, Prompt> prompts;
    std::map<uint32_t, int> modelRequests; // model, the frame it was first requested
    std::set<uint32_t> loadedModels;
    std::set<Control> heldControls;
    bool onGamepad = false;
    uint32_t padHeld = 0;    // the game's control, for this frame; 0 for none
    uint32_t padPressed = 0; // the same
    bool spawnByGamepad = false;
    std::vector<WorldEvent> worldEvents;
};

} // namespace simtool
