// The map a document's versions share: every version reads as the ordered map
// it was when copied, whatever its copies do afterwards.
#include "PersistentMap.h"

#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace model {
namespace {

using Map = PersistentMap<int, std::string>;

// Rebuilds the map by iteration alone, so a comparison tests the walk as well as the entries.
// emplace refuses a key already present, so an entry visited twice fails here instead of vanishing
// in the plain map.
std::map<int, std::string> asStdMap(const Map& map) {
    std::map<int, std::string> plain;
    for (const auto& [key, value] : map) EXPECT_TRUE(plain.emplace(key, value).second) << key;
    return plain;
}

TEST(PersistentMap, CopiesKeepTheirOwnEntries) {
    Map first;
    first[2] = "two";
    first[1] = "one";
    Map second = first;
    // Both maps still share their nodes here, so this write has to copy the path to key 2 first;
    // otherwise "deux" would show up in first as well.
    second[2] = "deux";
    second[3] = "trois";
    second.erase(1);
    EXPECT_EQ(asStdMap(first), (std::map<int, std::string>{{1, "one"}, {2, "two"}}));
    EXPECT_EQ(asStdMap(second), (std::map<int, std::string>{{2, "deux"}, {3, "trois"}}));
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(second.size(), 2u);
}

TEST(PersistentMap, LookupsOnMissingKeys) {
    Map map;
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find(5), map.end());
    EXPECT_EQ(map.erase(5), 0u);
    EXPECT_THROW(map.at(5), std::out_of_range);
    map[5] = "five";
    map[9] = "nine";
    EXPECT_EQ(map.count(5), 1u);
    EXPECT_EQ(map.count(6), 0u);
    // The bound is strict: 5 is itself in the map, yet the answer is 9.
    EXPECT_EQ(map.upper_bound(5)->first, 9);
    EXPECT_EQ(map.upper_bound(9), map.end());
    EXPECT_EQ(map.at(9), "nine");
}

TEST(PersistentMap, EraseByIteratorGivesTheNext) {
    Map map;
    for (int key = 0; key < 10; ++key) map[key] = std::to_string(key);
    // Erasing may copy or free nodes the old iterator points to, so the loop goes on from the one
    // erase returns. Erasing 1 gives 2, which is even and is stepped over to 3.
    for (auto at = map.begin(); at != map.end();) at = at->first % 2 ? map.erase(at) : std::next(at);
    EXPECT_EQ(asStdMap(map), (std::map<int, std::string>{{0, "0"}, {2, "2"}, {4, "4"}, {6, "6"}, {8, "8"}}));
}

// Random changes to a chain of versions, each checked against a plain map
// that was copied whole, and every earlier version checked again at the end.
TEST(PersistentMap, VersionsAgreeWithWholeCopies) {
    std::mt19937 random(106);
    std::vector<Map> versions(1);
    std::vector<std::map<int, std::string>> expected(1);
    const int kSteps = testing_support::testDepth(400, 4000);
    for (int step = 0; step < kSteps; ++step) {
        // Starting from a random earlier version, not the latest, makes the chain branch, so
        // several versions come to share the same nodes.
        Map next = versions[random() % versions.size()];
        std::map<int, std::string> plain = asStdMap(next);
        for (int change = 0; change < 5; ++change) {
            const int key = static_cast<int>(random() % 64);
            if (random() % 3 == 0) {
                ASSERT_EQ(next.erase(key), plain.erase(key)) << key;
            } else {
                // An absent key starts as an empty string, so this either inserts "x" or lengthens
                // what is there, and both maps must agree on which.
                next[key] += "x";
                plain[key] += "x";
            }
        }
        ASSERT_EQ(asStdMap(next), plain) << "step " << step;
        ASSERT_EQ(next.size(), plain.size());
        versions.push_back(std::move(next));
        expected.push_back(std::move(plain));
    }
    // A change that leaked into a shared node would spoil a version whose own check had already
    // passed, so only this second look can catch it.
    for (std::size_t i = 0; i < versions.size(); ++i) EXPECT_EQ(asStdMap(versions[i]), expected[i]) << i;
}

}  // namespace
}  // namespace model
