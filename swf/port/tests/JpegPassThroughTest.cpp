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

// Writes JPEGs of the given PIL modes and options, five arguments a file:
// its path, mode, width, height and options.
constexpr const char* kJpegWriter = R"(
import random, sys
from PIL import Image
words = sys.argv[1:]
for at in range(0, len(words), 5):
    path, mode, width, height, options = words[at:at + 5]
    width, height = int(width), int(height)
    random.seed(7)
    bands = {'L': 1, 'RGB': 3, 'CMYK': 4}[mode]
    noisy = 'noise' in options
    data = bytes(random.randrange(256) if noisy else (x * 3 + y * 5 + b * 40) % 256
                 for y in range(height) for x in range(width) for b in range(bands))
    picture = Image.frombytes(mode, (width, height), data)
    picture.save(path, 'JPEG', quality=100 if noisy else 85, subsampling=0, progressive='progressive' in options)
)";

// A JPEG file PIL makes: "plain", "progressive" or "noise".
struct JpegFile {
    const wchar_t* name;
    const char* mode;
    const char* options;
    int width, height;
};

class JpegPassThrough : public BitmapFill {
protected:
    testing_support::TempDir folder{L"jpegpass"};

    // The files, made by one run of PIL.
    void writeJpegs(const std::vector<JpegFile>& files) {
        std::vector<std::string> words;
        for (const JpegFile& file : files)
            words.insert(words.end(),
                         {testing_support::hostPath(folder / file.name), file.mode,
                          std::to_string(file.width), std::to_string(file.height), file.options});
        const auto made = testing_support::runPython(kJpegWriter, words);
        EXPECT_EQ(made.exitCode, 0) << made.output;
    }
    // The host's image of a file in the folder.
    KIVContainer loadedImage(const std::wstring& name) {
        KIVContainer loaded = KIVHost_NewImageFromFile((folder / name).c_str());
        return loaded ? keep(loaded) : nullptr;
    }
    // The JPEG data of each written movie's bitmaps, in order, all decoded by
    // djpeg too in one host run; the movies hold no lossless bitmap. The
    // movies as read back go to `read`.
    std::vector<std::vector<Bytes>> moviesJpegs(const std::vector<testing_support::SwfCheckedMovie>& movies,
                                                std::vector<DecodedMovie>* read = nullptr) {
        const auto prefix = folder / L"bitmap";
        const std::vector<DecodedMovie> decodedMovies = decodedAll(movies, &prefix);
        std::vector<std::vector<Bytes>> found;
        std::string files;
        int n = 0;
        for (const DecodedMovie& movie : decodedMovies) {
            EXPECT_TRUE(movie.lossless.empty());
            std::vector<Bytes>& jpegs = found.emplace_back();
            for (size_t i = 0; i < movie.jpegs.size(); ++i) {
                const auto file = folder / (L"bitmap." + std::to_wstring(n++) + L".jpg");
                jpegs.push_back(fileBytes(file));
                files += " " + testing_support::hostPath(file);
            }
        }
        const auto decoder = testing_support::runHostTool(
            "for f in" + files + "; do djpeg -outfile /dev/null \"$f\" || { echo \"$f\"; exit 1; }; done");
        EXPECT_EQ(decoder.exitCode, 0) << decoder.output;
        if (read) *read = decodedMovies;
        return found;
    }
};

TEST_F(JpegPassThrough, BaselineAndProgressiveDataGoIntoTheMovieWhole) {
    const JpegFile cases[] = {
        {L"baseline.jpg", "RGB", "plain", 80, 60},
        {L"progressive-gray.jpg", "L", "progressive", 80, 60},
        // Larger than its own pixel bytes and 4096 more: all of it.
        {L"noise.jpg", "RGB", "noise", 100, 80},
        // Under 4096 pixels a picture of its own would be lossless: data kept is JPEG still.
        {L"small.jpg", "RGB", "plain", 40, 30},
    };
    writeJpegs({std::begin(cases), std::end(cases)});
    std::vector<testing_support::SwfCheckedMovie> movies;
    std::vector<Bytes> files;
    for (const JpegFile& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.options);
        restart();
        page(9, 2);
        KIVContainer picture = loadedImage(c.name);
        ASSERT_NE(picture, nullptr);
        const Bytes file = fileBytes(folder / c.name);
        if (std::string(c.options) == "noise") {
            EXPECT_GT(file.size(), size_t(c.width) * c.height * 3 + 4096);
        }
        fillRect(imagePaint(picture), nullptr, 0, 0, float(c.width), float(c.height));
        EXPECT_EQ(heldError(), "");
        movies.push_back(written());
        files.push_back(file);
    }
    const std::vector<std::vector<Bytes>> jpegs = moviesJpegs(movies);
    for (size_t n = 0; n < jpegs.size(); ++n) {
        SCOPED_TRACE(testing::Message() << cases[n].mode << " " << cases[n].options);
        ASSERT_EQ(jpegs[n].size(), 1u);
        EXPECT_TRUE(jpegs[n][0] == files[n]) << jpegs[n][0].size() << " bytes against " << files[n].size();
    }
}

// Four components are no data a movie takes: the image is compressed again
// from its pixels, still as JPEG. GDI+ under Wine does not decode a
// four-component file, so the host's image is then made over the pixels
// libjpeg decodes, keeping the file's bytes as a loaded file's image does.
TEST_F(JpegPassThrough, OtherDataIsCompressedAgainFromThePixels) {
    page(9, 2);
    writeJpegs({{L"cmyk.jpg", "CMYK", "plain", 64, 64}});
    KIVContainer picture = loadedImage(L"cmyk.jpg");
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
    std::vector<DecodedMovie> read;
    const std::vector<Bytes> jpegs = moviesJpegs({written()}, &read).front();
    ASSERT_EQ(jpegs.size(), 1u);
    EXPECT_FALSE(jpegs[0] == file);
    // Compressed from the pixels: the movie's JPEG shows them, within JPEG's loss.
    const DecodedMovie& m = read.front();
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
