// The fixture of the bitmap-fill tests: a port over a movie of its own,
// images laid out pixel by pixel, and the movie read back by the SWF checker
// with every bitmap decoded by Python (zlib, PIL).
#pragma once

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

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vantry_testing {

using vantry::SWFGraphicsPort;
using Bytes = std::vector<uint8_t>;

// Walks each movie's tags, the movies given in order, and prints one line per
// bitmap and per placement, then "end" after each movie's (with "--jpegs
// <prefix>" first, each JPEG's data goes to <prefix>.<n>.jpg too, n counting
// over all the movies):
//   lossless <tag> <id> <format> <w> <h> <entries> <A R G B of every pixel, hex>
//   jpeg <tag> <id> <w> <h> <R G B of every pixel, hex> <alpha plane, hex, or ->
//   place <depth> <colour multiplier alpha over 256, or ->
// Colour-mapped pixels are shown through their table, so both formats read as
// the premultiplied A, R, G, B the movie means.
inline constexpr const char* kBitmapReader = R"(
import io, struct, sys, zlib
from PIL import Image
movies, prefix = sys.argv[1:], None
if movies[:1] == ['--jpegs']:
    prefix, movies = movies[1], movies[2:]
jpegs = 0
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
def read(data):
    global jpegs
    nbits = data[8] >> 3
    pos = 8 + (5 + 4 * nbits + 7) // 8 + 4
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
            if prefix:
                open('%s.%d.jpg' % (prefix, jpegs), 'wb').write(jpeg)
            jpegs += 1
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
for movie in movies:
    read(open(movie, 'rb').read())
    print('end')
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

inline Bytes fromHex(const std::string& hex) {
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
        PortTest::TearDown();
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
    // The movie read back; with a prefix, each JPEG bitmap's data is written
    // to <prefix>.<n>.jpg, n counting from 0.
    DecodedMovie decoded(const std::filesystem::path* jpegDataPrefix = nullptr) {
        return decodedAll({written()}, jpegDataPrefix).front();
    }
    // The written movies read back, in their order, with one run of the SWF
    // checker and one of the bitmap reader: each is a host process, which a
    // table's case of a few drawing calls costs many times over where Wine is
    // emulated. With a prefix, the JPEG bitmaps' data is written as decoded()
    // writes it, n counting on over the movies.
    std::vector<DecodedMovie> decodedAll(const std::vector<testing_support::SwfCheckedMovie>& movies,
                                         const std::filesystem::path* jpegDataPrefix = nullptr) {
        const std::vector<CheckedMovie> checkedMovies = checkedAll(movies);
        std::vector<DecodedMovie> results(movies.size());
        for (size_t n = 0; n < movies.size(); ++n) {
            DecodedMovie& result = results[n];
            result.checked = checkedMovies[n];
            EXPECT_TRUE(result.checked.passed) << result.checked.output;
            std::istringstream checkerLines(result.checked.output);
            std::string line;
            while (std::getline(checkerLines, line)) {
                const auto at = line.find("fill bitmap");
                if (at != std::string::npos) result.bitmapFills.push_back(line.substr(at));
            }
        }
        std::vector<std::string> words;
        if (jpegDataPrefix) words = {"--jpegs", testing_support::hostPath(*jpegDataPrefix)};
        for (const auto& movie : movies) words.push_back(testing_support::hostPath(movie.path));
        const auto read = testing_support::runPython(kBitmapReader, words);
        EXPECT_EQ(read.exitCode, 0) << read.output;
        std::istringstream lines(read.output);
        size_t n = 0;
        for (std::string line; std::getline(lines, line) && n < results.size();) {
            DecodedMovie& result = results[n];
            std::istringstream words(line);
            std::string kind, hex, alpha;
            words >> kind;
            if (kind == "end") {
                ++n;
            } else if (kind == "lossless") {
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
        EXPECT_EQ(n, results.size()) << "movies the reader finished\n" << read.output;
        return results;
    }
    // A table's case: its movie is written now, and the check runs on it, under
    // the trace, when checkDecoded() reads back all the cases' movies at once.
    void decodedLater(std::string trace, std::function<void(const DecodedMovie&)> check) {
        later_.push_back({written(), std::move(trace), std::move(check)});
    }
    // Reads back the movies decodedLater() wrote and runs each case's check.
    void checkDecoded() {
        std::vector<Later> cases;
        cases.swap(later_);
        std::vector<testing_support::SwfCheckedMovie> movies;
        for (const Later& c : cases) movies.push_back(c.movie);
        const std::vector<DecodedMovie> read = decodedAll(movies);
        for (size_t n = 0; n < cases.size(); ++n) {
            SCOPED_TRACE(cases[n].trace);
            cases[n].check(read[n]);
        }
    }
    // A case a failed assertion left before checkDecoded() is still checked.
    void TearDown() override {
        if (!later_.empty()) checkDecoded();
        PortTest::TearDown();
    }

private:
    struct Later {
        testing_support::SwfCheckedMovie movie;
        std::string trace;
        std::function<void(const DecodedMovie&)> check;
    };
    std::vector<Later> later_;
};

// Premultiplied A, R, G, B of straight A, R, G, B pixels.
inline Bytes premultiplied(Bytes argb) {
    for (size_t i = 0; i + 3 < argb.size(); i += 4)
        for (int c = 1; c < 4; ++c) argb[i + c] = uint8_t(argb[i + c] * (argb[i] / 255.0f) + 0.5f);
    return argb;
}

// A w × h picture of many colours, A, R, G, B, with the alpha given.
inline Bytes gradient(int w, int h, uint8_t alpha = 255) {
    Bytes argb;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            argb.insert(argb.end(), {alpha, uint8_t(x * 4), uint8_t(y * 4), uint8_t(x + y)});
    return argb;
}

inline Bytes dropAlpha(const Bytes& argb) {
    Bytes rgb;
    for (size_t i = 0; i + 3 < argb.size(); i += 4)
        rgb.insert(rgb.end(), argb.begin() + i + 1, argb.begin() + i + 4);
    return rgb;
}

}  // namespace vantry_testing
