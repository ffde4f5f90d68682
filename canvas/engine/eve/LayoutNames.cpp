/*
 * Translates alignment and placement names into their enum values, each through a table built on
 * the first call and kept from then on; an unknown name gives an empty result.
 */
#include "canvas_eve/LayoutNames.h"

#include "SortedNameTable.h"

namespace tolvo {
inline namespace version_1 {

std::optional<AlignmentKind> findAlignmentName(name_t name) {
    using table_t = SortedNameTable<AlignmentKind, 7>;
    // Left and top share one kind, as do right and bottom, so a name for one direction works in
    // the other as well.
    static const table_t table({{
        {name_t::from_static("align_left"), AlignmentKind::Forward},
        {name_t::from_static("align_top"), AlignmentKind::Forward},
        {name_t::from_static("align_right"), AlignmentKind::Reverse},
        {name_t::from_static("align_bottom"), AlignmentKind::Reverse},
        {name_t::from_static("align_center"), AlignmentKind::Center},
        {name_t::from_static("align_proportional"), AlignmentKind::Proportional},
        {name_t::from_static("align_fill"), AlignmentKind::Fill},
    }});
    return table.find(name);
}

// A leaf has no name here, so place_leaf is not found.
std::optional<PlacementKind> findPlacementName(name_t name) {
    using table_t = SortedNameTable<PlacementKind, 3>;
    static const table_t table({{
        {name_t::from_static("place_column"), PlacementKind::Column},
        {name_t::from_static("place_row"), PlacementKind::Row},
        {name_t::from_static("place_overlay"), PlacementKind::Overlay},
    }});
    return table.find(name);
}

}  // namespace version_1
}  // namespace tolvo
