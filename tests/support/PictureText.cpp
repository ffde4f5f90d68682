/*
 * Finds the areas of a picture that hold no visible text by running a Python script over it. Each
 * area travels as one quoted argument, and the exit code is 1 when any area fails, with one output
 * line for each.
 */
#include "support/PictureText.h"

#include "support/Python.h"
#include "support/ShellQuote.h"

namespace testing_support {

HostToolResult areasWithoutText(const std::filesystem::path& picture, const std::vector<PictureArea>& areas) {
    // The name comes first and may itself contain "=", because the script splits at the last one.
    std::vector<std::string> arguments = {hostPath(picture)};
    for (const PictureArea& area : areas)
        arguments.push_back(shellQuoted(area.name + "=" + std::to_string(area.left) + "," +
                                        std::to_string(area.top) + "," + std::to_string(area.right) + "," +
                                        std::to_string(area.bottom)));
    // A pixel counts when its three channel differences from the ground add up to more than 120: a
    // grey 40 levels away gives exactly 120 and does not count, 41 gives 123 and does.
    return runPython(R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
width, height = image.size
# Text pixels stand out from the area's ground, its commonest colour: glyphs
# in the text colour, the disabled text colour or their anti-aliased edges.
# A glyph leaves more than a few; the areas leave frames and field edges out.
FAR, FEW = 120, 4
faults = []
for argument in sys.argv[2:]:
    name, box = argument.rsplit('=', 1)
    left, top, right, bottom = (int(n) for n in box.split(','))
    if left < 0 or top < 0 or right > width or bottom > height or left >= right or top >= bottom:
        faults.append('%s: outside the picture %dx%d' % (name, width, height))
        continue
    area = image.crop((left, top, right, bottom))
    ground = max(area.getcolors(area.size[0] * area.size[1]))[1]
    marked = sum(1 for pixel in area.getdata() if sum(abs(a - b) for a, b in zip(pixel, ground)) > FAR)
    if marked < FEW:
        faults.append('%s: no text' % name)
print('\n'.join(faults), end='')
sys.exit(1 if faults else 0)
)",
                     arguments);
}

}  // namespace testing_support
