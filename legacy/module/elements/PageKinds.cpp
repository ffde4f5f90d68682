/*
 * Matches a page's width and height against a table of known sizes and returns the code of the
 * first that fits, in either orientation, or a catch-all code when none does.
 */
#include "tsmodule/PageKinds.h"

namespace {

// Sizes are in points, with the longer side in a and the shorter in b.
struct PageKind {
    uint32_t code;
    double a;
    double b;
};

// In the order they are tested; the metric sizes are millimetres * 72 / 25.4
// to twelve significant digits.
constexpr PageKind kPageKinds[] = {
    {0, 3370.39370079, 2383.93700787},  {1, 2383.93700787, 1683.77952756},  {2, 1683.77952756, 1190.5511811},
    {3, 1190.5511811, 841.889763778},   {4, 841.889763778, 595.275590551},  {5, 595.275590551, 419.527559055},
    {6, 419.527559055, 297.637795275},  {7, 4008.18897638, 2834.64566929},  {8, 2834.64566929, 2004.09448819},
    {9, 2004.09448819, 1417.32283464},  {10, 1417.32283464, 1000.62992126}, {11, 1000.62992126, 708.661417323},
    {12, 708.661417323, 498.897637795}, {13, 498.897637795, 354.330708661}, {14, 4127.24409449, 2919.68503937},
    {15, 2919.68503937, 2063.62204724}, {16, 2063.62204724, 1459.84251968}, {17, 1459.84251968, 1031.81102362},
    {18, 1031.81102362, 728.503937008}, {19, 728.503937008, 515.905511811}, {20, 515.905511811, 362.834645669},
    {21, 792, 612},                     {23, 612, 396},                     {25, 1224, 792},
    {22, 1008, 612},                    {24, 612, 504},                     {31, 515.905511811, 291.968503937},
    {32, 532.913385827, 362.834645669}, {33, 419.527559055, 283.464566929}, {34, 728.503937008, 595.275590551},
    {35, 342, 340.157480315},
};

// Returned for any size not in the table; no entry may use this code.
constexpr uint32_t kOtherSize = 36;

}  // namespace

// A page 612 wide and 792 high matches code 21 upright, and 792 by 612 matches it turned.
// RealEquals is used because the metric entries are rounded and an exact comparison could miss
// them.
uint32_t PageKindOf(MVReal width, MVReal height) {
    for (const PageKind& kind : kPageKinds) {
        const bool upright = RealEquals(height, kind.a) && RealEquals(width, kind.b);
        const bool turned = RealEquals(height, kind.b) && RealEquals(width, kind.a);
        if (upright || turned) return kind.code;
    }
    return kOtherSize;
}
