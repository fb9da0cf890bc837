#include "config/IniMap.h"

#include <functional>
#include <stdexcept>

namespace {

// Enough for a settings section; each growth doubles it.
constexpr std::size_t firstSlotCount = 8;

// Puts the slot at the first free one of its probe; the table has one.
void place(IniIndex& index, IniIndex::Slot slot) {
    std::size_t at = index.homeSlot(slot.hash);
    while (index.slots[at].position != IniIndex::freePosition) {
        at = index.nextSlot(at);
    }
    index.slots[at] = slot;
}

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

void IniIndex::reserveOneMore() {
    if (count + 1 >= freePosition) {
        throw std::length_error("IniIndex: more names than positions");
    }
    if ((count + 1) * 8 <= slots.size() * 7) {
        return;
    }
    IniIndex grown;
    grown.slots.resize(slots.empty() ? firstSlotCount : slots.size() * 2);
    for (const Slot& slot : slots) {
        if (slot.position != freePosition) {
            place(grown, slot);
        }
    }
    slots = std::move(grown.slots);
}

void IniIndex::add(uint32_t hash, uint32_t position) {
    place(*this, {hash, position});
    ++count;
}
