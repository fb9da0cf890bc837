#pragma once

// What a run tells as it goes: each frame as it ends, each thing that happened in the world and
// each change of the settings the plug-in runs under. The program's outputs take them one at a
// time and keep only what they need; a Recording keeps them all, for tests and short flights.

#include "tools/aerostat-sim/FlightWorld.h"

#include <optional>
#include <string>
#include <vector>

namespace simtool {

struct BalloonSample {
    Handle handle = 0;
    Vec3 position;
    float heading = 0.0f;
    Vec3 velocity;
    float heightAboveGround = 0.0f;
    bool blip = false;
};

struct FrameSample {
    int frame = 0;
    Vec3 playerPosition;
    float playerHeading = 0.0f;
    bool aboard = false;
    std::optional<BalloonSample> balloon; // the newest balloon, while one exists
    int promptsShown = 0;
};

// The plug-in's settings changed during a frame: it loaded its settings file again. Each change
// reads "key=now (was before)", as "fRotationSpeed=1.5 (was 0.45)".
struct SettingsReload {
    int frame = 0;
    std::vector<std::string> changes;
};

// The world as it stands at the end of the frame numbered.
FrameSample sampleFrame(const FlightWorld& world, int frame);

float secondsOf(int frames);

class FlightListener {
  public:
    virtual ~FlightListener() = default;
    // Within a frame the events come first, then the reload, then the frame's sample.
    virtual void onEvent(const WorldEvent& event) = 0;
    virtual void onReload(const SettingsReload& reload) = 0;
    virtual void onFrame(const FrameSample& sample) = 0;
};

// Hands everything on to each of several listeners, in the order given.
class FlightListeners : public FlightListener {
  public:
    explicit FlightListeners(std::vector<FlightListener*> listeners)
        : listeners(std::move(listeners)) {}
    void onEvent(const WorldEvent& event) override;
    void onReload(const SettingsReload& reload) override;
    void onFrame(const FrameSample& sample) override;

  private:
    std::vector<FlightListener*> listeners;
};

// A whole flight in memory.
struct Recording {
    std::string title;
    std::vector<FrameSample> frames;
    std::vector<WorldEvent> events;
    std::vector<SettingsReload> reloads;
};

class RecordingListener : public FlightListener {
  public:
    explicit RecordingListener(Recording& recording) : recording(recording) {}
    void onEvent(const WorldEvent& event) override { recording.events.push_back(event); }
    void onReload(const SettingsReload& reload) override { recording.reloads.push_back(reload); }
    void onFrame(const FrameSample& sample) override { recording.frames.push_back(sample); }

  private:
    Recording& recording;
};

// Tells the recording to the listener as the run told it: frame by frame, each frame's events and
// reload before its sample.
void replay(const Recording& recording, FlightListener& listener);

} // namespace simtool
