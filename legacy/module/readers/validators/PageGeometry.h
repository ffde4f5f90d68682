#pragma once

#include <cstdint>

// Repairs the publication's page flags (u16 at 0), its left and right page
// rectangles (s16 x0, y0, x1, y1 at 56 and 64), and the u16 fields at 48 and
// 52 that must not be 0. True when it set any of them.
bool repair_page_geometry(uint8_t* publication);
