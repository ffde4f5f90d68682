// Random small trees, within the enumeration budget, against a reference that
// builds every combination and every line split outright, prunes and chooses by
// the rules of the library's documentation, written independently of it.
#include "canvas_core/arrange/Arrangeable.h"
#include "support/TestDepth.h"
#include "testing/ArrangeDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace zelcore::arrange {
namespace {

using testing::TestHost;
using testing::TestLeaf;

// The margins count only in a line built with its margins flag set; the spacing counts in either
// case.
struct Params {
    float spacingH = 0, spacingV = 0;
    float left = 0, top = 0, right = 0, bottom = 0;
};

// A reference candidate: a leaf of fixed size or a line of candidates.
struct RefCandidate {
    bool leaf = true;
    float w = 0, h = 0;  // minimum (and natural) size
    bool alongX = true;
    bool margins = false;
    Params params;
    std::vector<std::shared_ptr<RefCandidate>> children;
};
using Ref = std::shared_ptr<RefCandidate>;
using RefSet = std::vector<Ref>;

// Sizes add up along the line and the largest counts across it. A row of 10 x 20 and 30 x 15 with
// horizontal spacing 2 and left and right margins of 1 is 10 + 30 + 2 + 2 = 44 wide and 20 high.
Ref makeLine(const RefSet& items, bool alongX, bool margins, const Params& p) {
    auto line = std::make_shared<RefCandidate>();
    line->leaf = false;
    line->alongX = alongX;
    line->margins = margins;
    line->params = p;
    line->children = items;
    float mH = margins ? p.left + p.right : 0, mV = margins ? p.top + p.bottom : 0;
    float along = 0, across = 0;
    for (const Ref& item : items) {
        along += alongX ? item->w : item->h;
        across = std::max(across, alongX ? item->h : item->w);
    }
    // The size is unsigned, so an empty line must not reach the subtraction.
    float gaps = items.empty() ? 0 : (alongX ? p.spacingH : p.spacingV) * float(items.size() - 1);
    line->w = alongX ? along + mH + gaps : across + mH;
    line->h = alongX ? across + mV : along + mV + gaps;
    return line;
}

// Leaves never stretch here, so every child takes its own size (and every
// candidate of a tree wastes the same: the choice falls to area and proportion).
float refWaste(const RefCandidate& c, float W, float H) {
    if (c.leaf) return static_cast<float>(double(W) * H - double(c.w) * c.h);
    const Params& p = c.params;
    float mH = c.margins ? p.left + p.right : 0, mV = c.margins ? p.top + p.bottom : 0;
    float iW = W - mH, iH = H - mV;
    float inner = c.alongX ? iW : iH, across = c.alongX ? iH : iW;
    float spacing = c.alongX ? p.spacingH : p.spacingV;
    float used = 0, waste = 0;
    for (std::size_t i = 0; i < c.children.size(); ++i) {
        const RefCandidate& child = *c.children[i];
        float g = i > 0 ? spacing : 0;
        float along = c.alongX ? child.w : child.h;
        // A child is offered its own length but the full inner extent across, so the room beside a
        // short child counts as that child's waste.
        waste += (c.alongX ? refWaste(child, along, across) : refWaste(child, across, along)) + g * across;
        used += g + along;
    }
    return (inner - used) * across + waste + (mH * H + mV * W);
}

bool dominates(const RefCandidate& d, const RefCandidate& e) { return d.w <= e.w && d.h <= e.h; }

// A new candidate is refused only if a kept one is smaller in some direction and larger in none.
// One of equal size replaces the old and goes to the end: adding 10 x 20 to {10 x 20, 20 x 10}
// gives {20 x 10, 10 x 20}. The test compares sets by index, so this order matters.
void refAdd(RefSet& set, Ref c) {
    for (const Ref& old : set)
        if (dominates(*old, *c) && !dominates(*c, *old)) return;
    set.erase(std::remove_if(set.begin(), set.end(), [&](const Ref& old) { return dominates(*c, *old); }),
              set.end());
    set.push_back(c);
}

// Returns an index, so the set must not be empty. A later candidate wins only when strictly better
// at the first difference in fit, waste, minimum area or distance from the golden ratio; ties keep
// the earlier one.
std::size_t refChoose(const RefSet& set, float W, float H) {
    auto fits = [&](const RefCandidate& c) { return c.w <= W && c.h <= H; };
    std::size_t best = 0;
    for (std::size_t i = 1; i < set.size(); ++i) {
        const RefCandidate &b = *set[best], &c = *set[i];
        if (fits(c) != fits(b)) {
            if (fits(c)) best = i;
            continue;
        }
        if (!fits(c)) continue;  // the caller only asks about sizes something fits
        float wb = refWaste(b, W, H), wc = refWaste(c, W, H);
        if (wb != wc) {
            if (wb > wc) best = i;
            continue;
        }
        float ab = b.w * b.h, ac = c.w * c.h;
        if (ab != ac) {
            if (ab > ac) best = i;
            continue;
        }
        auto distance = [](const RefCandidate& r) {
            return static_cast<float>(std::fabs(double(r.w / r.h) - 1.6180340051651));
        };
        if (distance(c) < distance(b)) best = i;
    }
    return best;
}

// Ordered lists of line lengths: all compositions of n into k parts, longest first line first.
std::vector<std::vector<std::size_t>> compositions(std::size_t n, std::size_t k) {
    std::vector<std::vector<std::size_t>> result;
    // Bit i set means that a new line starts after item i. For four items, breaks = 2 sets bit 1
    // only and gives the lengths {2, 2}. At least one item is needed, which holds because the
    // caller's loop does not run for none.
    for (std::uint32_t breaks = 0; breaks < (1u << (n - 1)); ++breaks) {
        if (static_cast<std::size_t>(__builtin_popcount(breaks)) != k - 1) continue;
        std::vector<std::size_t> lengths(1, 1);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (breaks & (1u << i))
                lengths.push_back(1);
            else
                ++lengths.back();
        }
        result.push_back(lengths);
    }
    // Descending order puts the longest first line first: four items in two lines give {3, 1}, {2,
    // 2}, {1, 3}.
    std::sort(result.begin(), result.end(), std::greater<>());
    return result;
}

// Fewer lines are tried before more. Only the outer line has margins, and a line of one item is
// that item itself, without a line around it. With no items nothing is added, so the node can end
// up with an empty set.
void refWrapped(RefSet& out, const RefSet& items, bool rowsInColumn, const Params& p) {
    std::size_t n = items.size();
    for (std::size_t k = 1; k <= n; ++k) {
        for (const auto& lengths : compositions(n, k)) {
            RefSet lines;
            std::size_t start = 0;
            for (std::size_t length : lengths) {
                RefSet lineItems(items.begin() + start, items.begin() + start + length);
                lines.push_back(length == 1 ? lineItems[0] : makeLine(lineItems, rowsInColumn, false, p));
                start += length;
            }
            refAdd(out, makeLine(lines, !rowsInColumn, true, p));
        }
    }
}

struct RefNode {
    bool leaf = true;
    float w = 0, h = 0;
    // Kinds 0 and 1 are a row and a column, and 2 tries both. Kind 3 stacks rows, 4 sets columns
    // side by side, and 5 tries both. The library tree casts the same number to GroupKind, so the
    // two must agree.
    int kind = 0;
    Params params;
    std::vector<RefNode> children;
};

RefSet refCandidates(const RefNode& node, bool& withinBudget) {
    if (node.leaf) {
        auto c = std::make_shared<RefCandidate>();
        c->w = node.w;
        c->h = node.h;
        return {c};
    }
    std::vector<RefSet> sets;
    for (const RefNode& child : node.children) {
        RefSet set = refCandidates(child, withinBudget);
        // A child without candidates drops out and takes no spacing either.
        if (!set.empty()) sets.push_back(set);
    }
    std::size_t n = sets.size();
    double combinations = 1;
    for (const RefSet& set : sets) combinations *= double(set.size());
    // n items can be split into lines in 2 to the power n - 1 ways, so three items give 4, or 8
    // for kind 5, which tries both directions.
    double perCombination = node.kind < 3 ? (node.kind == 2 ? 2 : 1) : std::ldexp(n ? 1.0 : 0.0, int(n) - 1);
    if (node.kind == 5) perCombination *= 2;
    if (combinations * perCombination > double(impl::AbstractArrangeableGroup::kBuildBudget))
        withinBudget = false;

    RefSet out;
    std::vector<std::size_t> index(n, 0);
    // Counts through the index vector like an odometer. Without children it still runs once, so an
    // empty row or column yields one line made of its margins alone.
    while (true) {
        RefSet items;
        for (std::size_t i = 0; i < n; ++i) items.push_back(sets[i][index[i]]);
        const Params& p = node.params;
        if (node.kind == 0 || node.kind == 2) refAdd(out, makeLine(items, true, true, p));
        if (node.kind == 1 || node.kind == 2) refAdd(out, makeLine(items, false, true, p));
        if (node.kind == 3 || node.kind == 5) refWrapped(out, items, true, p);
        if (node.kind == 4 || node.kind == 5) refWrapped(out, items, false, p);
        // The last child varies fastest.
        std::size_t k = n;
        while (k > 0 && ++index[k - 1] == sets[k - 1].size()) index[--k] = 0;
        if (k == 0) break;
    }
    return out;
}

// The library's tree built beside the reference's.
struct LibraryTree {
    // Hosts keep plain pointers to their items. Owning each box through its own pointer keeps the
    // addresses fixed while these vectors grow.
    std::vector<std::unique_ptr<TestLeaf>> leaves;
    std::vector<std::unique_ptr<TestHost>> hosts;

    IArrangeable& build(const RefNode& node) {
        if (node.leaf) {
            leaves.push_back(std::make_unique<TestLeaf>(node.w, node.h));
            return *leaves.back();
        }
        auto host = std::make_unique<TestHost>(static_cast<GroupKind>(node.kind));
        host->setSpacing(node.params.spacingH, node.params.spacingV);
        host->setMargins(node.params.left, node.params.top, node.params.right, node.params.bottom);
        for (const RefNode& child : node.children) host->items.push_back(&build(child));
        hosts.push_back(std::move(host));
        return hosts.back()->box();
    }
};

// Above depth 0, two nodes in three are groups. Whole numbers this small keep the sums and
// products exact in single precision, so the sizes can be compared for equality.
RefNode randomNode(std::mt19937& random, int depth) {
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    RefNode node;
    if (depth > 0 && pick(0, 2) > 0) {
        node.leaf = false;
        node.kind = pick(0, 5);
        node.params = Params{float(pick(0, 3)), float(pick(0, 3)), float(pick(0, 2)),
                             float(pick(0, 2)), float(pick(0, 2)), float(pick(0, 2))};
        int count = pick(0, depth > 1 ? 3 : 5);
        for (int i = 0; i < count; ++i) node.children.push_back(randomNode(random, depth - 1));
        return node;
    }
    node.w = float(pick(1, 30));
    node.h = float(pick(1, 30));
    return node;
}

// Both sides must agree on the number, order and minimum sizes of the candidates, then on the one
// chosen. Single leaves and trees over the budget are skipped.
TEST(ReferenceAgreement, RandomSmallTreesHaveTheReferenceCandidatesAndChoice) {
    std::mt19937 random(20261214);
    int compared = 0, chosen = 0;
    const int kRuns = testing_support::testDepth(2000, 20000);
    for (int run = 0; run < kRuns; ++run) {
        RefNode root = randomNode(random, 2);
        if (root.leaf) continue;
        bool withinBudget = true;
        RefSet expected = refCandidates(root, withinBudget);
        if (!withinBudget) continue;
        LibraryTree tree;
        IArrangeable& box = tree.build(root);
        const CandidateSet& actual = box.GetPreparedCandidates();
        ASSERT_EQ(actual.size(), expected.size()) << "run " << run;
        for (std::size_t i = 0; i < actual.size(); ++i) {
            ASSERT_EQ(actual[i]->MinWidth(), expected[i]->w) << "run " << run << " candidate " << i;
            ASSERT_EQ(actual[i]->MinHeight(), expected[i]->h) << "run " << run << " candidate " << i;
        }
        ++compared;
        if (expected.empty()) continue;
        // A size every candidate fits and a size only some fit.
        for (float scale : {1.0f, 0.8f}) {
            float W = 0, H = 0;
            for (const Ref& c : expected) W = std::max(W, c->w), H = std::max(H, c->h);
            // If the largest width is 40 and the largest height 30, the two sizes tried are 40 x
            // 37 and 32 x 31.
            W = std::floor(W * scale), H = std::floor(H * scale) + 7;
            bool anyFits = std::any_of(expected.begin(), expected.end(),
                                       [&](const Ref& c) { return c->w <= W && c->h <= H; });
            if (!anyFits) continue;
            std::size_t reference = refChoose(expected, W, H);
            CandidateRef choice = ChooseCandidate(actual, Size{W, H});
            // Compares addresses, so a different candidate of the same size would not pass.
            EXPECT_EQ(choice.get(), actual[reference].get()) << "run " << run << " size " << W << " x " << H;
            ++chosen;
        }
    }
    // Runs can be skipped, so these counts make sure that enough trees were really compared.
    EXPECT_GT(compared, 100);
    EXPECT_GT(chosen, 100);
}

}  // namespace
}  // namespace zelcore::arrange
