// Rasterized text in a started host, whose plug-in gives the rasters their
// colour space: a show outside frames and an outermost text frame each reach
// the port below as one image, a frame that rounds to no pixels draws nothing
// and fails nothing, and one too large for a raster fails to rasterize. A
// frame's raster is judged by pngcheck and against the host's own drawing of
// the same text (kivhost-replay).
#include "FilledImages.h"
#include "HostBalances.h"
#include "HostWithClientTest.h"
#include "RasterImagePng.h"
#include "TextPortFixture.h"
#include "harness/DocumentBuilder.h"
#include "lintel/IHierarchy.h"
#include "lintel/VividocGroupNames.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"
#include "vividoc_capture/ItemInfo.h"
#include "vividoc_capture/TextRasters.h"

#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using namespace vividoc;
using vividoc_testing::KIVErrors;
using Calls = std::vector<std::string>;

constexpr KIVInt32 kRasterizeError = 0x20508;

// Keeps the image of the last fill with an image paint, as the capture port
// is handed a raster drawn below.
class ImageCapture : public vividoc_testing::RecordingCapture {
public:
    KIVErr Fill(GState* gs) override {
        float matrix[6];
        KIVInt32 flags = 0;
        const CROVPaint paint = gs->GetColorServer(&matrix, &flags);
        KIVContainer held = nullptr;
        KIVMatrix placement{};
        KIVInt32 imageFlags = 0;
        if (!paint.empty() && paint.proc<kivclient::ROVPaintRows::GetImageParameters>()(
                                  paint.get(), &held, &placement, &imageFlags) == nullptr)
            image = CROVImage(held);
        return RecordingCapture::Fill(gs);
    }
    CROVImage image;
};

// The ink (alpha) of both pictures cut to its bounds, the first halved to
// the second's scale: the sizes of both inks and the mean difference of
// their coverage, 0 to 255.
constexpr const char* kCompareInk = R"(import sys
from PIL import Image, ImageChops
ours = Image.open(sys.argv[1]).convert('RGBA').getchannel('A')
host = Image.open(sys.argv[2]).convert('RGBA').getchannel('A')
ours = ours.crop(ours.getbbox())
host = host.crop(host.getbbox())
print(ours.size[0] / 2, ours.size[1] / 2, host.size[0], host.size[1])
ours = ours.resize(host.size, Image.BOX)
difference = ImageChops.difference(ours, host)
print(round(sum(difference.getdata()) / (host.size[0] * host.size[1])))
)";

// A frame whose transform can answer its box through the pasteboard (0x16CA)
// with another box than its geometry (0x16C8) does, in a database of the
// test's own that holds only it. Nothing is counted: the frame outlives every
// reference the raster code takes.
class AskedFrame final : public IDataBase {
public:
    template <class I>
    struct Part : I {
        ITSUnknown* QueryInterface(TSIID) override { return nullptr; }
        void AddRef() override {}
        void Release() override {}
    };
    struct Geometry final : Part<IGeometry> {
        TSRect GetBounds(std::int32_t) const override { return box; }
        TSRect GetBoundingBox(const TSMatrix&) const override { return box; }
        std::int32_t GetOutline(TSPathSegment*, std::int32_t) const override { return 0; }
        TSRect box;
    };
    struct Transform final : Part<ITransform> {
        TSMatrix InnerToParentMatrix() const override { return toPasteboard; }
        TSMatrix InnerToSpreadMatrix() const override { return toPasteboard; }
        TSMatrix InnerToPasteboardMatrix() const override { return toPasteboard; }
        bool16 GetBoundingBoxThroughPasteboard(TSRect* out, const TSMatrix& m,
                                               std::int32_t kind) const override {
            asked.push_back(m);
            if (kind != kPathBoundingBox) return kFalse;
            *out = box;
            return kTrue;
        }
        TSMatrix toPasteboard;
        TSRect box;
        mutable std::vector<TSMatrix> asked;
    };

    static constexpr UID kFrame{7};
    UID GetRootUID() const override { return kRootUID; }
    ITSUnknown* Instantiate(UID uid, TSIID iid) override {
        if (uid != kFrame) return nullptr;
        if (iid == kGeometryIID) return &geometry;
        if (iid == kPasteboardTransformIID) return &pasteboard;
        if (iid == kTransformIID && answersTransform) return &transform;
        return nullptr;
    }
    UID GetUID(ITSUnknown*) const override { return kInvalidUID; }
    bool16 IsValidUID(UID uid) const override { return uid == kFrame ? kTrue : kFalse; }
    void DeleteUID(UID) override {}
    bool16 IsModified() const override { return kFalse; }

    Geometry geometry;
    Transform pasteboard, transform;
    bool answersTransform = true;
};

class TextRastersHosted : public vividoc_testing::TextPortTestOn<vividoc_testing::HostWithClientTest, false> {
protected:
    void SetUp() override {
        TextPortTestOn::SetUp();
        ASSERT_TRUE(install(kTextPolicyRasterize, 2));
    }
    void TearDown() override {
        for (const harness::BuiltDocument& document : documents) harness::DocumentBuilder::Close(document);
        TextPortTestOn::TearDown();
    }

    // A page with one text frame of the given bounds and matrix, its UID answered.
    UID frame(const std::string& bounds, const std::string& matrix = "[1, 0, 0, 1, 0, 0]") {
        const std::string text = R"({"hostdoc": 1, "fonts": {"Sans": {"file": "LiberationSans-Regular.ttf"}},
          "pages": [{"uid": 10, "bounds": [0, 0, 300, 400], "items": [
            {"uid": 101, "frame": )" +
                                 bounds + R"(, "matrix": )" + matrix + R"(, "story": 300, "lines": [6]}]}],
          "stories": [{"uid": 300, "paragraphs": ["Hello"], "runs": [{"length": 6, "font": "Sans"}]}]})";
        harness::BuiltDocument document;
        std::string error;
        EXPECT_TRUE(harness::DocumentBuilder::Build(text, "frame.json", document, error)) << error;
        documents.push_back(document);
        return document.uid(101);
    }
    KIVErr beginFrame(UID uid) {
        InfoDictionary info = NewInfoDictionary();
        SetInfoEntryTaken(info, kInfoEntryName, new TextFrameInfo(documents.back().database, uid));
        return beginGroup(kTextFrameGroup, info.get());
    }

    // The width and height of the frame raster's image.
    static std::pair<KIVInt32, KIVInt32> imageSize(const FrameRaster& made) {
        const CROVImage image = made.port.GetImage(nullptr);
        KIVInt32 bounds[4] = {};
        EXPECT_EQ(kivhost_testing::hostProcedure<ROVImageGetBounds>("ROVImageInterface",
                                                                    "ROVImageGetBounds")(image.get(), bounds),
                  nullptr);
        return {bounds[2] - bounds[0], bounds[3] - bounds[1]};
    }

    std::vector<harness::BuiltDocument> documents;
};

TEST_F(TextRastersHosted, AShowOutsideFramesReachesThePortBelowAsOneImage) {
    EXPECT_EQ(show(letter('H'), 1), nullptr);
    // The capture port takes an image as a fill with an image paint.
    EXPECT_EQ(capture->calls, (Calls{"Fill"}));
}

TEST_F(TextRastersHosted, DrawingInsideAFrameReachesThePortBelowOnlyAtItsEnd) {
    const UID uid = frame("[10, 20, 110, 60]");
    EXPECT_EQ(beginFrame(uid), nullptr);
    EXPECT_EQ(show(letter('H'), 1), nullptr);
    // Rows the raster port keeps no state for are answered there all the same.
    port.proc<Rows::Rotate>()(container, 15);
    KIVErrors::release(
        port.proc<Rows::SetRenderIntent>()(container, 1));
    port.proc<Rows::CurveToV>()(container, 1, 2, 3,
                                                                                           4);
    // A nested frame is drawn into the outer one's raster.
    EXPECT_EQ(beginGroup(kTextFrameGroup), nullptr);
    EXPECT_EQ(beginGroup("BV_Vividoc_Other"), nullptr);
    EXPECT_EQ(endGroup("BV_Vividoc_Other"), nullptr);
    EXPECT_EQ(endGroup(kTextFrameGroup), nullptr);
    EXPECT_EQ(capture->calls, (Calls{"Begin BV_Vividoc_Other", "End BV_Vividoc_Other"}));
    EXPECT_EQ(endGroup(kTextFrameGroup), nullptr);
    EXPECT_EQ(capture->calls, (Calls{"Begin BV_Vividoc_Other", "End BV_Vividoc_Other", "Fill"}));
}

TEST_F(TextRastersHosted, AFrameOfNoPixelsDrawsNothingAndFailsNothing) {
    const UID uid = frame("[10, 20, 10, 60]");
    EXPECT_EQ(beginFrame(uid), nullptr);
    // Without the frame's raster a show is rasterized on its own.
    EXPECT_EQ(show(letter('H'), 1), nullptr);
    EXPECT_EQ(endGroup(kTextFrameGroup), nullptr);
    EXPECT_EQ(capture->calls, (Calls{"Fill"}));
    EXPECT_EQ(port.proc<Rows::GetKIVError>()(container), nullptr);
}

// The host's memory, buffers or atoms failing at the n-th call of a frame's
// rasterizing and of a show outside frames, each time on a port of its own:
// nothing crashes, and once the port is gone (a pending error leaves a frame
// open until then) the host holds what it held before.
TEST_F(TextRastersHosted, HostFailuresWhileRasterizingLeaveNothingBehindThePort) {
    const UID uid = frame("[10, 20, 110, 60]");
    const CFZTextList h = letter('H');
    // Made before any failure, so only the ports' own work meets it.
    InfoDictionary info = NewInfoDictionary();
    SetInfoEntryTaken(info, kInfoEntryName, new TextFrameInfo(documents.back().database, uid));
    const KIV_NT_NMT::KIVStringAtom frameGroup(kTextFrameGroup);
    const auto cycle = [&](KIVHostFailPoint point, KIVInt32 n) {
        GraphicsSmartPtr<vividoc_testing::RecordingCapture> recording(new vividoc_testing::RecordingCapture);
        KIVContainer made = NewVividocROVPort(recording.get());
        EXPECT_NE(made, nullptr);
        KIVInt32 first = 0;
        {
            CROVPort own(made);
            EXPECT_TRUE(InstallTextConversionPort(own, kTextPolicyRasterize, nullptr, 2));
            const auto note = [&](KIVErr error) {
                if (error == nullptr) return;
                const KIVInt32 id = takeErrorId(error);
                if (first == 0) first = id;
            };
            KIVHost_Test_FailNth(point, n);
            note(own.proc<Rows::BeginGroup>()(made, frameGroup.atom(), info.get()));
            note(own.proc<Rows::Show>()(made, h.get(), 1, nullptr));
            note(own.proc<Rows::EndGroup>()(made, frameGroup.atom()));
            note(own.proc<Rows::Show>()(made, h.get(), 3, nullptr));
            KIVHost_Test_FailNth(point, 0);
        }
        vividoc_testing::releaseContainer(made);
        return first;
    };
    ASSERT_EQ(cycle(KIVHostFailAlloc, 0), 0);
    const std::string clean = vividoc_testing::hostBalancesText();
    int failed = 0;
    for (const KIVHostFailPoint point : {KIVHostFailAlloc, KIVHostFailNewBuffer, KIVHostFailNewStringAtom}) {
        for (KIVInt32 n = 1; n <= 12; ++n) {
            SCOPED_TRACE(testing::Message() << "point " << point << ", call " << n);
            if (cycle(point, n) != 0) ++failed;
            EXPECT_EQ(vividoc_testing::hostBalancesText(), clean);
        }
    }
    EXPECT_GT(failed, 0);
}

// A frame's raster at twice the page's scale, written as PNG, passes
// pngcheck, and its ink matches the host's own drawing of the same text.
TEST_F(TextRastersHosted, AFramesRasterIsAValidPngOfWhatTheHostDrawsThere) {
    const UID uid = frame("[10, 20, 110, 60]");
    GraphicsSmartPtr<ImageCapture> kept(new ImageCapture);
    KIVContainer made = NewVividocROVPort(kept.get());
    ASSERT_NE(made, nullptr);
    {
        CROVPort own(made);
        ASSERT_TRUE(InstallTextConversionPort(own, kTextPolicyRasterize, nullptr, 2));
        InfoDictionary info = NewInfoDictionary();
        SetInfoEntryTaken(info, kInfoEntryName, new TextFrameInfo(documents.back().database, uid));
        const KIV_NT_NMT::KIVStringAtom frameGroup(kTextFrameGroup);
        EXPECT_EQ(own.proc<Rows::BeginGroup>()(made, frameGroup.atom(), info.get()), nullptr);
        const float black[3] = {0, 0, 0};
        const CROVPaint paint = NewROVConstantPaint(
            NewROVBaseColorSpace(kROVFamilyRGB, false, false, false, false, false), black);
        own.proc<Rows::SetColorServer>()(made, paint.get(), nullptr, 0);
        // The painter's text: size 40, y down, its baseline at (30, 50).
        const KIVMatrix onPage{1, 0, 0, -1, 30, 50};
        EXPECT_EQ(own.proc<Rows::Show>()(made, letter('H').get(), 1, &onPage), nullptr);
        EXPECT_EQ(own.proc<Rows::EndGroup>()(made, frameGroup.atom()), nullptr);
    }
    vividoc_testing::releaseContainer(made);
    ASSERT_FALSE(kept->image.empty());

    const testing_support::TempDir folder{L"framepng"};
    const auto ours = folder.path() / L"frame.png";
    ASSERT_TRUE(vividoc_testing::WriteImagePng(kept->image, ours));
    const auto checked = testing_support::runHostTool("pngcheck " + testing_support::hostPath(ours));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;

    const auto page = folder.path() / L"page.json";
    testing_support::writeFileBytes(page, R"({"hostdoc": 1,
      "fonts": {"Sans": {"file": "Z:/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                         "face": "Liberation Sans"}},
      "paints": {"Black": {"rgb": [0, 0, 0]}},
      "pages": [{"uid": 1, "bounds": [0, 0, 300, 400], "items": [
        {"uid": 2, "text": "H", "font": "Sans", "size": 40, "at": [30, 50], "fill": "Black"}]}]})");
    const auto host = folder.path() / L"page.png";
    const auto replayed = testing_support::runWindowsProgram(
        testing_support::programBeside(L"kivhost-replay.exe"),
        L"\"" + page.wstring() + L"\" --png \"" + host.wstring() + L"\"", folder.path());
    ASSERT_EQ(replayed.exitCode, 0u) << replayed.output;
    const auto compared = testing_support::runPython(
        kCompareInk, {testing_support::hostPath(ours), testing_support::hostPath(host)});
    ASSERT_EQ(compared.exitCode, 0) << compared.output;
    std::istringstream in(compared.output);
    double oursWidth = 0, oursHeight = 0, hostWidth = 0, hostHeight = 0, difference = 255;
    in >> oursWidth >> oursHeight >> hostWidth >> hostHeight >> difference;
    EXPECT_NEAR(oursWidth, hostWidth, 1.5) << compared.output;
    EXPECT_NEAR(oursHeight, hostHeight, 1.5) << compared.output;
    EXPECT_LT(difference, 24) << compared.output;
}

// However the frame lies on the page, its raster covers its inner bounds at
// the frame's own scale times the export's, and maps back onto those bounds.
TEST_F(TextRastersHosted, ATurnedFramesRasterIsItsInnerBoundsTimesTheScale) {
    const struct {
        const char* matrix;
        double frameScale;
        KIVInt32 width, height;  // of [10, 20, 110, 60] at an export scale of 2
    } frames[] = {
        {"[1, 0, 0, 1, 40, 30]", 1, 200, 80},
        {"[0, 2, -2, 0, 200, 10]", 2, 400, 160},
        {"[1.299038105676658, 0.75, -0.75, 1.299038105676658, 120, 40]", 1.5, 300, 120},  // 30 degrees
        {"[0.3, 0.1, -0.1, 0.3, 7, 9]", std::sqrt(0.1), 64, 26},
        {"[-0.6, 0, 0, 0.6, 250, 40]", 0.6, 120, 48},  // mirrored
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.matrix);
        const UID uid = frame("[10, 20, 110, 60]", f.matrix);
        const FrameRaster made = MakeFrameRaster(TextFrameInfo(documents.back().database, uid), nullptr, 2);
        ASSERT_FALSE(made.port.empty());
        EXPECT_EQ(imageSize(made), (std::pair<KIVInt32, KIVInt32>{f.width, f.height}));
        const double pixel = 1 / (2 * f.frameScale);
        const float placement[6] = {made.placement.a, made.placement.b,  made.placement.c,
                                    made.placement.d, made.placement.tx, made.placement.ty};
        const double expected[6] = {pixel, 0, 0, pixel, 10, 20};
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(placement[i], expected[i], 1e-5) << i;
    }
}

// The frame's transform is asked for its box through the pasteboard with the
// inverse of the frame's pasteboard matrix, and the raster covers the box it
// answers; a frame without that transform keeps its geometry's box.
TEST_F(TextRastersHosted, AFramesRasterCoversTheBoxItsTransformAnswers) {
    AskedFrame frame;
    frame.geometry.box = {0, 0, 50, 20};
    frame.transform.box = {10, 20, 110, 60};
    frame.pasteboard.toPasteboard = {0, 2, -2, 0, 300, 100};
    const TextFrameInfo info(&frame, AskedFrame::kFrame);
    {
        const FrameRaster made = MakeFrameRaster(info, nullptr, 1.5);
        ASSERT_FALSE(made.port.empty());
        EXPECT_EQ(imageSize(made), (std::pair<KIVInt32, KIVInt32>{300, 120}));
        EXPECT_FLOAT_EQ(made.placement.tx, 10);
        EXPECT_FLOAT_EQ(made.placement.ty, 20);
        ASSERT_EQ(frame.transform.asked.size(), 1u);
        EXPECT_EQ(frame.transform.asked[0], (TSMatrix{0, -0.5, 0.5, 0, -50, 150}));
    }
    frame.answersTransform = false;
    const FrameRaster made = MakeFrameRaster(info, nullptr, 1.5);
    ASSERT_FALSE(made.port.empty());
    EXPECT_EQ(imageSize(made), (std::pair<KIVInt32, KIVInt32>{150, 60}));
    EXPECT_FLOAT_EQ(made.placement.tx, 0);
    EXPECT_EQ(frame.transform.asked.size(), 1u);
}

TEST_F(TextRastersHosted, AFrameTooLargeForARasterFailsToRasterize) {
    const UID uid = frame("[0, 0, 100000000, 50]");
    EXPECT_EQ(takeErrorId(beginFrame(uid)), kRasterizeError);
}

}  // namespace
