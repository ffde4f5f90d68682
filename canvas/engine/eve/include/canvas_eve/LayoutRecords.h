#pragma once

#include <boost/container/small_vector.hpp>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace tolvo {
inline namespace version_1 {

static_assert(sizeof(long) == 4, "lengths and positions are signed 32-bit pixels");

// Index 0 is horizontal (widths, x), index 1 vertical (heights, y).
constexpr int kHorizontal = 0;
constexpr int kVertical = 1;

enum class AlignmentKind : std::int32_t {
    Forward = 0,       // at the start edge (left or top)
    Reverse = 1,       // at the end edge (right or bottom)
    Center = 2,        // in the middle of its share of the surplus
    Proportional = 3,  // inside its share of the surplus, at the view's relative place
    Fill = 4,          // at the start edge, taking its share of the surplus as length
    Default = 6,       // becomes the container's child alignment
};

// How a view arranges its children; a leaf's children are ignored.
enum class PlacementKind : std::int32_t { Leaf = 0, Column = 1, Row = 2, Overlay = 3 };

// Views rarely have more than a few guides; keeping those in place spares the
// allocator on every measurement and every solving pass.
using guide_list_t = boost::container::small_vector<long, 3>;
using long_pair_t = std::pair<long, long>;  // before, after

// One record per orientation, horizontal then vertical.
template <typename Slice>
struct per_orientation_t {
    using slice_t = Slice;

    Slice& horizontal() noexcept { return slice[0]; }
    Slice& vertical() noexcept { return slice[1]; }
    const Slice& horizontal() const noexcept { return slice[0]; }
    const Slice& vertical() const noexcept { return slice[1]; }

    std::array<Slice, 2> slice;

    friend bool operator==(const per_orientation_t&, const per_orientation_t&) = default;
};

struct extents_slice_t {
    long length = 0;
    long_pair_t overhang{0, 0};
    long_pair_t border{0, 0};
    long_pair_t inset{0, 0};  // carried for the placeable; the engine never reads it
    guide_list_t guides;      // forward guides, ascending

    friend bool operator==(const extents_slice_t&, const extents_slice_t&) = default;
};

struct place_slice_t {
    long length = 0;
    long position = 0;
    long_pair_t overhang{0, 0};
    guide_list_t guides;

    friend bool operator==(const place_slice_t&, const place_slice_t&) = default;
};

// What a placeable reports when measured.
struct extents_t : per_orientation_t<extents_slice_t> {};

// What the engine tells a placeable.
struct place_data_t : per_orientation_t<place_slice_t> {};

// The attributes one eve view statement gives its view.
struct layout_attributes_t {
    struct alignment_slice_t {
        AlignmentKind alignment = AlignmentKind::Default;
        bool suppress = false;  // guides in this orientation stay out of the container's alignment
        bool balance = false;   // a container spreads its own forward guides evenly
        long_pair_t margin{0, 0};
        AlignmentKind child_alignment = AlignmentKind::Forward;
    };

    extents_t extents;
    long indent = 0;
    bool creating = true;  // the view has a window of its own
    std::vector<long> spacing{0, 10};
    std::array<alignment_slice_t, 2> slice;
    PlacementKind placement = PlacementKind::Leaf;
};

}  // namespace version_1
}  // namespace tolvo
