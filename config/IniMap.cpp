/*
 * Implements the trimming and hashing helpers, and the IniIndex clearing and doubling that
 * IniMap's lookups and insertions rely on.
 */
#include "config/IniMap.h"

#include <functional>
#include <stdexcept>

namespace {

// Enough for a settings section; each growth doubles it.
constexpr std::size_t firstSlotCount = 8;

} // namespace

std::string_view trimmedView(std::string_view text) {
    while (!text.empty() && isIniWhitespace(text.back())) {
        text.remove_suffix(1);
    }
    while (!text.empty() && isIniWhitespace(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

void trimInPlace(std::string& text) {
    const std::string_view kept = trimmedView(text);
    const std::size_t first = static_cast<std::size_t>(kept.data() - text.data());
    // Erasing the tail before the head keeps first valid: "  ab " gives first 2, erases from 4,
    // then drops the two leading spaces.
    text.erase(first + kept.size());
    text.erase(0, first);
}

uint32_t hashIniName(std::string_view name) {
    return static_cast<uint32_t>(std::hash<std::string_view>{}(name));
}

void IniIndex::clear() {
    slots = {};
    count = 0;
}

void IniIndex::grow() {
    if (count + 1 >= freePosition) {
        throw std::length_error("IniIndex: more names than positions");
    }
    IniIndex grown;
    // An empty table starts at eight slots, a full one doubles; each taken slot is added again
    // under its hash, free ones skipped.
    grown.slots.resize(slots.empty() ? firstSlotCount : slots.size() * 2);
    for (const Slot& slot : slots) {
        if (slot.position != freePosition) {
            grown.add(slot.hash, slot.position);
        }
    }
    slots = std::move(grown.slots);
}
