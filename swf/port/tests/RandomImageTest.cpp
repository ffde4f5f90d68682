// Images of random layouts, sizes, byte widths, decode arrays, chroma keys,
// palettes and tile heights drawn through Image and through image paints,
// their pixels against a no-access page: each gives a bitmap or an error
// held by the port, never a crash, a fault on the guard page or a read past
// the pixels.
#include "PortTesting.h"
#include "kiv/inspect/kivhost.h"
#include "kivhandles/HostOperations.h"
#include "support/TestDepth.h"
#include "swf/SwfAnimation.h"
#include "vantryport/NewPortProcedure.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <random>

namespace {

using namespace vantry_testing;
using vantry::SWFGraphicsPort;

class RandomImages : public PortTest {
protected:
    KIVContainer space(std::mt19937& random, KIVInt32 bits) {
        if (bits == 1) return keep(KIV_T_MT::NewROVBaseColorSpace(0, false));
        if (bits == 8 && random() % 2) return keep(KIV_T_MT::NewROVBaseColorSpace(0, false));
        if (bits == 8) {
            auto newIndexed = reinterpret_cast<ROVNewColorSpaceIndexedProcV5>(acquire()(
                "ROVNewColorSpaceInterface", "NewIndexedColorSpace", "ROVNewColorSpaceIndexedProcV5"));
            const KIVInt32 entries = 1 + KIVInt32(random() % 8);
            std::vector<KIVUInt8> table(3 * entries);
            for (auto& b : table) b = KIVUInt8(random());
            KIVContainer base = keep(KIV_T_MT::NewROVBaseColorSpace(1, false));
            KIVContainer out = nullptr;
            newIndexed(&out, base, entries, table.data());
            return keep(out);
        }
        return keep(KIV_T_MT::NewROVBaseColorSpace(1, bits == 32 ? random() % 4 != 0 : random() % 4 == 0));
    }
};

TEST_F(RandomImages, GiveBitmapOrError) {
    std::mt19937 random(46);
    const KIVInt32 depths[] = {1, 8, 24, 32};
    int drawn = 0, refused = 0;
    std::vector<testing_support::SwfCheckedMovie> movies;
    const int kRounds = testing_support::testDepth(30, 1500);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        TearDown();
        kept.clear();
        SetUp();
        KIVHost_Test_GuardBuffers(1);
        movie->rasterCompression = KIVInt32(random() % 3);
        portHandle = vantry::ROVVantryNewPortProc(200, 100, random() % 5 ? 9 : 100, frameHandle, nullptr,
                                                  movieHandle, 0);
        port = static_cast<SWFGraphicsPort*>(vantry::ROVVantryKIVImpl::Unwrap(portHandle));
        const KIVInt32 bits = depths[random() % 4];
        const KIVInt32 x0 = KIVInt32(random() % 41) - 20, y0 = KIVInt32(random() % 41) - 20;
        const KIVInt32 bounds[4] = {x0, y0, x0 + 1 + KIVInt32(random() % 70),
                                    y0 + 1 + KIVInt32(random() % 70)};
        const KIV_T_MT::CROVColorSpace cs(space(random, bits));
        KIVContainer picture =
            keep(KIV_T_MT::NewROVImage(cs, bounds, bits, random() % 3 ? 0 : kROVImageRGBAEncoding));
        const KIV_T_MT::CROVImage source(picture);
        const KIV_T_MT::KIVSharedBufferRef pixels = source.GetSharedBuffer();
        auto* bytes = static_cast<uint8_t*>(pixels.data());
        if (round == 0) {
            // The guard is there: the byte past the pixels cannot be read.
            MEMORY_BASIC_INFORMATION page{};
            ASSERT_NE(VirtualQuery(bytes + pixels.size(), &page, sizeof page), 0u);
            EXPECT_EQ(page.Protect, DWORD(PAGE_NOACCESS));
        }
        const bool fewColours = random() % 2;
        for (KIVUInt32 i = 0; i < pixels.size(); ++i)
            bytes[i] = uint8_t(fewColours ? random() % 3 * 90 : random());
        if (random() % 2) {
            // The same pixels under other values: a decode array, fewer rows, or a
            // depth and byte width of its own.
            const float decode[2] = {float(int(random() % 600) - 150), float(int(random() % 600) - 150)};
            KIVInt32 other[4] = {bounds[0], bounds[1], bounds[2], bounds[1] + 1 + KIVInt32(random() % 70)};
            const KIVInt32 otherBits = random() % 3 ? bits : depths[random() % 4];
            const KIVInt32 byteWidth = source.GetByteWidth() - 4 + KIVInt32(random() % 9);
            // The host refuses values its pixels cannot hold; the source image is drawn then.
            KIVInt32 key[6];
            for (KIVInt32& k : key) k = KIVInt32(random() % 300) - 20;
            KIVContainer made = nullptr;
            try {
                made = KIV_T_MT::NewROVImageFromMask(cs,
                                                     {other, otherBits, byteWidth,
                                                      random() % 2 ? decode : nullptr,
                                                      random() % 3 ? nullptr : key, 0, 0},
                                                     source, 0);
            } catch (const KIV_T_MT::CKIVError&) {}
            if (made) picture = keep(made);
        }
        // Some come tile by tile, in strips of 1 to 20 rows.
        if (random() % 4 == 0) picture = keep(KIVHost_NewVirtualImage(picture, 1 + KIVInt32(random() % 20)));
        if (random() % 2) {
            const KIVMatrix matrix{1 + float(random() % 4), 0, 0, 1 + float(random() % 4), 5, 5};
            call([&](SWFGraphicsPort& q) {
                q.SetColorServer(rgb(0, 1, 0), nullptr, 0);
                q.Image(picture, &matrix, bits == 1 ? 1 : 0);
            });
        } else {
            const KIVMatrix identity{1, 0, 0, 1, 0, 0};
            KIVContainer paint = keep(KIV_T_MT::NewROVImagePaint(KIV_T_MT::CROVImage(picture), &identity, 0));
            call([&](SWFGraphicsPort& q) {
                q.NewPath();
                q.Rect(0, 0, 50, 50);
                if (bits == 1) {
                    q.SetColorServer(rgb(0, 0, 1), nullptr, 0);
                    q.SetAlphaServer(paint, nullptr, 0);
                } else {
                    q.SetColorServer(paint, nullptr, 0);
                }
                q.Fill();
            });
        }
        if (heldError().empty()) {
            ++drawn;
        } else {
            ++refused;
        }
        if (round % 25 == 0) movies.push_back(written());
    }
    EXPECT_GT(drawn, 0);
    EXPECT_GT(refused, 0);
    // Every 25th round's movie, read back by one run of the checker.
    const std::vector<CheckedMovie> checkedMovies = checkedAll(movies);
    for (size_t n = 0; n < checkedMovies.size(); ++n)
        EXPECT_TRUE(checkedMovies[n].passed) << "round " << 25 * n << "\n" << checkedMovies[n].output;
}

}  // namespace
