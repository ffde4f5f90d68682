#pragma once

#include "canvas_eve/LayoutRecords.h"

#include <array>

namespace tolvo {
inline namespace version_1 {

struct placeable;
template <typename F>
class poly;

// The engine's record of one view: the value of one forest node.
struct view_proxy_t {
    struct guide_set_t {
        guide_list_t forward;  // distances from the start edge
        guide_list_t reverse;  // distances from the end edge

        friend bool operator==(const guide_set_t&, const guide_set_t&) = default;
    };

    poly<placeable>* placeable = nullptr;  // not owned; the client that made it frees it
    bool visible = true;                   // false skips the view and its subtree
    layout_attributes_t geometry;
    place_data_t place;
    long space_before = 0;  // gap before the view in its container's stacking direction
    std::array<long, 2> measured_length{0, 0};
    std::array<long, 2> container_length{0, 0};
    std::array<guide_set_t, 2> guide_sets;
};

}  // namespace version_1
}  // namespace tolvo
