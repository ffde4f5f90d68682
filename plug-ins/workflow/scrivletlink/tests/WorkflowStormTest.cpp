// The workflow under a storm of events from a fixed seed: stories checked out
// here and elsewhere and checked in, story files gone, back and changed, text
// frames made and layers deleted, some of it undone, idle time passing at
// random. The lock adornment never sits twice on an item nor on anything but
// a managed story's frame; after the workflow's reset and a full currency
// pass, exactly the managed stories' frames carry it, once each.
#include "ScrivletFixture.h"
#include "lintel/ISubject.h"
#include "lintel/ITLAdornmentUtils.h"
#include "lintel/ITextModel.h"
#include "lintel/inspect/CommandsControl.h"
#include "support/TestDepth.h"

#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

using harness::Clock;
using harness::WorkflowAct;
using namespace scrivlet_testing;

// Frames of managed stories (300, 301, 303) and of a story the workflow does
// not manage (302) on three layers, one inside a group.
constexpr const char* kLayered = R"({"hostdoc": 1, "name": "Storm.bvnd",
  "layers": [{"uid": 1, "name": "Art"}, {"uid": 2, "name": "Copy"}, {"uid": 3, "name": "Notes"}],
  "pages": [{"uid": 10, "items": [
    {"uid": 100, "frame": [0, 0, 200, 100], "story": 300, "layer": 1},
    {"uid": 101, "frame": [0, 120, 200, 220], "story": 300, "layer": 2},
    {"uid": 102, "frame": [220, 0, 400, 100], "story": 301, "layer": 2},
    {"uid": 103, "frame": [220, 120, 400, 220], "story": 302, "layer": 3},
    {"uid": 104, "frame": [0, 240, 200, 340], "story": 303, "layer": 3},
    {"uid": 105, "rect": [220, 240, 300, 300], "layer": 2},
    {"uid": 110, "group": "g", "layer": 3, "items": [{"uid": 111, "frame": [300, 240, 400, 340], "story": 301}]}]}],
  "stories": [{"uid": 300, "paragraphs": ["Lead"]}, {"uid": 301, "paragraphs": ["Side"]},
              {"uid": 302, "paragraphs": ["Plain"]}, {"uid": 303, "paragraphs": ["Notes"]}],
  "workflow": {"stories": [
    {"story": 300, "file": "Lead.txt"},
    {"story": 301, "file": "Side.txt", "lock": {}},
    {"story": 303, "file": "Notes.txt", "lock": {"user": "Robin", "application": "Scrivlet", "document": "Desk.bvnd"}}]}})";

// The described text frames a new frame copies, with their described parents.
struct DescribedFrame {
    std::uint32_t frame, parent;
};
constexpr DescribedFrame kFrames[] = {{100, 10}, {101, 10}, {102, 10}, {103, 10}, {104, 10}, {111, 110}};
constexpr std::uint32_t kManagedStories[] = {300, 301, 303};
constexpr std::uint32_t kLayers[] = {1, 2, 3};
constexpr WorkflowAct kActs[] = {WorkflowAct::CheckOutHere,   WorkflowAct::CheckOutElsewhere,
                                 WorkflowAct::CheckOutByOther, WorkflowAct::CheckIn,
                                 WorkflowAct::DeleteStoryFile, WorkflowAct::RestoreStoryFile,
                                 WorkflowAct::TouchStoryFile};

struct LayeredWorkflow : ScrivletFixture {
    const char* description() const override { return kLayered; }

    void SetUp() override {
        ScrivletFixture::SetUp();
        for (std::uint32_t described : {100, 101, 102, 103, 104, 105, 110, 111}) items_.insert(uid(described).Get());
    }

    UID addFrame(const DescribedFrame& copied) {
        const UID made =
            harness::DocumentBuilder::BuildAnother(built_, kNewTextFrameCmdBoss, copied.frame, copied.parent);
        if (made != kInvalidUID) items_.insert(made.Get());
        return made;
    }

    std::set<std::uint32_t> items_;  // every page item the document had, by live UID
};

using NewFrames = LayeredWorkflow;

// A frame made while the layout watches the document is told to the updater:
// one of a managed story gets the lock adornment at once, one of a story the
// workflow does not manage never does.
TEST_F(NewFrames, OnlyAManagedStorysNewFrameIsAdorned) {
    const UID managed = addFrame({100, 10}), plain = addFrame({103, 10});
    ASSERT_NE(managed, kInvalidUID);
    ASSERT_NE(plain, kInvalidUID);
    EXPECT_EQ(lockAdornments(managed), 1);
    EXPECT_EQ(lockAdornments(plain), 0);
    // The story's other frame came along; the unmanaged story's stays bare.
    EXPECT_EQ(lockAdornments(uid(100)), 1);
    EXPECT_EQ(lockAdornments(uid(103)), 0);
    // The reset adds nothing twice and nothing to the unmanaged story.
    resetWorkflow();
    EXPECT_EQ(lockAdornments(managed), 1);
    EXPECT_EQ(lockAdornments(plain), 0);
    EXPECT_EQ(lockAdornments(uid(103)), 0);
}

// No command of this host edits a frame's content; the layout hears such a
// change when the document is told of it, with a command naming the items.
using FrameContentNotices = LayeredWorkflow;

TEST_F(FrameContentNotices, AdornTheManagedStoriesOfTheItemsNamedByADoneCommand) {
    InterfacePtr<ISubject> document(static_cast<ISubject*>(built_.database->Instantiate(kRootUID, kSubjectIID)));
    ASSERT_TRUE(document);
    // Whatever opening the document adorned goes first.
    const InterfacePtr<ITLAdornmentUtils> adornments(
        static_cast<ITLAdornmentUtils*>(UtilsBoss::QueryUtils(kTLAdornmentUtilsIID)));
    ASSERT_TRUE(adornments);
    for (const std::uint32_t story : kManagedStories)
        adornments->RemoveFromStoryFrames(part<ITextModel>(story).get());
    for (const std::uint32_t item : items_) ASSERT_EQ(lockAdornments(UID(item)), 0) << item;
    const auto tell = [&](std::uint32_t change, ClassID commandClass, std::uint32_t item) {
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(commandClass));
        ASSERT_TRUE(command);
        const UID live = uid(item);
        command->SetTarget(built_.database);
        command->SetItemList(&live, 1);
        document->Change(MessageID(change), TSIID(0x2C2A), command.get());
    };
    // A layer command that was never processed is still pending: not heard.
    tell(0x2C01, kDeleteLayerCmdBoss, 104);
    EXPECT_EQ(lockAdornments(uid(104)), 0);
    tell(0x2C01, kAddAdornmentCmdBoss, 103);  // a story the workflow does not manage
    EXPECT_EQ(lockAdornments(uid(103)), 0);
    tell(0x2C01, kAddAdornmentCmdBoss, 101);
    EXPECT_EQ(lockAdornments(uid(100)), 1);  // the story's every frame
    EXPECT_EQ(lockAdornments(uid(101)), 1);
    tell(0x22D, kAddAdornmentCmdBoss, 103);
    EXPECT_EQ(lockAdornments(uid(103)), 0);
    tell(0x22D, kAddAdornmentCmdBoss, 102);
    EXPECT_EQ(lockAdornments(uid(102)), 1);
    EXPECT_EQ(lockAdornments(uid(111)), 0);  // the item itself, not its story's other frames
}

using WorkflowStorm = LayeredWorkflow;

TEST_F(WorkflowStorm, AdornmentsStayOnExactlyTheManagedStoriesFrames) {
    std::mt19937 random(20261216);
    const auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    std::vector<std::int32_t> ownSteps;  // the undo depth right after each step of the storm's own
    int acts = 0, framesAdded = 0, layersDeleted = 0, undone = 0;
    const int kSteps = testing_support::testDepth(160, 1600);
    for (int step = 0; step < kSteps; ++step) {
        SCOPED_TRACE(step);
        switch (pick(6)) {
        case 0:
        case 1:
            acts += act(kManagedStories[pick(std::size(kManagedStories))], kActs[pick(std::size(kActs))]);
            break;
        case 2: {
            const DescribedFrame& copied = kFrames[pick(std::size(kFrames))];
            const UID made = addFrame(copied);
            if (made == kInvalidUID) break;  // its layer or group is gone
            ++framesAdded;
            EXPECT_EQ(lockAdornments(made), showsManagedStory(made) ? 1 : 0) << "new copy of " << copied.frame;
            ownSteps.push_back(LintelUndoCount());
            break;
        }
        case 3:
            if (pick(3) != 0) break;  // now and then: the document would soon be one layer
            if (deleteLayer(kLayers[pick(std::size(kLayers))])) {
                ++layersDeleted;
                ownSteps.push_back(LintelUndoCount());
            }
            break;
        case 4:
            // Only a step of the storm's own, while it is still the last one.
            if (!ownSteps.empty() && LintelUndoCount() != ownSteps.back()) ownSteps.clear();
            if (ownSteps.empty()) break;
            ASSERT_TRUE(session_->Undo());
            ownSteps.pop_back();
            ++undone;
            break;
        case 5:
            Clock::Advance(pick(4000));
            break;
        }
        for (const std::uint32_t item : items_) {
            const std::int32_t count = lockAdornments(UID(item));
            EXPECT_LE(count, 1) << "item " << item;
            if (count > 0) {
                EXPECT_TRUE(showsManagedStory(UID(item))) << "item " << item;
            }
        }
    }
    EXPECT_GT(acts, 0);
    EXPECT_GT(framesAdded, 0);
    EXPECT_GT(layersDeleted, 0);
    EXPECT_GT(undone, 0);

    // The pass under way ends, then a whole one runs.
    resetWorkflow();
    nextPass();
    nextPass();
    int managedFrames = 0;
    for (const std::uint32_t item : items_) {
        const bool managed = showsManagedStory(UID(item));
        managedFrames += managed;
        EXPECT_EQ(lockAdornments(UID(item)), managed ? 1 : 0) << "item " << item;
    }
    EXPECT_GT(managedFrames, 0);
}

}  // namespace
