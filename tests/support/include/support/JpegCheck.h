#pragma once

#include "support/HostTool.h"

#include <array>
#include <filesystem>
#include <string>

namespace testing_support {

// Colours of a picture's four quadrants as RRGGBB hex: top left, top right,
// bottom left, bottom right.
using QuadrantColours = std::array<std::string, 4>;

// djpeg decodes the file, then PIL reads it as a JPEG of the given size whose
// quadrants show the colours at their middles, each channel within `tolerance`.
// Exit code 0 when both agree; the output says what did not.
HostToolResult checkJpegQuadrants(const std::filesystem::path& path, int width, int height,
                                  const QuadrantColours& colours, int tolerance = 16);

}  // namespace testing_support
