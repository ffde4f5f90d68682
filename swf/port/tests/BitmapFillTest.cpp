// Bitmap fills: images and stencils drawn through the port become bitmap
// characters and shapes that fill with them. The movies are read back by the
// SWF checker, and every bitmap is decoded by Python (zlib, PIL) and compared
// with the pixels it came from.
#include "PortTesting.h"
#include "SwfTesting.h"
#include "kivhandles/HostOperations.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "swf/SwfAnimation.h"
#include "vantryport/NewPortProcedure.h"
#include "vantryport/SWFClassKIVImpl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

using namespace vantry_testing;
using vantry::SWFGraphicsPort;
using Bytes = std::vector<uint8_t>;

// Walks the movie's tags and prints one line per bitmap and per placement:
//   lossless <tag> <id> <format> <w> <h> <entries> <A R G B of every pixel, hex>
//   jpeg <tag> <id> <w> <h> <R G B of every pixel, hex> <alpha plane, hex, or ->
//   place <depth> <colour multiplier alpha over 256, or ->
// Colour-mapped pixels are shown through their table, so both formats read as
// the premultiplied A, R, G, B the movie means.
constexpr const char* kBitmapReader = R"(
import io, struct, sys, zlib
from PIL import Image
data = open(sys.argv[1], 'rb').read()
nbits = data[8] >> 3
pos = 8 + (5 + 4 * nbits + 7) // 8 + 4
class Bits:
    def __init__(self, b, p): self.b, self.p = b, p * 8
    def u(self, n):
        v = 0
        for _ in range(n):
            v = v << 1 | (self.b[self.p // 8] >> (7 - self.p % 8)) & 1
            self.p += 1
        return v
    def s(self, n):
        v = self.u(n)
        return v - (1 << n) if n and v >> (n - 1) else v
while pos < len(data):
    head, = struct.unpack_from('<H', data, pos); pos += 2
    code, length = head >> 6, head & 63
    if length == 63:
        length, = struct.unpack_from('<I', data, pos); pos += 4
    body = data[pos:pos + length]; pos += length
    if code in (20, 36):
        cid, fmt, w, h = struct.unpack_from('<HBHH', body)
        if fmt == 3:
            entries = body[7] + 1
            raw = zlib.decompress(body[8:])
            k = 4 if code == 36 else 3
            table = [raw[i * k:(i + 1) * k] for i in range(entries)]
            row = (w + 3) // 4 * 4
            out = bytearray()
            for y in range(h):
                for x in range(w):
                    e = table[raw[entries * k + y * row + x]]
                    out += bytes([e[3] if k == 4 else 255, e[0], e[1], e[2]])
        else:
            entries = 0
            raw = zlib.decompress(body[7:])
            out = bytearray()
            for i in range(w * h):
                p = raw[4 * i:4 * i + 4]
                out += bytes([p[0] if code == 36 else 255, p[1], p[2], p[3]])
        print('lossless', code, cid, fmt, w, h, entries, out.hex())
    elif code in (21, 35):
        cid, = struct.unpack_from('<H', body)
        if code == 35:
            offset, = struct.unpack_from('<I', body, 2)
            jpeg, alpha = body[6:6 + offset], zlib.decompress(body[6 + offset:]).hex()
        else:
            jpeg, alpha = body[2:], '-'
        image = Image.open(io.BytesIO(jpeg)).convert('RGB')
        print('jpeg', code, cid, image.width, image.height, image.tobytes().hex(), alpha)
    elif code in (26, 70):
        bits = Bits(body, 0)
        flags = body[0]
        p = 1 if code == 26 else 2
        depth, = struct.unpack_from('<H', body, p); p += 2
        if code == 70 and body[1] & 8:
            p = body.index(0, p) + 1
        if flags & 2: p += 2
        if flags & 4:
            bits = Bits(body, p)
            if bits.u(1): n = bits.u(5); bits.u(2 * n)
            if bits.u(1): n = bits.u(5); bits.u(2 * n)
            n = bits.u(5); bits.u(2 * n)
            p = (bits.p + 7) // 8
        multiplier = '-'
        if flags & 8:
            bits = Bits(body, p)
            add, mult, n = bits.u(1), bits.u(1), bits.u(4)
            if mult:
                values = [bits.s(n) for _ in range(4)]
                multiplier = str(values[3])
        print('place', depth, multiplier)
)";

struct LosslessBitmap {
    int tag = 0;
    int format = 0;
    int width = 0;
    int height = 0;
    int entries = 0;
    Bytes argb;
};

struct JpegBitmap {
    int tag = 0;
    int width = 0;
    int height = 0;
    Bytes rgb;
    Bytes alpha;  // empty without an alpha plane
};

struct DecodedMovie {
    CheckedMovie checked;
    std::vector<LosslessBitmap> lossless;
    std::vector<JpegBitmap> jpegs;
    std::vector<std::string> multipliers;  // per placement, "-" for none
    std::vector<std::string> bitmapFills;  // the checker's "fill bitmap ..." lines
};

Bytes fromHex(const std::string& hex) {
    Bytes bytes;
    if (hex == "-") return bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// An image the test lays out pixel by pixel: rows of the given bytes, placed
// into the host image's padded rows.
struct ImageSpec {
    std::vector<KIVInt32> bounds;
    KIVInt32 bitsPerPixel;
    bool alpha;
    Bytes pixels;  // tight rows
    KIVInt32 encoding = 0;
};

class BitmapFill : public PortTest {
protected:
    // A new movie for the next case of a table.
    void restart() {
        TearDown();
        kept.clear();
        SetUp();
    }
    SWFGraphicsPort& page(KIVInt32 version = 9, KIVInt32 compression = 0) {
        movie->rasterCompression = compression;
        portHandle = vantry::ROVVantryNewPortProc(200, 100, version, frameHandle, nullptr, movieHandle, 0);
        EXPECT_NE(portHandle, nullptr);
        port = static_cast<SWFGraphicsPort*>(vantry::ROVVantryKIVImpl::Unwrap(portHandle));
        return *port;
    }
    KIVContainer colourSpace(KIVInt32 family, bool alpha) {
        return keep(KIV_T_MT::NewROVBaseColorSpace(family, alpha));
    }
    KIVContainer indexedSpace(const Bytes& table) {
        auto newIndexed = reinterpret_cast<ROVNewColorSpaceIndexedProcV5>(
            acquire()("ROVNewColorSpaceInterface", "NewIndexedColorSpace", "ROVNewColorSpaceIndexedProcV5"));
        EXPECT_NE(newIndexed, nullptr);
        KIVContainer out = nullptr;
        EXPECT_EQ(newIndexed(&out, colourSpace(1, false), KIVInt32(table.size() / 3), table.data()), nullptr);
        return keep(out);
    }
    KIVContainer image(KIVContainer space, const ImageSpec& spec) {
        const KIV_T_MT::CROVColorSpace cs(space);
        KIVContainer made =
            keep(KIV_T_MT::NewROVImage(cs, spec.bounds.data(), spec.bitsPerPixel, spec.encoding));
        const KIV_T_MT::CROVImage handle(made);
        const KIV_T_MT::KIVSharedBufferRef buffer = handle.GetSharedBuffer();
        const size_t width = size_t(spec.bounds[2] - spec.bounds[0]);
        const size_t rowBytes = (width * spec.bitsPerPixel + 7) / 8;
        auto* out = static_cast<uint8_t*>(buffer.data());
        for (size_t y = 0; y * rowBytes < spec.pixels.size(); ++y)
            std::copy_n(spec.pixels.begin() + y * rowBytes, rowBytes, out + y * handle.GetByteWidth());
        return made;
    }
    KIVContainer imagePaint(KIVContainer image, const KIVMatrix& matrix = {1, 0, 0, 1, 0, 0}) {
        return keep(KIV_T_MT::NewROVImagePaint(KIV_T_MT::CROVImage(image), &matrix, 0));
    }
    void fillRect(KIVContainer colour, KIVContainer alphaPaint, float x0, float y0, float x1, float y1) {
        call([&](SWFGraphicsPort& q) {
            q.NewPath();
            q.Rect(x0, y0, x1, y1);
            q.SetColorServer(colour, nullptr, 0);
            if (alphaPaint) q.SetAlphaServer(alphaPaint, nullptr, 0);
            q.Fill();
        });
    }
    DecodedMovie decoded() {
        DecodedMovie result;
        result.checked = checked();
        EXPECT_TRUE(result.checked.passed) << result.checked.output;
        std::istringstream checkerLines(result.checked.output);
        std::string line;
        while (std::getline(checkerLines, line)) {
            const auto at = line.find("fill bitmap");
            if (at != std::string::npos) result.bitmapFills.push_back(line.substr(at));
        }
        testing_support::TempDir folder(L"swfbitmaps");
        const auto path = folder / L"page.swf";
        swf::testing::writeFile(path, swf::testing::writtenMovie(*movie));
        const auto read = testing_support::runPython(kBitmapReader, {testing_support::hostPath(path)});
        EXPECT_EQ(read.exitCode, 0) << read.output;
        std::istringstream lines(read.output);
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string kind, hex, alpha;
            words >> kind;
            if (kind == "lossless") {
                LosslessBitmap b;
                int id = 0;
                words >> b.tag >> id >> b.format >> b.width >> b.height >> b.entries >> hex;
                b.argb = fromHex(hex);
                result.lossless.push_back(b);
            } else if (kind == "jpeg") {
                JpegBitmap b;
                int id = 0;
                words >> b.tag >> id >> b.width >> b.height >> hex >> alpha;
                b.rgb = fromHex(hex);
                b.alpha = fromHex(alpha);
                result.jpegs.push_back(b);
            } else if (kind == "place") {
                std::string depth, multiplier;
                words >> depth >> multiplier;
                result.multipliers.push_back(multiplier);
            }
        }
        return result;
    }
};

// Premultiplied A, R, G, B of straight A, R, G, B pixels.
Bytes premultiplied(Bytes argb) {
    for (size_t i = 0; i + 3 < argb.size(); i += 4)
        for (int c = 1; c < 4; ++c) argb[i + c] = uint8_t(argb[i + c] * (argb[i] / 255.0f) + 0.5f);
    return argb;
}

// A w × h picture of many colours, A, R, G, B, with the alpha given.
Bytes gradient(int w, int h, uint8_t alpha = 255) {
    Bytes argb;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            argb.insert(argb.end(), {alpha, uint8_t(x * 4), uint8_t(y * 4), uint8_t(x + y)});
    return argb;
}

Bytes dropAlpha(const Bytes& argb) {
    Bytes rgb;
    for (size_t i = 0; i + 3 < argb.size(); i += 4)
        rgb.insert(rgb.end(), argb.begin() + i + 1, argb.begin() + i + 4);
    return rgb;
}

TEST_F(BitmapFill, CompressionDecision) {
    struct Case {
        int width, height;
        KIVInt32 compression, version;
        bool manyColours;
        bool lossless;
    } cases[] = {
        {63, 64, 1, 9, true, true},   // under 4096 pixels: lossless whatever the mode
        {64, 64, 1, 9, true, false},  // JPEG by the mode
        {63, 64, 0, 9, true, true},    {64, 64, 2, 9, true, true},  // lossless by the mode
        {64, 64, 0, 9, true, false},                                // automatic: a photograph of many colours
        {64, 64, 0, 9, false, true},                                // automatic: few colours are drawn
        {63, 64, 2, 100, true, false},                              // the special versions take JPEG only
        {63, 64, 2, 102, true, false}, {63, 64, 2, 103, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " mode " << c.compression
                                        << " version " << c.version << " many " << c.manyColours);
        restart();
        page(c.version, c.compression);
        Bytes argb = gradient(c.width, c.height);
        if (!c.manyColours)
            for (size_t i = 0; i < argb.size(); i += 4)
                argb[i + 1] = argb[i + 2] = argb[i + 3] = uint8_t(i / 4 % 7 * 30);
        KIVContainer picture =
            image(colourSpace(1, false), {{0, 0, c.width, c.height}, 24, false, dropAlpha(argb)});
        fillRect(imagePaint(picture), nullptr, 0, 0, float(c.width), float(c.height));
        EXPECT_EQ(heldError(), "");
        const DecodedMovie m = decoded();
        EXPECT_EQ(m.lossless.size(), c.lossless ? 1u : 0u);
        EXPECT_EQ(m.jpegs.size(), c.lossless ? 0u : 1u);
        ASSERT_EQ(m.bitmapFills.size(), 1u);
        if (c.lossless && !m.lossless.empty()) {
            EXPECT_EQ(m.lossless[0].argb, argb);
            EXPECT_EQ(m.lossless[0].format, c.manyColours ? 5 : 3);
        }
        if (!c.lossless && !m.jpegs.empty()) {
            const Bytes rgb = dropAlpha(argb);
            ASSERT_EQ(m.jpegs[0].rgb.size(), rgb.size());
            double error = 0;
            for (size_t i = 0; i < rgb.size(); ++i) error += std::abs(int(rgb[i]) - int(m.jpegs[0].rgb[i]));
            EXPECT_LT(error / rgb.size(), 8);
            EXPECT_EQ(m.jpegs[0].tag, 21);
        }
    }
}

TEST_F(BitmapFill, EachLayoutGivesItsPixels) {
    const Bytes table = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
    const Bytes indices = {0, 1, 2, 3, 3, 2, 1, 0, 0, 2, 1, 3};  // 4 × 3
    Bytes fromTable;
    for (uint8_t index : indices)
        fromTable.insert(fromTable.end(),
                         {255, table[3 * index], table[3 * index + 1], table[3 * index + 2]});
    // A decode array of (3, 0) reverses the four indices.
    Bytes decodedTable;
    for (uint8_t index : indices) {
        const int n = int(3 + (0 - 3) / 255.0f * index);
        decodedTable.insert(decodedTable.end(), {255, table[3 * n], table[3 * n + 1], table[3 * n + 2]});
    }
    const Bytes straight = gradient(4, 3, 128);
    Bytes rgba;
    for (size_t i = 0; i < straight.size(); i += 4)
        rgba.insert(rgba.end(), {straight[i + 1], straight[i + 2], straight[i + 3], straight[i]});
    struct Case {
        const char* name;
        int layout;  // 0 indexed, 1 indexed with decode, 2 24 bits, 3 32 bits, 4 32 bits R G B A, 5 origin away from 0
        Bytes expected;
    } cases[] = {
        {"indexed", 0, fromTable},
        {"indexed with decode", 1, decodedTable},
        {"24 bits", 2, gradient(4, 3)},
        {"32 bits", 3, premultiplied(straight)},
        {"32 bits alpha last", 4, premultiplied(straight)},
        {"origin away from 0", 5, gradient(4, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        page(9, 2);
        KIVContainer picture = nullptr;
        if (c.layout <= 1) {
            picture = image(indexedSpace(table), {{0, 0, 4, 3}, 8, false, indices});
            if (c.layout == 1) {
                const float decode[2] = {3, 0};
                const KIVInt32 bounds[4] = {0, 0, 4, 3};
                const KIV_T_MT::CROVImage source(picture);
                picture = keep(KIV_T_MT::NewROVImageFromMask(
                    source.GetColorSpace(), {bounds, 8, source.GetByteWidth(), decode, nullptr, 0, 0}, source,
                    0));
            }
        } else if (c.layout == 2 || c.layout == 5) {
            const KIVInt32 x0 = c.layout == 5 ? 7 : 0, y0 = c.layout == 5 ? -5 : 0;
            picture = image(colourSpace(1, false),
                            {{x0, y0, x0 + 4, y0 + 3}, 24, false, dropAlpha(gradient(4, 3))});
        } else if (c.layout == 3) {
            picture = image(colourSpace(1, true), {{0, 0, 4, 3}, 32, true, straight});
        } else {
            picture = image(colourSpace(1, true), {{0, 0, 4, 3}, 32, true, rgba, kROVImageRGBAEncoding});
        }
        fillRect(imagePaint(picture), nullptr, 0, 0, 4, 3);
        EXPECT_EQ(heldError(), "");
        const DecodedMovie m = decoded();
        ASSERT_EQ(m.lossless.size(), 1u);
        EXPECT_EQ(m.lossless[0].width, 4);
        EXPECT_EQ(m.lossless[0].height, 3);
        EXPECT_EQ(m.lossless[0].argb, c.expected);
    }
}

// Gray images of 8 and 1 bits, the second under a decode array that turns
// it over.
TEST_F(BitmapFill, GrayImagesGiveGrayPixels) {
    struct Case {
        KIVInt32 bits;
        Bytes samples;
        bool inverted;
        Bytes expected;
    } cases[] = {
        {8,
         {0, 51, 255, 128},
         false,
         {255, 0, 0, 0, 255, 51, 51, 51, 255, 255, 255, 255, 255, 128, 128, 128}},
        {8,
         {0, 51, 255, 128},
         true,
         {255, 255, 255, 255, 255, 204, 204, 204, 255, 0, 0, 0, 255, 127, 127, 127}},
        {1, {0x50}, false, {255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, inverted " << c.inverted);
        restart();
        page(9, 2);
        KIVContainer picture = image(colourSpace(0, false), {{0, 0, 4, 1}, c.bits, false, c.samples});
        if (c.inverted) {
            const float decode[2] = {1, 0};
            const KIVInt32 bounds[4] = {0, 0, 4, 1};
            const KIV_T_MT::CROVImage source(picture);
            picture = keep(KIV_T_MT::NewROVImageFromMask(
                source.GetColorSpace(), {bounds, c.bits, source.GetByteWidth(), decode, nullptr, 0, 0},
                source, 0));
        }
        fillRect(imagePaint(picture), nullptr, 0, 0, 4, 1);
        EXPECT_EQ(heldError(), "");
        const DecodedMovie m = decoded();
        ASSERT_EQ(m.lossless.size(), 1u);
        EXPECT_EQ(m.lossless[0].argb, c.expected);
    }
}

// Colours inside a chroma key's ranges are transparent: the image is lossless
// whatever the mode, with alpha, and JPEG with an alpha plane in the versions
// that take JPEG only.
TEST_F(BitmapFill, ChromaKeyMakesTransparent) {
    for (KIVInt32 version : {9, 100}) {
        SCOPED_TRACE(version);
        restart();
        page(version, 1);
        Bytes argb = gradient(64, 64);
        KIVContainer picture = image(colourSpace(1, false), {{0, 0, 64, 64}, 24, false, dropAlpha(argb)});
        const KIVInt32 key[6] = {0, 40, 0, 255, 0, 255};
        const KIVInt32 bounds[4] = {0, 0, 64, 64};
        const KIV_T_MT::CROVImage source(picture);
        picture = keep(KIV_T_MT::NewROVImageFromMask(
            source.GetColorSpace(), {bounds, 24, source.GetByteWidth(), nullptr, key, 0, 0}, source, 0));
        for (size_t i = 0; i < argb.size(); i += 4)
            if (argb[i + 1] <= 40) argb[i] = 0;
        fillRect(imagePaint(picture), nullptr, 0, 0, 64, 64);
        EXPECT_EQ(heldError(), "");
        const DecodedMovie m = decoded();
        if (version == 9) {
            ASSERT_EQ(m.lossless.size(), 1u);
            EXPECT_EQ(m.lossless[0].tag, 36);
            EXPECT_EQ(m.lossless[0].argb, premultiplied(argb));
        } else {
            ASSERT_EQ(m.jpegs.size(), 1u);
            EXPECT_EQ(m.jpegs[0].tag, 35);
            Bytes plane;
            for (size_t i = 0; i < argb.size(); i += 4) plane.push_back(argb[i]);
            EXPECT_EQ(m.jpegs[0].alpha, plane);
        }
    }
}

TEST_F(BitmapFill, OneColourImageFillsSolid) {
    page(9, 2);
    const Bytes rgb(3 * 80 * 80, 0);
    Bytes coloured = rgb;
    for (size_t i = 0; i < coloured.size(); i += 3) coloured[i] = 200;
    fillRect(imagePaint(image(colourSpace(1, false), {{0, 0, 80, 80}, 24, false, coloured})), nullptr, 0, 0,
             80, 80);
    EXPECT_EQ(heldError(), "");
    EXPECT_EQ(port->gstates().Level(), 1);
    const DecodedMovie m = decoded();
    EXPECT_TRUE(m.lossless.empty());
    EXPECT_TRUE(m.jpegs.empty());
    ASSERT_EQ(m.checked.shapes.size(), 1u);
    EXPECT_EQ(m.checked.shapes[0].fill, "200 0 0 255");
}

TEST_F(BitmapFill, OpaqueAlphaGivesNoAlphaPlane) {
    for (uint8_t alpha : {uint8_t(255), uint8_t(100)}) {
        SCOPED_TRACE(int(alpha));
        restart();
        page(9, 1);
        const Bytes argb = gradient(64, 64, alpha);
        fillRect(imagePaint(image(colourSpace(1, true), {{0, 0, 64, 64}, 32, true, argb})), nullptr, 0, 0, 64,
                 64);
        EXPECT_EQ(heldError(), "");
        const DecodedMovie m = decoded();
        ASSERT_EQ(m.jpegs.size(), 1u);
        EXPECT_EQ(m.jpegs[0].tag, alpha == 255 ? 21 : 35);
        EXPECT_EQ(m.jpegs[0].alpha, alpha == 255 ? Bytes{} : Bytes(64 * 64, alpha));
    }
}

TEST_F(BitmapFill, StencilIsTwoEntryPalette) {
    page();
    // 10 × 2 bits: the first row paints its even pixels, the second none.
    const Bytes bits = {0xAA, 0x80, 0x00, 0x00};
    KIVContainer mask = image(colourSpace(0, false), {{0, 0, 10, 2}, 1, false, bits});
    fillRect(rgb(0, 0.5f, 1), imagePaint(mask), 0, 0, 10, 2);
    EXPECT_EQ(heldError(), "");
    const DecodedMovie m = decoded();
    ASSERT_EQ(m.lossless.size(), 1u);
    EXPECT_EQ(m.lossless[0].format, 3);
    EXPECT_EQ(m.lossless[0].entries, 2);
    EXPECT_EQ(m.lossless[0].tag, 36);
    for (int x = 0; x < 10; ++x) {
        const Bytes pixel(m.lossless[0].argb.begin() + 4 * x, m.lossless[0].argb.begin() + 4 * x + 4);
        EXPECT_EQ(pixel, (x % 2 == 0 ? Bytes{255, 0, 127, 255} : Bytes{0, 0, 0, 0})) << x;
        const Bytes below(m.lossless[0].argb.begin() + 40 + 4 * x, m.lossless[0].argb.begin() + 44 + 4 * x);
        EXPECT_EQ(below, (Bytes{0, 0, 0, 0}));
    }
}

TEST_F(BitmapFill, ConstantAlphaBecomesMultiplier) {
    for (float alpha : {0.5f, 1.0f}) {
        SCOPED_TRACE(alpha);
        restart();
        page(9, 2);
        call([&](SWFGraphicsPort& q) { q.SetAlpha(alpha, 0); });
        fillRect(
            imagePaint(image(colourSpace(1, false), {{0, 0, 4, 3}, 24, false, dropAlpha(gradient(4, 3))})),
            nullptr, 0, 0, 4, 3);
        EXPECT_EQ(heldError(), "");
        const DecodedMovie m = decoded();
        ASSERT_EQ(m.multipliers.size(), 1u);
        EXPECT_EQ(m.multipliers[0], alpha < 1 ? "128" : "-");
    }
}

// The bitmap fill lays pixel (0, 0) of the image onto the corner its matrices
// give, scaled by them: offset by the bounds, through the image matrix, the
// paint matrix and the page's.
TEST_F(BitmapFill, MatrixMapsImageOntoItsBox) {
    page(9, 2);
    call([&](SWFGraphicsPort& q) { q.Translate(10, 20); });
    const KIVMatrix imageMatrix{2, 0, 0, 3, 5, 6};
    KIVContainer picture = image(colourSpace(1, false), {{1, 2, 5, 5}, 24, false, dropAlpha(gradient(4, 3))});
    fillRect(imagePaint(picture, imageMatrix), nullptr, 0, 0, 30, 30);
    EXPECT_EQ(heldError(), "");
    const DecodedMovie m = decoded();
    ASSERT_EQ(m.bitmapFills.size(), 1u);
    std::istringstream words(m.bitmapFills[0]);
    std::string fill, bitmap;
    long id = 0, repeating = 0, scaleX = 0, scaleY = 0, skew0 = 0, skew1 = 0, tx = 0, ty = 0;
    words >> fill >> bitmap >> id >> repeating >> scaleX >> scaleY >> skew0 >> skew1 >> tx >> ty;
    // One pixel is 2 × 3 units, 40 × 60 twips in 16.16 fixed point; the page
    // turns y down from its top 100 units up.
    EXPECT_NEAR(scaleX / 65536.0, 40, 1.0 / 20);
    EXPECT_NEAR(scaleY / 65536.0, -60, 1.0 / 20);
    EXPECT_EQ(skew0, 0);
    EXPECT_EQ(skew1, 0);
    // Pixel (0, 0) is image point (1, 2): (1·2 + 5 + 10, 2·3 + 6 + 20) =
    // (17, 32) units, (17, 68) on the page.
    EXPECT_NEAR(tx, 17 * 20, 1);
    EXPECT_NEAR(ty, 68 * 20, 1);
}

// JPEG refuses sides beyond 65500 pixels: the port then holds an error and
// the movie gets neither a bitmap nor a shape.
TEST_F(BitmapFill, RefusedJpegMakesNothing) {
    page(100);
    const uint16_t depth = port->GetCurrentDepth();
    Bytes wide(65501 * 3);
    for (size_t i = 0; i < wide.size(); ++i) wide[i] = uint8_t(i * 7);
    fillRect(imagePaint(image(colourSpace(1, false), {{0, 0, 65501, 1}, 24, false, wide})), nullptr, 0, 0,
             100, 1);
    EXPECT_EQ(heldError(), "Vantry error");
    EXPECT_EQ(port->GetCurrentDepth(), depth);
    EXPECT_FALSE(port->gstates().current().path.count() == 0);
    const DecodedMovie m = decoded();
    EXPECT_TRUE(m.jpegs.empty());
    EXPECT_TRUE(m.checked.shapes.empty());
}

TEST_F(BitmapFill, InconsistentImageStoresError) {
    page(9, 2);
    // An index past the table's two entries.
    const Bytes table = {255, 0, 0, 0, 255, 0};
    KIVContainer picture = image(indexedSpace(table), {{0, 0, 4, 1}, 8, false, {0, 1, 200, 1}});
    fillRect(imagePaint(picture), nullptr, 0, 0, 4, 1);
    EXPECT_EQ(heldError(), "Vantry error");
    const DecodedMovie m = decoded();
    EXPECT_TRUE(m.lossless.empty());
    EXPECT_TRUE(m.checked.shapes.empty());
}

TEST_F(BitmapFill, ImageFillsItsBoundsThroughMatrix) {
    page(9, 2);
    const Bytes argb = gradient(4, 3);
    KIVContainer picture = image(colourSpace(1, false), {{0, 0, 4, 3}, 24, false, dropAlpha(argb)});
    const KIVMatrix matrix{5, 0, 0, 5, 10, 10};
    call([&](SWFGraphicsPort& q) { q.Image(picture, &matrix, 0); });
    EXPECT_EQ(heldError(), "");
    EXPECT_EQ(port->gstates().Level(), 1);
    const DecodedMovie m = decoded();
    ASSERT_EQ(m.lossless.size(), 1u);
    EXPECT_EQ(m.lossless[0].argb, argb);
    ASSERT_EQ(m.checked.shapes.size(), 1u);
    // The page is 100 units high and turns y down: (10, 10)-(30, 25) in units.
    EXPECT_EQ(boundsOf(m.checked.shapes[0]), (std::array<long, 4>{200, 1500, 600, 1800}));
}

// An image mask paints the current colour where its samples are 0, or where
// they are 1 under a decode array of (1, 0).
TEST_F(BitmapFill, ImageMaskPaintsCurrentColour) {
    for (bool decoded1 : {false, true}) {
        SCOPED_TRACE(decoded1);
        restart();
        page();
        KIVContainer mask = image(colourSpace(0, false), {{0, 0, 8, 1}, 1, false, {0xF0}});
        if (decoded1) {
            const float decode[2] = {1, 0};
            const KIVInt32 bounds[4] = {0, 0, 8, 1};
            const KIV_T_MT::CROVImage source(mask);
            mask = keep(KIV_T_MT::NewROVImageFromMask(
                source.GetColorSpace(), {bounds, 1, source.GetByteWidth(), decode, nullptr, 0, 0}, source,
                0));
        }
        call([&](SWFGraphicsPort& q) {
            q.SetColorServer(rgb(1, 0, 0), nullptr, 0);
            q.Image(mask, nullptr, 1);
        });
        EXPECT_EQ(heldError(), "");
        const DecodedMovie m = decoded();
        ASSERT_EQ(m.lossless.size(), 1u);
        EXPECT_EQ(m.lossless[0].entries, 2);
        for (int x = 0; x < 8; ++x) {
            const bool paints = (x < 4) == decoded1;
            const Bytes pixel(m.lossless[0].argb.begin() + 4 * x, m.lossless[0].argb.begin() + 4 * x + 4);
            EXPECT_EQ(pixel, (paints ? Bytes{255, 255, 0, 0} : Bytes{0, 0, 0, 0})) << x;
        }
    }
}

}  // namespace
