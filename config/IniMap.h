#pragma once

// The in-memory form of an INI file: an ordered map from trimmed names to values, found through
// a hash index and kept in first-insertion order. A section maps keys to strings; a document maps
// section names to sections.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Space, tab, LF, CR, form feed and vertical tab (0x09 to 0x0D and 0x20); every other byte, NUL
// and bytes from 0x80 up included, is part of a name or value. Inline: the reader asks it at both
// ends of every line.
inline bool isIniWhitespace(char byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

// The part of text without whitespace bytes at either end.
std::string_view trimmedView(std::string_view text);

// Removes whitespace bytes from both ends.
void trimInPlace(std::string& text);

// The standard string hash of a name, cut to the 32 bits the index keeps.
uint32_t hashIniName(std::string_view name);

// Where each name stands in a map's entries, found by the name's hash. The index holds no names
// and no pointer to them: the map compares a candidate's name in its own entries, so a copied or
// moved map brings a table that is right for its own entries as it is.
//
// Open addressing with linear probing over a power-of-two number of slots, at most 7/8 of them
// taken; each slot keeps a position and its name's hash, so a probe compares names only when the
// hashes agree, and growing needs no name.
struct IniIndex {
    static constexpr uint32_t freePosition = UINT32_MAX;
    static constexpr std::size_t notFound = SIZE_MAX;

    struct Slot {
        uint32_t hash = 0;
        uint32_t position = freePosition;
        bool operator==(const Slot&) const = default;
    };

    std::vector<Slot> slots;
    std::size_t count = 0;

    IniIndex() = default;
    IniIndex(const IniIndex&) = default;
    IniIndex& operator=(const IniIndex&) = default;
    // A moved-from index is empty, as the entries moved away beside it are: the count must not
    // outlive the slots it counts, or a lookup would probe a table that is gone.
    IniIndex(IniIndex&& other) noexcept
        : slots(std::exchange(other.slots, {})), count(std::exchange(other.count, 0)) {}
    IniIndex& operator=(IniIndex&& other) noexcept {
        slots = std::exchange(other.slots, {});
        count = std::exchange(other.count, 0);
        return *this;
    }

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    void clear();

    // A probe starts at the hash's home slot and goes on to the next, wrapping at the end.
    std::size_t homeSlot(uint32_t hash) const { return hash & (slots.size() - 1); }
    std::size_t nextSlot(std::size_t slot) const { return (slot + 1) & (slots.size() - 1); }

    // Makes sure one more position leaves the table at most 7/8 full; inline, as it runs for
    // every name inserted, and grows the table only now and then. Raises std::length_error when
    // the positions would run out, or std::bad_alloc; either way the positions held stay.
    void reserveOneMore() {
        if ((count + 1) * 8 > slots.size() * 7 || count + 1 >= freePosition) {
            grow();
        }
    }

    // Records the position under the hash; reserveOneMore has made room for it.
    void add(uint32_t hash, uint32_t position) {
        std::size_t slot = homeSlot(hash);
        while (slots[slot].position != freePosition) {
            slot = nextSlot(slot);
        }
        slots[slot] = {hash, position};
        ++count;
    }

    // Doubles the table and puts every position back under its hash, or raises
    // std::length_error when the positions have run out.
    void grow();

    bool operator==(const IniIndex&) const = default;
};

template <typename Mapped> struct IniMap {
    // Each name's position in entries. Positions never change: nothing is removed but by clear.
    IniIndex index;
    std::vector<std::pair<std::string, Mapped>> entries;

    // The value stored under the trimmed name; an absent name is first appended with an empty
    // value. The reference stays valid until the next insertion into this map.
    Mapped& operator[](std::string name) {
        trimInPlace(name);
        const uint32_t hash = hashIniName(name);
        const std::size_t found = findHashed(name, hash);
        if (found != IniIndex::notFound) {
            return entries[found].second;
        }
        return append(std::move(name), hash);
    }

    // A copy of the value stored under the trimmed name, or an empty one; never inserts.
    Mapped get(std::string name) const {
        trimInPlace(name);
        const std::size_t found = find(name);
        return found == IniIndex::notFound ? Mapped{} : entries[found].second;
    }

    // The position of a name that is already trimmed, or IniIndex::notFound.
    std::size_t find(std::string_view name) const { return findHashed(name, hashIniName(name)); }

    void clear() {
        index.clear();
        entries.clear();
    }

  private:
    std::size_t findHashed(std::string_view name, uint32_t hash) const {
        if (index.empty()) {
            return IniIndex::notFound;
        }
        for (std::size_t slot = index.homeSlot(hash);; slot = index.nextSlot(slot)) {
            const IniIndex::Slot& candidate = index.slots[slot];
            if (candidate.position == IniIndex::freePosition) {
                return IniIndex::notFound;
            }
            if (candidate.hash == hash && entries[candidate.position].first == name) {
                return candidate.position;
            }
        }
    }

    // The index makes its room before the pair is appended and takes the position after, so
    // should either run out of memory, the map stays consistent for whoever catches the error.
    Mapped& append(std::string name, uint32_t hash) {
        index.reserveOneMore();
        entries.emplace_back(std::move(name), Mapped{});
        index.add(hash, static_cast<uint32_t>(entries.size() - 1));
        return entries.back().second;
    }
};

using IniSection = IniMap<std::string>;
using IniDocument = IniMap<IniSection>;
