// Times lossless bitmap fills through the port against zlib's deflate of the
// bytes the bitmap carries, measured in the same run: a 1024 × 1024 image
// with alpha (direct colour) and a 1024 × 1024 image of 200 colours (a
// palette). The fill with alpha should cost at most twice its deflate; the
// palette fill carries a measured bound instead (see the second report).
#include "PortTesting.h"
#include "benchsupport/BenchReport.h"
#include "kivhandles/HostOperations.h"
#include "swf/MemoryStream.h"
#include "swf/SwfAnimation.h"
#include "swf/ZlibCodecs.h"
#include "vantryport/NewPortProcedure.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;
using vantry::SWFGraphicsPort;
constexpr KIVInt32 kSide = 1024;
constexpr int kRounds = 3;

double deflateSeconds(const std::vector<uint8_t>& bytes) {
    const auto start = Clock::now();
    for (int r = 0; r < kRounds; ++r) {
        swf::MemoryStream stream;
        swf::DeflateToStream(bytes.data(), stream, 1, uint32_t(bytes.size()), true, 0);
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / kRounds;
}

class PortBench : public vantry_testing::PortTest {
protected:
    // Seconds of one lossless fill of the image's bounds.
    double fillSeconds(bool alpha, const std::vector<uint8_t>& pixels) {
        double total = 0;
        for (int r = 0; r < kRounds; ++r) {
            TearDown();
            kept.clear();
            SetUp();
            movie->rasterCompression = 2;
            portHandle = vantry::ROVVantryNewPortProc(kSide, kSide, 9, frameHandle, nullptr, movieHandle, 0);
            port = static_cast<SWFGraphicsPort*>(vantry::ROVVantryKIVImpl::Unwrap(portHandle));
            const KIV_T_MT::CROVColorSpace cs(keep(KIV_T_MT::NewROVBaseColorSpace(1, alpha)));
            const KIVInt32 bounds[4] = {0, 0, kSide, kSide};
            KIVContainer image = keep(KIV_T_MT::NewROVImage(cs, bounds, alpha ? 32 : 24, 0));
            const KIV_T_MT::KIVSharedBufferRef buffer = KIV_T_MT::CROVImage(image).GetSharedBuffer();
            std::copy(pixels.begin(), pixels.end(), static_cast<uint8_t*>(buffer.data()));
            const auto start = Clock::now();
            call([&](SWFGraphicsPort& q) { q.Image(image, nullptr, 0); });
            total += std::chrono::duration<double>(Clock::now() - start).count();
            EXPECT_EQ(heldError(), "");
        }
        return total / kRounds;
    }
};

void report(const char* name, const char* figure, double fill, double deflate, bench::Goal goal) {
    std::printf("%-28s fill %8.2f ms  deflate %8.2f ms\n", name, fill * 1e3, deflate * 1e3);
    bench::reportRatio("swf-port", figure, fill / deflate, goal);
}

TEST_F(PortBench, LosslessFills) {
    // Many colours with alpha: A, R, G, B straight, deflated premultiplied.
    std::vector<uint8_t> argb(size_t(kSide) * kSide * 4);
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = uint8_t(i * 7 / 4 + i / 4096);
    std::vector<uint8_t> premultiplied = argb;
    for (size_t i = 0; i < premultiplied.size(); i += 4)
        for (int c = 1; c < 4; ++c)
            premultiplied[i + c] = uint8_t(premultiplied[i + c] * (premultiplied[i] / 255.0f) + 0.5f);
    report("1024 x 1024 with alpha", "lossless fill with alpha against deflating its pixels",
           fillSeconds(true, argb), deflateSeconds(premultiplied), bench::atMost(2));

    // 200 colours, R, G, B; the bitmap carries one index byte a pixel.
    std::vector<uint8_t> rgb(size_t(kSide) * kSide * 3);
    std::vector<uint8_t> indices(size_t(kSide) * kSide);
    for (size_t p = 0; p < indices.size(); ++p) {
        indices[p] = uint8_t((p / 7 + p / kSide) % 200);
        rgb[3 * p] = indices[p];
        rgb[3 * p + 1] = uint8_t(indices[p] * 3);
        rgb[3 * p + 2] = 17;
    }
    // The peer deflates indices made beforehand; the fill has to find them: the
    // host's pass over the pixels for their colours (UsesLessThan256Colors,
    // which the port must ask), then the port's pass giving each pixel its
    // index, then the same deflate. Each pass costs about 0.4 of the deflate
    // at zlib's fastest level, so the fill measures 1.9 to 2.2 times its
    // deflate on an idle machine: at most 2.5 is the bound held.
    report("1024 x 1024 of 200 colours", "lossless fill of 200 colours against deflating its indices",
           fillSeconds(false, rgb), deflateSeconds(indices), bench::atMost(2.5));
}

}  // namespace
