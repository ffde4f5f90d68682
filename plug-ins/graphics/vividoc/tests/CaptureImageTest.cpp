// Images through the capture: the handle's queries hand out references of the
// caller's own, new images share the pixels they are made over, and an image
// drawn as a mask with bit 0 reaches the capture port with its sense reversed
// (judged on the pixels of a raster made from the capture's state, through PIL).
#include "PlugInClientTesting.h"
#include "QuietCapture.h"
#include "RasterImagePng.h"
#include "kiv/inspect/kivhost.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "vividoc/HostObjects.h"
#include "vividoc_capture/BaseVividocPort.h"
#include "vividoc_capture/InvertedImage.h"
#include "vividoc_capture/RasterPort.h"
#include "vividoc_capture/VividocROVPort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vividoc;
using testing_support::hostPath;
using testing_support::runPython;
using Rows = kivclient::ROVPortRows;

// The pointer leads to values that the caller does not free, so it is read only while the image is
// held. It starts as null and stays so if the call fails.
const float* DecodeOf(const CROVImage& image) {
    const float* decode = nullptr;
    EXPECT_EQ(image.proc<kivclient::ROVImageRows::GetDecode>()(image.get(), &decode), nullptr);
    return decode;
}

KIVInt32 IsVirtual(const CROVImage& image) {
    KIVInt32 answer = 0;
    EXPECT_EQ(image.proc<kivclient::ROVImageRows::IsVirtual>()(image.get(), &answer), nullptr);
    return answer;
}

class CaptureImage : public vividoc_testing::PlugInClientTest {
protected:
    void SetUp() override {
        PlugInClientTest::SetUp();
        start();
        gray = NewROVBaseColorSpace(kROVFamilyGray, false, false, false, false, false);
        ASSERT_FALSE(gray.empty());
    }
    // The colour space is a host object, so its handle is emptied before the base fixture shuts
    // down.
    void TearDown() override {
        gray = CROVColorSpace();
        PlugInClientTest::TearDown();
    }

    // Two gray pixels side by side, white then black, written through the
    // image's shared buffer.
    CROVImage WhiteThenBlack() const {
        // Two pixels wide, one high, 8 bits each.
        const CROVImage image = NewROVAllocImage(gray, {0, 0, 2, 1}, 8);
        const KIV_NT_NMT::KIVSharedBufferRef pixels = image.GetSharedBuffer();
        EXPECT_GE(pixels.size(), 2u);
        // Only the first byte is written. The second pixel is black because newly allocated pixels
        // are taken to be zero. The test for null matters because the EXPECT above does not stop
        // the function.
        if (pixels.data()) static_cast<std::uint8_t*>(pixels.data())[0] = 255;
        return image;
    }
    // The image over the same pixels read under a decode of its own.
    CROVImage Decoded(const CROVImage& image, const float* decode) const {
        // The 4 passed below as row length matches the allocated image, whose two bytes are padded
        // to four.
        const KIVInt32 bounds[4] = {0, 0, 2, 1};
        return NewROVImage(gray, bounds, 8, 4, decode, nullptr, 0, image);
    }

    CROVColorSpace gray;
};

TEST_F(CaptureImage, TheSharedBufferComesWithAReferenceOfItsOwn) {
    CROVImage image = WhiteThenBlack();
    // The reference is taken while the image is alive and used after it is gone. The copy made
    // from it must answer the same handle, address and size.
    const KIV_NT_NMT::KIVSharedBufferRef pixels = image.GetSharedBuffer();
    ASSERT_NE(pixels.handle(), nullptr);
    EXPECT_EQ(pixels.size(), 4u) << "one row padded to four bytes";
    const KIV_NT_NMT::KIVSharedBufferRef copy = pixels;
    EXPECT_EQ(copy.handle(), pixels.handle());
    EXPECT_EQ(copy.data(), pixels.data());
    EXPECT_EQ(copy.size(), pixels.size());
    // Drops the only handle on the image. The read that follows is valid only if the buffer
    // reference keeps the pixels alive by itself.
    image = CROVImage();
    EXPECT_EQ(static_cast<const std::uint8_t*>(pixels.data())[0], 255) << "the pixels outlive the image";

    // A virtual image has no stored pixels to share, so its buffer reference is null with size 0.
    // An empty image handle answers in the same way.
    const CROVImage virtualImage(KIVHost_NewVirtualImage(WhiteThenBlack().get(), 0), true);
    const KIV_NT_NMT::KIVSharedBufferRef none = virtualImage.GetSharedBuffer();
    EXPECT_EQ(none.handle(), nullptr);
    EXPECT_EQ(none.data(), nullptr);
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(CROVImage().GetSharedBuffer().handle(), nullptr);
}

TEST_F(CaptureImage, AVirtualImageAnswersWhatItIsProducedFromAndOthersNothing) {
    const CROVImage source = WhiteThenBlack();
    const CROVImage virtualImage(KIVHost_NewVirtualImage(source.get(), 0), true);
    ASSERT_FALSE(virtualImage.empty());
    {
        // Each answer gives back its reference when the scope ends. If the getter handed out the
        // source's reference without adding one, these two releases would be too many, and source
        // is used again below.
        const CROVImage producer = virtualImage.GetVirtualImage();
        EXPECT_EQ(producer.get(), source.get());
        const CROVImage again = virtualImage.GetVirtualImage();
        EXPECT_EQ(again.get(), source.get());
    }
    // An ordinary image is produced from nothing and has no OPI, and the same questions to an
    // empty handle also give empty answers.
    EXPECT_TRUE(source.GetVirtualImage().empty());
    EXPECT_TRUE(source.GetOPI().empty());
    EXPECT_TRUE(CROVImage().GetVirtualImage().empty());
    EXPECT_TRUE(CROVImage().GetOPI().empty());
}

TEST_F(CaptureImage, NewImagesShareThePixelsTheyAreMadeOver) {
    const CROVImage source = WhiteThenBlack();
    const float decode[2] = {1, 0};
    const CROVImage made = Decoded(source, decode);
    ASSERT_FALSE(made.empty());
    // Equal addresses prove that no pixels were copied: only the decode differs between the two
    // images.
    EXPECT_EQ(made.GetSharedBuffer().data(), source.GetSharedBuffer().data());
    ASSERT_NE(DecodeOf(made), nullptr);
    EXPECT_EQ(std::vector<float>(DecodeOf(made), DecodeOf(made) + 2), (std::vector<float>{1, 0}));

    const KIVInt32 bounds[4] = {0, 0, 2, 1};
    // Here the source is what the image is produced from, not a lender of pixels. The result is
    // virtual and answers the source as its producer.
    const CROVImage produced =
        NewROVImageProducer(gray, source, bounds, 8, 4, nullptr, nullptr, 0, CROVOPI());
    ASSERT_FALSE(produced.empty());
    EXPECT_EQ(IsVirtual(produced), 1);
    EXPECT_EQ(produced.GetVirtualImage().get(), source.get());
}

TEST_F(CaptureImage, ANewImageWhoseTableCannotBeBoundIsReleasedAndEmpty) {
    const CROVImage source = WhiteThenBlack();
    // Counted after the source is made, so the source is part of the number and only the two new
    // images could change it.
    const KIVInt32 before = KIVHost_Test_LiveContainersBySignature("ROVHostImage");
    using ImageRows = kivclient::ROVImageRows;
    // With its first row gone the image table cannot be bound. The host can still make the images,
    // but the plug-in has no way to use them.
    KIVHost_Test_RemoveRow(ImageRows::kName, ImageRows::kRows[0].fullName);
    KIVHost_Test_BumpUnregisterCount();
    const CROVImage made = Decoded(source, nullptr);
    const CROVImage allocated = NewROVAllocImage(gray, {0, 0, 2, 1}, 8);
    // The row is put back before anything is checked, so the table is whole again whichever
    // expectation fails.
    KIVHost_Test_RestoreRow(ImageRows::kName, ImageRows::kRows[0].fullName);
    KIVHost_Test_BumpUnregisterCount();
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(allocated.empty());
    // An empty handle alone would not show a leak. The unchanged count shows that the images the
    // host made were also given back.
    EXPECT_EQ(KIVHost_Test_LiveContainersBySignature("ROVHostImage"), before)
        << "the images made were released";
}

TEST_F(CaptureImage, TheInvertedImageTurnsEveryDecodePairOver) {
    const CROVImage source = WhiteThenBlack();
    const float ownDecode[2] = {0.25f, 0.75f};
    const struct {
        const char* what;
        const float* decode;
        // Each pair is swapped end for end: {0.25, 0.75} becomes {0.75, 0.25}. An image without a
        // decode counts as {0, 1} and so needs an explicit {1, 0}.
        std::vector<float> inverted;
    } cases[] = {
        {"no decode", nullptr, {1, 0}},
        {"a decode of its own", ownDecode, {0.75f, 0.25f}},
    };
    for (const auto& c : cases) {
        const CROVImage inverted = NewInvertedImage(Decoded(source, c.decode));
        ASSERT_FALSE(inverted.empty()) << c.what;
        EXPECT_EQ(IsVirtual(inverted), 0) << c.what;
        ASSERT_NE(DecodeOf(inverted), nullptr) << c.what;
        EXPECT_EQ(std::vector<float>(DecodeOf(inverted), DecodeOf(inverted) + 2), c.inverted) << c.what;
        // Inversion changes how the samples are read, never the samples, so the buffer is still
        // the source's.
        EXPECT_EQ(inverted.GetSharedBuffer().data(), source.GetSharedBuffer().data()) << c.what;
    }
    const CROVImage virtualImage(KIVHost_NewVirtualImage(source.get(), 0), true);
    // A virtual image has no pixels to lay a new decode over, so its inverse is again virtual and
    // keeps the same producer.
    const CROVImage invertedVirtual = NewInvertedImage(virtualImage);
    ASSERT_FALSE(invertedVirtual.empty());
    EXPECT_EQ(IsVirtual(invertedVirtual), 1);
    EXPECT_EQ(invertedVirtual.GetVirtualImage().get(), source.get());
    EXPECT_TRUE(NewInvertedImage(CROVImage()).empty());
}

// A capture port that rasterises each fill with the state it comes with.
class RasterCapture : public vividoc_testing::QuietCapture {
public:
    KIVErr Fill(GState* gs) override {
        float bounds[4] = {};
        const CROVPath path = gs->GetPath();
        // The raster is made inside the call, while the state is valid, and kept for the test to
        // judge. The bounds are an output that is not needed here.
        filled = RasterizePath(path.get(), gs, &bounds, 1);
        return nullptr;
    }
    CROVImage filled;
};

class CaptureImageProc : public CaptureImage {
protected:
    void SetUp() override {
        CaptureImage::SetUp();
        capture = GraphicsSmartPtr<RasterCapture>(new RasterCapture);
        container = NewVividocROVPort(capture.get());
        ASSERT_NE(container, nullptr);
        port = CROVPort(container);
        const float red[3] = {1, 0, 0};
        const CROVPaint paint =
            NewROVConstantPaint(NewROVBaseColorSpace(kROVFamilyRGB, false, false, false, false, false), red);
        // The colour does not matter to the results, which read alpha alone, but the mask needs a
        // paint to be filled with.
        port.proc<Rows::SetColorServer>()(container, paint.get(), nullptr, 0);
    }
    void TearDown() override {
        port = CROVPort();
        // The container is null if SetUp stopped early. It is released before the capture, because
        // the port made over the capture may still refer to it.
        if (container) vividoc_testing::releaseContainer(container);
        capture = {};
        CaptureImage::TearDown();
    }
    // The alpha of the raster over each of the two pixels, each drawn ten
    // units wide, to one decimal.
    std::string DrawnAlphas(const CROVImage& image, KIVInt32 flags) {
        // Turns the 2 by 1 image into 20 by 10 units, so the pixels cover x from 0 to 10 and from
        // 10 to 20. With the raster starting one pixel early, columns 6 and 16 and row 6 fall in
        // the middle of each.
        const KIVMatrix tenTimes{10, 0, 0, 10, 0, 0};
        // Clears the previous raster, so a call that fills nothing is reported and not judged on
        // an old result.
        capture->filled = CROVImage();
        EXPECT_EQ(port.proc<Rows::Image>()(container, image.get(), &tenTimes, flags), nullptr);
        if (capture->filled.empty()) return "nothing filled";
        const auto file = dir / L"mask.png";
        EXPECT_TRUE(vividoc_testing::WriteImagePng(capture->filled, file));
        // The raster starts one pixel before the fill's bounds.
        const auto read = runPython("import sys\nfrom PIL import Image\n"
                                    "im = Image.open(sys.argv[1]).convert('RGBA')\n"
                                    "print(*(round(im.getpixel((x, 6))[3] / 255, 1) for x in (6, 16)))\n",
                                    {hostPath(file)});
        EXPECT_EQ(read.exitCode, 0) << read.output;
        return read.output;
    }

    GraphicsSmartPtr<RasterCapture> capture;
    KIVContainer container = nullptr;
    CROVPort port;
    testing_support::TempDir dir{L"mask"};
};

TEST_F(CaptureImageProc, AMaskDrawnWithBitZeroComesOutInverted) {
    const CROVImage plain = WhiteThenBlack();
    // White is read as 0.8 and black as 0.2. Inverted, the decode is {0.8, 0.2}, which gives white
    // 0.2 and black 0.8, the two strings expected below.
    const float ownDecode[2] = {0.2f, 0.8f};
    const CROVImage virtualImage(KIVHost_NewVirtualImage(plain.get(), 0), true);
    const struct {
        const char* what;
        CROVImage image;
        std::string asAlpha, inverted;
    } cases[] = {
        {"no decode", plain, "1.0 0.0\n", "0.0 1.0\n"},
        {"a decode of its own", Decoded(plain, ownDecode), "0.8 0.2\n", "0.2 0.8\n"},
        {"a virtual image", virtualImage, "1.0 0.0\n", "0.0 1.0\n"},
    };
    for (const auto& c : cases) {
        // Bit 0 is clear in 0x10 and set in 0x11 and 0x01. The last two must agree, so bit 0 alone
        // decides the sense and bit 4 has no say in it.
        EXPECT_EQ(DrawnAlphas(c.image, 0x10), c.asAlpha) << c.what;
        EXPECT_EQ(DrawnAlphas(c.image, 0x11), c.inverted) << c.what;
        EXPECT_EQ(DrawnAlphas(c.image, 0x01), c.inverted) << c.what << ", without bit 4";
    }
}

}  // namespace
