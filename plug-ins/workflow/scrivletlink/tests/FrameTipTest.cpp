// The frame tip as the layout view shows it with the mouse over a frame: the
// status of the managed story the frame shows, nothing over other frames.
#include "ScrivletFixture.h"
#include "harness/Clock.h"
#include "harness/LayoutViewPoints.h"
#include "harness/Selection.h"
#include "lintel/ISelection.h"
#include "lintel/inspect/LayoutViewTips.h"

namespace {

using harness::WorkflowAct;
using namespace scrivlet_testing;

class FrameTip : public ScrivletFixture {
protected:
    void SetUp() override {
        ScrivletFixture::SetUp();
        view_.reset(harness::QueryUtility<ILayoutUtils>()->QueryFrontView());
        ASSERT_TRUE(view_);
        tips_ = InterfacePtr<ILayoutViewTips>(view_.get(), ILayoutViewTips::kDefaultIID);
        ASSERT_TRUE(tips_);
    }
    void TearDown() override {
        tips_.reset();
        view_.reset();
        ScrivletFixture::TearDown();
    }

    // The tip with the mouse inside the item, near its top left corner.
    std::string hover(std::uint32_t item) const {
        const TSPoint pixel = harness::ItemPointInView(view_.get(), {built_.database, uid(item)}, 30, 20);
        EXPECT_EQ(tips_->GetItemAt(pixel.x, pixel.y), uid(item));
        return withoutStoryFolder(tips_->GetTipAt(pixel.x, pixel.y));
    }

    InterfacePtr<ITSUnknown> view_;
    InterfacePtr<ILayoutViewTips> tips_;
};

TEST_F(FrameTip, AManagedStorysFrameShowsItsStatusOtherFramesNothing) {
    const struct {
        std::uint32_t item;
        const char* tip;
    } cases[] = {
        {100, "\"Lead.txt\" is available for anyone to edit."},
        {101, "You are currently editing \"Here.txt\"."},
        {102, ""},  // a story under no workflow
        {103, ""},  // a graphic frame
    };
    for (const auto& expected : cases) EXPECT_EQ(hover(expected.item), expected.tip) << expected.item;
}

// The tip reads the story file as it is when the mouse rests, and the lock as
// the workflow last recorded it.
TEST_F(FrameTip, FollowsTheRecordedLockAndTheStoryFile) {
    ASSERT_TRUE(act(300, WorkflowAct::CheckOutByOther));
    EXPECT_EQ(hover(100), "\"Lead.txt\" is available for anyone to edit.");  // not recorded yet
    harness::Clock::Advance(30000);
    for (int run = 0; run < 50 && hover(100).find("is currently editing") == std::string::npos; ++run)
        harness::Clock::Advance(200);
    EXPECT_NE(hover(100).find("is currently editing \"Lead.txt\""), std::string::npos) << hover(100);
    ASSERT_TRUE(act(300, WorkflowAct::DeleteStoryFile));
    EXPECT_EQ(hover(100), "\"Lead.txt\" cannot be located.");
}

}  // namespace
