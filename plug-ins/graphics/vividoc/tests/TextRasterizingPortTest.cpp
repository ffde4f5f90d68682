// Text frames drawn into rasters: what is not a frame passes to the port
// below, a frame's end without its begin and a frame that cannot be
// rasterized fail with the rasterizing error, and a show without bounds
// draws nothing.
#include "TextPortFixture.h"
#include "lintel/VividocGroupNames.h"
#include "vividoc_capture/ItemInfo.h"

namespace {

using namespace vividoc;
using vividoc_testing::KIVErrors;
using vividoc_testing::TextPortTest;
using Calls = std::vector<std::string>;

constexpr KIVInt32 kRasterizeError = 0x20508;

class TextRasterizingPort : public TextPortTest {
protected:
    void SetUp() override {
        TextPortTest::SetUp();
        ASSERT_TRUE(install(kTextPolicyRasterize, 2));
    }
    template <Rows::Slot Slot>
    auto call() {
        return port.proc<Slot>()(container);
    }
    KIVInt32 heldErrorId() { return takeErrorId(call<Rows::GetKIVError>()); }
    void clearError() {
        port.proc<Rows::SetKIVError>()(container, nullptr);
    }
};

TEST_F(TextRasterizingPort, OutsideFramesDrawingAndOtherGroupsReachThePortBelow) {
    call<Rows::NewPath>();
    port.proc<Rows::Rect>()(container, 0, 0, 10, 10);
    EXPECT_EQ(call<Rows::Fill>(), nullptr);
    EXPECT_EQ(beginGroup("BV_Vividoc_Other"), nullptr);
    EXPECT_EQ(endGroup("BV_Vividoc_Other"), nullptr);
    EXPECT_EQ(capture->calls, (Calls{"Fill", "Begin BV_Vividoc_Other", "End BV_Vividoc_Other"}));
}

TEST_F(TextRasterizingPort, AFrameEndWithoutItsBeginIsARasterizingError) {
    EXPECT_EQ(takeErrorId(endGroup(kTextFrameGroup)), kRasterizeError);
    // The port below was told, and answers the error from now on.
    EXPECT_EQ(heldErrorId(), kRasterizeError);
    EXPECT_EQ(takeErrorId(call<Rows::Fill>()), kRasterizeError);
    EXPECT_TRUE(capture->calls.empty());
}

// Without the frame's record, or with a frame the document does not hold,
// no raster can be made: the begin fails, and the frame's end too.
TEST_F(TextRasterizingPort, AFrameThatCannotBeRasterizedFailsAtBothEnds) {
    struct Case {
        const char* what;
        bool withRecord;
    };
    for (const Case& c : {Case{"no record", false}, Case{"no database", true}}) {
        SCOPED_TRACE(c.what);
        InfoDictionary info = NewInfoDictionary();
        if (c.withRecord) SetInfoEntryTaken(info, kInfoEntryName, new TextFrameInfo(nullptr, UID()));
        EXPECT_EQ(takeErrorId(beginGroup(kTextFrameGroup, info.get())), kRasterizeError);
        clearError();
        EXPECT_EQ(takeErrorId(endGroup(kTextFrameGroup)), kRasterizeError);
        clearError();
    }
}

TEST_F(TextRasterizingPort, NestedFramesCountTheirDepth) {
    // The outer frame fails to rasterize; the inner one is a group of the port below.
    KIVErrors::release(beginGroup(kTextFrameGroup));
    clearError();
    EXPECT_EQ(beginGroup(kTextFrameGroup), nullptr);
    EXPECT_EQ(endGroup(kTextFrameGroup), nullptr);
    EXPECT_EQ(takeErrorId(endGroup(kTextFrameGroup)), kRasterizeError);
    EXPECT_EQ(capture->calls, (Calls{}));
}

TEST_F(TextRasterizingPort, AShowWithoutBoundsDrawsNothing) {
    const CFZTextList none = NewEmptyFZTextList();
    EXPECT_EQ(show(none, 1), nullptr);
    EXPECT_TRUE(capture->calls.empty());
    EXPECT_EQ(call<Rows::GetKIVError>(), nullptr);
}

// Without the export's colour space no text raster can be made.
TEST_F(TextRasterizingPort, AShowThatCannotBeRasterizedIsARasterizingError) {
    EXPECT_EQ(takeErrorId(show(letter('H'), 1)), kRasterizeError);
    EXPECT_TRUE(capture->calls.empty());
}

}  // namespace
