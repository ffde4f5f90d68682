// The image utility: binding-host images written as PNG, JPEG and GIF, judged
// by pngcheck, djpeg and PIL against the pixels the image holds; what it
// cannot write is refused with nothing written.
#include "FilledImages.h"
#include "KIVFixture.h"
#include "harness/HostSession.h"
#include "kiv/kiv_base.h"
#include "kiv/kiv_rov.h"
#include "lintel/BVFile.h"
#include "lintel/CreateObject.h"
#include "lintel/IImageUtils.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StreamUtil.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The cast is unchecked, so the procedure type named at the call must match the full name asked
// for.
template <class Procedure>
Procedure proc(const char* interfaceName, const char* fullName) {
    return reinterpret_cast<Procedure>(KIVHost_GetAcquireProc()(interfaceName, "", fullName));
}

// Quadrants red, green, blue and white, half transparent on the right when
// the image has alpha; what PIL is asked to find again.
constexpr std::uint8_t kQuadrants[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
// The Python check in expectQuadrants has this size and its half, 8, written out, so they must
// change together.
constexpr std::int32_t kSide = 16;

// Numbers the quadrants row by row from the top left, the order of kQuadrants: pixel (13, 2) is in
// quadrant 1, green, and (2, 13) in quadrant 2, blue.
int quadrantOf(std::int32_t x, std::int32_t y) { return (y >= kSide / 2 ? 2 : 0) + (x >= kSide / 2 ? 1 : 0); }

// Runs the image utility in a host session and owns every container a test makes. Tests build
// images with filled or quadrantImage, write them with exportTo and pass whatever the utility
// returns as new to keep, which releases it at the end.
class ImageUtilities : public kivhost_testing::KIVFixture {
protected:
    void TearDown() override {
        for (KIVContainer container : made_) release_(container);
        made_.clear();
        // Members outlive TearDown, so without this reset the interface would still be held while
        // the base fixture tears down.
        utils_.reset();
        KIVFixture::TearDown();
    }

    // Takes over one reference, released once in TearDown, so a container must not be kept twice
    // or released by the test. Null passes through unrecorded, which lets calls that may fail be
    // wrapped directly.
    KIVContainer keep(KIVContainer container) {
        if (container) made_.push_back(container);
        return container;
    }

    KIVContainer colorSpace(KIVInt32 family, bool alpha) {
        KIVContainer space = nullptr;
        // These procedures return null for success and an error otherwise. EXPECT is used because
        // gtest's ASSERT macros cannot stand in a function that returns a value.
        EXPECT_EQ(proc<ROVNewColorSpaceBaseProcV5>("ROVNewColorSpaceInterface", "ROVNewColorSpaceBaseProcV5")(
                      &space, family, alpha ? kROVColorSpaceWithAlpha : 0),
                  nullptr);
        return keep(space);
    }

    // A square image (16 by default) in the space at 8, 24 or 32 bits, each pixel's bytes made by fill(x, y, bytes).
    template <class Fill>
    KIVContainer filled(KIVContainer space, std::int32_t bitsPerPixel, Fill fill, std::int32_t side = kSide) {
        return keep(kivhost_testing::newFilledImage(space, bitsPerPixel, side, side, fill));
    }

    // The quadrant image at 24 (RGB), 32 (A, R, G, B) or 1 (gray: white on the right) bits.
    KIVContainer quadrantImage(std::int32_t bitsPerPixel, KIVInt32 family = kROVFamilyRGB) {
        // Only the 32-bit image gets a colour space with alpha, to match its four bytes per pixel.
        return filled(colorSpace(family, bitsPerPixel == 32), bitsPerPixel,
                      [bitsPerPixel](std::int32_t x, std::int32_t y, std::uint8_t* out) {
                          const std::uint8_t* rgb = kQuadrants[quadrantOf(x, y)];
                          if (bitsPerPixel == 1) {  // out is the byte that holds the pixel
                              // The leftmost pixel is the high bit: x = 8 sets 0x80 and x = 15
                              // sets 0x01, so the right half of a row becomes 0xFF. Eight pixels
                              // share the byte, hence the OR; the left half is not written and
                              // counts on starting as zero.
                              if (x >= kSide / 2) *out |= std::uint8_t(0x80 >> (x % 8));
                          } else if (bitsPerPixel == 24) {
                              std::memcpy(out, rgb, 3);
                          } else {
                              // Alpha comes first, 128 on the right and 255 on the left, the
                              // values the Python check expects back.
                              out[0] = x >= kSide / 2 ? 128 : 255;
                              std::memcpy(out + 1, rgb, 3);
                          }
                      });
    }

    // Opens the file before the export is tried, so a refused export still leaves a file, an empty
    // one, whose size a test can check. The result is the export's own code, 0 for success.
    std::int32_t exportTo(const std::filesystem::path& path, KIVContainer image, std::int32_t fileType,
                          std::int32_t quality = kJPEGQualityMedium, KIVContainer target = nullptr) {
        BVFile file;
        file.SetTString(path.c_str());
        InterfacePtr<ITSStream> stream(StreamUtil::CreateFileStreamWrite(file));
        EXPECT_TRUE(stream);
        // Passes a real scale of 1.0 on both axes, which the export treats like no scale.
        const double one = 1.0;
        ImageExportOptions options;
        options.quality = quality;
        const std::int32_t result = utils_->ExportImage(image, 0, target, fileType, &one, &one, stream.get(), options);
        // Closed before returning, because the tools that judge the file open it by its path
        // straight afterwards.
        stream->Close();
        return result;
    }

    // Members are built in this order and destroyed in reverse: the session has to come first, as
    // the query for the utility needs a running host.
    harness::HostSession session_{{}};
    InterfacePtr<IImageUtils> utils_{static_cast<IImageUtils*>(UtilsBoss::QueryUtils(kImageUtilsIID))};
    testing_support::TempDir folder_;
    KIVReleaseContainerProc release_ =
        proc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc");
    std::vector<KIVContainer> made_;
};

// PIL reads the file and finds each quadrant's colour (and alpha) within the tolerance.
void expectQuadrants(const std::filesystem::path& path, int tolerance, bool alpha, bool gray = false) {
    // Samples one pixel in each quadrant, at 2 or 13 on either axis, well away from the borders
    // where JPEG may blend neighbouring colours. A gray image is judged by halves, black on the
    // left and white on the right, and alpha may be off by 1.
    const auto read = testing_support::runPython(R"(
import sys
from PIL import Image
path, tolerance, alpha, gray = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1", sys.argv[4] == "1"
image = Image.open(path)
image.load()
assert image.size == (16, 16), image.size
rgba = image.convert("RGBA")
colours = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)]
for y in (2, 13):
    for x in (2, 13):
        quadrant = (2 if y >= 8 else 0) + (1 if x >= 8 else 0)
        want = ((255, 255, 255) if x >= 8 else (0, 0, 0)) if gray else colours[quadrant]
        got = rgba.getpixel((x, y))
        assert all(abs(g - w) <= tolerance for g, w in zip(got[:3], want)), (x, y, got, want)
        want_alpha = (128 if x >= 8 else 255) if alpha else 255
        assert abs(got[3] - want_alpha) <= 1, (x, y, got)
print("ok")
)",
                                                 {testing_support::hostPath(path), std::to_string(tolerance),
                                                  alpha ? "1" : "0", gray ? "1" : "0"});
    EXPECT_EQ(read.exitCode, 0) << path.string() << ": " << read.output;
}

// PNG is lossless, so the tolerance is 0. The 24-bit image has no alpha and must read back as
// opaque; the 32-bit one must keep its 128 on the right.
TEST_F(ImageUtilities, PNGKeepsEveryPixelAndItsAlpha) {
    ASSERT_TRUE(utils_);
    struct Case {
        const char* name;
        std::int32_t bits;
        bool alpha;
    } cases[] = {{"rgb.png", 24, false}, {"argb.png", 32, true}};
    for (const Case& c : cases) {
        const auto path = folder_.path() / c.name;
        ASSERT_EQ(exportTo(path, quadrantImage(c.bits), kPNGFileType), 0) << c.name;
        const auto check = testing_support::runHostTool("pngcheck " + testing_support::hostPath(path));
        EXPECT_EQ(check.exitCode, 0) << check.output;
        expectQuadrants(path, 0, c.alpha);
    }
}

// Exports the same image at both ends of the quality range. djpeg shows that the file decodes, and
// the quadrant check shows that the colours are still right.
TEST_F(ImageUtilities, JPEGAtEitherQualityIsReadByDjpeg) {
    ASSERT_TRUE(utils_);
    KIVContainer image = quadrantImage(24);
    const auto best = folder_.path() / "best.jpg", least = folder_.path() / "least.jpg";
    ASSERT_EQ(exportTo(best, image, kJPEGFileType, kJPEGQualityMaximum), 0);
    ASSERT_EQ(exportTo(least, image, kJPEGFileType, kJPEGQualityMinimum), 0);
    for (const auto& path : {best, least}) {
        const auto check = testing_support::runHostTool("djpeg " + testing_support::hostPath(path) + " >/dev/null");
        EXPECT_EQ(check.exitCode, 0) << check.output;
    }
    // The colour inside each quadrant survives at either quality.
    expectQuadrants(best, 24, false);
    // The lowest quality loses more, so it is allowed twice the deviation.
    expectQuadrants(least, 48, false);
}

TEST_F(ImageUtilities, GIFHoldsABilevelImageExactlyAndAColourImageCloseBy) {
    ASSERT_TRUE(utils_);
    const auto bilevel = folder_.path() / "bilevel.gif", colour = folder_.path() / "colour.gif";
    ASSERT_EQ(exportTo(bilevel, quadrantImage(1, kROVFamilyGray), kGIFFileType), 0);
    expectQuadrants(bilevel, 0, false, true);
    // Four colours fit the palette, so this image too takes the exact path and is checked with
    // tolerance 0; the colour cube is tested separately with a larger image.
    ASSERT_EQ(exportTo(colour, quadrantImage(24), kGIFFileType), 0);
    expectQuadrants(colour, 0, false);
}

TEST_F(ImageUtilities, IndexedPixelsGoThroughTheirTableAndGIFColoursStayExactUpTo256) {
    ASSERT_TRUE(utils_);
    // The entries follow the order of kQuadrants, so a pixel's index is simply its quadrant number
    // and the usual check applies.
    const KIVUInt8 table[4 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    KIVContainer indexed = nullptr;
    ASSERT_EQ(proc<ROVNewColorSpaceIndexedProcV5>("ROVNewColorSpaceInterface", "ROVNewColorSpaceIndexedProcV5")(
                  &indexed, colorSpace(kROVFamilyRGB, false), 4, table),
              nullptr);
    keep(indexed);
    const auto path = folder_.path() / "indexed.png";
    ASSERT_EQ(exportTo(path, filled(indexed, 8, [](std::int32_t x, std::int32_t y, std::uint8_t* out) {
                           out[0] = std::uint8_t(quadrantOf(x, y));
                       }),
                       kPNGFileType),
              0);
    expectQuadrants(path, 0, false);

    // 256 distinct colours still fit the GIF's palette exactly.
    const auto many = folder_.path() / "many.gif";
    ASSERT_EQ(exportTo(many, filled(colorSpace(kROVFamilyRGB, false), 24,
                                    [](std::int32_t x, std::int32_t y, std::uint8_t* out) {
                                        // Red and green alone tell all 16 x 16 pixels apart, which
                                        // gives exactly 256 colours, the most an exact palette can
                                        // hold. Blue adds none and stays within a byte, at most 30
                                        // * 8 = 240.
                                        out[0] = std::uint8_t(x * 17), out[1] = std::uint8_t(y * 17),
                                        out[2] = std::uint8_t((x + y) * 8);
                                    }),
                       kGIFFileType),
              0);
    // Compares every pixel for equality, since a single wrong palette index would escape a check
    // of a few samples.
    const auto read = testing_support::runPython(R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
assert image.size == (16, 16)
for y in range(16):
    for x in range(16):
        got = image.getpixel((x, y))
        assert got == (x * 17, y * 17, (x + y) * 8), (x, y, got)
print("ok")
)",
                                                 {testing_support::hostPath(many)});
    EXPECT_EQ(read.exitCode, 0) << read.output;

    // 32 x 32 distinct colours: the GIF falls back to the colour cube, each
    // pixel within half a cube step of its colour.
    const auto cube = folder_.path() / "cube.gif";
    ASSERT_EQ(exportTo(cube, filled(colorSpace(kROVFamilyRGB, false), 24,
                                    [](std::int32_t x, std::int32_t y, std::uint8_t* out) {
                                        // Red and green again differ for each pixel, now 1024
                                        // pairs, far past the limit of 256.
                                        out[0] = std::uint8_t(x * 8), out[1] = std::uint8_t(y * 8),
                                        out[2] = std::uint8_t(255 - x * 8);
                                    },
                                    32),
                       kGIFFileType),
              0);
    // Red and blue levels are 51 apart, so rounding is off by at most 25.5, and 26 covers it. At x
    // = 16 red is 128, which goes to level 3, or 153, a difference of 25. Green levels lie closer
    // together and stay within the same bound.
    const auto cubeRead = testing_support::runPython(R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
assert image.size == (32, 32)
for y in range(32):
    for x in range(32):
        got, want = image.getpixel((x, y)), (x * 8, y * 8, 255 - x * 8)
        assert all(abs(g - w) <= 26 for g, w in zip(got, want)), (x, y, got, want)
print("ok")
)",
                                                     {testing_support::hostPath(cube)});
    EXPECT_EQ(cubeRead.exitCode, 0) << cubeRead.output;
}

// Every case must return the failure code, and the file must stay empty through the first three,
// each of which breaks a different condition.
TEST_F(ImageUtilities, WhatCannotBeWrittenIsRefusedWithNothingWritten) {
    ASSERT_TRUE(utils_);
    KIVContainer image = quadrantImage(24);
    const auto path = folder_.path() / "refused.bin";
    EXPECT_EQ(exportTo(path, image, 0x4711), kImageExportFailed);         // an unknown file type
    EXPECT_EQ(exportTo(path, nullptr, kPNGFileType), kImageExportFailed);  // no image
    EXPECT_EQ(exportTo(path, image, kPNGFileType, kJPEGQualityMedium, colorSpace(kROVFamilyCMYK, false)),
              kImageExportFailed);  // a target the host cannot convert to
    // Each call above opened the file afresh, and the refusal came before any write, so nothing
    // may be in it.
    EXPECT_EQ(std::filesystem::file_size(path), 0u);

    const double twice = 2.0;
    ImageExportOptions options;
    EXPECT_EQ(utils_->ExportImage(image, 0, nullptr, kPNGFileType, &twice, nullptr, nullptr, options),
              kImageExportFailed);
    // Null scales count as 1 and the image, type and target are all acceptable, so the missing
    // stream alone causes this refusal.
    EXPECT_EQ(utils_->ExportImage(image, 0, nullptr, kPNGFileType, nullptr, nullptr, nullptr, options),
              kImageExportFailed);  // no stream
}

// Substitutes and replacements come only where they keep the picture: grays
// held as colour become gray, CMYK becomes RGB; every other image gets none.
TEST_F(ImageUtilities, SubstitutesAndReplacementsOnlyWhereTheyKeepThePicture) {
    // Equal red, green and blue in 16 steps from 0 to 240: colour by format, gray by content, the
    // one case here that has a substitute.
    const KIVContainer grays = filled(colorSpace(kROVFamilyRGB, false), 24, [](std::int32_t x, std::int32_t, std::uint8_t* out) {
        out[0] = out[1] = out[2] = std::uint8_t(x * 16);
    });
    // Sets only the second of the four bytes and counts on the others starting as zero, so each
    // pixel is pure magenta.
    const KIVContainer cmyk = filled(colorSpace(kROVFamilyCMYK, false), 32, [](std::int32_t, std::int32_t, std::uint8_t* out) {
        out[1] = 255;  // magenta
    });
    const KIVContainer colours = quadrantImage(24);
    const KIVContainer withAlpha = quadrantImage(32);
    const KIVContainer gray = quadrantImage(1, kROVFamilyGray);

    const KIVContainer substitute = keep(utils_->NewSubstituteImage(grays));
    ASSERT_NE(substitute, nullptr);
    KIVInt32 bits = 0;
    proc<ROVImageGetBitsPerPixelV2>("ROVImageInterface", "ROVImageGetBitsPerPixelV2")(substitute, &bits);
    // One gray byte now does for the three equal bytes of the original pixel.
    EXPECT_EQ(bits, 8);
    for (const KIVContainer image : {colours, withAlpha, gray, cmyk})
        EXPECT_EQ(utils_->NewSubstituteImage(image), nullptr);

    EXPECT_TRUE(utils_->NeedsReplacement(cmyk));
    // The replacement is new and belongs to the caller, so keep takes it for release at the end.
    const KIVContainer replacement = keep(utils_->NewReplacementImage(cmyk));
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(exportTo(folder_ / L"cmyk.png", replacement, kPNGFileType), 0);
    // All pixels are the same magenta, so a single one is enough to judge the conversion: full
    // magenta ink must come out as red and blue at 255 with no green.
    const auto read = testing_support::runPython(
        "import sys\nfrom PIL import Image\nprint(Image.open(sys.argv[1]).convert('RGB').getpixel((3, 3)))",
        {testing_support::hostPath(folder_ / L"cmyk.png")});
    EXPECT_EQ(read.output, "(255, 0, 255)\n");
    // The encoder itself reads no CMYK.
    EXPECT_EQ(exportTo(folder_ / L"refused.png", cmyk, kPNGFileType), kImageExportFailed);
    // The question and the maker have to agree: where no replacement is needed, none is made.
    for (const KIVContainer image : {colours, withAlpha, gray}) {
        EXPECT_FALSE(utils_->NeedsReplacement(image));
        EXPECT_EQ(utils_->NewReplacementImage(image), nullptr);
    }
}

}  // namespace
