/*
 * Checks a JPEG with two independent decoders: djpeg first, then Python's PIL, which also compares
 * the size and one pixel per quadrant.
 */
#include "support/JpegCheck.h"

#include "support/Python.h"

namespace testing_support {

HostToolResult checkJpegQuadrants(const std::filesystem::path& path, int width, int height,
                                  const QuadrantColours& colours, int tolerance) {
    const HostToolResult decoded = runHostTool("djpeg -pnm " + hostPath(path) + " > /dev/null");
    // Returns early with a prefix, so that the caller can tell which decoder objected.
    if (decoded.exitCode != 0) return {decoded.exitCode, "djpeg: " + decoded.output};
    // Samples the middle of each quadrant, in the order top left, top right, bottom left, bottom
    // right. At 64 by 64 the points are 16 and 48 on each axis. Each channel may differ by the
    // tolerance.
    return runPython(R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1])
assert image.format == "JPEG", image.format
width, height, tolerance = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
assert image.size == (width, height), (image.size, width, height)
rgb = image.convert("RGB")
for index, text in enumerate(sys.argv[5:9]):
    colour = tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))
    x = width // 4 + (width // 2 if index % 2 else 0)
    y = height // 4 + (height // 2 if index >= 2 else 0)
    got = rgb.getpixel((x, y))
    assert all(abs(a - b) <= tolerance for a, b in zip(got, colour)), ("quadrant", index, got, colour)
)",
                     {hostPath(path), std::to_string(width), std::to_string(height),
                      std::to_string(tolerance), colours[0], colours[1], colours[2], colours[3]});
}

}  // namespace testing_support
