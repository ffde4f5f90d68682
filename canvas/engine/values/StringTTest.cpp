/*
 * Checks the block strings for when they hold a block, how their room grows, whether the
 * terminator survives edits, and which allocator copies use. Capacities count the terminator, so
 * they are compared with the length plus one. The allocator test reads shared counters and
 * therefore resets them before it creates its strings.
 */
#include "canvas_values/StringT.h"

#include "canvas_values/String16T.h"
#include "testing/CountingAllocator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tolvo;

TEST(StringT, EmptyStringsHoldNoBlockAndReadAsEmptyText) {
    const char three[] = "abc";
    const std::vector<string_t> empties = {string_t(), string_t(""), string_t(three, three),
                                           string_t(std::string()),
                                           string_t(static_cast<const char*>(nullptr))};
    for (const string_t& s : empties) {
        EXPECT_FALSE(s.has_block());
        ASSERT_NE(s.c_str(), nullptr);
        EXPECT_STREQ(s.c_str(), "");
        EXPECT_EQ(s.size(), 0u);
        EXPECT_TRUE(s.empty());
    }
    const string_t made(three, three + 3);
    // Construction reserves exactly three characters and the terminator.
    EXPECT_EQ(made.capacity(), 4u);
    EXPECT_EQ(made.size(), 3u);
    EXPECT_STREQ(made.c_str(), "abc");
    EXPECT_EQ(std::string(made), "abc");
}

TEST(StringT, AppendingDoublesTheRoomWhenFull) {
    string_t s;
    std::vector<std::size_t> capacities;
    for (char c : std::string("abcdefghi")) {
        s.push_back(c);
        capacities.push_back(s.capacity());
    }
    // The first character is stored with its terminator, giving 2. The second needs 3 units, so
    // the room doubles to 4; the fourth needs 5 and gets 8; the eighth needs 9 and gets 16.
    EXPECT_EQ(capacities, (std::vector<std::size_t>{2, 4, 4, 8, 8, 8, 8, 16, 16}));
    EXPECT_STREQ(s.c_str(), "abcdefghi");
    EXPECT_EQ(s.size(), 9u);
}

TEST(StringT, InsertEraseAndResizeKeepTheTerminator) {
    struct Case {
        const char* start;
        std::size_t at;
        const char* inserted;
        const char* result;
        std::size_t capacity;
    };
    // "abcd" fills its 5 units, so an insertion has to grow the block. Inserting into an empty
    // string builds an exact block instead, 3 + 1 = 4, and inserting nothing leaves the 2 + 1 = 3
    // units as they were.
    const Case cases[] = {
        {"abcd", 2, "XY", "abXYcd", 10},  // room 5 too small: max(2*5, 5+2)
        {"abcd", 4, "Z", "abcdZ", 10},
        {"", 0, "xyz", "xyz", 4},
        {"ab", 0, "", "ab", 3},
    };
    for (const Case& c : cases) {
        string_t s(c.start);
        const std::string inserted(c.inserted);
        s.insert(s.begin() + c.at, inserted.data(), inserted.data() + inserted.size());
        EXPECT_STREQ(s.c_str(), c.result);
        EXPECT_EQ(s.size(), std::string(c.result).size());
        EXPECT_EQ(s.capacity(), c.capacity) << c.result;
    }

    string_t s("abcdef");
    // The terminator is added to the request, giving 21; the edits that follow all fit, so the
    // capacity must stay the same.
    s.reserve(20);
    const char more[] = "12";
    s.insert(s.begin() + 1, more, more + 2);
    EXPECT_STREQ(s.c_str(), "a12bcdef");
    EXPECT_EQ(s.capacity(), 21u);

    s.erase(s.begin(), s.begin() + 3);
    EXPECT_STREQ(s.c_str(), "bcdef");
    s.resize(2);
    EXPECT_STREQ(s.c_str(), "bc");
    EXPECT_EQ(s.size(), 2u);
    EXPECT_EQ(s.capacity(), 21u);
    s.resize(4);
    EXPECT_EQ(s.size(), 4u);
    // The two added characters are zero, so the comparison needs an explicit length; a C string
    // comparison would stop after "bc".
    EXPECT_EQ(std::string(s), std::string("bc\0\0", 4));
}

TEST(StringT, CopiesAllocateThroughTheSourceRecordAndCompareByBytes) {
    tolvo_test::counting_allocator::reset();
    const char text[] = "hello";
    const string_t source(text, text + 5,
                          capture_allocator<char>(tolvo_test::counting_allocator::routines()));
    // One allocation is enough because the exact room is reserved before the characters are
    // appended.
    EXPECT_EQ(tolvo_test::counting_allocator::allocations, 1);
    {
        string_t copy(source);
        EXPECT_EQ(tolvo_test::counting_allocator::allocations, 2);
        // The copy takes over the source's allocator record, which is why the counter above rose
        // to 2.
        EXPECT_EQ(copy.get_allocator().routines(), tolvo_test::counting_allocator::routines());
        EXPECT_EQ(copy, source);
        string_t moved(std::move(copy));
        // Moving hands over the block and leaves the source without one, so leaving this scope
        // frees one block and not two.
        EXPECT_FALSE(copy.has_block());
        EXPECT_EQ(moved, source);
    }
    EXPECT_EQ(tolvo_test::counting_allocator::frees, 1);

    EXPECT_EQ(string_t("abc"), string_t("abc"));
    EXPECT_FALSE(string_t("abc") == string_t("abd"));
    EXPECT_FALSE(string_t("abc") == string_t("ab"));
    EXPECT_EQ(string_t(), string_t(""));
    const string_t empty_copy(string_t{});
    EXPECT_FALSE(empty_copy.has_block());
}

TEST(String16T, SameGrowthOverSixteenBitUnits) {
    string16_t s;
    EXPECT_NE(s.c_str(), nullptr);
    EXPECT_EQ(s.c_str()[0], 0);
    // The last two units are the surrogate pair of U+1F600, so three characters take four units.
    // With the terminator that makes 5, which moves the capacity from 4 to 8.
    for (std::uint16_t unit : {0x41, 0x4E2D, 0xD83D, 0xDE00}) s.push_back(unit);
    EXPECT_EQ(s.size(), 4u);
    EXPECT_EQ(s.capacity(), 8u);
    EXPECT_EQ(s.str(), std::u16string(u"A\u4E2D\U0001F600"));

    const string16_t made(u"abc");
    EXPECT_EQ(made.capacity(), 4u);
    string16_t copy = made;
    const std::uint16_t inserted[] = {0x58, 0x59};
    copy.insert(copy.begin() + 1, inserted, inserted + 2);
    EXPECT_EQ(copy.str(), u"aXYbc");
    // "abc" with its terminator fills 4 units; two more need 6, and doubling gives 8.
    EXPECT_EQ(copy.capacity(), 8u);
    // Seven units and the terminator fill the 8 exactly; indexes 5 and 6 are the added zeros.
    copy.resize(7);
    EXPECT_EQ(copy.size(), 7u);
    EXPECT_EQ(copy.c_str()[6], 0);
    EXPECT_EQ(made.str(), u"abc");
}
