// What the host's image utility adds to the assets: smooth pictures as JPEG
// in the automatic format, a gray substitute for a colour picture of grays, an
// RGB replacement for CMYK pixels, graphics-object dumps; and JPEG data passed
// through into a YRF package.
#include "ImageAssetsFixture.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace vividoc;
using namespace vividoc_testing;
using testing_support::hostPath;
using testing_support::runHostTool;
using testing_support::runPython;

using ImageUtilityAssets = ImageAssets;

TEST_F(ImageUtilityAssets, ASmoothPictureIsJpegInTheAutomaticFormat) {
    // The picture has 32 * 32 = 1024 different colours and no alpha. The other automatic cases,
    // one-bit, indexed and all-gray pictures, have few colours and are expected as GIF or PNG.
    const auto source = picture(L"smooth.png", "smooth");
    const CROVImage& image = load(source);
    const auto assets = manager(kAssetAutomatic);
    const Written written = write(*assets, image);
    ASSERT_TRUE(written.answer);
    EXPECT_EQ(written.format, kAssetJPEG);
    EXPECT_EQ(written.path, L"LIBRARY/image.jpg");
    const auto asset = folder_ / L"LIBRARY" / L"image.jpg";
    const auto decoded = runHostTool("djpeg -outfile /dev/null " + hostPath(asset));
    EXPECT_EQ(decoded.exitCode, 0) << decoded.output;
    // Lossy, but the same picture: close on average.
    const auto close = runPython(R"(
import sys
from PIL import Image
a, b = (Image.open(p).convert('RGB') for p in sys.argv[1:3])
assert a.size == b.size == (32, 32), (a.size, b.size)
total = sum(abs(p - q) for s, t in zip(a.getdata(), b.getdata()) for p, q in zip(s, t))
assert total / (32 * 32 * 3) < 8, total / (32 * 32 * 3)
)",
                                 {hostPath(asset), hostPath(source)});
    // The script sums the channel differences over 32 * 32 * 3 = 3072 samples and wants a mean
    // below 8, that is a total under 24576. A failed assert makes Python exit with a code other
    // than 0, and its message is shown here.
    EXPECT_EQ(close.exitCode, 0) << close.output;
}

// A colour picture that holds only grays goes through the host's gray
// substitute in the automatic format, and keeps every pixel either way.
TEST_F(ImageUtilityAssets, AColourPictureOfGraysKeepsItsPixels) {
    // The sixteen columns hold the grays 0, 16, up to 240, with red, green and blue equal in each
    // pixel.
    const auto source = picture(L"grays.png", "grays");
    const CROVImage& image = load(source);
    for (const std::int32_t preference : {kAssetAutomatic, kAssetPNG}) {
        SCOPED_TRACE(preference);
        // Both passes write to the same image.png, so the folder is cleared to make sure the file
        // compared below comes from this pass.
        std::filesystem::remove_all(folder_ / L"LIBRARY");
        const auto assets = manager(preference);
        const Written written = write(*assets, image);
        ASSERT_TRUE(written.answer);
        EXPECT_EQ(written.format, kAssetPNG);
        const auto asset = folder_ / L"LIBRARY" / L"image.png";
        EXPECT_EQ(runHostTool("pngcheck -q " + hostPath(asset)).exitCode, 0);
        // The script turns both pictures into RGBA first, so a PNG stored as gray still compares
        // equal to its RGB source: a gray v reads as (v, v, v, 255).
        const auto same = runPython(kSamePixels, {hostPath(asset), hostPath(source)});
        EXPECT_EQ(same.exitCode, 0) << same.output;
    }
}

// The encoder reads no CMYK: the host's RGB replacement is written instead.
TEST_F(ImageUtilityAssets, CmykPixelsAreWrittenThroughAnRgbReplacement) {
    // At 32 bits a pixel takes four bytes, one for each ink. With x / 4 as the row of inks,
    // columns 0 to 3 are cyan and columns 4 to 7 black.
    const CROVImage& image =
        filled(kROVFamilyCMYK, 32, 8, 4, [](std::int32_t x, std::int32_t, std::uint8_t* out) {
            const std::uint8_t inks[2][4] = {{255, 0, 0, 0}, {0, 0, 0, 255}};  // cyan, black
            for (int i = 0; i < 4; ++i) out[i] = inks[x / 4][i];
        });
    const auto assets = manager(kAssetPNG);
    const Written written = write(*assets, image);
    ASSERT_TRUE(written.answer);
    // One point is taken from each half. Full cyan removes red alone and gives (0, 255, 255), and
    // full black gives (0, 0, 0); pure inks keep the expected colours free of rounding.
    expectPngPixels(folder_ / L"LIBRARY" / L"image.png", 8, 4, {{1, 1, 0, 255, 255}, {6, 2, 0, 0, 0}});
}

TEST_F(ImageUtilityAssets, GraphicsObjectsAreDumpedAndAFailedDumpLeavesNothing) {
    const auto assets = manager();
    // The dump is text: a line describing the object, then for an image its rows in hexadecimal.
    // The test reads it back from the .rov file named after the string passed in.
    assets->WriteROVAsset(bilevel().get(), TSString(L"dump"));
    const auto dumped = testing_support::readFileBytes(folder_ / L"LIBRARY" / L"dump.rov");
    const std::string text(dumped.begin(), dumped.end());
    EXPECT_EQ(text.substr(0, text.find('\n')), "image 16 8 bits 1 family 0");
    // Eight rows of two bytes: black on the left, white on the right.
    EXPECT_NE(text.find("\n00ff\n"), std::string::npos) << text;

    KIVContainer space = nullptr;
    kivhost_testing::hostProcedure<ROVNewColorSpaceBaseProcV5>(
        "ROVNewColorSpaceInterface", "ROVNewColorSpaceBaseProcV5")(&space, kROVFamilyCMYK, 0);
    const CROVColorSpace cmyk(space, true);
    // Asks for the name "dump" a second time, which the manager resolves by numbering the file
    // dump2.rov. A colour space has no rows, so the whole file is compared with its one
    // descriptive line.
    assets->WriteROVAsset(cmyk.get(), TSString(L"dump"));
    const auto described = testing_support::readFileBytes(folder_ / L"LIBRARY" / L"dump2.rov");
    EXPECT_EQ(std::string(described.begin(), described.end()), "colorspace family 2 components 4\n");

    // A null object cannot be dumped. The name is used nowhere else in the test, so a file left
    // behind would show up under it.
    assets->WriteROVAsset(nullptr, TSString(L"nothing"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / L"LIBRARY" / L"nothing.rov"));
}

TEST_F(ImageUtilityAssets, JpegDataPassesIntoAPackageAsItStands) {
    const auto source = picture(L"photo.jpg", "jpeg");
    const CROVImage& image = load(source);
    const auto package = folder_ / L"doc.yrf";
    {
        BVFile output;
        output.SetTString(package.c_str());
        const auto assets =
            NewUCFAssetManager(output, TSString(L"DOMDocument.xml"), TSString(L"LIBRARY"), {});
        ASSERT_TRUE(assets);
        const char document[] = "<DOMDocument/>";
        // The size leaves out the terminating zero of the literal, which does not belong in the
        // XML.
        assets->GetDocumentStream()->Write(document, sizeof document - 1);
        const Written written = write(*assets, image);
        ASSERT_TRUE(written.answer);
        EXPECT_EQ(written.format, kAssetJPEG);
        EXPECT_EQ(written.path, L"LIBRARY/image.jpg");
        // Comes after the document and the image are written, and its 0 is the sign that the
        // package was completed.
        EXPECT_EQ(assets->Finish(), 0);
    }
    // unzip -t unpacks each entry and checks it against its stored checksum without writing files.
    const auto tested = runHostTool("unzip -t " + hostPath(package));
    EXPECT_EQ(tested.exitCode, 0) << tested.output;
    const auto read = runPython(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    names = z.namelist()
    assert names[0] == "mimetype" and sorted(names[1:]) == ["DOMDocument.xml", "LIBRARY/image.jpg"], names
    assert z.read("LIBRARY/image.jpg") == open(sys.argv[2], "rb").read()
)",
                                {hostPath(package), hostPath(source)});
    // The script wants "mimetype" as the first entry, though the test never writes one, and sorts
    // the rest, so their order is free. The image entry must equal the source file byte for byte.
    EXPECT_EQ(read.exitCode, 0) << read.output;
    const auto decoded =
        runHostTool("unzip -p " + hostPath(package) + " LIBRARY/image.jpg | djpeg -outfile /dev/null");
    // The exit code of a pipe is that of its last command, so this judges whether djpeg could
    // decode what unzip handed it.
    EXPECT_EQ(decoded.exitCode, 0) << decoded.output;
}

}  // namespace
