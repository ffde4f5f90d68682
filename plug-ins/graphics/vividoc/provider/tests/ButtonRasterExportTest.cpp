// A button state that needs pixels, through the whole SWF export at twice the
// screen resolution: its bitmap, inflated by python, has twice the button's
// size in pixels and shows what the host's own painter (kivhost-replay) draws
// of the page there.
#include "ExportProviderFixture.h"
#include "SettingsTesting.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/WindowsProgram.h"
#include "vividoc_settings/ISWFExportPreferences.h"

#include <gtest/gtest.h>

namespace {

using namespace vividoc_testing;

// A 40 by 20 button at (20, 30) on a 200 by 100 page, red on its left half
// and blue on its right; it needs flattening, so its state is a raster.
constexpr const char* kRasterButton = R"({"hostdoc": 1, "name": "Raster", "blendSpace": "rgb",
  "paints": {"Red": {"rgb": [1, 0, 0]}, "Blue": {"rgb": [0, 0, 1]}},
  "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 200, 100], "items": [
    {"uid": 100, "button": "Soft", "box": [0, 0, 40, 20], "matrix": [1, 0, 0, 1, 20, 30], "needsFlattening": true,
     "states": [{"items": [{"uid": 101, "rect": [0, 0, 20, 20], "fill": "Red"},
                           {"uid": 102, "rect": [20, 0, 40, 20], "fill": "Blue"}]}]}]}]})";

// Prints each lossless bitmap with alpha of the movie (32-bit or colour-mapped)
// as "bitmap <w> <h>", then
// compares the one of twice the button's size with the host's page: each
// page pixel inside the button, a pixel in from its edges, against the mean
// of its 2 by 2 block over white; prints "worst <n>", the largest channel
// difference.
constexpr const char* kCompare = R"(
import sys, zlib, struct
from PIL import Image
data = open(sys.argv[1], 'rb').read()
body = data[8:] if data[:3] == b'FWS' else zlib.decompress(data[8:])
nbits = body[0] >> 3
at = (5 + 4 * nbits + 7) // 8 + 4
bitmaps = []
def walk(tags):
    at = 0
    while at < len(tags):
        code, = struct.unpack('<H', tags[at:at + 2]); at += 2
        kind, length = code >> 6, code & 0x3F
        if length == 0x3F:
            length, = struct.unpack('<I', tags[at:at + 4]); at += 4
        tag = tags[at:at + length]; at += length
        if kind == 0: break
        if kind == 39: walk(tag[4:])
        if kind == 36 and tag[2] in (3, 5):
            w, h = struct.unpack('<HH', tag[3:7])
            if tag[2] == 5:
                argb = zlib.decompress(tag[7:])
            else:
                # A colour table of RGBA entries, then a byte a pixel, rows padded to four bytes.
                count = tag[7] + 1; raw = zlib.decompress(tag[8:]); stride = (w + 3) // 4 * 4
                table = [raw[4 * i:4 * i + 4] for i in range(count)]
                argb = bytearray()
                for y in range(h):
                    for x in range(w):
                        r, g, b, a = table[raw[4 * count + y * stride + x]]
                        argb += bytes((a, r, g, b))
            bitmaps.append((w, h, bytes(argb)))
walk(body[at:])
for w, h, _ in bitmaps: print('bitmap %d %d' % (w, h))
x0, y0, bw, bh = 20, 30, 40, 20
found = [b for b in bitmaps if b[0] == 2 * bw and b[1] == 2 * bh]
if not found: sys.exit(0)
w, h, pixels = found[0]
def over_white(x, y):
    a, r, g, b = pixels[4 * (y * w + x):4 * (y * w + x) + 4]
    return [c + 255 - a for c in (r, g, b)]
host = Image.open(sys.argv[2]).convert('RGBA')
worst = 0
for y in range(1, bh - 1):
    for x in range(1, bw - 1):
        block = [over_white(2 * x + i, 2 * y + j) for i in (0, 1) for j in (0, 1)]
        ours = [sum(p[k] for p in block) / 4 for k in range(3)]
        r, g, b, a = host.getpixel((x0 + x, y0 + y))
        theirs = [c * a / 255 + 255 - a for c in (r, g, b)]
        worst = max(worst, max(abs(p - q) for p, q in zip(ours, theirs)))
print('worst %d' % worst)
)";

using ButtonRasterExport = ExportProviderTest;

TEST_F(ButtonRasterExport, AStateRasterAt144HasTwiceTheButtonsPixelsAndShowsWhatTheHostPaints) {
    IDataBase* document = buildText(kRasterButton);
    ASSERT_NE(document, nullptr);
    const InterfacePtr<ISWFExportPreferences> preferences = sessionPreferences<ISWFExportPreferences>();
    preferences->SetIncludeButtons(kTrue);
    preferences->SetRasterResolution(144);
    const std::filesystem::path movie = file(L"raster.swf");
    const ExportOutcome outcome = exportTo(document, "SWF", movie, 0);
    preferences->SetIncludeButtons(kFalse);
    preferences->SetRasterResolution(72);
    ASSERT_EQ(outcome.result, 0u);

    const std::filesystem::path page = file(L"page.json"), host = file(L"host.png");
    testing_support::writeFileBytes(page, kRasterButton);
    const auto replayed = testing_support::runWindowsProgram(
        testing_support::programBeside(L"kivhost-replay.exe"),
        L"\"" + page.wstring() + L"\" --png \"" + host.wstring() + L"\"", folder_.path());
    ASSERT_EQ(replayed.exitCode, 0u) << replayed.output;
    const testing_support::HostToolResult compared = testing_support::runPython(
        kCompare, {testing_support::hostPath(movie), testing_support::hostPath(host)});
    ASSERT_EQ(compared.exitCode, 0) << compared.output;
    EXPECT_NE(compared.output.find("bitmap 80 40\n"), std::string::npos) << compared.output;
    const std::size_t worst = compared.output.find("worst ");
    ASSERT_NE(worst, std::string::npos) << compared.output;
    EXPECT_LE(std::stoi(compared.output.substr(worst + 6)), 8) << compared.output;
}

}  // namespace
