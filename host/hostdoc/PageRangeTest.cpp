/*
 * Checks the reading of page texts, the writing of page lists and a round trip between them, all
 * against one short list of names. The last name is not a number, which shows that lookups go by
 * label.
 */
#include "hostdoc/PageRange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hostdoc {
namespace {

const std::vector<std::u16string> kNames = {u"1", u"2", u"3", u"4", u"5", u"iv"};

struct RangeCase {
    std::u16string text;
    bool resolves;
    std::vector<std::int32_t> pages;
};

TEST(PageRanges, ResolveOrRefuseEachText) {
    // Results are indexes, so "1-3, 5" gives 0, 1, 2, 4. Typed order is kept, repeats are dropped,
    // and "999999999-1" fails as an unknown name without any counting.
    const RangeCase cases[] = {
        {u"1-3, 5", true, {0, 1, 2, 4}},
        {u"2", true, {1}},
        {u"", true, {}},
        {u"  \t ", true, {}},
        {u" 5 ,1- 2", true, {4, 0, 1}},
        {u"1-3, 2", true, {0, 1, 2}},
        {u"iv", true, {5}},
        {u"3-3", true, {2}},
        {u"3-1", false, {}},
        {u"x", false, {}},
        {u"1-", false, {}},
        {u"-", false, {}},
        {u"1--3", false, {}},
        {u"999999999-1", false, {}},
        {u"1,,2", false, {}},
        {u"1,", false, {}},
        {u"1\u00012", false, {}},
        {u"0", false, {}},
    };
    for (const auto& range : cases) {
        // The stale 99 proves that old content is cleared on success and on refusal alike.
        std::vector<std::int32_t> pages = {99};
        EXPECT_EQ(resolvePageRange(range.text, kNames, pages), range.resolves)
            << std::string(range.text.begin(), range.text.end());
        EXPECT_EQ(pages, range.pages) << std::string(range.text.begin(), range.text.end());
    }
}

TEST(PageRanges, HostileTextsEndQuickly) {
    std::vector<std::int32_t> pages;
    EXPECT_FALSE(resolvePageRange(std::u16string(100000, u','), kNames, pages));
    std::u16string many;
    for (int i = 0; i < 20000; ++i) many += u"1-5,";
    many += u"iv";
    ASSERT_TRUE(resolvePageRange(many, kNames, pages));
    // Twenty thousand repeats of 1-5 add five pages once, and iv adds the sixth.
    EXPECT_EQ(pages.size(), 6u);
    EXPECT_FALSE(resolvePageRange(std::u16string(100000, u'-'), kNames, pages));
}

TEST(PageRanges, TextOfAListJoinsNeighbours) {
    EXPECT_EQ(pageRangeText({0, 1, 2, 4}, kNames), u"1-3, 5");
    EXPECT_EQ(pageRangeText({5}, kNames), u"iv");
    EXPECT_EQ(pageRangeText({}, kNames), u"");
    // A run follows list order and may end in a named page; index 0 after 5 starts a new one.
    EXPECT_EQ(pageRangeText({3, 4, 5, 0}, kNames), u"4-iv, 1");
    std::vector<std::int32_t> back;
    ASSERT_TRUE(resolvePageRange(pageRangeText({0, 2, 3}, kNames), kNames, back));
    EXPECT_EQ(back, (std::vector<std::int32_t>{0, 2, 3}));
}

}  // namespace
}  // namespace hostdoc
