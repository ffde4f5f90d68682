/*
 * Builds movies with JPEG, direct-colour and colour-mapped bitmaps, writes them and has two
 * readers judge the bytes: the SWF checker for structure and fills, and a Python script for the
 * pixels. BitmapMovie hands out each bitmap with its definition still open and saves the
 * uncompressed source in a folder under the bitmap's character id. The first test records what it
 * expects, ends the definitions, writes the movie and pairs the script's lines with its
 * expectations by that id. The second writes while a bitmap named by a fill is still open, expects
 * a refusal, and then expects success once the definition is ended.
 */
#include "BitmapImages.h"
#include "ShapeGeometry.h"
#include "SwfTesting.h"
#include "support/Python.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "support/ThrownCode.h"
#include "swf/CompressJPEG.h"
#include "swf/OStreamBuffer.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfException.h"
#include "swf/SwfFillStyle.h"
#include "swf/SwfJPEGBitmap.h"
#include "swf/SwfShape.h"
#include "swf/SwfZLibBitmap.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <string>

namespace swf {
namespace {

using testing::Bytes;
using testing::Content;
using testing::Image;
using testing::makeImage;
using testing::zlibCompressed;
using testing_support::thrownCode;

// Takes every bitmap tag out of a movie and judges its bytes against the sources in a folder:
// <id>.rgb and <id>.size for JPEG images, <id>.alpha for their alpha planes, <id>.inflated for
// the bytes a lossless tag must inflate to, and <id>.rgba for the image a colour-mapped tag must
// map back to. Prints one line a tag:
// "<id> <code> jpeg <w> <h> <streams> <mean error> alpha <match|->" or
// "<id> <code> lossless <format> <w> <h> <entries> inflated <match> image <match|->", match 1 or 0;
// "<id> <code> fail <reason>" when something does not decode.
constexpr const char* kBitmapJudge = R"PY(
import io, os, sys, zlib
from PIL import Image, ImageChops, ImageStat

movie, folder = sys.argv[1], sys.argv[2]
data = open(movie, "rb").read()
def source(id, kind):
    path = os.path.join(folder, f"{id}.{kind}")
    return open(path, "rb").read() if os.path.exists(path) else None
bits = data[8] >> 3
at = 8 + (5 + 4 * bits + 7) // 8 + 4
while at < len(data):
    word = int.from_bytes(data[at:at + 2], "little")
    code, length = word >> 6, word & 0x3F
    at += 2
    if length == 0x3F:
        length = int.from_bytes(data[at:at + 4], "little")
        at += 4
    body = data[at:at + length]
    at += length
    if code not in (6, 20, 21, 35, 36):
        continue
    id = int.from_bytes(body[:2], "little")
    try:
        if code in (6, 21, 35):
            end = len(body)
            alpha = None
            if code == 35:
                end = 6 + int.from_bytes(body[2:6], "little")
                jpeg, alpha = body[6:end], body[end:]
            else:
                jpeg = body[2:]
            cut = jpeg.rfind(b"\xff\xd9\xff\xd8")
            streams = jpeg.count(b"\xff\xd9\xff\xd8") + 1
            image = Image.open(io.BytesIO(jpeg[cut + 2:] if cut >= 0 else jpeg))
            image.load()
            width, height = map(int, source(id, "size").decode().split())
            expected = Image.frombytes("RGB", (width, height), source(id, "rgb"))
            if image.size != expected.size:
                raise ValueError(f"size {image.size}")
            mean = sum(ImageStat.Stat(ImageChops.difference(image.convert("RGB"), expected)).mean) / 3
            match = "-"
            if alpha is not None:
                match = int(zlib.decompress(alpha) == source(id, "alpha"))
            print(id, code, "jpeg", image.size[0], image.size[1], streams, f"{mean:.3f}", "alpha", match)
        else:
            format, width, height = body[2], int.from_bytes(body[3:5], "little"), int.from_bytes(body[5:7], "little")
            entries = body[7] + 1 if format == 3 else 0
            inflated = zlib.decompress(body[8:] if format == 3 else body[7:])
            match = int(inflated == source(id, "inflated"))
            mapped = "-"
            if format == 3:
                size = 4 if code == 36 else 3
                table = [inflated[i * size:(i + 1) * size] for i in range(entries)]
                stride = (width + 3) // 4 * 4
                rows = inflated[entries * size:]
                pixels = b"".join(table[rows[y * stride + x]] + (b"" if code == 36 else b"\xff") for y in range(height) for x in range(width))
                mapped = int(pixels == source(id, "rgba"))
            print(id, code, "lossless", format, width, height, entries, "inflated", match, "image", mapped)
    except Exception as error:
        print(id, code, "fail", repr(error).replace("\n", " "))
)PY";

// A movie under construction together with the source files it will be judged against. The bitmap
// makers return with BeginDefinition called and EndDefinition left to the caller, and the blocks
// they point at live in this object, so it must outlast the definitions.
struct BitmapMovie {
    SwfAnimation movie;
    testing_support::TempDir folder{L"swfbitmaps"};
    std::vector<Bytes> kept;  // the blocks the bitmaps point at, alive until their definitions end
    // A fixed seed keeps images, palettes and indexes the same from run to run, as long as the
    // calls that draw from it keep their order.
    std::mt19937 random{27};

    // Names the file as the script looks it up, such as "3.rgb" for id 3. The kind is widened
    // character by character, which suits plain ASCII kinds only.
    void source(uint16_t id, const std::string& kind, const Bytes& bytes) {
        testing::writeFile(folder / (std::to_wstring(id) + L"." + std::wstring(kind.begin(), kind.end())),
                           bytes);
    }
    const Bytes& keep(Bytes bytes) { return kept.emplace_back(std::move(bytes)); }

    // A JPEG bitmap of the image's colour: with the tables in a block of their own when asked, and
    // with an alpha plane when the image has one.
    SwfJPEGBitmap* jpeg(const Image& image, bool fixedTables, bool separateTables) {
        Bytes rgb;
        Bytes alpha;
        // JPEG data carries no alpha, so a four-channel image is split: three bytes a pixel go to
        // the encoder and the fourth to a plane of its own, in the same pixel order.
        for (size_t i = 0; i < image.pixels.size(); i += size_t(image.channels)) {
            rgb.insert(rgb.end(), image.pixels.begin() + i, image.pixels.begin() + i + 3);
            if (image.channels == 4) alpha.push_back(image.pixels[i + 3]);
        }
        Bytes stream;
        EXPECT_GT(CompressJPEG(image.width, rgb.data(), stream, image.height, fixedTables, 80), 0u);
        SwfJPEGBitmap* bitmap = movie.NewJPEGBitmap();
        bitmap->BeginDefinition();
        bitmap->SetSize(image.width, image.height);
        const Bytes* imageBlock = &keep(stream);
        if (separateTables) {
            const std::string text(stream.begin(), stream.end());
            // Cuts between the end marker of the first stream and the start marker of the second,
            // so each part is a complete stream. Only fixed tables yield two streams, so
            // separateTables is to be asked for together with fixedTables.
            const size_t cut = text.find("\xFF\xD9\xFF\xD8") + 2;
            const Bytes& tables = keep(Bytes(stream.begin(), stream.begin() + cut));
            imageBlock = &keep(Bytes(stream.begin() + cut, stream.end()));
            bitmap->tablesData = tables.data();
            bitmap->tablesLength = static_cast<uint32_t>(tables.size());
        }
        bitmap->imageData = imageBlock->data();
        bitmap->imageLength = static_cast<uint32_t>(imageBlock->size());
        // An image of three channels leaves the alpha fields untouched and writes no alpha source;
        // the script then reports "-" for it.
        if (!alpha.empty()) {
            const Bytes& deflated = keep(zlibCompressed(alpha));
            bitmap->alphaData = deflated.data();
            bitmap->alphaLength = static_cast<uint32_t>(deflated.size());
            // The plane is saved before compression, because the script inflates the tag's alpha
            // and compares the result byte for byte.
            source(bitmap->characterId, "alpha", alpha);
        }
        const std::string size = std::to_string(image.width) + " " + std::to_string(image.height);
        // These are the pixels from before the lossy compression, so the script measures a mean
        // error against them instead of asking for equality.
        source(bitmap->characterId, "rgb", rgb);
        source(bitmap->characterId, "size", Bytes(size.begin(), size.end()));
        return bitmap;
    }

    // A direct-colour bitmap of premultiplied ARGB pixels (XRGB without alpha).
    SwfZLibBitmap* direct(const Image& image, bool withAlpha) {
        Bytes argb;
        // Steps by four whatever withAlpha says, so the image must have four channels.
        for (size_t i = 0; i < image.pixels.size(); i += 4) {
            // An alpha of 255 leaves the colours unchanged in the product below, since value * 255
            // / 255 is the value itself.
            const int alpha = withAlpha ? image.pixels[i + 3] : 255;
            argb.push_back(static_cast<uint8_t>(withAlpha ? alpha : 0xFF));
            // Premultiplies with the fraction dropped: a colour of 200 under an alpha of 128 gives
            // 25600 / 255, stored as 100.
            for (int c = 0; c < 3; ++c)
                argb.push_back(static_cast<uint8_t>(image.pixels[i + size_t(c)] * alpha / 255));
        }
        return lossless(movie.NewRGBBitmap(), image, withAlpha, argb, 0);
    }

    // A colour-mapped bitmap of a palette image: the table, then rows of indexes padded to 4.
    SwfZLibBitmap* mapped(int32_t width, int32_t height, int colours, bool withAlpha) {
        // Indexes stop at colours - 1, so each one has an entry in the table.
        std::uniform_int_distribution<int> byte(0, 255), index(0, colours - 1);
        Bytes table;
        for (int i = 0; i < colours * (withAlpha ? 4 : 3); ++i)
            table.push_back(static_cast<uint8_t>(byte(random)));
        // The table and the rows form one block that is compressed together, with the table first.
        Bytes data = table;
        Bytes rgba;
        // Rounds the row up to a multiple of 4: a width of 5 gives 8, 63 gives 64 and 1 gives 4.
        const int32_t stride = (width + 3) / 4 * 4;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < stride; ++x) {
                // Columns past the width are padding. They go into the data as index 0 but not
                // into the expected image, as the script skips them too.
                const int chosen = x < width ? index(random) : 0;
                data.push_back(static_cast<uint8_t>(chosen));
                if (x >= width) continue;
                for (int c = 0; c < 3; ++c) rgba.push_back(table[size_t(chosen * (withAlpha ? 4 : 3) + c)]);
                // Entries without alpha count as opaque; the script adds the same 255 when it maps
                // the pixels back.
                rgba.push_back(withAlpha ? table[size_t(chosen * 4 + 3)] : 0xFF);
            }
        }
        Image image{width, height, 4, rgba};
        // The table's size is given in bytes, not entries: 256 colours take 768 bytes without
        // alpha and 1024 with it.
        SwfZLibBitmap* bitmap =
            lossless(movie.NewIndexedBitmap(), image, withAlpha, data, static_cast<uint32_t>(table.size()));
        // A second source beside the inflated bytes: it shows that the table and the indexes, once
        // combined, give the intended colours.
        source(bitmap->characterId, "rgba", rgba);
        return bitmap;
    }

    // The common end of direct and mapped: compresses the raw bytes, fills in the open definition
    // and saves the raw bytes as the source. A tableBytes of 0 goes with direct colour.
    SwfZLibBitmap* lossless(SwfZLibBitmap* bitmap, const Image& image, bool withAlpha, const Bytes& raw,
                            uint32_t tableBytes) {
        const Bytes& deflated = keep(zlibCompressed(raw));
        bitmap->BeginDefinition();
        bitmap->SetSize(image.width, image.height);
        bitmap->hasAlpha = withAlpha;
        bitmap->colorTableBytes = tableBytes;
        bitmap->pixelData = deflated.data();
        bitmap->pixelLength = static_cast<uint32_t>(deflated.size());
        source(bitmap->characterId, "inflated", raw);
        return bitmap;
    }

    // A closed square shape filled with the bitmap, placed in a new frame.
    SwfShape* filledSquare(const SwfCharacter& bitmap, bool tiled, const TagMatrix::Matrix3& matrix) {
        // The fill refers to the bitmap as a character and does not need its definition to be
        // ended, which the second test relies on.
        SwfBitmapFill fill(bitmap);
        fill.tiled = tiled;
        fill.SetMatrix(matrix);
        SwfShape* shape = movie.NewShape();
        shape->BeginDefinition();
        shape->SetFillStyle(fill);
        shape->MoveTo(0, 0);
        shape->LineTo(40, 0);
        shape->LineTo(40, 40);
        shape->LineTo(0, 40);
        shape->ClosePath();
        shape->EndDefinition();
        SwfObject* object = shape->NewObject();
        // The frame count is read before the new frame is added, so each further square gets a
        // greater depth: in a movie without frames the first takes 1 and the next 2.
        object->SetDepth(static_cast<int32_t>(movie.FrameCount()) + 1);
        movie.NewFrame(true)->ShowObject(*object, 0, false);
        return shape;
    }
};

// Keys the script's lines by their leading id. Lines that do not begin with a number are dropped,
// and a repeated id keeps its last line.
std::map<int, std::string> linesById(const std::string& output) {
    std::map<int, std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        int id = 0;
        if (words >> id) lines[id] = line;
    }
    return lines;
}

TEST(BitmapMovie, BitmapsAndTheirFillsDecodeFromTheWrittenMovie) {
    BitmapMovie m;
    const Image gradient = makeImage(Content::Gradient, 63, 64, 3, m.random);
    const Image edges = makeImage(Content::HardEdges, 40, 24, 4, m.random);
    const Image tiny = makeImage(Content::Noise, 1, 1, 4, m.random);
    const Image noise = makeImage(Content::Noise, 17, 5, 4, m.random);

    // What the script should print for one bitmap. The streams and the mean error are compared for
    // JPEG entries only; lossless ones carry their whole expectation in rest.
    struct Expected {
        uint16_t id;
        int code;
        std::string kind;
        int streams = 1;  // JPEG: complete streams in the image data
        double meanError = 0;
        std::string rest;  // what must follow
    };
    // Filled in the order the bitmaps are created, which lets the fills below use one index for
    // both this list and the movie's characters.
    std::vector<Expected> expected;
    // Notes the id and then ends the definition, which the maker left open.
    auto jpegCase = [&](SwfJPEGBitmap* b, int code, int streams, double bound, const std::string& alpha) {
        expected.push_back({b->characterId, code, "jpeg", streams, bound, "alpha " + alpha});
        b->EndDefinition();
    };
    // The expected tag follows from the input: 21 for a plain image, 6 when the tables come in a
    // block of their own, 35 as soon as there is alpha. Fixed tables give two streams in the tag's
    // data even when they were handed over separately. The error bound is 3 for the smooth
    // gradient and 16 for hard edges and the single noisy pixel.
    jpegCase(m.jpeg(gradient, false, false), 21, 1, 3.0, "-");
    jpegCase(m.jpeg(gradient, true, false), 21, 2, 3.0, "-");
    jpegCase(m.jpeg(gradient, true, true), 6, 2, 3.0, "-");
    jpegCase(m.jpeg(edges, false, false), 35, 1, 16.0, "1");
    jpegCase(m.jpeg(tiny, true, true), 35, 2, 16.0, "1");
    // The rest lists format, width, height and table entries, then whether the inflated bytes and
    // the mapped image match.
    auto losslessCase = [&](SwfZLibBitmap* b, int code, const std::string& rest) {
        expected.push_back({b->characterId, code, "lossless", 0, 0, rest});
        b->EndDefinition();
    };
    // Alpha selects tag 36 and its absence tag 20. Direct colour is format 5, has no table entries
    // and leaves the image check at "-".
    losslessCase(m.direct(edges, true), 36, "5 40 24 0 inflated 1 image -");
    losslessCase(m.direct(noise, false), 20, "5 17 5 0 inflated 1 image -");
    losslessCase(m.direct(tiny, true), 36, "5 1 1 0 inflated 1 image -");
    // Format 3 stores the number of entries less one in a single byte, so 256 is the largest table
    // and 1, tried last, the smallest. The width of 5 adds three padding bytes to each row.
    losslessCase(m.mapped(63, 64, 256, false), 20, "3 63 64 256 inflated 1 image 1");
    losslessCase(m.mapped(63, 64, 256, true), 36, "3 63 64 256 inflated 1 image 1");
    losslessCase(m.mapped(5, 3, 2, false), 20, "3 5 3 2 inflated 1 image 1");
    losslessCase(m.mapped(1, 1, 1, true), 36, "3 1 1 1 inflated 1 image 1");

    // Tiled and clipped fills of written bitmaps: type, id, and the pixels scaled to twips.
    const uint16_t tiledId = expected[0].id, clippedId = expected[5].id;
    m.filledSquare(*m.movie.characters()[0], true, TagMatrix::kIdentity);
    // Index 5 is the first lossless bitmap, after five JPEG ones. The matrix doubles x, halves y
    // and moves by 10 and 5 pixels, all different so that swapped fields would show.
    m.filledSquare(*m.movie.characters()[5], false, {2, 0, 0, 0, 0.5f, 0, 10, 5, 1});

    const auto path = m.folder / L"bitmaps.swf";
    testing::writeFile(path, testing::writtenMovie(m.movie));
    // The movie has to be uncompressed, since the script walks the tags straight from the file's
    // bytes.
    const auto checked = testing_support::checkSwfMovies({{path, "FWS", 8}});
    ASSERT_EQ(checked.exitCode, 0) << checked.output.substr(0, 6000);
    for (const auto& e : expected) {
        const bool jpeg = e.kind == "jpeg";
        const std::string media = jpeg ? (e.code == 35  ? "image/x-swf-jpeg3"
                                          : e.code == 6 ? "image/x-swf-partial-jpeg"
                                                        : "image/jpeg")
                                       : (e.code == 36 ? "image/x-swf-lossless2" : "image/x-swf-lossless1");
        EXPECT_NE(checked.output.find("    bitmap " + std::to_string(e.id) + " "), std::string::npos) << e.id;
        EXPECT_NE(checked.output.find(" " + media), std::string::npos) << e.id;
    }
    const auto movies = testing::decodedMovies(checked.output);
    // These two assertions come first because the checks after them index into both lists.
    ASSERT_EQ(movies.size(), 1u);
    ASSERT_EQ(movies[0].shapes.size(), 2u);
    // fill bitmap <id> <repeating> <scaleX scaleY rotateSkew0 rotateSkew1 (16.16)> <translate>
    EXPECT_EQ(movies[0].shapes[0].fills,
              (std::vector<std::string>{"bitmap " + std::to_string(tiledId) + " 1 1310720 1310720 0 0 0 0"}));
    // Scales are 16.16 numbers times 20 twips to a pixel: 2 * 20 * 65536 is 2621440 and 0.5 * 20 *
    // 65536 is 655360. The move of 10 and 5 pixels becomes 200 and 100 twips. The identity above
    // gives 1310720 in the same way.
    EXPECT_EQ(movies[0].shapes[1].fills, (std::vector<std::string>{"bitmap " + std::to_string(clippedId) +
                                                                   " 0 2621440 655360 0 0 200 100"}));

    const auto judged = testing_support::runPython(
        kBitmapJudge, {testing_support::hostPath(path), testing_support::hostPath(m.folder.path())});
    const auto lines = linesById(judged.output);
    // Each bitmap tag should give one line; a different count shows a missing or an extra tag, and
    // the whole output is printed.
    ASSERT_EQ(lines.size(), expected.size()) << judged.output;
    for (const auto& e : expected) {
        std::istringstream words(lines.at(e.id));
        int id = 0, code = 0;
        std::string kind;
        words >> id >> code >> kind;
        EXPECT_EQ(code, e.code) << lines.at(e.id);
        // A bitmap that did not decode has "fail" as its kind, so the test stops here and prints
        // the script's reason.
        ASSERT_EQ(kind, e.kind) << lines.at(e.id);
        std::string rest;
        // Reading these four fields leaves the stream at "alpha"; for a lossless line it already
        // stands at the format.
        if (kind == "jpeg") {
            int width = 0, height = 0, streams = 0;
            double error = 0;
            words >> width >> height >> streams >> error;
            EXPECT_EQ(streams, e.streams) << lines.at(e.id);
            EXPECT_LE(error, e.meanError) << lines.at(e.id);
        }
        std::getline(words, rest);
        // A search and not a comparison, as the remainder still begins with the space before its
        // first word.
        EXPECT_NE(rest.find(e.rest), std::string::npos) << lines.at(e.id) << " wants " << e.rest;
    }
}

// A fill names its bitmap by id; a movie whose fills draw a bitmap it does not define is refused
// whole, as a placement of a character it lacks is.
TEST(BitmapMovie, FillsOfBitmapsTheFileLacksStopTheWrite) {
    // Runs once with the movie's frames made only by the square, and once with an earlier frame
    // that owns a bitmap of its own.
    for (bool frameMade : {false, true}) {
        BitmapMovie m;
        const Image image = makeImage(Content::Flat, 2, 2, 4, m.random);
        SwfZLibBitmap* bitmap = m.direct(image, false);  // open, not yet ended
        if (frameMade) {
            SwfFrame* frame = m.movie.NewFrame(true);
            SwfJPEGBitmap* owned = frame->NewJPEGBitmap();
            owned->BeginDefinition();
            // An open definition inside a frame stops the write as well. It is ended straight
            // after, so that the later refusal can only concern the bitmap in the fill.
            EXPECT_EQ(thrownCode<SwfException>([&] { testing::writtenMovie(m.movie); }),
                      SwfErrorCode::DefinitionStillOpen);
            owned->EndDefinition();
        }
        m.filledSquare(*bitmap, true, TagMatrix::kIdentity);
        OStreamBuffer sink;
        try {
            m.movie.WriteSwf(sink, 8);
            ADD_FAILURE() << "the movie was written";
        } catch (const SwfException& error) {
            EXPECT_EQ(error.code(), SwfErrorCode::DefinitionStillOpen);
            // The error must name the very bitmap that is open; the cast gives both sides of the
            // comparison the same base type.
            EXPECT_EQ(error.source(), static_cast<const SwfCharacter*>(bitmap));
        }
        // The refusal has to come before the first byte is written, so no partial movie reaches
        // the sink.
        EXPECT_TRUE(sink.Bytes().empty());
        bitmap->EndDefinition();
        // An empty result means that nothing was thrown: the same movie can be written after a
        // refusal once the bitmap's definition is ended.
        EXPECT_EQ(thrownCode<SwfException>([&] { m.movie.WriteSwf(sink, 8); }), std::nullopt);
    }
}

}  // namespace
}  // namespace swf
