// Rasterized text in a started host, whose plug-in gives the rasters their
// colour space: a show outside frames and an outermost text frame each reach
// the port below as one image, a frame that rounds to no pixels draws nothing
// and fails nothing, and one too large for a raster fails to rasterize.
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

TEST_F(TextRastersHosted, AFrameTooLargeForARasterFailsToRasterize) {
    const UID uid = frame("[0, 0, 100000000, 50]");
    EXPECT_EQ(takeErrorId(beginFrame(uid)), kRasterizeError);
}

}  // namespace
