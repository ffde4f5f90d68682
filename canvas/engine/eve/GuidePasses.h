#pragma once

#include "canvas_eve/EveT.h"

namespace tolvo {
inline namespace version_1 {

// Gathers children's guides into their containers' lists (post-order) and
// measures each container's length from them.
void collectGuides(forest<view_proxy_t>& views, int o);

// Hands the containers' guides back down to their children (pre-order);
// true when any child guide changed.
bool distributeGuides(forest<view_proxy_t>& views, int o);

}  // namespace version_1
}  // namespace tolvo
