#pragma once

#include "canvas_eve/EveT.h"

#include <cstddef>

namespace tolvo {
inline namespace version_1 {

// The solving steps of one orientation o, each over the visible views.

// Step 1: default alignments, leaf guide lists, spacing, container guide lists.
void prepareGuideLists(forest<view_proxy_t>& views, int o);

// Step 2: lines guides up across siblings and nested containers; returns the
// number of distribute rounds run, never more than the view count + 1.
std::size_t solveGuides(forest<view_proxy_t>& views, int o);

// Step 3: the lengths and positions of every child, top-down.
void placeChildren(forest<view_proxy_t>& views, int o, long given_length);

// Steps 4 and 5: overhangs, final guides and positions made relative to the
// nearest creating ancestor or to the layout's origin.
void finishOrientation(forest<view_proxy_t>& views, int o, bool absolute);

}  // namespace version_1
}  // namespace tolvo
