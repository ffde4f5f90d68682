// Rasterized text in a started host, whose plug-in gives the rasters their
// colour space: a show outside frames and an outermost text frame each reach
// the port below as one image, a frame that rounds to no pixels draws nothing
// and fails nothing, and one too large for a raster fails to rasterize.
#include "HostBalances.h"
#include "HostWithClientTest.h"
#include "TextPortFixture.h"
#include "harness/DocumentBuilder.h"
#include "lintel/VividocGroupNames.h"
#include "vividoc/ItemInfo.h"
#include "vividoc/TextRasters.h"

namespace {

using namespace vividoc;
using vividoc_testing::KIVErrors;
using Calls = std::vector<std::string>;

constexpr KIVInt32 kRasterizeError = 0x20508;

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

    // A page with one text frame of the given bounds, its UID answered.
    UID frame(const std::string& bounds) {
        const std::string text = R"({"hostdoc": 1, "fonts": {"Sans": {"file": "LiberationSans-Regular.ttf"}},
          "pages": [{"uid": 10, "bounds": [0, 0, 300, 400], "items": [
            {"uid": 101, "frame": )" +
                                 bounds + R"(, "story": 300, "lines": [6]}]}],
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
    port.proc<KIVErr(KIV_CALL*)(KIVContainer, float)>(Rows::Rotate)(container, 15);
    KIVErrors::release(
        port.proc<KIVErr(KIV_CALL*)(KIVContainer, KIVInt32)>(Rows::SetRenderIntent)(container, 1));
    port.proc<KIVErr(KIV_CALL*)(KIVContainer, float, float, float, float)>(Rows::CurveToV)(container, 1, 2, 3,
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
    EXPECT_EQ(port.proc<KIVErr(KIV_CALL*)(KIVContainer)>(Rows::GetKIVError)(container), nullptr);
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
            note(own.proc<GroupProc>(Rows::BeginGroup)(made, frameGroup.atom(), info.get()));
            note(own.proc<ShowProc>(Rows::Show)(made, h.get(), 1, nullptr));
            note(own.proc<EndGroupProc>(Rows::EndGroup)(made, frameGroup.atom()));
            note(own.proc<ShowProc>(Rows::Show)(made, h.get(), 3, nullptr));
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

TEST_F(TextRastersHosted, AFrameTooLargeForARasterFailsToRasterize) {
    const UID uid = frame("[0, 0, 100000000, 50]");
    EXPECT_EQ(takeErrorId(beginFrame(uid)), kRasterizeError);
}

}  // namespace
