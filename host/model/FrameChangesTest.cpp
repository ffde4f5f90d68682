// The document's observers hear of text frames that come and go: a new frame
// under the frame-list protocol with its building command naming it, the
// frames a deleted layer took along with a changer of their own.
#include "FrameChanges.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "lintel/CmdUtils.h"
#include "lintel/ICommandState.h"
#include "lintel/ILayers.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "testing/LayerCommandRun.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Layer 2 holds a text frame, a rectangle and a group with a text frame
// inside; layer 3 only a rectangle.
constexpr const char* kLayeredFrames = R"({"hostdoc": 1,
  "layers": [{"uid": 1, "name": "Art"}, {"uid": 2, "name": "Copy"}, {"uid": 3, "name": "Shapes"}],
  "pages": [{"uid": 10, "items": [
    {"uid": 100, "frame": [0, 0, 100, 50], "story": 300, "layer": 1},
    {"uid": 101, "frame": [0, 60, 100, 110], "story": 300, "layer": 2},
    {"uid": 102, "rect": [0, 120, 10, 130], "layer": 2},
    {"uid": 110, "group": "g", "layer": 2, "items": [{"uid": 111, "frame": [20, 120, 60, 160], "story": 301}]},
    {"uid": 120, "rect": [0, 200, 10, 210], "layer": 3}]}],
  "stories": [{"uid": 300, "paragraphs": ["Lead"]}, {"uid": 301, "paragraphs": ["Aside"]}]})";

// What one notice of the frame-list protocol said: the change, the frames the
// changer named and whether the changer's command was done.
struct FrameNotice {
    std::uint32_t change = 0;
    std::vector<UID> frames;
    bool done = false;
    bool operator==(const FrameNotice&) const = default;
};

class FrameNoticeLog final : public IObserver {
public:
    explicit FrameNoticeLog(IDataBase* document)
        : subject_(static_cast<ISubject*>(document->Instantiate(kRootUID, kSubjectIID))) {
        if (subject_) subject_->AttachObserver(this, model::kFrameChangeProtocol);
    }
    ~FrameNoticeLog() {
        if (subject_) subject_->DetachObserver(this, model::kFrameChangeProtocol);
    }
    ITSUnknown* QueryInterface(TSIID iid) override { return iid == kObserverIID ? this : nullptr; }
    void AddRef() override {}
    void Release() override {}
    void Update(MessageID change, ISubject*, TSIID, void* changedBy) override {
        FrameNotice notice{change.Get(), {}};
        auto* command = static_cast<ICommand*>(changedBy);
        for (std::int32_t i = 0; command && i < command->GetItemCount(); ++i) notice.frames.push_back(command->GetItem(i));
        const InterfacePtr<ICommandState> state(command, kCommandStateIID);
        notice.done = command && (!state || !state->IsPending());
        notices.push_back(notice);
    }

    std::vector<FrameNotice> notices;

private:
    InterfacePtr<ISubject> subject_;
};

class FrameChanges : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kLayeredFrames, "layered.json", document_, error)) << error;
        log_ = std::make_unique<FrameNoticeLog>(document_.database);
    }
    void TearDown() override {
        log_.reset();
        harness::DocumentBuilder::Close(document_);
        EXPECT_EQ(session_->Stop(), "");
    }
    UID uid(std::uint32_t described) const { return document_.uid(described); }

    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument document_;
    std::unique_ptr<FrameNoticeLog> log_;
};

TEST_F(FrameChanges, ANewTextFrameIsToldNamedByItsCommandOtherItemsAreNot) {
    const UID frame = harness::DocumentBuilder::BuildAnother(document_, kNewTextFrameCmdBoss, 100, 10);
    ASSERT_NE(frame, kInvalidUID);
    EXPECT_NE(frame, uid(100));
    ASSERT_NE(harness::DocumentBuilder::BuildAnother(document_, kNewRectangleCmdBoss, 102, 10), kInvalidUID);
    EXPECT_EQ(log_->notices, (std::vector<FrameNotice>{{0x213, {frame}, true}}));
    // The new frame is one of its story's frames: what the notice names is there to read.
    const InterfacePtr<IFrameList> frames(
        static_cast<IFrameList*>(document_.database->Instantiate(frame, kFrameListIID)));
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->GetStoryUID(), uid(300));
    ASSERT_EQ(frames->GetFrameCount(), 3);
    EXPECT_EQ(frames->GetNthFrameUID(2), frame);
}

TEST_F(FrameChanges, ARefusedBuildTellsNothing) {
    // An item of another kind than the command makes, and a parent that is no page.
    EXPECT_EQ(harness::DocumentBuilder::BuildAnother(document_, kNewTextFrameCmdBoss, 102, 10), kInvalidUID);
    EXPECT_EQ(harness::DocumentBuilder::BuildAnother(document_, kNewTextFrameCmdBoss, 100, 300), kInvalidUID);
    EXPECT_TRUE(log_->notices.empty());
}

TEST_F(FrameChanges, ADeletedLayerTellsTheTextFramesThatWentWithItAndKeepsItsLayersAsItsItems) {
    const InterfacePtr<ICommand> remove(CmdUtils::CreateCommand(kDeleteLayerCmdBoss));
    ASSERT_TRUE(remove);
    const UID layer = uid(2);
    remove->SetTarget(document_.database);
    remove->SetItemList(&layer, 1);
    ASSERT_EQ(CmdUtils::ProcessCommand(remove.get()), kSuccess);
    // The group's frame too; the rectangle and the group are no text frames.
    EXPECT_EQ(log_->notices, (std::vector<FrameNotice>{{0x204, {uid(101), uid(111)}, true}}));
    ASSERT_EQ(remove->GetItemCount(), 1);
    EXPECT_EQ(remove->GetItem(0), layer);
}

TEST_F(FrameChanges, ALayerWithoutTextFramesOrARefusedDeletionTellsNothing) {
    EXPECT_EQ(model_testing::runLayerCommand(document_.database, kDeleteLayerCmdBoss, {uid(3)}), kSuccess);
    // All user layers at once is refused: the document keeps one to draw on.
    EXPECT_NE(model_testing::runLayerCommand(document_.database, kDeleteLayerCmdBoss, {uid(1), uid(2)}), kSuccess);
    EXPECT_TRUE(log_->notices.empty());
}

}  // namespace
