// Bitmaps: an image that covers exactly its filled area is placed whole, and
// once per linked file; any other image paint, a gradient, a soft mask or a
// spot-colour image is a clipped bitmap fill; an image the assets cannot take
// fails the export only when the host reports why.
#include "YRFWriterFixture.h"

#include "FilledImages.h"
#include "harness/DocumentBuilder.h"
#include "kiv/inspect/kivhost.h"
#include "lintel/ErrorUtils.h"

#include <deque>

namespace {

using namespace vividoc;
using vividoc_testing::PlainState;
using vividoc_testing::Rectangle;
using vividoc_testing::SolidPaint;

// Frames of one linked file (100, 101).
constexpr const char* kLinkedDocument = R"({"hostdoc": 1,
  "images": {"Checker": {"generate": "checker", "size": [8, 8], "bits": 24}},
  "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
    {"uid": 100, "image": "Checker", "box": [0, 0, 80, 80], "link": "C:\\art\\Photo.png"},
    {"uid": 101, "image": "Checker", "box": [0, 0, 80, 80], "link": "C:\\art\\Photo.png"}
  ]}]})";

// What the page's symbols place and fill with bitmaps, a line each, and the
// main document's bitmap items; every href must be a file.
constexpr const char kBitmaps[] = R"(
def matrix(element):
    m = element.find(ns + 'matrix/' + ns + 'Matrix')
    return '' if m is None else ' ' + ','.join(k + '=' + m.get(k) for k in ('a', 'b', 'c', 'd', 'tx', 'ty') if m.get(k) is not None)
for item in included_symbols():
    for placed in item.iter(ns + 'DOMBitmapInstance'):
        print('instance ' + placed.get('libraryItemName') + matrix(placed))
    for shape in item.iter(ns + 'DOMShape'):
        for fill in shape.iter(ns + 'BitmapFill'):
            print('fill ' + fill.get('bitmapPath') + ' clipped=' + fill.get('bitmapIsClipped') + matrix(fill))
for media in ET.parse(folder + '/DOMDocument.xml').getroot().iter(ns + 'DOMBitmapItem'):
    href = media.get('href')
    parts = [urllib.parse.unquote(p, encoding='latin-1') for p in href.split('/')]
    if not os.path.isfile(os.path.join(folder, *parts)) and not os.path.isfile(os.path.join(folder, 'LIBRARY', *parts)):
        print('missing ' + href)
    print('item ' + media.get('name') + ' ' + media.get('originalCompressionType') + ' ' + href.rsplit('.', 1)[-1])
)";

class YRFBitmaps : public vividoc_testing::YRFWriterTest {
protected:
    void SetUp() override {
        YRFWriterTest::SetUp();
        port_->BeginDocument(nullptr, 612, 792, 1);
        expectNoError(beginPage());
    }
    void stopClients() override {
        images_.clear();
        if (document_.database) harness::DocumentBuilder::Close(document_);
        YRFWriterTest::stopClients();
    }
    // A 16 by 8 image of the family, a ramp; the test keeps it.
    const CROVImage& rampImage(KIVInt32 family = kROVFamilyRGB) {
        KIVContainer space = nullptr;
        kivhost_testing::hostProcedure<ROVNewColorSpaceBaseProcV5>(
            "ROVNewColorSpaceInterface", "ROVNewColorSpaceBaseProcV5")(&space, family, 0);
        return keep(space, family == kROVFamilyGray ? 8 : 24);
    }
    const CROVImage& spotImage() {
        KIVContainer rgb = nullptr, spot = nullptr;
        kivhost_testing::hostProcedure<ROVNewColorSpaceBaseProcV5>(
            "ROVNewColorSpaceInterface", "ROVNewColorSpaceBaseProcV5")(&rgb, kROVFamilyRGB, 0);
        const float gold[3] = {1.0f, 0.8f, 0.0f};
        kivhost_testing::hostProcedure<ROVNewColorSpaceSeparationProcV5>(
            "ROVNewColorSpaceInterface", "ROVNewColorSpaceSeparationProcV5")(&spot, "Gold", rgb, gold);
        release(rgb);
        return keep(spot, 8);
    }
    const CROVImage& keep(KIVContainer space, std::int32_t bits) {
        images_.emplace_back(kivhost_testing::newFilledImage(space, bits, 16, 8,
                                                             [bits](std::int32_t x, std::int32_t y, std::uint8_t* out) {
                                                                 for (int i = 0; i < bits / 8; ++i)
                                                                     out[i] = std::uint8_t(x * 12 + y * 5 + i * 40);
                                                             }),
                             true);
        release(space);
        EXPECT_FALSE(images_.back().empty());
        return images_.back();
    }
    static void release(KIVContainer container) {
        kivhost_testing::hostProcedure<KIVReleaseContainerProc>("KIVContainerInterface",
                                                                "KIVReleaseContainerProc")(container);
    }
    // A state filling the path with the image placed by the matrix (pixels to user space).
    static PlainState imageFill(const CROVImage& image, const KIVMatrix& placement, const CROVPath& path) {
        PlainState state;
        const CROVPaint paint = NewROVImagePaint(image, &placement, 0, 0);
        EXPECT_FALSE(paint.empty());
        const float identity[6] = {1, 0, 0, 1, 0, 0};
        state.SetColorServer(&paint, &identity, 0);
        state.SetPath(&path);
        return state;
    }
    // Red at user x 10, blue at user x 110, padded beyond both.
    static PlainState gradientFill(const CROVPath& path) {
        PlainState state;
        const float geometry[6] = {10, 0, 110, 0, 0, 0};
        const float ends[8] = {1, 0, 0, 1, 0, 0, 1, 1};
        const CROVPaint shading(KIVHost_NewShadingPaint(kROVPaintAxial, geometry, ends), true);
        EXPECT_FALSE(shading.empty());
        const float identity[6] = {1, 0, 0, 1, 0, 0};
        state.SetColorServer(&shading, &identity, 0);
        state.SetPath(&path);
        return state;
    }
    UIDRef linkedItem(std::uint32_t described) {
        if (!document_.database) {
            std::string error;
            EXPECT_TRUE(harness::DocumentBuilder::Build(kLinkedDocument, "linked.json", document_, error)) << error;
        }
        return {document_.database, document_.uid(described)};
    }
    std::string bitmaps() { return endAndRead(std::string(vividoc_testing::kIncludedSymbols) + kBitmaps); }
    // pngcheck on every PNG asset and djpeg on every JPEG one.
    void expectImagesDecode() const {
        const auto check = testing_support::runHostTool(
            "cd " + testing_support::hostPath(folder_.path()) +
            " && for f in $(find . -name '*.png'); do pngcheck -q \"$f\" || exit 1; done"
            " && for f in $(find . -name '*.jpg'); do djpeg \"$f\" > /dev/null || exit 1; done");
        EXPECT_EQ(check.exitCode, 0) << check.output;
    }

    std::deque<CROVImage> images_;
    harness::BuiltDocument document_;
};

TEST_F(YRFBitmaps, AnImageOverItsOwnRectangleIsPlacedOncePerLinkedFile) {
    const CROVImage& image = rampImage();
    const KIVMatrix placement{5, 0, 0, 5, 100, 200};
    PlainState first = imageFill(image, placement, Rectangle(100, 200, 180, 240));
    for (const std::uint32_t frame : {100u, 101u}) {
        const UIDRef item = linkedItem(frame);
        port_->BeginRasterImage(&item, nullptr, &first);
        expectNoError(port_->Fill(&first));
        port_->EndRasterImage(&first);
    }
    EXPECT_EQ(bitmaps(), "instance Photo a=5,d=5,tx=100,ty=200\n"
                         "instance Photo a=5,d=5,tx=100,ty=200\n"
                         "item Photo lossless png\n");
    expectImagesDecode();
}

// A path past the image's edges shows all of the image and nothing else: placed whole.
TEST_F(YRFBitmaps, AnImagePaintInsideALargerPathIsPlacedWhole) {
    PlainState state = imageFill(rampImage(), KIVMatrix{5, 0, 0, 5, 100, 200}, Rectangle(90, 190, 190, 250));
    expectNoError(port_->Fill(&state));
    EXPECT_EQ(bitmaps(), "instance image a=5,d=5,tx=100,ty=200\nitem image lossless png\n");
}

TEST_F(YRFBitmaps, AnImagePaintThatDoesNotCoverItsImageIsAClippedFill) {
    const CROVImage& image = rampImage();
    struct Case {
        const char* name;
        CROVPath path;
        float deviceMatrix[6];
        const char* expected;
    } cases[] = {
        {"half the image", Rectangle(100, 200, 140, 240), {1, 0, 0, 1, 0, 0},
         "fill image clipped=true a=5,d=5,tx=100,ty=200\n"},
        {"a quarter of the image", Rectangle(100, 200, 140, 220), {2, 0, 0, 2, 0, 0},
         "fill image2 clipped=true a=10,d=10,tx=200,ty=400\n"},
    };
    std::string expected;
    for (Case& c : cases) {
        PlainState state = imageFill(image, KIVMatrix{5, 0, 0, 5, 100, 200}, c.path);
        state.SetMatrix(&c.deviceMatrix);
        expectNoError(port_->Fill(&state));
        expected += c.expected;
    }
    EXPECT_EQ(bitmaps(), expected + "item image lossless png\nitem image2 lossless png\n");
    expectImagesDecode();
}

// The gradient is rendered over the path's device bounds grown by one, the
// fill's matrix moving it to their corner.
TEST_F(YRFBitmaps, AGradientIsARenderedBitmapFilledInsideThePath) {
    PlainState state = gradientFill(Rectangle(10, 20, 110, 70));
    const float shifted[6] = {1, 0, 0, 1, 5, 5};
    state.SetMatrix(&shifted);
    expectNoError(port_->Fill(&state));
    EXPECT_EQ(bitmaps(), "fill image clipped=true tx=14,ty=24\nitem image lossless png\n");
    expectImagesDecode();
    // Red on the left, blue on the right, 102 by 52 pixels.
    expectPython(R"(
import sys, glob
from PIL import Image
im = Image.open(glob.glob(sys.argv[1] + '/LIBRARY/image*.png')[0]).convert('RGBA')
if im.size != (102, 52): print('size', im.size)
left, right = im.getpixel((2, 26)), im.getpixel((99, 26))
if not (left[0] > 200 and left[2] < 60 and right[2] > 200 and right[0] < 60): print('ends', left, right)
)");
}

// Paints the format has no fill for: a gradient, a soft mask over a colour, an
// image in a spot ink; a colour or a process image it fills natively.
TEST_F(YRFBitmaps, PaintsWithoutANativeFillNeedARasterFill) {
    const CROVPath square = Rectangle(0, 0, 10, 10);
    PlainState solid;
    const CROVPaint red = SolidPaint(1, 0, 0);
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    solid.SetColorServer(&red, &identity, 0);
    PlainState masked = solid;
    const KIVMatrix unit{1, 0, 0, 1, 0, 0};
    const CROVPaint mask(KIVHost_NewSoftMaskPaint(rampImage(kROVFamilyGray).get(), &unit), true);
    ASSERT_FALSE(mask.empty());
    masked.SetAlphaServer(&mask, &identity, 0);
    PlainState processImage = imageFill(rampImage(), unit, square);
    PlainState spot = imageFill(spotImage(), unit, square);
    PlainState gradient = gradientFill(square);
    const struct {
        const char* name;
        PlainState* state;
        bool raster;
    } cases[] = {
        {"constant colour", &solid, false}, {"soft mask", &masked, true},    {"process image", &processImage, false},
        {"spot image", &spot, true},        {"gradient", &gradient, true},
    };
    for (const auto& c : cases) EXPECT_EQ(port_->NeedsRasterFill(c.state), c.raster) << c.name;
}

// A spot image over its own rectangle is not placed as it stands: its
// rendering is filled, so the ink comes out in process colour.
TEST_F(YRFBitmaps, ASpotImageIsFilledAsItsRendering) {
    PlainState state = imageFill(spotImage(), KIVMatrix{5, 0, 0, 5, 100, 200}, Rectangle(100, 200, 180, 240));
    expectNoError(port_->Fill(&state));
    EXPECT_EQ(bitmaps(), "fill image clipped=true tx=99,ty=199\nitem image lossless png\n");
    expectImagesDecode();
}

// A stroke in an image paint or a gradient is its outline filled with the bitmap.
TEST_F(YRFBitmaps, StrokesInImageOrGradientPaintsFillTheirOutline) {
    const StrokeParams wide{4.0f, 0, 1, 10.0f, 0, nullptr, 0.0f};
    PlainState imaged = imageFill(rampImage(), KIVMatrix{5, 0, 0, 5, 100, 200}, Rectangle(110, 210, 150, 230));
    imaged.SetStrokeParams(&wide, false);
    expectNoError(port_->Stroke(&imaged));
    PlainState gradient = gradientFill(Rectangle(10, 20, 110, 70));
    gradient.SetStrokeParams(&wide, false);
    expectNoError(port_->Stroke(&gradient));
    EXPECT_EQ(bitmaps(), "fill image clipped=true a=5,d=5,tx=100,ty=200\n"
                         "fill image2 clipped=true tx=7,ty=17\n"
                         "item image lossless png\nitem image2 lossless png\n");
}

// An image the assets cannot take (its file name is a folder) writes no
// fill; the export fails only when the host reports an error other than 0 or 2.
TEST_F(YRFBitmaps, AnImageTheAssetsCannotTakeFailsOnlyWhenTheHostSaysWhy) {
    for (const wchar_t* taken : {L"image.png", L"image1.png", L"image2.png", L"image3.png"})
        std::filesystem::create_directories(folder_ / L"LIBRARY" / taken);
    const struct {
        std::uint32_t global;
        std::int32_t error;
    } cases[] = {{0, 0}, {2, 0}, {0x1234, 0x20507}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.global);
        PlainState state = gradientFill(Rectangle(10, 20, 110, 70));
        TSSetGlobalErrorCode(ErrorCode(c.global));
        const KIVErr error = port_->Fill(&state);
        TSSetGlobalErrorCode(ErrorCode(0));
        EXPECT_EQ(errorCode(error), c.error);
        EXPECT_EQ(port_->GetDocumentModel().media.size(), 0u);
    }
    expectFailedExport(0x20507);
}

}  // namespace
