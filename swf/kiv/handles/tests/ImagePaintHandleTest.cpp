/*
 * These tests make images and paints through the host's New calls, wrap each result in a handle
 * with adopt, and read back through the handle what went in. The fixture's two factories build the
 * colour spaces and plain images that the tests start from. Wherever the host hands back an
 * object, the tests compare containers by pointer, so an equal copy would not pass for the shared
 * original. Refused input is seen as the text of the exception raised, and the host's switches and
 * balances show failed allocations and shared buffers.
 */
#include "HandleTesting.h"
#include "kiv/kiv_rov.h"
#include "kivhandles/HostOperations.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace KIV_T_MT;
using kiv_testing::referenceCount;

class ImagePaintHandleTest : public handle_testing::StartedClientTest {
protected:
    // NewROVBaseColorSpace returns a container with a reference for its caller; adopt takes that
    // one over instead of adding a second, so the handle alone keeps the colour space alive.
    static CROVColorSpace colorSpace(KIVInt32 family, bool alpha = false) {
        return CROVColorSpace(CROVColorSpace::adopt(NewROVBaseColorSpace(family, alpha)));
    }
    static CROVImage image(const CROVColorSpace& cs, std::vector<KIVInt32> bounds, KIVInt32 bits,
                           KIVInt32 encoding = 0) {
        return CROVImage(CROVImage::adopt(NewROVImage(cs, bounds.data(), bits, encoding)));
    }
};

using handle_testing::raisedText;

TEST_F(ImagePaintHandleTest, NewImagesArePaddedZeroFilledAndAnswerTheirParameters) {
    const CROVColorSpace rgb = colorSpace(kROVFamilyRGB);
    // Bounds run left, top, right, bottom with the far edges excluded, and each row is padded to a
    // multiple of four bytes. Three pixels of 24 bits need 9 bytes and get 12; 33 pixels of 1 bit
    // need 5 and get 8; from -2 to 3 is five pixels, so 5 bytes become 8.
    const struct {
        std::vector<KIVInt32> bounds;
        KIVInt32 bits, byteWidth;
    } cases[] = {{{0, 0, 3, 2}, 24, 12},
                 {{10, 20, 15, 21}, 1, 4},
                 {{0, 0, 33, 1}, 1, 8},
                 {{-2, -2, 3, 3}, 8, 8},
                 {{0, 0, 1, 1}, 32, 4}};
    for (const auto& [bounds, bits, byteWidth] : cases) {
        const CROVImage made = image(rgb, bounds, bits, kROVImageRGBAEncoding);
        KIVInt32 answered[4];
        made.GetBounds(answered);
        EXPECT_EQ(std::vector<KIVInt32>(answered, answered + 4), bounds);
        EXPECT_EQ(made.GetBitsPerPixel(), bits);
        EXPECT_EQ(made.GetByteWidth(), byteWidth) << bits << " bits";
        EXPECT_EQ(made.GetEncoding(), kROVImageRGBAEncoding);
        EXPECT_FALSE(made.IsVirtual());
        EXPECT_EQ(made.GetDecode(), nullptr);
        EXPECT_EQ(made.GetColorSpace().get(), rgb.get());
        const KIVSharedBufferRef pixels = made.GetSharedBuffer();
        // The buffer holds the padded width times the number of rows: the fourth case is 8 bytes
        // by 3 - (-2) = 5 rows, so 40 bytes, and the padding must be zero too.
        ASSERT_EQ(pixels.size(), static_cast<KIVUInt32>(byteWidth * (bounds[3] - bounds[1])));
        EXPECT_EQ(std::vector<char>(static_cast<char*>(pixels.data()),
                                    static_cast<char*>(pixels.data()) + pixels.size()),
                  std::vector<char>(pixels.size(), 0));
    }
}

TEST_F(ImagePaintHandleTest, ImagesTheHostCannotMakeAreRefused) {
    const CROVColorSpace gray = colorSpace(kROVFamilyGray);
    // The last two rows guard the size arithmetic. 100000 by 100000 pixels of 4 bytes come to
    // 40,000,000,000 bytes, past any 32-bit size, and the span from -2000000000 to 2000000000 is
    // 4,000,000,000, past a signed 32-bit integer although both edges fit.
    const struct {
        const char* what;
        std::vector<KIVInt32> bounds;
        KIVInt32 bits;
    } cases[] = {{"empty", {0, 0, 0, 4}, 8},
                 {"upside down", {0, 4, 4, 0}, 8},
                 {"unknown depth", {0, 0, 4, 4}, 16},
                 {"too large", {0, 0, 100000, 100000}, 32},
                 {"edges past 32 bits", {-2000000000, 0, 2000000000, 1}, 1}};
    for (const auto& [what, bounds, bits] : cases)
        EXPECT_EQ(raisedText([&] { image(gray, bounds, bits); }), "invalid argument") << what;
    // Bounds and depth are good here, so the empty colour space alone causes the refusal, and it
    // is reported as a container error rather than an argument error.
    EXPECT_EQ(raisedText([&] {
                  const CROVColorSpace none;
                  const KIVInt32 bounds[4] = {0, 0, 1, 1};
                  NewROVImage(none, bounds, 8, 0);
              }),
              "invalid container");
    // The very next buffer request fails. The arguments are valid, so the exception must be
    // std::bad_alloc and not one of the refusals above.
    KIVHost_Test_FailNth(KIVHostFailNewBuffer, 1);
    EXPECT_THROW(image(gray, {0, 0, 2, 2}, 8), std::bad_alloc) << "the host's out of memory";
}

TEST_F(ImagePaintHandleTest, AnImageFromAMaskSharesItsPixels) {
    const CROVColorSpace gray = colorSpace(kROVFamilyGray);
    // Eight pixels of 1 bit fill one byte, padded to 4, so the mask's two rows own 8 bytes. The
    // layout below repeats the same depth and row width, which lets the new image read them as
    // they are.
    const CROVImage mask = image(gray, {0, 0, 8, 2}, 1);
    const KIVInt32 bounds[4] = {0, 0, 8, 2};
    const float decode[2] = {1, 0};
    const KIVInt32 chromaKey[2] = {0, 0};
    const CROVImage made(CROVImage::adopt(
        NewROVImageFromMask(gray, ROVImageLayout{bounds, 1, 4, decode, chromaKey, 0, 0}, mask, 0)));
    EXPECT_EQ(made.GetSharedBuffer().data(), mask.GetSharedBuffer().data());
    ASSERT_NE(made.GetDecode(), nullptr);
    EXPECT_EQ(made.GetDecode()[0], 1.0f);
    EXPECT_EQ(kivhost_testing::hostBalances().buffers, 1) << "one pixel buffer for both images";

    // Three rows of 4 bytes need 12 bytes, but the mask has only 8; accepting the layout would let
    // the image read past the shared buffer.
    const KIVInt32 larger[4] = {0, 0, 8, 3};
    EXPECT_EQ(raisedText([&] {
                  NewROVImageFromMask(gray, ROVImageLayout{larger, 1, 4, nullptr, nullptr, 0, 0}, mask, 0);
              }),
              "invalid argument")
        << "more rows than the pixels hold";
}

TEST_F(ImagePaintHandleTest, ConstantPaintsAnswerRGBWithAlphaFirst) {
    // Gray is repeated three times, and a leading alpha passes through unchanged. In the first
    // CMYK case full cyan leaves red at 0, while black at 0.5 leaves green and blue at 0.5. A spot
    // colour is not converted and answers its single value.
    const struct {
        KIVInt32 family;
        bool alpha;
        std::vector<float> given, answered;
    } cases[] = {
        {kROVFamilyGray, false, {0.25f}, {0.25f, 0.25f, 0.25f}},
        {kROVFamilyRGB, true, {0.5f, 1, 0, 0.2f}, {0.5f, 1, 0, 0.2f}},
        {kROVFamilyCMYK, false, {1, 0, 0, 0.5f}, {0, 0.5f, 0.5f}},
        {kROVFamilyCMYK, true, {0.75f, 0, 1, 0, 0}, {0.75f, 1, 0, 1}},
        {kROVFamilySpot, false, {0.4f}, {0.4f}},
    };
    for (const auto& [family, alpha, given, answered] : cases) {
        const CROVColorSpace cs = colorSpace(family, alpha);
        const CROVPaint paint(CROVPaint::adopt(NewROVConstantPaint(cs, given.data())));
        EXPECT_EQ(paint.GetType(), kROVPaintConstant);
        EXPECT_EQ(paint.GetColorSpace().get(), cs.get());
        // Two extra slots hold -1, a value that no expected answer contains, so a write past the
        // last component shows up.
        std::vector<float> values(answered.size() + 2, -1.0f);
        paint.GetConstantValues(values.data());
        EXPECT_EQ(std::vector<float>(values.begin(), values.begin() + answered.size()), answered) << family;
        EXPECT_EQ(values[answered.size()], -1.0f) << "nothing written past the colour";
    }
}

TEST_F(ImagePaintHandleTest, ImagePaintsAnswerTheirImageMatrixAndFlags) {
    const CROVColorSpace rgb = colorSpace(kROVFamilyRGB);
    const CROVImage picture = image(rgb, {0, 0, 2, 2}, 24);
    const KIVMatrix matrix{2, 0, 0, 2, 5, 6};
    const CROVPaint paint(CROVPaint::adopt(NewROVImagePaint(picture, &matrix, 4)));
    EXPECT_EQ(referenceCount(picture.get()), 2) << "the paint holds the image";
    const CROVPaint::ImageParameters parameters = paint.GetImageParameters();
    EXPECT_EQ(parameters.image.get(), picture.get());
    EXPECT_EQ(std::memcmp(&parameters.matrix, &matrix, sizeof matrix), 0);
    EXPECT_EQ(parameters.flags, 4);
    EXPECT_EQ(paint.GetType(), kROVPaintImage);
    EXPECT_EQ(paint.GetColorSpace().get(), rgb.get());
    // The two parameter getters exclude each other: an image paint has no constant values, and the
    // constant paint below has no image parameters. Each refuses instead of answering with
    // leftovers.
    EXPECT_EQ(raisedText([&] {
                  float values[4];
                  paint.GetConstantValues(values);
              }),
              "invalid argument");
    const CROVPaint constant(CROVPaint::adopt(NewROVConstantPaint(rgb, std::vector<float>{1, 1, 1}.data())));
    EXPECT_EQ(raisedText([&] { constant.GetImageParameters(); }), "invalid argument");
}

}  // namespace
