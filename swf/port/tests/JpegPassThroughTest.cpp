// Images loaded from JPEG files keep the file's bytes: a movie takes them as
// they stand, whole, when they are baseline or progressive data of one or
// three components; anything else is compressed again from the pixels.
#include "JpegPassThrough.h"

#include "BitmapFillTesting.h"
#include "kiv/inspect/kivhost.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace vantry_testing;

Bytes fileBytes(const std::filesystem::path& path) {
    const std::string bytes = testing_support::readFileBytes(path);
    return Bytes(bytes.begin(), bytes.end());
}

// Writes a JPEG of the given PIL mode and options; prints its size.
constexpr const char* kJpegWriter = R"(
import random, sys
from PIL import Image
path, mode, width, height, options = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
random.seed(7)
bands = {'L': 1, 'RGB': 3, 'CMYK': 4}[mode]
noisy = 'noise' in options
data = bytes(random.randrange(256) if noisy else (x * 3 + y * 5 + b * 40) % 256
             for y in range(height) for x in range(width) for b in range(bands))
picture = Image.frombytes(mode, (width, height), data)
picture.save(path, 'JPEG', quality=100 if noisy else 85, subsampling=0, progressive='progressive' in options)
)";

class JpegPassThrough : public BitmapFill {
protected:
    testing_support::TempDir folder{L"jpegpass"};

    // A JPEG file made by PIL ("plain", "progressive" or "noise"), and the host's image of it.
    KIVContainer jpegImage(const std::wstring& name, const char* mode, int width, int height,
                           const char* options) {
        const auto path = folder / name;
        const auto made =
            testing_support::runPython(kJpegWriter, {testing_support::hostPath(path), mode,
                                                     std::to_string(width), std::to_string(height), options});
        EXPECT_EQ(made.exitCode, 0) << made.output;
        KIVContainer loaded = KIVHost_NewImageFromFile(path.c_str());
        return loaded ? keep(loaded) : nullptr;
    }
    // The JPEG data of the movie's bitmaps, in order, each decoded by djpeg
    // too; the movie holds no lossless bitmap.
    std::vector<Bytes> moviesJpegs() {
        const auto prefix = folder / L"bitmap";
        EXPECT_TRUE(decoded(&prefix).lossless.empty());
        std::vector<Bytes> found;
        for (int n = 0;; ++n) {
            const auto file = folder / (L"bitmap." + std::to_wstring(n) + L".jpg");
            if (!std::filesystem::exists(file)) break;
            found.push_back(fileBytes(file));
            const std::string decoder = "djpeg -outfile /dev/null " + testing_support::hostPath(file);
            EXPECT_EQ(testing_support::runHostTool(decoder).exitCode, 0);
        }
        return found;
    }
};

TEST_F(JpegPassThrough, BaselineAndProgressiveDataGoIntoTheMovieWhole) {
    struct Case {
        const wchar_t* name;
        const char* mode;
        const char* options;
        int width, height;
    } cases[] = {
        {L"baseline.jpg", "RGB", "plain", 80, 60},
        {L"progressive-gray.jpg", "L", "progressive", 80, 60},
        // Larger than its own pixel bytes and 4096 more: all of it.
        {L"noise.jpg", "RGB", "noise", 100, 80},
        // Under 4096 pixels a picture of its own would be lossless: data kept is JPEG still.
        {L"small.jpg", "RGB", "plain", 40, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.options);
        restart();
        page(9, 2);
        KIVContainer picture = jpegImage(c.name, c.mode, c.width, c.height, c.options);
        ASSERT_NE(picture, nullptr);
        const Bytes file = fileBytes(folder / c.name);
        if (std::string(c.options) == "noise") {
            EXPECT_GT(file.size(), size_t(c.width) * c.height * 3 + 4096);
        }
        fillRect(imagePaint(picture), nullptr, 0, 0, float(c.width), float(c.height));
        EXPECT_EQ(heldError(), "");
        const std::vector<Bytes> jpegs = moviesJpegs();
        ASSERT_EQ(jpegs.size(), 1u);
        EXPECT_TRUE(jpegs[0] == file) << jpegs[0].size() << " bytes against " << file.size();
    }
}

// Four components are no data a movie takes: the image is compressed again
// from its pixels, still as JPEG. GDI+ under Wine does not decode a
// four-component file, so the host's image is then made over the pixels
// libjpeg decodes, keeping the file's bytes as a loaded file's image does.
TEST_F(JpegPassThrough, OtherDataIsCompressedAgainFromThePixels) {
    page(9, 2);
    KIVContainer picture = jpegImage(L"cmyk.jpg", "CMYK", 64, 64, "plain");
    const Bytes file = fileBytes(folder / L"cmyk.jpg");
    const auto rgb = testing_support::runPython(
        "import sys\nfrom PIL import Image\nprint(Image.open(sys.argv[1]).convert('RGB').tobytes().hex())\n",
        {testing_support::hostPath(folder / L"cmyk.jpg")});
    ASSERT_EQ(rgb.exitCode, 0) << rgb.output;
    const Bytes pixels = fromHex(rgb.output.substr(0, rgb.output.find('\n')));
    ASSERT_EQ(pixels.size(), 64u * 64 * 3);
    if (picture == nullptr) {
        KIVContainer overPixels = image(colourSpace(1, false), {{0, 0, 64, 64}, 24, false, pixels});
        picture = keep(KIVHost_NewImageWithJpegData(overPixels, file.data(), KIVInt32(file.size())));
        ASSERT_NE(picture, nullptr);
    }
    fillRect(imagePaint(picture), nullptr, 0, 0, 64, 64);
    EXPECT_EQ(heldError(), "");
    const std::vector<Bytes> jpegs = moviesJpegs();
    ASSERT_EQ(jpegs.size(), 1u);
    EXPECT_FALSE(jpegs[0] == file);
    // Compressed from the pixels: the movie's JPEG shows them, within JPEG's loss.
    const DecodedMovie m = decoded();
    ASSERT_EQ(m.jpegs.size(), 1u);
    ASSERT_EQ(m.jpegs[0].rgb.size(), pixels.size());
    double error = 0;
    for (size_t i = 0; i < pixels.size(); ++i) error += std::abs(int(pixels[i]) - int(m.jpegs[0].rgb[i]));
    EXPECT_LT(error / pixels.size(), 8);
}

TEST_F(JpegPassThrough, OnlyBaselineOrProgressiveFramesOfOneOrThreeComponentsPass) {
    // SOI, then a frame header of the given marker, precision and component count, 16 x 8.
    const auto frame = [](uint8_t marker, uint8_t precision, uint8_t components) {
        Bytes data = {0xFF,   0xD8, 0xFF, 0xE0,      0x00, 0x04, 'J',  'F',  0xFF,
                      marker, 0x00, 0x08, precision, 0x00, 0x08, 0x00, 0x10, components};
        return data;
    };
    const Bytes whole = frame(0xC0, 8, 3);
    struct Case {
        const char* name;
        Bytes data;
        bool passes;
    } cases[] = {
        {"baseline", frame(0xC0, 8, 3), true},
        {"progressive", frame(0xC2, 8, 1), true},
        {"four components", frame(0xC0, 8, 4), false},
        {"two components", frame(0xC2, 8, 2), false},
        {"extended", frame(0xC1, 8, 3), false},
        {"lossless", frame(0xC3, 8, 3), false},
        {"twelve bits", frame(0xC0, 12, 3), false},
        {"not a JPEG", {0x89, 'P', 'N', 'G', 0, 0, 0, 0}, false},
        {"cut short", Bytes(whole.begin(), whole.begin() + 14), false},
    };
    for (const Case& c : cases) EXPECT_EQ(vantry::IsPassableJpeg(c.data, 16, 8), c.passes) << c.name;
    EXPECT_FALSE(vantry::IsPassableJpeg(frame(0xC0, 8, 3), 16, 9)) << "another size";
}

}  // namespace
