// The order OK writes: the listed fields fill the positions of the fields they
// stand for; every other field of the page keeps its position.
#include "TabOrderPositions.h"

#include <gtest/gtest.h>

namespace {

std::vector<UID> uids(std::initializer_list<std::uint32_t> numbers) {
    std::vector<UID> list;
    for (const std::uint32_t number : numbers) list.push_back(UID(number));
    return list;
}

TEST(TabOrderPositions, ListedFieldsFillTheirPositionsAroundTheOthers) {
    const struct {
        std::vector<UID> page, listed, written;
    } cases[] = {
        {uids({1, 2, 9, 3}), uids({3, 1, 2}), uids({3, 1, 9, 2})},  // 9 has no name
        {uids({9, 1, 2}), uids({2, 1}), uids({9, 2, 1})},
        {uids({1, 2, 3}), uids({3, 7, 1}), uids({3, 2, 1})},  // 7 left the page; 2 came since
        {uids({1, 2}), uids({}), uids({1, 2})},
        {uids({}), uids({1}), uids({})},
        {uids({1, 2}), uids({2, 2, 1}), uids({2, 1})},  // a row listed twice counts once
    };
    for (const auto& c : cases)
        EXPECT_EQ(knobwell::MergeListedIntoPageOrder(c.page, c.listed), c.written) << c.page.size();
}

}  // namespace
