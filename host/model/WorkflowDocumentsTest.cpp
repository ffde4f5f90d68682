// What the workflow asks of documents: their status texts, assignments and
// links panel.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Recorder.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IAssignments.h"
#include "lintel/ICommand.h"
#include "lintel/ICommandState.h"
#include "lintel/IDocumentStatus.h"
#include "lintel/ILinksPanel.h"
#include "lintel/ISession.h"
#include "lintel/ISubject.h"
#include "lintel/inspect/LinksPanelControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Frames 101 and 102 are linked to files; stories 300 and 301.
constexpr const char* kDocument = R"({"hostdoc": 1,
  "pages": [{"uid": 10, "items": [
    {"uid": 101, "image": "", "box": [0, 0, 10, 10], "link": "C:\\art\\one.png"},
    {"uid": 102, "image": "", "box": [20, 0, 30, 10], "link": "C:\\art\\two.png"},
    {"uid": 103, "frame": [0, 20, 100, 60], "story": 300},
    {"uid": 104, "frame": [0, 80, 100, 120], "story": 301}]}],
  "stories": [{"uid": 300, "paragraphs": ["One"]}, {"uid": 301, "paragraphs": ["Two"]}]})";

class WorkflowDocuments : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "doc.json", document_, error)) << error;
    }
    void TearDown() override {
        harness::DocumentBuilder::Close(document_);
        EXPECT_EQ(session_->Stop(), "");
    }

    UID uid(std::uint32_t described) const { return document_.uid(described); }
    IDataBase* database() const { return document_.database; }
    template <class I>
    static InterfacePtr<I> utils() {
        return InterfacePtr<I>(static_cast<I*>(UtilsBoss::QueryUtils(I::kDefaultIID)));
    }
    template <class I>
    InterfacePtr<I> at(UID object, TSIID iid = I::kDefaultIID) const {
        return InterfacePtr<I>(static_cast<I*>(database()->Instantiate(object, iid)));
    }

    // A new assignment of the document; kInvalidUID when refused.
    UID newAssignment(const wchar_t* name) {
        const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kNewAssignmentCmdBoss));
        if (!command) return kInvalidUID;
        command->SetTarget(database());
        const UID root = kRootUID;
        command->SetItemList(&root, 1);
        InterfacePtr<IStringData>(command.get(), kStringDataIID)->Set(TSString(name));
        if (CmdUtils::ProcessCommand(command.get()) != kSuccess) return kInvalidUID;
        return InterfacePtr<IUIDData>(command.get(), kUIDDataIID)->Get().uid;
    }

    ErrorCode change(ClassID commandClass, UID assignment, const std::vector<UID>& stories) {
        const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(commandClass));
        if (!command) return kFailure;
        command->SetTarget(database());
        command->SetItemList(&assignment, 1);
        InterfacePtr<IUIDListData>(command.get(), kUIDListDataIID)
            ->Set(database(), stories.data(), static_cast<std::int32_t>(stories.size()));
        const ErrorCode result = CmdUtils::ProcessCommand(command.get());
        TSSetGlobalErrorCode(kSuccess);
        return result;
    }

    std::vector<UID> members(UID assignment) const {
        const auto list = at<IAssignmentList>(assignment);
        std::vector<UID> found;
        for (std::int32_t i = 0; list && i < list->GetMemberCount(); ++i) found.push_back(list->GetNthMember(i));
        return found;
    }

    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument document_;
};

TEST_F(WorkflowDocuments, StatusTextsChangeWithTheDocumentAndGoBackWithUndo) {
    const auto statusUtils = utils<IDocumentStatusUtils>();
    ASSERT_TRUE(statusUtils);
    const InterfacePtr<IDocumentStatus> status(statusUtils->QueryDocumentStatus({database(), kRootUID}));
    ASSERT_TRUE(status);
    for (std::int32_t i = -1; i <= kDocumentStatusTextCount; ++i) EXPECT_TRUE(status->GetText(i).IsEmpty());
    const TSString texts[3] = {TSString(L"Title"), TSString(L"Story out of date"), TSString(L"")};
    {
        CmdSequenceScope sequence;
        EXPECT_TRUE(status->SetTexts(texts));
    }
    EXPECT_EQ(status->GetText(0), texts[0]);
    EXPECT_EQ(status->GetText(1), texts[1]);
    ASSERT_TRUE(session_->Undo());
    EXPECT_TRUE(status->GetText(0).IsEmpty());
    // A sequence that fails takes its texts back.
    {
        CmdSequenceScope sequence;
        status->SetTexts(texts);
        TSSetGlobalErrorCode(kFailure);
    }
    TSSetGlobalErrorCode(kSuccess);
    EXPECT_TRUE(status->GetText(1).IsEmpty());
    EXPECT_FALSE(status->SetTexts(nullptr));
    EXPECT_FALSE(InterfacePtr<IDocumentStatus>(statusUtils->QueryDocumentStatus({})));
}

TEST_F(WorkflowDocuments, ADocumentWithoutManagedStoriesIsNotUnderTheWorkflow) {
    const auto workflow = utils<IWorkflowDocumentUtils>();
    ASSERT_TRUE(workflow);
    EXPECT_FALSE(workflow->AcceptsDocument({database(), kRootUID}));
    EXPECT_FALSE(workflow->AcceptsDocument({}));
}

TEST_F(WorkflowDocuments, AssignmentsListTheirStoriesAndTellTheDocument) {
    const auto assignments = utils<IAssignmentUtils>();
    const auto data = at<IAssignmentData>(kRootUID);
    ASSERT_TRUE(assignments && data);
    EXPECT_FALSE(assignments->IsDocumentInAssignment({database(), kRootUID}));
    EXPECT_EQ(newAssignment(L"  "), kInvalidUID);  // a blank name is refused
    TSSetGlobalErrorCode(kSuccess);

    const InterfacePtr<ISubject> subject(at<ISubject>(kRootUID, kSubjectIID));
    harness::ChangeRecorder heard(subject.get(), kAssignmentProtocol);
    const UID assignment = newAssignment(L"Chapter 1");
    ASSERT_NE(assignment, kInvalidUID);
    EXPECT_TRUE(assignments->IsDocumentInAssignment({database(), uid(103)}));
    ASSERT_EQ(data->GetAssignmentCount(), 1);
    EXPECT_EQ(data->GetNthAssignment(0), assignment);
    EXPECT_EQ(at<IAssignmentList>(assignment)->GetName(), TSString(L"Chapter 1"));

    ASSERT_EQ(change(kAddToAssignmentCmdBoss, assignment, {uid(300), uid(301), uid(300)}), kSuccess);
    EXPECT_EQ(members(assignment), (std::vector<UID>{uid(300), uid(301)}));
    const auto storyOf = at<IAssignmentMembers>(assignment);
    ASSERT_TRUE(storyOf);
    EXPECT_EQ(storyOf->GetStoryRef(uid(301)).uid, uid(301));
    EXPECT_EQ(storyOf->GetStoryRef(uid(103)).uid, kInvalidUID);
    EXPECT_EQ(assignments->GetStoryAssignment({database(), uid(301)}), assignment);

    ASSERT_EQ(change(kRemoveFromAssignmentCmdBoss, assignment, {uid(300)}), kSuccess);
    EXPECT_EQ(members(assignment), (std::vector<UID>{uid(301)}));
    EXPECT_EQ(assignments->GetStoryAssignment({database(), uid(300)}), kInvalidUID);
    ASSERT_EQ(change(kUpdateAssignmentCmdBoss, assignment, {}), kSuccess);
    EXPECT_EQ(at<IAssignmentList>(assignment)->GetUpdateCount(), 1);

    const std::vector<harness::ObservedChange> expected{
        {MessageID(kNewAssignmentCmdBoss.Get()), kAssignmentProtocol},
        {MessageID(kAddToAssignmentCmdBoss.Get()), kAssignmentProtocol},
        {MessageID(kRemoveFromAssignmentCmdBoss.Get()), kAssignmentProtocol},
        {MessageID(kUpdateAssignmentCmdBoss.Get()), kAssignmentProtocol}};
    EXPECT_EQ(heard.changes(), expected);

    // Refused, nothing changed: an item that is no story, no stories, no assignment.
    EXPECT_NE(change(kAddToAssignmentCmdBoss, assignment, {uid(300), uid(103)}), kSuccess);
    EXPECT_NE(change(kAddToAssignmentCmdBoss, assignment, {}), kSuccess);
    EXPECT_NE(change(kAddToAssignmentCmdBoss, uid(300), {uid(300)}), kSuccess);
    EXPECT_EQ(members(assignment), (std::vector<UID>{uid(301)}));
    EXPECT_EQ(heard.changes().size(), expected.size());

    ASSERT_TRUE(session_->Undo());  // the update
    ASSERT_TRUE(session_->Undo());  // the removal
    EXPECT_EQ(members(assignment), (std::vector<UID>{uid(300), uid(301)}));
}

TEST_F(WorkflowDocuments, AnAssignmentCommandIsPendingUntilDone) {
    const UID assignment = newAssignment(L"A");
    const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kUpdateAssignmentCmdBoss));
    ASSERT_TRUE(command);
    const InterfacePtr<ICommandState> state(command.get(), kCommandStateIID);
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->IsPending());
    command->SetTarget(database());
    command->SetItemList(&assignment, 1);
    ASSERT_EQ(CmdUtils::ProcessCommand(command.get()), kSuccess);
    EXPECT_FALSE(state->IsPending());
}

TEST_F(WorkflowDocuments, TheLinksPanelListsTheLinksRedrawsARowAndKeepsTheCurrentOne) {
    const auto panels = utils<ILinksPanelUtils>();
    ASSERT_TRUE(panels);
    const InterfacePtr<ITSUnknown> panel(panels->QueryPanelData({database(), kRootUID}));
    ASSERT_TRUE(panel);
    const InterfacePtr<ILinksPanelList> list(panel.get(), kLinksPanelListIID);
    const InterfacePtr<ILinksPanelRecord> record(panel.get(), ILinksPanelRecord::kDefaultIID);
    ASSERT_TRUE(list && record);
    // The same panel data each time it is asked for.
    EXPECT_EQ(InterfacePtr<ITSUnknown>(panels->QueryPanelData({database(), kRootUID})).get(), panel.get());

    ASSERT_EQ(list->GetRowCount(), 2);
    const std::int32_t second = list->FindRow(uid(102));
    ASSERT_GE(second, 0);
    EXPECT_EQ(list->FindRow(list->GetRowLink(second)), second);  // by the link itself too
    EXPECT_EQ(list->FindRow(uid(103)), -1);
    EXPECT_EQ(list->GetCurrentRow(), -1);

    list->RedrawRow(second);
    list->RedrawRow(7);  // out of range: nothing
    EXPECT_EQ(record->GetRedrawCount(), 1);
    EXPECT_EQ(record->GetRedrawnRow(0), second);
    EXPECT_EQ(list->GetCurrentRow(), second);
    list->Rebuild(0, 0);
    EXPECT_EQ(record->GetRebuildCount(), 1);
    EXPECT_EQ(list->GetCurrentRow(), second);  // still on its link
    EXPECT_FALSE(list->SetCurrentRow(2));
    EXPECT_TRUE(list->SetCurrentRow(-1));
    EXPECT_EQ(list->GetCurrentRow(), -1);

    // A closed panel hands out nothing.
    const InterfacePtr<ILinksPanelControl> control(GetExecutionContextSession(), ILinksPanelControl::kDefaultIID);
    ASSERT_TRUE(control);
    control->SetOpen(kFalse);
    EXPECT_FALSE(InterfacePtr<ITSUnknown>(panels->QueryPanelData({database(), kRootUID})));
    control->SetOpen(kTrue);
    EXPECT_FALSE(InterfacePtr<ITSUnknown>(panels->QueryPanelData({})));
}

}  // namespace
