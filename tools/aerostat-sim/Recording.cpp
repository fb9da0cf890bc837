/*
 * Turns the world at the end of a frame into a FrameSample, fans each event, reload and sample out
 * to several listeners, and replays a stored Recording in the order a live run gives. replay walks
 * the frames in order and, before each sample, sends every event and reload whose frame is not
 * later than the sample's. This keeps the rule FlightListener states: within a frame, events come
 * first, then reloads, then the sample.
 */
#include "tools/aerostat-sim/Recording.h"

#include <limits>

namespace simtool {

FrameSample sampleFrame(const FlightWorld& world, int frame) {
    const Player& player = world.player();
    // The balloon starts empty and is filled only below; aboard is true for any nonzero seatedIn.
    FrameSample sample{frame, player.position,       player.heading, player.seatedIn != 0,
                       {},    world.visiblePrompts()};
    const Handle newest = world.newestVehicle();
    // When findVehicle gives no vehicle for the newest handle, the sample keeps no balloon.
    if (const Vehicle* balloon = world.findVehicle(newest)) {
        sample.balloon = BalloonSample{newest,
                                       balloon->position,
                                       balloon->rotation.z,
                                       balloon->velocity,
                                       balloon->position.z - groundHeight,
                                       world.hasBlipFor(newest)};
    }
    return sample;
}

// Float division, so frame counts that are not whole seconds keep their fraction.
float secondsOf(int frames) {
    return static_cast<float>(frames) / framesPerSecond;
}

void FlightListeners::onEvent(const WorldEvent& event) {
    for (FlightListener* listener : listeners) {
        listener->onEvent(event);
    }
}

void FlightListeners::onReload(const SettingsReload& reload) {
    for (FlightListener* listener : listeners) {
        listener->onReload(reload);
    }
}

void FlightListeners::onFrame(const FrameSample& sample) {
    for (FlightListener* listener : listeners) {
        listener->onFrame(sample);
    }
}

void replay(const Recording& recording, FlightListener& listener) {
    auto event = recording.events.begin();
    auto reload = recording.reloads.begin();
    // The two iterators persist across calls, so each event and reload is told exactly once. This
    // depends on events and reloads being stored in frame order: an event for frame 5 goes out
    // just before frame 5's sample.
    const auto tellUpTo = [&](int frame) {
        for (; event != recording.events.end() && event->frame <= frame; ++event) {
            listener.onEvent(*event);
        }
        for (; reload != recording.reloads.end() && reload->frame <= frame; ++reload) {
            listener.onReload(*reload);
        }
    };
    for (const FrameSample& sample : recording.frames) {
        tellUpTo(sample.frame);
        listener.onFrame(sample);
    }
    tellUpTo(std::numeric_limits<int>::max()); // anything after the last frame still counts
}

} // namespace simtool
