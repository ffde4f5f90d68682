/*
 * Checks how array_t manages its single block: when capacity grows and to what size, which
 * operations keep the block, and what a copy takes from its source. The tests fill arrays with
 * any_regular_t values and read size, capacity and has_block between steps. The copy test routes
 * memory through the counting allocator, whose counts are reset before the arrays exist and
 * compared once they are destroyed.
 */
#include "canvas_values/AnyRegularT.h"
#include "testing/CountingAllocator.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tolvo;

TEST(ArrayT, PushBackGrowsOneTwoFourEight) {
    array_t a;
    EXPECT_FALSE(a.has_block());
    std::vector<std::size_t> capacities;
    for (int i = 0; i != 8; ++i) {
        a.push_back(any_regular_t(i));
        capacities.push_back(a.capacity());
    }
    // A push that finds no room doubles the capacity: the third takes 2 to 4 and the fifth 4 to 8,
    // while the fourth and the last three use spare room.
    EXPECT_EQ(capacities, (std::vector<std::size_t>{1, 2, 4, 4, 8, 8, 8, 8}));
    for (int i = 0; i != 8; ++i) EXPECT_EQ(a[i].cast<double>(), i);
}

TEST(ArrayT, ResizeGrowsShrinksAndKeepsTheBlock) {
    array_t grown;
    grown.resize(3);
    EXPECT_EQ(grown.capacity(), 3u);
    ASSERT_EQ(grown.size(), 3u);
    for (const any_regular_t& v : grown) EXPECT_EQ(v.type_info(), type_info_of<empty_t>());

    array_t full;
    full.reserve(4);
    for (int i = 0; i != 4; ++i) full.push_back(any_regular_t(i));
    // Twice the four values held is 8, which beats the 5 asked for. The empty array above got
    // exactly 3, as twice nothing is less.
    full.resize(5);
    EXPECT_EQ(full.capacity(), 8u);
    EXPECT_EQ(full[3].cast<double>(), 3.0);
    EXPECT_EQ(full[4], any_regular_t());

    full.resize(2);
    EXPECT_EQ(full.size(), 2u);
    EXPECT_EQ(full.capacity(), 8u);

    full.clear();
    EXPECT_TRUE(full.empty());
    EXPECT_TRUE(full.has_block());
}

TEST(ArrayT, AppendEraseAndEquality) {
    array_t a;
    a.push_back(any_regular_t(1));
    a.push_back(any_regular_t(2));
    a.push_back(any_regular_t(3));
    const any_regular_t tail[] = {any_regular_t("x"), any_regular_t("y"), any_regular_t("z"),
                                  any_regular_t("w")};
    a.append(std::begin(tail), std::end(tail));  // room 4 holding 3: reserve max(6, 7)
    EXPECT_EQ(a.size(), 7u);
    EXPECT_EQ(a.capacity(), 7u);

    // Removes 2 and 3, so the returned iterator stands where 2 was and now sees "x".
    auto next = a.erase(a.begin() + 1, a.begin() + 3);
    EXPECT_EQ(next, a.begin() + 1);
    EXPECT_EQ(next->cast<string_t>(), string_t("x"));
    EXPECT_EQ(a.size(), 5u);

    array_t b;
    b.push_back(any_regular_t(1));
    for (const any_regular_t& v : tail) b.push_back(v);
    EXPECT_EQ(a, b);
    b.back() = any_regular_t("other");
    EXPECT_FALSE(a == b);
    b.pop_back();
    EXPECT_FALSE(a == b);
}

TEST(ArrayT, CopiesAreExactAndKeepTheSourceRecord) {
    tolvo_test::counting_allocator::reset();
    {
        const array_t empty;
        const array_t empty_copy(empty);
        EXPECT_FALSE(empty_copy.has_block());

        array_t counted{capture_allocator<any_regular_t>(tolvo_test::counting_allocator::routines())};
        EXPECT_EQ(tolvo_test::counting_allocator::allocations, 1);  // room for one remembers the record
        EXPECT_EQ(counted.capacity(), 1u);
        for (int i = 0; i != 5; ++i) counted.push_back(any_regular_t("value"));
        const int after_growth = tolvo_test::counting_allocator::allocations;

        const array_t copy(counted);
        // The source has grown to room for 8, yet the copy allocates once, for exactly its five
        // values.
        EXPECT_EQ(tolvo_test::counting_allocator::allocations, after_growth + 1);
        EXPECT_EQ(copy.capacity(), 5u);
        EXPECT_EQ(copy.get_allocator().routines(), tolvo_test::counting_allocator::routines());
        EXPECT_EQ(copy, counted);
    }
    EXPECT_EQ(tolvo_test::counting_allocator::allocations, tolvo_test::counting_allocator::frees);
}
