#include "canvas_core/proplist/PropList.h"

namespace zelcore::proplist {
namespace {

constexpr char kPositionKey[] = "Position";

}  // namespace

void write_rect_to_prop_list(const RectLTRB& rect, PropList& list) {
    list.SetValue(kPositionKey, std::list<long>{rect.left, rect.top, rect.right, rect.bottom});
}

RectLTRB read_rect_from_prop_list(const PropList& list) {
    std::list<long> values;
    list.GetValue(kPositionKey, values);
    // The canvas always stores four; a shorter array reads as if padded with 0.
    values.resize(4, 0);
    auto value = values.begin();
    RectLTRB rect;
    for (std::int32_t* field : {&rect.left, &rect.top, &rect.right, &rect.bottom}) *field = *value++;
    return rect;
}

}  // namespace zelcore::proplist
