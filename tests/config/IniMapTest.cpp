/*
 * Checks trimInPlace and the ordered name-to-value maps the INI code builds on: IniSection for
 * keys, and IniDocument for sections. Each map keeps its entries in insertion order, and find
 * turns a name into its position through an index. After appends, overwrites, clears, copies and
 * moves, most tests call expectConsistent to confirm that the index and the entries agree. Names
 * are trimmed of six whitespace bytes and then compared byte for byte. get answers without
 * inserting, while the subscript appends a missing name at the end.
 */
#include "config/IniMap.h"
#include "tests/support/ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;

struct TrimCase {
    std::string text;
    std::string trimmed;
};

// Only space, tab, LF, CR, FF and VT are trimmed, and only from the ends: " \0 " loses both spaces
// but keeps the NUL, and a byte above 0x7F stays.
TEST(IniMapTest, TrimInPlaceRemovesTheSixWhitespaceBytesAtBothEndsOnly) {
    const std::vector<TrimCase> cases = {
        {"", ""},
        {"x", "x"},
        {" \t\n\r\f\vx \t\n\r\f\v", "x"},
        {"  a \t b  ", "a \t b"},
        {"\t \v", ""},
        {"\0a\0"s, "\0a\0"s},                       // NUL is not whitespace
        {" \0 "s, "\0"s},                           // and stops the trim
        {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"}, // nor is a UTF-8 no-break space
        {"\x85x", "\x85x"},
    };
    for (const TrimCase& trimCase : cases) {
        // Each case is copied because trimInPlace changes its argument; PrintToString shows the
        // escaped input when a case fails.
        std::string text = trimCase.text;
        trimInPlace(text);
        EXPECT_EQ(text, trimCase.trimmed) << testing::PrintToString(trimCase.text);
    }
}

struct LookupCase {
    std::string stored;
    std::string lookedUp;
    bool found;
};

TEST(IniMapTest, NamesAreTrimmedButOtherwiseByteExactAndCaseSensitive) {
    const std::vector<LookupCase> cases = {
        {"HotAirBalloonSettings", " HotAirBalloonSettings\t", true},
        {" \tHotAirBalloonSettings\r\n", "HotAirBalloonSettings", true},
        {"HotAirBalloonSettings", "hotairballoonsettings", false},
        {"two words", "two  words", false},
        {"a\0b"s, "a", false},
        {"a", "a\0"s, false},
        {"caf\xC3\xA9", "caf\xC3\xA9", true},
        {"caf\xC3\xA9", "cafe", false},
        {"\t \v", "", true},
        {"", " ", true},
    };
    // Both kinds of map are checked with the same names, so section names and keys trim and
    // compare alike. An absent name is expected to give "", the same as an empty value.
    for (const LookupCase& lookup : cases) {
        IniDocument document;
        document[lookup.stored]["k"] = "v";
        const std::string expected = lookup.found ? "v" : "";
        EXPECT_EQ(document.get(lookup.lookedUp).get("k"), expected)
            << testing::PrintToString(lookup.stored) << " / "
            << testing::PrintToString(lookup.lookedUp);
        IniSection section;
        section[lookup.stored] = "v";
        EXPECT_EQ(section.get(lookup.lookedUp), expected)
            << testing::PrintToString(lookup.stored) << " / "
            << testing::PrintToString(lookup.lookedUp);
    }
}

// get on an absent name neither grows entries nor makes find succeed; the subscript then appends
// that name at position 1 with an empty value.
TEST(IniMapTest, GetNeverInsertsButTheSubscriptAppendsAtTheEnd) {
    IniSection section;
    section["first"] = "1";
    EXPECT_EQ(section.get("absent"), "");
    EXPECT_EQ(section.entries.size(), 1u);
    EXPECT_EQ(section.find("absent"), IniIndex::notFound);

    EXPECT_EQ(section["absent"], "");
    ASSERT_EQ(section.entries.size(), 2u);
    EXPECT_EQ(section.entries[1].first, "absent");
    expectConsistent(section);

    // get on a missing section returns an empty section without adding one, so both entries and
    // index stay empty.
    IniDocument document;
    EXPECT_TRUE(document.get("missing").entries.empty());
    EXPECT_TRUE(document.entries.empty());
    EXPECT_TRUE(document.index.empty());
}

TEST(IniMapTest, ARepeatedNameKeepsItsFirstPositionAndTakesTheLastValue) {
    IniSection section;
    section["a"] = "first";
    section["b"] = "2";
    // " a " trims to "a", so this overwrites entry 0 in place instead of appending after "b".
    section[" a "] = "second";
    section["c"] = "3";

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"a", "second"}, {"b", "2"}, {"c", "3"}};
    EXPECT_EQ(section.entries, expected);
    expectConsistent(section);
}

TEST(IniMapTest, AnEmptyValueAndAnAbsentKeyLookAlike) {
    IniSection section;
    section["empty"] = "";
    EXPECT_EQ(section.get("empty"), section.get("absent"));
}

TEST(IniMapTest, ClearEmptiesTheDocumentAndPositionsStartAgainAtZero) {
    IniDocument document;
    document["one"]["k"] = "1";
    document["two"]["k"] = "2";
    document.clear();

    EXPECT_TRUE(document.entries.empty());
    EXPECT_TRUE(document.index.empty());
    EXPECT_TRUE(document.get("one").entries.empty());

    document["three"]["k"] = "3";
    ASSERT_EQ(document.entries.size(), 1u);
    // After clear, the next section gets position 0, not 2, so the index holds no positions from
    // before the clear.
    EXPECT_EQ(document.find("three"), 0u);
    expectConsistent(document);
}

TEST(IniMapTest, ASectionFromGetIsACopySharingNothingWithTheDocument) {
    IniDocument document;
    document["s"]["a"] = "1";
    document["s"]["b"] = "2";

    IniSection copy = document.get("s");
    EXPECT_EQ(copy.entries, document["s"].entries);
    EXPECT_EQ(copy.index, document["s"].index);

    // Changes on each side after the copy must not show on the other; describe shows that the
    // document kept a=1 and never gained c.
    copy["a"] = "changed in the copy";
    copy["c"] = "new in the copy";
    document["s"]["b"] = "changed in the document";
    document["s"]["d"] = "new in the document";

    EXPECT_EQ(describe(document), "[s]\na=1\nb=changed in the document\nd=new in the document\n");
    const std::vector<std::pair<std::string, std::string>> copied = {
        {"a", "changed in the copy"}, {"b", "2"}, {"c", "new in the copy"}};
    EXPECT_EQ(copy.entries, copied);
    expectConsistent(copy);
    expectConsistent(document);
}

TEST(IniMapTest, ManyInsertionsKeepTheIndexInStep) {
    IniDocument document;
    // Section i % 7 first appears at i = 0..6, so the seven trimmed names are stored in numeric
    // order. key451 is in "section 3" because 451 = 64 × 7 + 3.
    for (int i = 0; i < 500; ++i) {
        document[" section " + std::to_string(i % 7)]["key" + std::to_string(i)] =
            std::to_string(i);
    }
    ASSERT_EQ(document.entries.size(), 7u);
    EXPECT_EQ(document.entries[3].first, "section 3");
    EXPECT_EQ(document.get("section 3").get("key451"), "451");
    expectConsistent(document);
}

// The index keeps 32 bits of each name's hash, so two names may share them. These two do (found
// once by trying names in turn); should the hash change, the assertion says so and another pair
// has to be found.
TEST(IniMapTest, NamesWhoseKeptHashesCollideAreToldApart) {
    const std::string first = "key41223";
    const std::string second = "key122465";
    ASSERT_EQ(hashIniName(first), hashIniName(second)) << "these names no longer collide";
    // Both insertion orders are tried. Before the second name is added, find must answer notFound
    // even though the hashes match.
    for (const auto& [earlier, later] : {std::pair{first, second}, std::pair{second, first}}) {
        IniSection section;
        section[earlier] = "earlier";
        EXPECT_EQ(section.find(later), IniIndex::notFound) << later;
        EXPECT_EQ(section.get(later), "") << later;
        section[later] = "later";
        EXPECT_EQ(section.find(earlier), 0u) << earlier;
        EXPECT_EQ(section.find(later), 1u) << later;
        EXPECT_EQ(section.get(earlier), "earlier") << earlier;
        EXPECT_EQ(section.get(later), "later") << later;
        expectConsistent(section);
    }
}

// The index reaches names through the entries of the map it belongs to. Were it to keep reaching
// them through the source's entries after a copy or a move, changing or emptying the source would
// make the other map lose its names or find the source's.
TEST(IniMapTest, CopiesAndMovesFindNamesInTheirOwnEntries) {
    using Target = std::optional<IniSection>;
    using Make = std::function<void(IniSection & source, Target & target)>;
    // Each way of filling the target is tested against the same source. The two assignments start
    // from a target that already holds "stale", so the assignment must drop that entry and its
    // index.
    const std::vector<std::pair<const char*, Make>> cases = {
        {"copy construction", [](IniSection& source, Target& target) { target.emplace(source); }},
        {"move construction",
         [](IniSection& source, Target& target) { target.emplace(std::move(source)); }},
        {"copy assignment",
         [](IniSection& source, Target& target) {
             target.emplace()["stale"] = "replaced";
             *target = source;
         }},
        {"move assignment",
         [](IniSection& source, Target& target) {
             target.emplace()["stale"] = "replaced";
             *target = std::move(source);
         }},
    };
    // Enough names for the index and the entries to have grown several times.
    std::vector<std::string> names;
    // 200 names, enough to make the index and the entries grow several times.
    for (int i = 0; i < 200; ++i) {
        names.push_back("name" + std::to_string(i));
    }
    for (const auto& [what, make] : cases) {
        IniSection source;
        for (const std::string& name : names) {
            source[name] = "value of " + name;
        }
        std::optional<IniSection> target;
        make(source, target);

        // A moved-from source is an empty map that works as one, before any clear.
        if (std::string(what).starts_with("move")) {
            expectConsistent(source);
            EXPECT_EQ(source.find(names.front()), IniIndex::notFound) << what;
            EXPECT_EQ(source.get(names.front()), "") << what;
            source["after the move"] = "kept";
            EXPECT_EQ(source.get("after the move"), "kept") << what;
        }

        // The source is emptied and refilled in the other order, with more names than before.
        source.clear();
        // Refilling in reverse gives every name a different position in the source. A target still
        // reading the source's entries would then report wrong positions or values.
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            source[*name] = "changed in the source";
        }
        // 300 more names push the source well past its earlier size.
        for (int i = 0; i < 300; ++i) {
            source["only in the source " + std::to_string(i)];
        }

        // The target must still hold the 200 names at their original positions with their original
        // values, and nothing from the source or from its own stale contents.
        ASSERT_EQ(target->entries.size(), names.size()) << what;
        for (std::size_t position = 0; position < names.size(); ++position) {
            EXPECT_EQ(target->find(names[position]), position) << what << " " << names[position];
            EXPECT_EQ(target->get(names[position]), "value of " + names[position]) << what;
        }
        EXPECT_EQ(target->find("only in the source 0"), IniIndex::notFound) << what;
        EXPECT_EQ(target->find("stale"), IniIndex::notFound) << what;
        expectConsistent(*target);
        expectConsistent(source);
    }
}

} // namespace
