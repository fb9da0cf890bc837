#pragma once

// A world that tests program answer by answer: a standing answer per native, one-shot answers
// that come first, in order, or a function for anything cleverer. Natives without an answer get 0.

#include "sim/SimHost.h"

#include <deque>
#include <functional>
#include <map>
#include <string>

namespace sim {

class ScriptedWorld : public World {
  public:
    using Handler = std::function<NativeReply(const HostEvent&)>;

    void set(uint64_t hash, NativeReply reply);
    void queue(uint64_t hash, NativeReply reply);
    void handle(uint64_t hash, Handler handler);
    NativeReply answer(const HostEvent& call) override;

  private:
    std::map<uint64_t, NativeReply> standing;
    std::map<uint64_t, std::deque<NativeReply>> queued;
    std::map<uint64_t, Handler> handlers;
    std::deque<std::string> texts; // game-owned strings handed out by the text native
};

} // namespace sim
