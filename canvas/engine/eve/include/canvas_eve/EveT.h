#pragma once

#include "canvas_eve/Forest.h"
#include "canvas_eve/LayoutRecords.h"
#include "canvas_eve/ViewProxy.h"

#include <array>
#include <cstddef>
#include <memory>
#include <utility>

namespace tolvo {
inline namespace version_1 {

// The eve layout engine: every view of one realised layout in an ordered
// forest; only the first top-level view is the layout's root.
class eve_t {
public:
    enum evaluate_options_t {
        evaluate_relative = 0,  // children of a creating view stay relative to it
        evaluate_absolute = 1,  // every position is relative to the layout's origin
    };

    using iterator = forest_iterator<view_proxy_t>;
    class implementation_t;

    eve_t();
    eve_t(const eve_t&) = delete;
    eve_t& operator=(const eve_t&) = delete;
    ~eve_t();

    // Appends a view as the last child of parent (an empty position for a
    // top-level view). A view that is not a container is a leaf, whatever its
    // attributes say.
    iterator add_placeable(iterator parent, const layout_attributes_t& initial, bool isContainer,
                           poly<placeable>* placeable);

    // Measures every visible view, then lays out at the given size; 0 stands
    // for the root's minimum in that orientation. Answers the root's size.
    std::pair<long, long> evaluate(evaluate_options_t options, long width, long height);

    implementation_t& implementation() noexcept { return *object_; }

private:
    std::unique_ptr<implementation_t> object_;
};

class eve_t::implementation_t {
public:
    std::pair<long, long> evaluate(evaluate_options_t options, long width, long height);
    // Lays out again from the extents the last evaluation measured.
    std::pair<long, long> layout(evaluate_options_t options, long width, long height);

    forest<view_proxy_t>& views() noexcept { return forest_; }
    // Rounds of guide solving the last layout ran, per orientation.
    const std::array<std::size_t, 2>& guideIterations() const noexcept { return guideIterations_; }

private:
    void solveOrientation(int o, long length, bool absolute);

    forest<view_proxy_t> forest_;
    std::array<std::size_t, 2> guideIterations_{0, 0};
};

}  // namespace version_1
}  // namespace tolvo
