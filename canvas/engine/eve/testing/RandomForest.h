/*
 * Fills a TestLayout with random views, so that with the same standard library one seed, one mode
 * and the same calls give the same trees again. build makes the views in order: it picks a parent,
 * draws extents, then attributes, and adds the view to the layout. The hostile flag lets extremes
 * in through value and size and loosens a few choices such as spacing counts. Every draw advances
 * one shared generator, so adding, dropping or reordering a draw changes what follows it.
 */
#pragma once

#include "testing/TestLayout.h"

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

namespace tolvo::testing {

// Random view trees. Sane trees keep every length, guide and gap within its
// view and non-negative, every view creating, so that positions stay relative
// to the parent; hostile trees take anything, extremes included.
class RandomForest {
public:
    RandomForest(unsigned seed, bool hostile) : random_(seed), hostile_(hostile) {}

    // views views; with chain, each one nested in the one before.
    void build(TestLayout& t, int views, bool chain) {
        std::vector<TestLayout::iterator> containers;
        TestLayout::iterator last;
        for (int i = 0; i != views; ++i) {
            // Left empty, this makes a top-level view: the first of a chain, or without chain each
            // view until a container exists and about one in eight after that.
            TestLayout::iterator parent;
            if (chain)
                parent = last;
            else if (!containers.empty() && pick(8) != 0)
                parent = containers[pick(containers.size())];
            const bool isContainer = chain || pick(3) == 0;
            // The view's holder points at this object, so it lives in the layout's deque, where
            // emplace_back leaves earlier elements in place.
            FixedPlaceable& object = t.objects().emplace_back();
            object.extents = extents();
            last = t.add(parent, attributes(isContainer), isContainer, object);
            if (pick(12) == 0) last->visible = false;
            if (isContainer) containers.push_back(last);
        }
    }

    long size() { return pick(4) == 0 ? 0 : hostile_ && pick(4) == 0 ? extreme() : length(400); }

    // Uniform over 0 to n - 1. n must not be 0, since n - 1 would wrap; build tests containers for
    // emptiness first.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

private:
    long length(long most) { return static_cast<long>(pick(static_cast<std::size_t>(most) + 1)); }

    long extreme() {
        const long values[] = {0, 1, -1, LONG_MAX, LONG_MIN, LONG_MAX - 1, LONG_MIN + 1, 1 << 30};
        return pick(2) == 0
                   ? values[pick(std::size(values))]
                   : static_cast<long>(std::uniform_int_distribution<long>(LONG_MIN, LONG_MAX)(random_));
    }

    // A length for a sane tree, anything sometimes for a hostile one.
    long value(long most) { return hostile_ && pick(5) == 0 ? extreme() : length(most); }

    extents_t extents() {
        extents_t e;
        for (auto& slice : e.slice) {
            slice.length = value(120);
            slice.border = {value(6), value(6)};
            slice.overhang = {value(4), value(4)};
            // A quarter of the slices get one to three guides. Each is drawn up to the slice's
            // length; a negative hostile length counts as 0, because length needs a bound of at
            // least 0.
            const std::size_t guides = pick(4) == 0 ? pick(3) + 1 : 0;
            for (std::size_t g = 0; g != guides; ++g)
                slice.guides.push_back(value(std::max(slice.length, 0L)));
            if (!hostile_) std::sort(slice.guides.begin(), slice.guides.end());
        }
        return e;
    }

    AlignmentKind alignment() {
        const AlignmentKind kinds[] = {AlignmentKind::Forward, AlignmentKind::Reverse,
                                       AlignmentKind::Center,  AlignmentKind::Proportional,
                                       AlignmentKind::Fill,    AlignmentKind::Default,
                                       AlignmentKind::Default};
        return kinds[pick(std::size(kinds))];
    }

    layout_attributes_t attributes(bool isContainer) {
        layout_attributes_t a;
        if (isContainer) {
            const PlacementKind placements[] = {PlacementKind::Row, PlacementKind::Column,
                                                PlacementKind::Overlay};
            a.placement = placements[pick(3)];
        }
        a.creating = hostile_ ? pick(2) == 0 : true;
        a.indent = pick(4) == 0 ? value(8) : 0;
        a.spacing.clear();
        // One to three gaps in a sane tree, none to three in a hostile one, so only hostile trees
        // can have an empty spacing list.
        for (std::size_t s = pick(hostile_ ? 4 : 3) + (hostile_ ? 0 : 1); s != 0; --s)
            a.spacing.push_back(value(12));
        for (auto& slice : a.slice) {
            slice.alignment = alignment();
            slice.child_alignment = pick(3) == 0 ? alignment() : AlignmentKind::Forward;
            // A view's Default is replaced by its container's child alignment, so that one has to
            // be a concrete kind, in hostile trees too.
            if (slice.child_alignment == AlignmentKind::Default)
                slice.child_alignment = AlignmentKind::Forward;
            slice.suppress = pick(4) == 0;
            slice.balance = pick(6) == 0;
            slice.margin = {value(5), value(5)};
        }
        return a;
    }

    std::mt19937 random_;
    bool hostile_;
};

}  // namespace tolvo::testing
