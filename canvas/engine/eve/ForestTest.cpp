#include "canvas_eve/Forest.h"

#include <gtest/gtest.h>

#include <map>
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

// An erased node's children move up into its place, in order; the value goes
// at once, and the next node made takes the erased node's place.
TEST(Forest, EraseLiftsTheChildrenIntoTheNodesPlace) {
    struct Case {
        const char* erased;
        std::string order;
    };
    const Case cases[] = {
        {"b", "+a +d -d +e -e +c -c -a +f -f "}, {"a", "+b +d -d +e -e -b +c -c +f -f "},
        {"c", "+a +b +d -d +e -e -b -a +f -f "}, {"d", "+a +b +e -e -b +c -c -a +f -f "},
        {"f", "+a +b +d -d +e -e -b +c -c -a "},
    };
    for (const Case& c : cases) {
        forest<std::string> f;
        std::map<std::string, forest<std::string>::iterator> at;
        at["a"] = f.insert_last_child({}, "a");
        at["b"] = f.insert_last_child(at["a"], "b");
        at["d"] = f.insert_last_child(at["b"], "d");
        at["e"] = f.insert_last_child(at["b"], "e");
        at["c"] = f.insert_last_child(at["a"], "c");
        at["f"] = f.insert_last_child({}, "f");
        EXPECT_EQ(f.size(), 6u);
        f.erase(at[c.erased]);
        EXPECT_EQ(fullOrder(f), c.order) << c.erased;
        EXPECT_EQ(f.size(), 5u);
        for (auto& [name, position] : at)
            if (name != c.erased) {
                EXPECT_EQ(*position, name);
            }
        // Appends land after the lifted children.
        auto again = f.insert_last_child(at[c.erased == std::string("a") ? "f" : "a"], "g");
        EXPECT_EQ(*again, "g");
        EXPECT_EQ(f.size(), 6u);
    }
    forest<std::shared_ptr<int>> owned;
    auto value = std::make_shared<int>(1);
    owned.erase(owned.insert_last_child({}, value));
    EXPECT_EQ(value.use_count(), 1);
    EXPECT_TRUE(owned.empty());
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
