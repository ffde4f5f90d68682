// The union of two rectangles given as left, top, right, bottom, for any
// coordinate type.
#pragma once

#include <algorithm>

namespace vividoc {

template <typename Rect>
void UniteRect(Rect& united, const Rect& other) {
    united.left = std::min(united.left, other.left);
    united.top = std::min(united.top, other.top);
    united.right = std::max(united.right, other.right);
    united.bottom = std::max(united.bottom, other.bottom);
}

}  // namespace vividoc
