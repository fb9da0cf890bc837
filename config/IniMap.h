#pragma once

// The in-memory form of an INI file: an ordered map from trimmed names to values, found through
// a hash index and kept in first-insertion order. A section maps keys to strings; a document maps
// section names to sections.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Space, tab, LF, CR, form feed and vertical tab; every other byte, NUL and bytes from 0x80 up
// included, is part of a name or value.
bool isIniWhitespace(char byte);

// Removes whitespace bytes from both ends.
void trimInPlace(std::string& text);

template <typename Mapped> struct IniMap {
    // Name to its position in entries. Positions never change: nothing is removed but by clear.
    std::unordered_map<std::string, std::size_t> index;
    std::vector<std::pair<std::string, Mapped>> entries;

    // The value stored under the trimmed name; an absent name is first appended with an empty
    // value. The reference stays valid until the next insertion into this map.
    Mapped& operator[](std::string name) {
        trimInPlace(name);
        const auto found = index.find(name);
        if (found != index.end()) {
            return entries[found->second].second;
        }
        return append(std::move(name));
    }

    // A copy of the value stored under the trimmed name, or an empty one; never inserts.
    Mapped get(std::string name) const {
        trimInPlace(name);
        const auto found = index.find(name);
        return found == index.end() ? Mapped{} : entries[found->second].second;
    }

    void clear() {
        index.clear();
        entries.clear();
    }

  private:
    // Should the append run out of memory, the index entry is taken back, so the map stays
    // consistent for whoever catches the error.
    Mapped& append(std::string name) {
        const auto indexed = index.emplace(name, entries.size()).first;
        try {
            entries.emplace_back(std::move(name), Mapped{});
        } catch (...) {
            index.erase(indexed);
            throw;
        }
        return entries.back().second;
    }
};

using IniSection = IniMap<std::string>;
using IniDocument = IniMap<IniSection>;
