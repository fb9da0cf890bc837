#pragma once

// The game's side of every native the plug-in calls: what each call reads from the flight world
// or changes in it, and the answer it gets. Natives and controls are told apart by the game's own
// values (sim/GameNatives.h), so that the world does not take the plug-in's word for them.

#include "sim/SimHost.h"
#include "tools/aerostat-sim/FlightWorld.h"

#include <set>
#include <string>

namespace simtool {

class NativeAnswers : public sim::World {
  public:
    explicit NativeAnswers(FlightWorld& world) : world(world) {}

    sim::NativeReply answer(const sim::HostEvent& call) override;

  private:
    sim::NativeReply answerEntity(const sim::HostEvent& call);
    sim::NativeReply answerVehicle(const sim::HostEvent& call);
    sim::NativeReply answerBlip(const sim::HostEvent& call);
    sim::NativeReply answerControl(const sim::HostEvent& call);
    sim::NativeReply answerPrompt(const sim::HostEvent& call);
    const char* keepText(const char* text);

    FlightWorld& world;
    // Game-owned strings, at stable addresses; each text once, however often it is asked for.
    std::set<std::string> texts;
};

} // namespace simtool
