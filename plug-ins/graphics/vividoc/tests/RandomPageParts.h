// What the generated-page scans share: a seeded pick, a rectangle on a page of
// 300 by 300, and the comma-joined items of one level, each scan saying what
// an item is.
#pragma once

#include <random>
#include <string>

namespace vividoc_testing {

class RandomPageParts {
public:
    virtual ~RandomPageParts() = default;

protected:
    // Items on the page itself number 1 to topLevelItems; inside a group, 1 to 3.
    RandomPageParts(std::mt19937& random, int topLevelItems) : random_(random), topLevelItems_(topLevelItems) {}

    // One of 0 to n - 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // A rectangle as hostdoc writes it, its corner within 250 units of the
    // page's origin and each side 1 to largestSide long.
    std::string Rect(int largestSide = 50) {
        const int x = Pick(250), y = Pick(250);
        const int right = x + 1 + Pick(largestSide);
        const int bottom = y + 1 + Pick(largestSide);
        return "[" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(right) + ", " +
               std::to_string(bottom) + "]";
    }

    // The items of one level of nesting, depth 0 being the page.
    std::string Items(int depth) {
        std::string items;
        const int count = 1 + Pick(depth == 0 ? topLevelItems_ : 3);
        for (int i = 0; i < count; ++i) items += (i ? ", " : "") + Item(depth);
        return items;
    }

    // One item at the depth, as a hostdoc object.
    virtual std::string Item(int depth) = 0;

private:
    std::mt19937& random_;
    int topLevelItems_;
};

}  // namespace vividoc_testing
