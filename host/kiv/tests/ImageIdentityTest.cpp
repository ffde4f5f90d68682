// What tells two images apart: the bytes of their rows, and whether their
// colour spaces describe colours alike.
#include "ImageFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace kivhost_tests;

// Compares colour spaces through the host's equality row, then checks the buffer size reported for
// images whose rows need padding. The equality helper folds the host's answer and its error into
// one number, so a table of pairs can be checked in a single loop. Spaces and images come from the
// fixture, which releases them at teardown.
class ImageIdentity : public HostImages {
protected:
    // Gives the host's own answer, -2 when it reports an error, or -1 when it succeeds without
    // writing one.
    KIVInt32 equal(KIVContainer a, KIVContainer b) {
        KIVInt32 answer = -1;
        KIVErr error = hostProc<ROVColorSpaceColorSpaceEqualProc>(
            "ROVColorSpaceInterface", "ROVColorSpaceColorSpaceEqualProc")(a, b, &answer);
        if (error) {
            // The error is released here because only the fact that it occurred is passed on.
            hostProc<KIVErrorReleaseProc>("KIVErrorInterface", "KIVErrorReleaseProc")(error);
            return -2;
        }
        return answer;
    }
};

TEST_F(ImageIdentity, ColourSpacesAreEqualByWhatTheyDescribe) {
    const KIVContainer rgb = baseSpace(kROVFamilyRGB, false);
    const KIVContainer otherRgb = baseSpace(kROVFamilyRGB, false);
    const KIVContainer rgba = baseSpace(kROVFamilyRGB, true);
    const KIVContainer gray = baseSpace(kROVFamilyGray, false);
    const KIVContainer twoColours = indexedSpace(rgb, 2, {0, 0, 0, 255, 255, 255});
    // Built over the other RGB object, so equality with the first indexed space cannot come from a
    // shared base handle.
    const KIVContainer sameTwo = indexedSpace(otherRgb, 2, {0, 0, 0, 255, 255, 255});
    const KIVContainer otherTwo = indexedSpace(rgb, 2, {0, 0, 0, 255, 0, 0});
    struct Case {
        const char* what;
        KIVContainer a, b;
        KIVInt32 equal;
    } cases[] = {
        {"itself", rgb, rgb, 1},
        {"two RGB spaces", rgb, otherRgb, 1},
        {"alpha differs", rgb, rgba, 0},
        {"family differs", rgb, gray, 0},
        {"same table over equal bases", twoColours, sameTwo, 1},
        {"another table", twoColours, otherTwo, 0},
        {"indexed against its base", twoColours, rgb, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(equal(c.a, c.b), c.equal) << c.what;
    // A null space must give an error, not merely an answer of unequal.
    EXPECT_EQ(equal(rgb, nullptr), -2);
}

TEST_F(ImageIdentity, TheBufferSizeIsTheRowsBytes) {
    const KIVContainer gray = baseSpace(kROVFamilyGray, false);
    struct Case {
        KIVInt32 width, height, bits, size;
    } cases[] = {{3, 2, 8, 8}, {16, 3, 1, 12}, {5, 1, 24, 16}};
    for (const Case& c : cases) {
        const KIVContainer space = c.bits == 24 ? baseSpace(kROVFamilyRGB, false) : gray;
        const KIVContainer made =
            image(space, c.width, c.height, c.bits, 0,
                  Bytes(std::size_t(c.height) * std::size_t((c.width * c.bits + 7) / 8)));
        KIVInt32 size = -1;
        EXPECT_EQ(hostProc<ROVImageGetBufferSize>("ROVImageInterface", "ROVImageGetBufferSize")(made, &size),
                  nullptr);
        EXPECT_EQ(size, c.size) << c.width << "x" << c.height << " at " << c.bits;
    }
}

}  // namespace
