#include "canvas_eve/Forest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tolvo;

namespace {

// Each position in full order as "+name" (leading) or "-name" (trailing).
std::string fullOrder(const forest<std::string>& f) {
    std::string out;
    for (auto i = f.begin(); i != f.end(); ++i) out += (i.is_leading() ? "+" : "-") + *i + " ";
    return out;
}

TEST(Forest, TraversalVisitsEveryNodeAtBothEdgesInOrder) {
    forest<std::string> f;
    auto a = f.insert_last_child({}, "a");
    f.insert_last_child(a, "a1");
    auto a2 = f.insert_last_child(a, "a2");
    f.insert_last_child(a2, "a21");
    f.insert_last_child({}, "b");
    EXPECT_EQ(fullOrder(f), "+a +a1 -a1 +a2 +a21 -a21 -a2 -a +b -b ");
    EXPECT_EQ(f.size(), 5u);
    EXPECT_EQ(*f.first_top_level(), "a");
}

TEST(Forest, NeighboursAndSkippingASubtree) {
    forest<std::string> f;
    auto a = f.insert_last_child({}, "a");
    auto a1 = f.insert_last_child(a, "a1");
    auto a2 = f.insert_last_child(a, "a2");
    f.insert_last_child(a1, "a11");
    EXPECT_EQ(a.first_child(), a1);
    EXPECT_EQ(a.last_child(), a2);
    EXPECT_EQ(a1.next_sibling(), a2);
    EXPECT_EQ(a2.prior_sibling(), a1);
    EXPECT_TRUE(a2.next_sibling().empty());
    EXPECT_TRUE(a2.first_child().empty());
    EXPECT_EQ(a2.parent(), a);
    EXPECT_TRUE(a.parent().empty());
    auto skip = a1.other_edge();
    EXPECT_EQ(*++skip, "a2");
}

TEST(Forest, CountFollowsInsertionsAfterFirstUse) {
    forest<int> f;
    EXPECT_TRUE(f.empty());
    EXPECT_EQ(f.size(), 0u);
    EXPECT_EQ(f.begin(), f.end());
    auto top = f.insert_last_child({}, 1);
    EXPECT_EQ(f.size(), 1u);
    for (int i = 0; i != 9; ++i) f.insert_last_child(top, i);
    EXPECT_EQ(f.size(), 10u);
}

// Values without a default constructor, such as a handler that only exists once
// made, need no placeholder at the hidden root.
TEST(Forest, HoldsValuesWithoutDefaultConstructor) {
    forest<std::unique_ptr<int>> f;
    auto top = f.insert_last_child({}, std::make_unique<int>(7));
    f.insert_last_child(top, std::make_unique<int>(8));
    EXPECT_EQ(**top.first_child(), 8);
}

// Walks and destruction go by edges, so nesting far deeper than any stack
// allows for recursion costs nothing.
TEST(Forest, DeepNestingWalksAndFreesWithoutRecursion) {
    const int depth = 200000;
    auto f = std::make_unique<forest<int>>();
    forest<int>::iterator at;
    for (int i = 0; i != depth; ++i) at = f->insert_last_child(at, i);
    long long leading = 0, trailing = 0;
    for (auto i = f->begin(); i != f->end(); ++i) (i.is_leading() ? leading : trailing) += 1;
    EXPECT_EQ(leading, depth);
    EXPECT_EQ(trailing, depth);
    EXPECT_EQ(f->size(), static_cast<std::size_t>(depth));
    f.reset();
}

}  // namespace
