#pragma once

#include "support/HostTool.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Where a rendered control's label or icon should show, in the picture's
// pixels (right and bottom excluded), and under which name to report it.
struct PictureArea {
    std::string name;
    int left, top, right, bottom;
};

// PIL reads the picture and reports, one line each, every area that lies
// (partly) outside it ("<name>: outside the picture WxH") and every area
// without text pixels ("<name>: no text"): pixels far from the area's ground
// (its commonest colour), as glyphs in the text or disabled text colour and
// an icon's strokes are, a few at least. Exit code 0 and
// no output when every area shows its text.
HostToolResult areasWithoutText(const std::filesystem::path& picture, const std::vector<PictureArea>& areas);

}  // namespace testing_support
