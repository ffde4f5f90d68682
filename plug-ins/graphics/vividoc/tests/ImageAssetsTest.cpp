// Bitmaps written as assets: JPEG data passed through byte for byte, other
// pictures encoded by the host in the chosen format, judged by pngcheck,
// djpeg and PIL against the source; a refusing encoder fails the write.
#include "ImageAssetsFixture.h"
#include "kiv/kiv_zud.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "vividoc_yrf/ImageAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace vividoc;
using namespace vividoc_testing;
using testing_support::hostPath;
using testing_support::runHostTool;
using testing_support::runPython;

using kivhost_testing::hostProcedure;

TEST_F(ImageAssets, JpegDataIsWrittenAsItStands) {
    const auto source = picture(L"photo.jpg", "jpeg");
    const CROVImage& image = load(source);
    EXPECT_TRUE(KeepsJpegData(image));
    const auto assets = manager(kAssetPNG);
    const Written written = write(*assets, image);
    ASSERT_TRUE(written.answer);
    EXPECT_EQ(written.format, kAssetJPEG);
    EXPECT_EQ(written.status, kImageWritten);  // without a link nothing is remembered
    EXPECT_EQ(written.path, L"LIBRARY/image.jpg");
    const auto asset = folder_ / L"LIBRARY" / L"image.jpg";
    EXPECT_EQ(testing_support::readFileBytes(asset), testing_support::readFileBytes(source));
    const auto decoded = runHostTool("djpeg -outfile /dev/null " + hostPath(asset));
    EXPECT_EQ(decoded.exitCode, 0) << decoded.output;
    // The image's data is read from its start each time.
    const Written again = write(*assets, image);
    ASSERT_TRUE(again.answer);
    EXPECT_EQ(again.path, L"LIBRARY/image2.jpg");
    EXPECT_EQ(testing_support::readFileBytes(folder_ / L"LIBRARY" / L"image2.jpg"),
              testing_support::readFileBytes(source));
}

// JPEG data that cannot be copied leaves no part of itself behind: the asset
// keeps its number and the picture is encoded again under the next.
TEST_F(ImageAssets, JpegDataThatCannotBeCopiedIsEncodedAgainAndLeavesNothing) {
    const CROVImage& image = load(picture(L"photo.jpg", "jpeg"));
    const auto assets = manager(kAssetPNG);
    // The JPEG data breaks off after its first hundred bytes.
    KIVContainer data = nullptr;
    EXPECT_EQ(hostProcedure<ROVImageGetExistingCompressionStream>("ROVImageInterface",
                                                                  "ROVImageGetExistingCompressionStream")(
                  image.get(), &data),
              nullptr);
    ASSERT_NE(data, nullptr);
    KIVHost_Test_FailStreamAfter(data, 100);
    const Written written = write(*assets, image);
    ASSERT_TRUE(written.answer);
    EXPECT_EQ(written.path, L"LIBRARY/image2.png");
    EXPECT_FALSE(std::filesystem::exists(folder_ / L"LIBRARY" / L"image.jpg"));
    const auto checked = runHostTool("pngcheck " + hostPath(folder_ / L"LIBRARY" / L"image2.png"));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
}

TEST_F(ImageAssets, JpegDataWithASecondFilterIsEncodedAgain) {
    const CROVImage& image = load(picture(L"photo.jpg", "jpeg"));
    KIVContainer parameters = nullptr;
    hostProcedure<ROVImageGetExistingCompressionParams>("ROVImageInterface", "ROVImageGetExistingCompressionParams")(
        image.get(), &parameters);
    ASSERT_NE(parameters, nullptr);
    const KIV_NT_NMT::KIVStringAtom filterKey("Filter");
    const KIVContainer filters =
        hostProcedure<RIZAzodGetProc>("RIZAzodInterface", "RIZAzodGetProc")(parameters, filterKey.atom());
    ASSERT_NE(filters, nullptr);
    const KIVContainer second = hostProcedure<DIZUzovadNewDIZUzovadProc>("DIZUzovadInterface", "DIZUzovadNewDIZUzovadProc")(
        "FlateDecode");
    hostProcedure<RAZOzedoAppendProc>("RAZOzedoInterface", "RAZOzedoAppendProc")(filters, second);
    EXPECT_FALSE(KeepsJpegData(image));
    const auto assets = manager(kAssetPNG);
    const Written written = write(*assets, image);
    ASSERT_TRUE(written.answer);
    EXPECT_EQ(written.format, kAssetPNG);
    EXPECT_EQ(written.path, L"LIBRARY/image.png");
    const auto checked = runHostTool("pngcheck -q " + hostPath(folder_ / L"LIBRARY" / L"image.png"));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
}

// Each source in each preference: the format chosen, a file the outside tools
// accept, and PNG pixels equal to the source's.
TEST_F(ImageAssets, TheFormatFollowsAlphaAndThePreference) {
    struct Case {
        const char* what;
        std::int32_t preference;
        const char* kind;  // a picture of PIL's, or null for the 1-bit image
        std::int32_t format;
        const wchar_t* file;
    } cases[] = {
        {"alpha beats a JPEG preference", kAssetJPEG, "alpha", kAssetPNG, L"image.png"},
        {"alpha beats a GIF preference", kAssetGIF, "alpha", kAssetPNG, L"image.png"},
        {"a stated preference holds", kAssetJPEG, "rgb", kAssetJPEG, L"image.jpg"},
        {"automatic: one bit is GIF", kAssetAutomatic, nullptr, kAssetGIF, L"image.gif"},
        {"PNG as asked", kAssetPNG, "rgb", kAssetPNG, L"image.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto source = c.kind ? picture(L"source.png", c.kind) : std::filesystem::path();
        const CROVImage& image = c.kind ? load(source) : bilevel();
        EXPECT_EQ(ChooseRasterFormat(image, c.preference), c.format);
        std::filesystem::remove_all(folder_ / L"LIBRARY");
        const auto assets = manager(c.preference);
        const Written written = write(*assets, image);
        ASSERT_TRUE(written.answer);
        EXPECT_EQ(written.format, c.format);
        const auto asset = folder_ / L"LIBRARY" / c.file;
        ASSERT_TRUE(std::filesystem::exists(asset));
        if (c.format == kAssetJPEG) {
            EXPECT_EQ(runHostTool("djpeg -outfile /dev/null " + hostPath(asset)).exitCode, 0);
        } else if (c.format == kAssetPNG) {
            const auto checked = runHostTool("pngcheck -q " + hostPath(asset));
            EXPECT_EQ(checked.exitCode, 0) << checked.output;
            const auto same = runPython(kSamePixels, {hostPath(asset), hostPath(source)});
            EXPECT_EQ(same.exitCode, 0) << same.output;
        } else {
            const auto gif = runPython(R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1])
assert image.format == 'GIF' and image.size == (16, 8), (image.format, image.size)
rgb = image.convert('RGB')
assert rgb.getpixel((2, 3)) == (0, 0, 0) and rgb.getpixel((12, 3)) == (255, 255, 255)
)",
                                       {hostPath(asset)});
            EXPECT_EQ(gif.exitCode, 0) << gif.output;
        }
    }
}

// An indexed image is written as PNG through an RGB space, each index as
// its table's colour.
TEST_F(ImageAssets, AnIndexedImageIsPngInItsTablesColours) {
    KIVContainer rgb = nullptr, indexed = nullptr;
    hostProcedure<ROVNewColorSpaceBaseProcV5>("ROVNewColorSpaceInterface", "ROVNewColorSpaceBaseProcV5")(
        &rgb, kROVFamilyRGB, 0);
    const KIVUInt8 table[2 * 3] = {255, 0, 0, 0, 0, 255};
    ASSERT_EQ(hostProcedure<ROVNewColorSpaceIndexedProcV5>("ROVNewColorSpaceInterface",
                                                           "ROVNewColorSpaceIndexedProcV5")(&indexed, rgb, 2, table),
              nullptr);
    const auto release = hostProcedure<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc");
    images_.emplace_back(kivhost_testing::newFilledImage(indexed, 8, 16, 8, [](std::int32_t x, std::int32_t, std::uint8_t* out) {
                             *out = x >= 8 ? 1 : 0;
                         }),
                         true);
    release(indexed);
    release(rgb);
    const CROVImage& image = images_.back();
    const auto assets = manager(kAssetAutomatic);
    const Written written = write(*assets, image);
    ASSERT_TRUE(written.answer);
    EXPECT_EQ(written.format, kAssetPNG);
    expectPngPixels(folder_ / L"LIBRARY" / L"image.png", 16, 8, {{3, 4, 255, 0, 0}, {12, 4, 0, 0, 255}});
}

TEST_F(ImageAssets, QualityCodesRunBestFirst) {
    const std::int32_t expected[][2] = {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}, {-1, 2}, {5, 2}};
    for (const auto& [quality, code] : expected) EXPECT_EQ(JpegQualityCode(quality), code) << quality;
}

TEST_F(ImageAssets, ARefusingEncoderFailsTheWrite) {
    const CROVImage& image = load(picture(L"source.png", "rgb"));
    const auto assets = manager(kAssetPNG);
    // The host's encoder can no longer read pixels.
    KIVHost_Test_RemoveRow("ROVImageInterface", "ROVImageGetSharedBuffer");
    const Written written = write(*assets, image);
    KIVHost_Test_RestoreRow("ROVImageInterface", "ROVImageGetSharedBuffer");
    EXPECT_FALSE(written.answer);
    EXPECT_EQ(written.status, kImageWritten);
    // The next image is written under the next number.
    const Written next = write(*assets, image);
    EXPECT_TRUE(next.answer);
    EXPECT_EQ(next.name, L"image2");
    // A failed export takes its assets away, the failed one too.
    assets->Abort();
    EXPECT_FALSE(std::filesystem::exists(folder_ / L"LIBRARY"));

    const CROVImage none;
    EXPECT_FALSE(write(*assets, none).answer);
}

}  // namespace
