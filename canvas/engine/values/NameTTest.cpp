/*
 * Checks that names behave by their text, whichever way they were made, and that the pool behind
 * them stores each text once. Interned names, names over static text and constant names are
 * compared for equality, order and hash. The last test reads the pool's statistics to follow how
 * blocks are started and filled.
 */
#include "canvas_values/NameT.h"

#include "NamePool.h"
#include "canvas_values/AggregateNameT.h"

#include <gtest/gtest.h>

#include <string>

using namespace tolvo;

TEST(NameT, EmptyNullAndDefaultNamesShareOnePointer) {
    const name_t from_empty("");
    const name_t from_null(nullptr);
    const name_t by_default;
    EXPECT_EQ(from_empty.c_str(), from_null.c_str());
    EXPECT_EQ(from_empty.c_str(), by_default.c_str());
    EXPECT_EQ(from_empty, by_default);
    EXPECT_TRUE(by_default.empty());
    EXPECT_FALSE(static_cast<bool>(by_default));
}

TEST(NameT, EqualTextsInternToOnePointerAndEqualConstants) {
    std::string text = "interned_once";
    const name_t first(text.c_str());
    text[0] = 'I';  // the pool keeps its own copy
    const name_t second(std::string("interned_once").c_str());
    EXPECT_EQ(first.c_str(), second.c_str());
    EXPECT_STREQ(first.c_str(), "interned_once");

    static constexpr aggregate_name_t constant{"interned_once"};
    const name_t from_constant = constant;
    // The constant's text never went through the pool, so the pointers differ and equality has to
    // come from comparing characters.
    EXPECT_NE(from_constant.c_str(), first.c_str());
    EXPECT_EQ(from_constant, first);
    EXPECT_TRUE(constant == first);
    // Equal names must not sort before each other in either direction, or an ordered container
    // would keep them as two keys.
    EXPECT_FALSE(first < from_constant || from_constant < first);
}

TEST(NameT, OrderComparesBytesAsSignedValues) {
    struct Case {
        const char* left;
        const char* right;
        bool less;
    };
    const Case cases[] = {
        {"a\xE9", "ab", true},                                           // 0xE9 is negative
        {"ab", "a\xE9", false}, {"\x80", "A", true}, {"a", "ab", true},  // a prefix sorts first
        {"a", "a\xE9", true},                                            // ... even before a negative byte
        {"a\xE9", "a", false},  {"b", "a", false},   {"same", "same", false}, {"", "a", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " < " + c.right);
        EXPECT_EQ(name_t(c.left) < name_t(c.right), c.less);
        // The same pairs run again without interning, which shows that the order depends on the
        // text and not on where it is stored.
        EXPECT_EQ(name_t::from_static(c.left) < name_t::from_static(c.right), c.less);
    }
}

TEST(NameT, HashIsFiveTimesPlusEachSignedByte) {
    struct Case {
        const char* text;
        std::uint32_t hash;
    };
    const Case cases[] = {
        {"", 0u}, {"ab", 583u}, {"abc", 5u * 583u + 99u}, {"\xFF", 0xFFFFFFFFu}, {"a\xE9", 5u * 97u - 23u},
    };
    // As a signed byte 0xE9 is -23, so "a\xE9" hashes to 485 - 23 = 462, and a lone 0xFF is -1,
    // which wraps to 0xFFFFFFFF.
    for (const Case& c : cases) {
        EXPECT_EQ(hash_value(name_t(c.text)), c.hash) << c.text;
        EXPECT_EQ(std::hash<name_t>()(name_t::from_static(c.text)), c.hash) << c.text;
    }
}

TEST(NameT, PoolStartsBlocksAtTheArenaBoundary) {
    name_pool_t& pool = name_pool_t::instance();
    const std::string long_text(5000, 'L');
    // The pool is shared by the whole process, so block counts are measured from here; the texts
    // below must not have been interned before.
    const std::size_t blocks_before = pool.statistics().block_count;

    // 5000 characters and the terminator need 5001 bytes, more than the 4096 minimum, so the block
    // is made to that size and is full at once.
    const name_t long_name(long_text.c_str());
    auto stats = pool.statistics();
    EXPECT_EQ(stats.block_count, blocks_before + 1);
    EXPECT_EQ(stats.current_block_size, 5001u);
    EXPECT_EQ(stats.current_block_used, 5001u);

    // The full block has no room for these 19 characters and their terminator, so a block of the
    // minimum size begins with 20 bytes used.
    const name_t next("after_the_long_name");
    stats = pool.statistics();
    EXPECT_EQ(stats.block_count, blocks_before + 2);
    EXPECT_EQ(stats.current_block_size, 4096u);
    EXPECT_EQ(stats.current_block_used, 20u);

    // An existing text allocates nothing; a small new one fits the same block.
    const name_t again(long_text.c_str());
    // Four characters and the terminator bring the use from 20 to 25.
    const name_t small("tiny");
    stats = pool.statistics();
    EXPECT_EQ(again.c_str(), long_name.c_str());
    EXPECT_EQ(stats.block_count, blocks_before + 2);
    EXPECT_EQ(stats.current_block_used, 25u);
}
