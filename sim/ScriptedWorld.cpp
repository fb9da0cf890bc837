/*
 * Answers each native the plug-in calls from what a test set up: queued one-shot replies first, in
 * order, then a handler, then a standing reply; a text-string native with text gets its own copy,
 * and anything else gets zeros.
 */
#include "sim/ScriptedWorld.h"

#include "sim/GameNatives.h"

namespace sim {

void ScriptedWorld::set(uint64_t hash, NativeReply reply) {
    standing[hash] = reply;
}

void ScriptedWorld::queue(uint64_t hash, NativeReply reply) {
    queued[hash].push_back(reply);
}

void ScriptedWorld::handle(uint64_t hash, Handler handler) {
    handlers[hash] = std::move(handler);
}

NativeReply ScriptedWorld::answer(const HostEvent& call) {
    // A hash whose queue has run dry falls through to the handler and the standing reply.
    if (auto found = queued.find(call.hash); found != queued.end() && !found->second.empty()) {
        NativeReply reply = found->second.front();
        found->second.pop_front();
        return reply;
    }
    if (auto found = handlers.find(call.hash); found != handlers.end()) {
        return found->second(call);
    }
    if (auto found = standing.find(call.hash); found != standing.end()) {
        return found->second;
    }
    // Like the game, hand back a string of its own holding the literal text.
    if (call.hash == game::createTextString && textArg(call, 2) != nullptr) {
        // A deque keeps earlier strings in place as it grows, so addresses already handed out stay
        // valid.
        texts.emplace_back(textArg(call, 2));
        return replyAddress(texts.back().c_str());
    }
    return {};
}

} // namespace sim
