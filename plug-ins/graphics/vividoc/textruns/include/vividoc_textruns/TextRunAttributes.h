// One static-text run of the YRF document, as the run splitting hands it to
// the writer: its characters already escaped for XML, its placement, font and
// fill.
#pragma once

#include "lintel/TSGeometry.h"
#include "lintel/TSString.h"

#include <string>

namespace vividoc {

// UTF-16 text; surrogate pairs are kept as the two units they are.
using WideString = std::wstring;

struct TextRunAttributes {
    WideString text;
    double left = 0;
    double top = 0;
    TSString face;
    double size = 0;
    // Carried for the writer's record layout; the run splitting never sets it.
    bool unusedFlag = false;
    bool bold = false;
    bool italic = false;
    TSMatrix matrix;
    TSString characterPosition;
    TSString reserved;
    double letterSpacing = 0;
    float red = 0, green = 0, blue = 0, alpha = 1;
    TSString reservedFirst, reservedSecond;
};

}  // namespace vividoc
