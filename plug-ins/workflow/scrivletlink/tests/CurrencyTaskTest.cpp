// The story currency task on the host's virtual clock: installed at start-up,
// it checks the front document's managed stories a slice at a time, records
// lock changes, and its story-lock signal has the updater put the lock
// adornment on the changed stories' frames.
#include "ScrivletFixture.h"
#include "harness/Clock.h"
#include "harness/Selection.h"
#include "lintel/IAdornments.h"
#include "lintel/ILinksPanel.h"
#include "lintel/ITLAdornmentUtils.h"
#include "lintel/ITextModel.h"
#include "lintel/IWorkflow.h"
#include "lintel/inspect/LinksPanelControl.h"
#include "lintel/inspect/WorkflowRecords.h"

#include <algorithm>

namespace {

using harness::Clock;
using harness::WorkflowAct;
using namespace scrivlet_testing;

struct CurrencyTask : ScrivletFixture {
    std::int32_t recorded(std::uint32_t story) const {
        const auto state = part<IBridgeState>(story);
        return state ? state->GetState() : -1;
    }
};

TEST_F(CurrencyTask, InstalledAtStartWithItsFirstDelay) {
    EXPECT_EQ(untilNextRun(), 30000);
}

// After its first run the task's answers tell its pace: slices of 200 ms
// while a pass runs, 3000 after it, and nothing while the user is busy.
TEST_F(CurrencyTask, PacesItsPass) {
    Clock::SetTimeChecks(1);  // two stories a slice
    Clock::Advance(30000);
    EXPECT_EQ(untilNextRun(), 200);
    completePass();
    Clock::SetFlags(0x8);
    Clock::Advance(3000);
    EXPECT_EQ(untilNextRun(), -1);  // waits for the flags to change
    Clock::SetFlags(0);
}

TEST_F(CurrencyTask, ALockTakenElsewhereIsRecordedAndAdorned) {
    // The document's opening adorned every managed story's frames; the task's
    // signal is to put the adornment back on this one.
    InterfacePtr<ITLAdornmentUtils>(static_cast<ITLAdornmentUtils*>(UtilsBoss::QueryUtils(kTLAdornmentUtilsIID)))
        ->RemoveFromStoryFrames(part<ITextModel>(300).get());
    ASSERT_FALSE(adorned(100));
    ASSERT_TRUE(act(300, WorkflowAct::CheckOutByOther));
    EXPECT_EQ(utils_->GetIconForStory(ref(300)), 1000u);  // not yet recorded
    Clock::Advance(30000);
    completePass();
    EXPECT_EQ(recorded(300), kLockInUse);
    EXPECT_EQ(utils_->GetIconForStory(ref(300)), 1006u);
    EXPECT_TRUE(adorned(100));
    // The bridge hears of the change once, not again while the lock stays.
    const auto bridge = harness::QueryUtility<IScrivletBridgeRecord>();
    ASSERT_TRUE(bridge);
    EXPECT_EQ(bridge->GetStoryChangeCount(ref(300)), 1);
    Clock::Advance(3000);
    completePass();
    EXPECT_EQ(bridge->GetStoryChangeCount(ref(300)), 1);
}

// A story file that goes has the story's links refreshed (the links panel
// rebuilt) once, however many passes find it gone, and once more when it is back.
TEST_F(CurrencyTask, AMissingStoryFileRefreshesItsLinksOnce) {
    const auto rebuilds = [&] {
        const InterfacePtr<ILinksPanelUtils> panels(
            static_cast<ILinksPanelUtils*>(UtilsBoss::QueryUtils(ILinksPanelUtils::kDefaultIID)));
        InterfacePtr<ITSUnknown> panel(panels ? panels->QueryPanelData(UIDRef{built_.database, built_.database->GetRootUID()}) : nullptr);
        const InterfacePtr<ILinksPanelRecord> record(panel, ILinksPanelRecord::kDefaultIID);
        return record ? record->GetRebuildCount() : -1;
    };
    nextPass();  // the story described missing is refreshed here
    const std::int32_t before = rebuilds();
    ASSERT_GE(before, 0);
    ASSERT_TRUE(act(300, WorkflowAct::DeleteStoryFile));
    nextPass();
    EXPECT_EQ(rebuilds(), before + 1);
    nextPass();
    EXPECT_EQ(rebuilds(), before + 1);
    ASSERT_TRUE(act(300, WorkflowAct::RestoreStoryFile));
    const std::int32_t restored = rebuilds();
    nextPass();
    EXPECT_EQ(rebuilds(), restored + 1);
}

TEST_F(CurrencyTask, AdornmentUtilsPutTheAdornmentOnAStorysFramesAndTakeItOff) {
    InterfacePtr<ITLAdornmentUtils> adornments(
        static_cast<ITLAdornmentUtils*>(UtilsBoss::QueryUtils(kTLAdornmentUtilsIID)));
    ASSERT_TRUE(adornments);
    const auto text = part<ITextModel>(301);
    ASSERT_TRUE(text);
    EXPECT_TRUE(adornments->IsStoryAdorned(built_.database, uid(301))) << "adorned when the document opened";
    adornments->RemoveFromStoryFrames(text.get());
    adornments->RemoveFromStoryFrames(part<ITextModel>(300).get());
    EXPECT_FALSE(adornments->IsStoryAdorned(built_.database, uid(301)));
    adornments->AddToStoryFrames(text.get());
    EXPECT_TRUE(adorned(101));
    EXPECT_FALSE(adorned(100));
    EXPECT_TRUE(adornments->IsStoryAdorned(built_.database, uid(301)));
    EXPECT_TRUE(adornments->IsFrameListAdorned(text.get()));
    adornments->AddToStoryFrames(text.get());  // once only
    const auto list = part<IAdornmentList>(101);
    EXPECT_EQ(list->CountAdornments(), 1);
    adornments->RemoveFromStoryFrames(text.get());
    EXPECT_FALSE(adorned(101));
    EXPECT_FALSE(adornments->IsStoryAdorned(built_.database, uid(301)));
}

}  // namespace
