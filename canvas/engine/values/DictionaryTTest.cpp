/*
 * Pins down both the results of dictionary_t's operations and the node layout behind them. In
 * these tests state 1 marks an entry in its home node, the hash modulo the capacity, state 2 an
 * entry placed elsewhere and state 0 a free node. The helpers find keys with a chosen home and
 * list keys in iteration order, which lets a test force a collision and see where each entry
 * lands. A long random run then compares inserts, erases and finds with std::unordered_map.
 */
#include "canvas_values/DictionaryT.h"

#include "support/TestDepth.h"
#include "testing/CountingAllocator.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

using namespace tolvo;

namespace {

// The n-th name (from a running counter) whose home in a table of `capacity` is `node`.
name_t name_with_home(std::uint32_t capacity, std::uint32_t node, int skip = 0) {
    // With skip 1 the first matching text is passed over and the second returned, which gives two
    // different keys with one home. The node must be below capacity, or no text can match and the
    // search has no end.
    for (int i = 0;; ++i) {
        const std::string text = "key" + std::to_string(i);
        if (hash_name_text(text.c_str()) % capacity != node) continue;
        if (skip-- == 0) return name_t(text.c_str());
    }
}

std::vector<std::string> keys_in_order(const dictionary_t& d) {
    std::vector<std::string> keys;
    for (const auto& entry : d) keys.push_back(entry.first.c_str());
    return keys;
}

}  // namespace

TEST(DictionaryT, GrowsThreeSevenSeventeenWhenFull) {
    dictionary_t d;
    EXPECT_EQ(d.size(), 0u);
    EXPECT_FALSE(d.has_table());
    std::vector<std::size_t> capacities;
    for (int i = 0; i != 9; ++i) {
        d.insert(name_t(("grow" + std::to_string(i)).c_str()), any_regular_t(i));
        capacities.push_back(d.capacity());
    }
    // The table fills completely before it grows: the fourth key finds 3 of 3 nodes taken and
    // brings 7, the eighth finds 7 of 7 and brings 17. The lookups below show that entries survive
    // both moves.
    EXPECT_EQ(capacities, (std::vector<std::size_t>{3, 3, 3, 7, 7, 7, 7, 17, 17}));
    for (int i = 0; i != 9; ++i)
        EXPECT_EQ(get_value(d, name_t(("grow" + std::to_string(i)).c_str())).cast<double>(), i);
}

TEST(DictionaryT, InsertingAPresentKeyReplacesItsValue) {
    dictionary_t d;
    EXPECT_TRUE(d.insert(name_t("a"), any_regular_t(1)).second);
    // Unlike std::unordered_map::insert, a second insert overwrites the value, while the false in
    // the result still says that no entry was added.
    const auto again = d.insert(name_t("a"), any_regular_t("replaced"));
    EXPECT_FALSE(again.second);
    EXPECT_EQ(d.size(), 1u);
    EXPECT_EQ(again.first->second.cast<string_t>(), string_t("replaced"));
    d[name_t("b")] = any_regular_t(2);
    EXPECT_EQ(d.size(), 2u);
    EXPECT_EQ(d.count(name_t("b")), 1u);
    EXPECT_EQ(d.count(name_t("c")), 0u);
}

TEST(DictionaryT, ErasingAHomeEntryMovesItsChainIntoTheHomeNode) {
    dictionary_t d;
    // Capacity is settled before the keys are chosen, because a home depends on it: growing the
    // table later would give the same keys other homes.
    d.reserve(7);
    ASSERT_EQ(d.capacity(), 7u);
    const name_t home = name_with_home(7, 4, 0);
    const name_t follower = name_with_home(7, 4, 1);
    d.insert(home, any_regular_t(1));
    d.insert(follower, any_regular_t(2));
    EXPECT_EQ(d.node_index(d.find(home)), 4u);
    EXPECT_EQ(d.state_of(d.find(home)), 1u);
    EXPECT_EQ(d.node_index(d.find(follower)), 0u);  // the first free node
    EXPECT_EQ(d.state_of(d.find(follower)), 2u);
    EXPECT_EQ(keys_in_order(d), (std::vector<std::string>{home.c_str(), follower.c_str()}));

    // Erasing the head of the chain pulls the follower from node 0 into node 4, so a lookup
    // starting at the home still reaches it. The returned iterator names the moved entry, and node
    // 0 becomes free.
    const auto after = d.erase(d.find(home));
    ASSERT_NE(after, d.end());
    EXPECT_EQ(after->first, follower);
    EXPECT_EQ(d.node_index(after), 4u);
    EXPECT_EQ(d.state_of(after), 1u);
    EXPECT_EQ(d.state_of_node(0), 0u);
    EXPECT_EQ(d.find(home), d.end());
    EXPECT_EQ(get_value(d, follower).cast<double>(), 2.0);
    EXPECT_EQ(d.size(), 1u);
}

TEST(DictionaryT, ClaimingAHomeNodeRelocatesTheDisplacedEntry) {
    dictionary_t d;
    d.reserve(7);
    const name_t a = name_with_home(7, 0, 0);
    const name_t b = name_with_home(7, 0, 1);
    const name_t c = name_with_home(7, 1, 0);
    d.insert(a, any_regular_t("a"));
    d.insert(b, any_regular_t("b"));
    // Both a and b belong in node 0; a has it, so b goes to the first free node, 1.
    EXPECT_EQ(d.node_index(d.find(b)), 1u);
    EXPECT_EQ(d.state_of(d.find(b)), 2u);

    // Node 1 is c's home, but b sits there as an overflow of node 0. The insert moves b on to node
    // 2, keeps it reachable from a, and gives node 1 to c.
    d.insert(c, any_regular_t("c"));
    EXPECT_EQ(d.node_index(d.find(c)), 1u);
    EXPECT_EQ(d.state_of(d.find(c)), 1u);
    EXPECT_EQ(d.node_index(d.find(b)), 2u);
    EXPECT_EQ(d.state_of(d.find(b)), 2u);
    EXPECT_EQ(d.node_index(d.find(a)), 0u);
    // Iteration does not follow node numbers: c in node 1 comes first, then a in node 0 and its
    // chained entry b in node 2.
    EXPECT_EQ(keys_in_order(d), (std::vector<std::string>{c.c_str(), a.c_str(), b.c_str()}));
    for (const name_t& k : {a, b, c})
        EXPECT_EQ(get_value(d, k).cast<string_t>().str(), k == a ? "a" : k == b ? "b" : "c");

    // Erasing a displaced entry frees its node only.
    const auto after_b = d.erase(d.find(b));
    // b was last in iteration order, so nothing follows it.
    EXPECT_EQ(after_b, d.end());
    EXPECT_EQ(d.state_of_node(2), 0u);
    EXPECT_EQ(d.size(), 2u);
}

TEST(DictionaryT, GetOfAnAbsentKeyNamesItExactly) {
    const dictionary_t empty;
    try {
        get_value(empty, name_t("missing key"));
        FAIL() << "no out_of_range";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "dictionary_t: key 'missing key' not found");
    }
    dictionary_t d{{name_t("present"), any_regular_t(1)}};
    EXPECT_THROW(get_value(d, name_t("absent")), std::out_of_range);
    double out = 0;
    // This form reports an absent key through its result and delivers a present value, converted
    // to double, through out.
    EXPECT_FALSE(get_value(d, name_t("absent"), out));
    EXPECT_TRUE(get_value(d, name_t("present"), out));
    EXPECT_EQ(out, 1.0);
}

TEST(DictionaryT, EqualityIgnoresInsertionOrder) {
    dictionary_t forward, backward;
    const int n = 12;
    for (int i = 0; i != n; ++i) forward.insert(name_t(("e" + std::to_string(i)).c_str()), any_regular_t(i));
    for (int i = n; i-- != 0;) backward.insert(name_t(("e" + std::to_string(i)).c_str()), any_regular_t(i));
    EXPECT_EQ(forward, backward);
    // Guards the test itself: if both tables iterated alike, the equality above would prove
    // nothing about order.
    EXPECT_NE(keys_in_order(forward), keys_in_order(backward));
    // First the same keys with one differing value, then one key fewer; either must break
    // equality.
    backward[name_t("e3")] = any_regular_t("different");
    EXPECT_NE(forward, backward);
    backward.erase(name_t("e3"));
    EXPECT_NE(forward, backward);

    any_regular_t x(forward), y(backward);
    EXPECT_NE(x, y);
}

TEST(DictionaryT, CopiesSizeTheirTableAndKeepTheSourceRecord) {
    tolvo_test::counting_allocator::reset();
    {
        const dictionary_t empty;
        const dictionary_t empty_copy(empty);
        EXPECT_FALSE(empty_copy.has_table());

        dictionary_t counted{
            capture_allocator<dictionary_t::value_type>(tolvo_test::counting_allocator::routines())};
        // Given an allocator, a dictionary starts with a table of 3, whereas a default one has no
        // table.
        EXPECT_EQ(counted.capacity(), 3u);
        for (int i = 0; i != 8; ++i)
            counted.insert(name_t(("c" + std::to_string(i)).c_str()), any_regular_t(i));
        EXPECT_EQ(counted.capacity(), 17u);
        const int before = tolvo_test::counting_allocator::allocations;
        const dictionary_t copy(counted);
        EXPECT_EQ(tolvo_test::counting_allocator::allocations, before + 1);
        EXPECT_EQ(copy.capacity(), 17u);  // first capacity not below 8
        EXPECT_EQ(copy, counted);
    }
    // Both counted dictionaries are destroyed by now, so each allocation must have its matching
    // free.
    EXPECT_EQ(tolvo_test::counting_allocator::allocations, tolvo_test::counting_allocator::frees);
}

// Random inserts, erases and finds against the standard map, with the contents
// compared as the run goes on.
TEST(DictionaryT, RandomOperationsMatchTheStandardMap) {
    // The fixed seed repeats the same sequence on each run, so a reported step number can be
    // reproduced.
    std::mt19937 random(20240611);
    std::vector<name_t> keys;
    for (int i = 0; i != 3000; ++i) keys.push_back(name_t(("random_key_" + std::to_string(i)).c_str()));

    dictionary_t d;
    std::unordered_map<std::string, int> reference;
    const int steps = testing_support::testDepth(300000, 3000000);
    for (int step = 0; step != steps; ++step) {
        // Phases of small and large key pools make the table grow and drain.
        const std::size_t pool = (step / 20000) % 3 == 0 ? 40 : keys.size();
        // Steps 0 to 19999 draw from 40 keys and keep hitting the same entries; the next 40000
        // draw from all 3000, and then the cycle repeats.
        const name_t key = keys[random() % pool];
        const int operation = static_cast<int>(random() % 10);
        // In the last 10000 of every 40000 steps, inserts get only operations 0 and 1 and erases
        // get 2 to 7. Otherwise inserts get 0 to 4 and erases 5 to 7.
        const bool erase_bias = (step / 10000) % 4 == 3;
        if (operation < (erase_bias ? 2 : 5)) {
            const int value = static_cast<int>(random() % 1000);
            const auto result = d.insert(key, any_regular_t(value));
            const bool inserted = reference.insert_or_assign(key.c_str(), value).second;
            ASSERT_EQ(result.second, inserted) << "step " << step;
            ASSERT_EQ(result.first->first, key);
        } else if (operation < 8) {
            const auto found = d.find(key);
            const bool present = reference.erase(key.c_str()) != 0;
            ASSERT_EQ(found != d.end(), present) << "step " << step;
            if (present) {
                const auto next = d.erase(found);
                if (next != d.end()) {
                    // The erase may just have moved this entry into another node, so it is looked
                    // up again by key to show that its chain still leads there.
                    ASSERT_NE(d.find(next->first), d.end());
                }
            }
        } else {
            const auto found = d.find(key);
            const auto expected = reference.find(key.c_str());
            ASSERT_EQ(found != d.end(), expected != reference.end()) << "step " << step;
            if (found != d.end()) {
                ASSERT_EQ(found->second.cast<double>(), expected->second);
            }
        }
        ASSERT_EQ(d.size(), reference.size()) << "step " << step;
        // A full walk visits the whole table, so it runs on every 97th step and on the last one;
        // the size check above runs each time.
        if (step % 97 != 0 && step != steps - 1) continue;
        std::size_t walked = 0;
        for (const auto& entry : d) {
            ++walked;
            const auto expected = reference.find(entry.first.c_str());
            ASSERT_NE(expected, reference.end()) << "step " << step;
            ASSERT_EQ(entry.second.cast<double>(), expected->second);
            // The walk reaches entries by iteration and this lookup by hash, so an entry that only
            // one of the two paths can reach is caught.
            ASSERT_EQ(d.find(entry.first)->first, entry.first);
        }
        ASSERT_EQ(walked, reference.size()) << "step " << step;
    }
}
