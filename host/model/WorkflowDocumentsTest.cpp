// What the workflow asks of documents: their status texts, assignments and
// links panel, and the assignment panel with the utilities that hand the
// stories of its selected members to the editorial bridge.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Recorder.h"
#include "harness/WorkflowActs.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IAssignmentStories.h"
#include "lintel/IAssignments.h"
#include "lintel/ICommand.h"
#include "lintel/ICommandState.h"
#include "lintel/IDocumentStatus.h"
#include "lintel/ILinksPanel.h"
#include "lintel/IScrivletBridgeSuite.h"
#include "lintel/ISession.h"
#include "lintel/ISubject.h"
#include "lintel/ImplementationCallbacks.h"
#include "lintel/inspect/LinksPanelControl.h"
#include "lintel/inspect/ModelControl.h"
#include "lintel/inspect/WorkflowRecords.h"
#include "trellis/IActionComponent.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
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

// Gives each test its own host session and a document freshly built from kDocument. The numbers in
// the description are not the UIDs themselves, so tests go through uid() to name an object. The
// helpers run assignment commands against the document and read the result back.
class WorkflowDocuments : public ::testing::Test {
protected:
    // The session has to exist before a document can be built in it, and TearDown goes the
    // opposite way: the document is closed first and the session stopped last.
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "doc.json", document_, error)) << error;
    }
    void TearDown() override {
        harness::DocumentBuilder::Close(document_);
        // Stop answers with a text that must be empty, so whatever it reports fails the test that
        // has just ended.
        EXPECT_EQ(session_->Stop(), "");
    }

    // Translates a number of the JSON description into the UID the built document uses for it.
    UID uid(std::uint32_t described) const { return document_.uid(described); }
    IDataBase* database() const { return document_.database; }
    template <class I>
    static InterfacePtr<I> utils() {
        // The interface type and the ID both come from I, which is what makes the unchecked cast
        // agree with what was asked for.
        return InterfacePtr<I>(static_cast<I*>(UtilsBoss::QueryUtils(I::kDefaultIID)));
    }
    template <class I>
    InterfacePtr<I> at(UID object, TSIID iid = I::kDefaultIID) const {
        // When a caller passes its own iid, the object behind it must really be an I, because the
        // cast does not check. An object without the interface gives an empty pointer, which
        // several tests expect as the answer.
        return InterfacePtr<I>(static_cast<I*>(database()->Instantiate(object, iid)));
    }

    // A new assignment of the document; kInvalidUID when refused.
    UID newAssignment(const wchar_t* name) {
        // The command works on the document root and takes the name from its string data. The UID
        // of the new assignment is read from the command's UID data, which is filled only once the
        // command has been processed.
        const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kNewAssignmentCmdBoss));
        if (!command) return kInvalidUID;
        command->SetTarget(database());
        const UID root = kRootUID;
        // SetItemList takes an address and a count, so the constant is put in a local first.
        command->SetItemList(&root, 1);
        InterfacePtr<IStringData>(command.get(), kStringDataIID)->Set(TSString(name));
        // On refusal the global error code is left as it stands, unlike in change(), so a test
        // that provokes a refusal resets it itself.
        if (CmdUtils::ProcessCommand(command.get()) != kSuccess) return kInvalidUID;
        return InterfacePtr<IUIDData>(command.get(), kUIDDataIID)->Get().uid;
    }

    // Runs one assignment command with the assignment as its only item and the stories as its UID
    // list. An empty list is passed on with a count of zero, which the update command accepts and
    // the add command refuses.
    ErrorCode change(ClassID commandClass, UID assignment, const std::vector<UID>& stories) {
        const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(commandClass));
        if (!command) return kFailure;
        command->SetTarget(database());
        command->SetItemList(&assignment, 1);
        InterfacePtr<IUIDListData>(command.get(), kUIDListDataIID)
            ->Set(database(), stories.data(), static_cast<std::int32_t>(stories.size()));
        const ErrorCode result = CmdUtils::ProcessCommand(command.get());
        // The result is kept first and the global error code then reset, so that a refusal
        // provoked on purpose does not carry over into the next command of the test.
        TSSetGlobalErrorCode(kSuccess);
        return result;
    }

    // Reads the list anew at each call, so it shows the state after the latest command or undo. An
    // object without an assignment list gives an empty result, just like an assignment without
    // members.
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
    // Runs from -1 up to and including the count, so both indexes just outside the range are tried
    // along with the valid ones. They too must give an empty text rather than fail.
    for (std::int32_t i = -1; i <= kDocumentStatusTextCount; ++i) EXPECT_TRUE(status->GetText(i).IsEmpty());
    // SetTexts gets a bare pointer and no count, so the array must hold as many texts as it reads.
    // The last one is empty on purpose: an empty entry is allowed.
    const TSString texts[3] = {TSString(L"Title"), TSString(L"Story out of date"), TSString(L"")};
    {
        // The inner braces matter, because the sequence ends when this object is destroyed. The
        // checks after them therefore see a finished sequence, which a single Undo takes back.
        CmdSequenceScope sequence;
        EXPECT_TRUE(status->SetTexts(texts));
    }
    EXPECT_EQ(status->GetText(0), texts[0]);
    EXPECT_EQ(status->GetText(1), texts[1]);
    ASSERT_TRUE(session_->Undo());
    // The same status object is read before and after the undo, so it has to follow the document
    // rather than keep texts of its own.
    EXPECT_TRUE(status->GetText(0).IsEmpty());
    // A sequence that fails takes its texts back.
    {
        CmdSequenceScope sequence;
        status->SetTexts(texts);
        // The failure must be set while the sequence is still open, since the sequence looks at it
        // when the scope ends. Set after the brace, it would come too late to take the texts back.
        TSSetGlobalErrorCode(kFailure);
    }
    // Cleared only after the sequence has ended, otherwise it would end as a success and keep its
    // texts.
    TSSetGlobalErrorCode(kSuccess);
    EXPECT_TRUE(status->GetText(1).IsEmpty());
    EXPECT_FALSE(status->SetTexts(nullptr));
    EXPECT_FALSE(InterfacePtr<IDocumentStatus>(statusUtils->QueryDocumentStatus({})));
}

TEST_F(WorkflowDocuments, ADocumentWithoutManagedStoriesIsNotUnderTheWorkflow) {
    const auto workflow = utils<IWorkflowDocumentUtils>();
    ASSERT_TRUE(workflow);
    // kDocument has two stories but no workflow section, so having stories alone is not enough to
    // be accepted.
    EXPECT_FALSE(workflow->AcceptsDocument({database(), kRootUID}));
    EXPECT_FALSE(workflow->AcceptsDocument({}));
}

// Follows one assignment through its creation, adding, removal and update, then tries refused
// commands and undoes the last two steps. Each part starts from the state the previous one left,
// so the order of the blocks cannot be changed freely.
TEST_F(WorkflowDocuments, AssignmentsListTheirStoriesAndTellTheDocument) {
    const auto assignments = utils<IAssignmentUtils>();
    const auto data = at<IAssignmentData>(kRootUID);
    ASSERT_TRUE(assignments && data);
    EXPECT_FALSE(assignments->IsDocumentInAssignment({database(), kRootUID}));
    EXPECT_EQ(newAssignment(L"  "), kInvalidUID);  // a blank name is refused
    // newAssignment leaves the global error code alone, so it is cleared here before the next
    // command runs.
    TSSetGlobalErrorCode(kSuccess);

    const InterfacePtr<ISubject> subject(at<ISubject>(kRootUID, kSubjectIID));
    // The recorder listens at the document root and must be in place before the first assignment
    // is made, because the creation is the first change it is expected to hear.
    harness::ChangeRecorder heard(subject.get(), kAssignmentProtocol);
    const UID assignment = newAssignment(L"Chapter 1");
    ASSERT_NE(assignment, kInvalidUID);
    // No story has been added yet and the object named is a frame, so the answer concerns the
    // document as a whole and not the membership of that object.
    EXPECT_TRUE(assignments->IsDocumentInAssignment({database(), uid(103)}));
    ASSERT_EQ(data->GetAssignmentCount(), 1);
    EXPECT_EQ(data->GetNthAssignment(0), assignment);
    EXPECT_EQ(at<IAssignmentList>(assignment)->GetName(), TSString(L"Chapter 1"));

    // Story 300 is given twice. The list keeps its first place and drops the repeat, so {300, 301,
    // 300} becomes {300, 301}.
    ASSERT_EQ(change(kAddToAssignmentCmdBoss, assignment, {uid(300), uid(301), uid(300)}), kSuccess);
    EXPECT_EQ(members(assignment), (std::vector<UID>{uid(300), uid(301)}));
    const auto storyOf = at<IAssignmentMembers>(assignment);
    ASSERT_TRUE(storyOf);
    EXPECT_EQ(storyOf->GetStoryRef(uid(301)).uid, uid(301));
    // Frame 103 shows story 300, which is a member, yet the frame is not taken for its story here:
    // only the UID of a member itself is answered.
    EXPECT_EQ(storyOf->GetStoryRef(uid(103)).uid, kInvalidUID);
    EXPECT_EQ(assignments->GetStoryAssignment({database(), uid(301)}), assignment);

    ASSERT_EQ(change(kRemoveFromAssignmentCmdBoss, assignment, {uid(300)}), kSuccess);
    EXPECT_EQ(members(assignment), (std::vector<UID>{uid(301)}));
    // The story still exists but belongs to no assignment any more, which is told by kInvalidUID.
    EXPECT_EQ(assignments->GetStoryAssignment({database(), uid(300)}), kInvalidUID);
    // An update names no stories, and its success shows in the list's update count.
    ASSERT_EQ(change(kUpdateAssignmentCmdBoss, assignment, {}), kSuccess);
    EXPECT_EQ(at<IAssignmentList>(assignment)->GetUpdateCount(), 1);

    // Each successful command sends one message, whose ID has the same number as the command's
    // class, under the assignment protocol. The recorder must hold the four in the order the
    // commands ran.
    const std::vector<harness::ObservedChange> expected{
        {MessageID(kNewAssignmentCmdBoss.Get()), kAssignmentProtocol},
        {MessageID(kAddToAssignmentCmdBoss.Get()), kAssignmentProtocol},
        {MessageID(kRemoveFromAssignmentCmdBoss.Get()), kAssignmentProtocol},
        {MessageID(kUpdateAssignmentCmdBoss.Get()), kAssignmentProtocol}};
    EXPECT_EQ(heard.changes(), expected);

    // Refused, nothing changed: an item that is no story, no stories, no assignment.
    EXPECT_NE(change(kAddToAssignmentCmdBoss, assignment, {uid(300), uid(103)}), kSuccess);
    EXPECT_NE(change(kAddToAssignmentCmdBoss, assignment, {}), kSuccess);
    // Here a story stands in the place of the assignment, so the command has no list to add to.
    EXPECT_NE(change(kAddToAssignmentCmdBoss, uid(300), {uid(300)}), kSuccess);
    // Story 300 was offered together with frame 103 and is still missing: one unusable entry
    // refuses the whole list, not just that entry.
    EXPECT_EQ(members(assignment), (std::vector<UID>{uid(301)}));
    // Refused commands must send no message either, so the number heard stays at four.
    EXPECT_EQ(heard.changes().size(), expected.size());

    // The refused commands left no undo step behind, so the first undo reaches the update and the
    // second the removal.
    ASSERT_TRUE(session_->Undo());  // the update
    ASSERT_TRUE(session_->Undo());  // the removal
    // Undoing the removal puts 300 back in its former place before 301, rather than at the end.
    EXPECT_EQ(members(assignment), (std::vector<UID>{uid(300), uid(301)}));
}

TEST_F(WorkflowDocuments, AnAssignmentCommandIsPendingUntilDone) {
    const UID assignment = newAssignment(L"A");
    const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kUpdateAssignmentCmdBoss));
    ASSERT_TRUE(command);
    // The state is an interface of the command object itself, so the one pointer taken here can be
    // read before and after processing.
    const InterfacePtr<ICommandState> state(command.get(), kCommandStateIID);
    ASSERT_TRUE(state);
    // A command counts as pending as soon as it is created, even before it has a target or items.
    EXPECT_TRUE(state->IsPending());
    command->SetTarget(database());
    command->SetItemList(&assignment, 1);
    ASSERT_EQ(CmdUtils::ProcessCommand(command.get()), kSuccess);
    EXPECT_FALSE(state->IsPending());
}

TEST_F(WorkflowDocuments, TheLinksPanelListsTheLinksRedrawsARowAndKeepsTheCurrentOne) {
    const auto panels = utils<ILinksPanelUtils>();
    ASSERT_TRUE(panels);
    // The panel data comes as a plain object. The rows and the record of what was redrawn or
    // rebuilt are two interfaces of that same object.
    const InterfacePtr<ITSUnknown> panel(panels->QueryPanelData({database(), kRootUID}));
    ASSERT_TRUE(panel);
    const InterfacePtr<ILinksPanelList> list(panel.get(), kLinksPanelListIID);
    const InterfacePtr<ILinksPanelRecord> record(panel.get(), ILinksPanelRecord::kDefaultIID);
    ASSERT_TRUE(list && record);
    // The same panel data each time it is asked for.
    EXPECT_EQ(InterfacePtr<ITSUnknown>(panels->QueryPanelData({database(), kRootUID})).get(), panel.get());

    ASSERT_EQ(list->GetRowCount(), 2);
    // The row is looked up from the frame that holds the link, and the test asks only that it
    // exists. The order of the two rows is not part of what is promised, so later checks use this
    // number instead of a fixed one.
    const std::int32_t second = list->FindRow(uid(102));
    ASSERT_GE(second, 0);
    EXPECT_EQ(list->FindRow(list->GetRowLink(second)), second);  // by the link itself too
    // Frame 103 holds a story and no link, so it has no row.
    EXPECT_EQ(list->FindRow(uid(103)), -1);
    EXPECT_EQ(list->GetCurrentRow(), -1);

    // Redrawing a row also makes it the current one, which the check of GetCurrentRow below relies
    // on. The call with 7 must neither be counted nor move the current row.
    list->RedrawRow(second);
    list->RedrawRow(7);  // out of range: nothing
    EXPECT_EQ(record->GetRedrawCount(), 1);
    EXPECT_EQ(record->GetRedrawnRow(0), second);
    EXPECT_EQ(list->GetCurrentRow(), second);
    // A rebuild is counted apart from redraws and must not lose the current row.
    list->Rebuild(0, 0);
    EXPECT_EQ(record->GetRebuildCount(), 1);
    EXPECT_EQ(list->GetCurrentRow(), second);  // still on its link
    // With two rows only 0 and 1 can be current, so 2 is refused. The value -1 is accepted and
    // means no current row.
    EXPECT_FALSE(list->SetCurrentRow(2));
    EXPECT_TRUE(list->SetCurrentRow(-1));
    EXPECT_EQ(list->GetCurrentRow(), -1);

    // A closed panel hands out nothing.
    const InterfacePtr<ILinksPanelControl> control(GetExecutionContextSession(), ILinksPanelControl::kDefaultIID);
    ASSERT_TRUE(control);
    // The switch belongs to the session and so affects later queries for any document.
    control->SetOpen(kFalse);
    EXPECT_FALSE(InterfacePtr<ITSUnknown>(panels->QueryPanelData({database(), kRootUID})));
    // Opened again before the next check, so that the refusal there comes from the empty reference
    // and not from the closed panel.
    control->SetOpen(kTrue);
    EXPECT_FALSE(InterfacePtr<ITSUnknown>(panels->QueryPanelData({})));
}

// The selection is the link of the current row of the front document's list,
// and nothing while the panel is closed.
TEST_F(WorkflowDocuments, TheLinksPanelSelectionIsTheFrontDocumentsCurrentRow) {
    const auto selection = utils<ILinksPanelSelection>();
    const auto panels = utils<ILinksPanelUtils>();
    ASSERT_TRUE(selection && panels);
    // Selecting nothing in the document serves to bring it to the front, which decides whose list
    // the selection is taken from.
    ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {}));
    IDataBase* shown = nullptr;
    // Preset to kInvalidUID so that a slot the call does not fill can be told from one it does.
    UID links[2] = {kInvalidUID, kInvalidUID};
    // An open panel with no current row gives a count of zero but still names the front document's
    // database.
    EXPECT_EQ(selection->GetSelectedLinks(&shown, links, 2), 0);
    EXPECT_EQ(shown, database());

    const InterfacePtr<ITSUnknown> panel(panels->QueryPanelData({database(), kRootUID}));
    const InterfacePtr<ILinksPanelList> list(panel.get(), kLinksPanelListIID);
    ASSERT_TRUE(list);
    const std::int32_t second = list->FindRow(uid(102));
    ASSERT_TRUE(list->SetCurrentRow(second));
    EXPECT_EQ(selection->GetSelectedLinks(&shown, links, 2), 1);
    EXPECT_EQ(links[0], list->GetRowLink(second));
    EXPECT_EQ(links[1], kInvalidUID);
    // Without room it still counts.
    EXPECT_EQ(selection->GetSelectedLinks(nullptr, nullptr, 0), 1);

    // Another document in front: its own list, with no current row.
    harness::BuiltDocument other;
    std::string error;
    // Both documents come from the same description, so it is the database pointer that tells them
    // apart.
    ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "other.json", other, error)) << error;
    ASSERT_TRUE(harness::DocumentBuilder::Select(other, {}));
    EXPECT_EQ(selection->GetSelectedLinks(&shown, links, 2), 0);
    EXPECT_EQ(shown, other.database);
    ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {}));
    // The current row set earlier is still there after another document was in front, because each
    // document keeps its own.
    EXPECT_EQ(selection->GetSelectedLinks(&shown, links, 2), 1);

    const InterfacePtr<ILinksPanelControl> control(GetExecutionContextSession(), ILinksPanelControl::kDefaultIID);
    control->SetOpen(kFalse);
    EXPECT_EQ(selection->GetSelectedLinks(&shown, links, 2), 0);
    // A closed panel names no database at all, unlike an open one without a current row.
    EXPECT_EQ(shown, nullptr);
    control->SetOpen(kTrue);
    // TearDown closes only document_, so this one has to be closed here, before the session is
    // stopped.
    harness::DocumentBuilder::Close(other);
}

// What the bridge's model was asked, and what it answers.
struct BridgeCall {
    BridgeOperation operation;
    // False for a question put through CanApply, true for an operation carried out through Apply.
    bool apply;
    IDataBase* database;
    std::vector<UID> stories;
    // Compares all four fields, and the stories in order, so the same stories in another sequence
    // count as a different call.
    bool operator==(const BridgeCall&) const = default;
};
// The host creates the model through registered callbacks and the tests hold no pointer to it, so
// calls and answers pass through these variables. SetUp resets them for each test.
std::vector<BridgeCall> calls;
bool canApply = true;
ErrorCode applyAnswer = kSuccess;

// Stands in for the editorial bridge. Only CanApply and Apply are recorded and can be steered; the
// other methods give fixed answers or do nothing.
class RecordingBridgeModel final : public CTSUnknown<IScrivletBridgeModel> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 CanApply(BridgeOperation operation, const BridgeStoryList& stories) override {
        // Recorded before the answer is given, so a refused question is seen too. The story list
        // is copied, as the caller's list need not outlive the call.
        calls.push_back({operation, false, stories.database, stories.stories});
        return canApply ? kTrue : kFalse;
    }
    ErrorCode Apply(BridgeOperation operation, const BridgeStoryList& stories) override {
        calls.push_back({operation, true, stories.database, stories.stories});
        return applyAnswer;
    }
    bool16 IsOutOfDate(const BridgeStoryList&) override { return kFalse; }
    ErrorCode Export(const BridgeStoryList&, const BVFile*, std::int32_t) override { return kFailure; }
    void GetDocumentStories(IDataBase*, bool16, BridgeStoryList*) override {}
    void GetSelectedStories(BridgeStoryList*) override {}
    void SetViewPoint(ITSUnknown*, const TSPoint&) override {}
};

// The smallest context the utilities can be given: a document that the test sets, and no view.
struct Context final : IActiveContext {
    IDataBase* document = nullptr;
    IDataBase* GetContextDocument() override { return document; }
    ITSUnknown* GetContextView() override { return nullptr; }
};

// The utilities beside a recording bridge model, as the host's utilities
// carry them beside the bridge's.
constexpr std::uint32_t kUtilitiesClass = 0xFE4481, kRecordingModelImpl = 0xFE4482;
// Nothing here registers this implementation, so the number must be the one the host registers it
// under.
constexpr std::uint32_t kAssignmentStoryUtilsImpl = 0xFF0481;

// Stories 300 to 303 are managed; 304 is not.
constexpr const char* kManagedDocument = R"({"hostdoc": 1, "name": "Issue 9.bvnd",
  "pages": [{"uid": 10, "items": [{"uid": 100, "frame": [0, 0, 200, 100], "story": 300}]}],
  "stories": [{"uid": 300, "paragraphs": ["Lead"]}, {"uid": 301, "paragraphs": ["Second"]},
              {"uid": 302, "paragraphs": ["Third"]}, {"uid": 303, "paragraphs": ["Kept back"]},
              {"uid": 304, "paragraphs": ["Plain"]}],
  "workflow": {"stories": [{"story": 300, "file": "Lead.txt"}, {"story": 301, "file": "Second.txt"},
                           {"story": 302, "file": "Third.txt"}, {"story": 303, "file": "Kept.txt"}]}})";

// Puts the assignment utilities in a class of its own next to the recording model, and builds two
// like documents, so that members of the wrong document can be told from those of the right one.
class AssignmentStories : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        canApply = true;
        applyAnswer = kSuccess;
        using Callbacks = ImplementationCallbacks<RecordingBridgeModel>;
        ASSERT_EQ(LintelRegisterModelImplementation(kRecordingModelImpl, Callbacks::Construct, Callbacks::Destroy,
                                                    Callbacks::Size, nullptr),
                  1);
        // Each pair is an interface ID followed by the implementation that answers it. The count
        // given below is of pairs, so these four numbers make 2.
        const std::uint32_t pairs[] = {kAssignmentStoryUtilsIID.Get(), kAssignmentStoryUtilsImpl,
                                       kScrivletBridgeModelIID.Get(), kRecordingModelImpl};
        ASSERT_EQ(LintelDefineModelClass(kUtilitiesClass, 0, pairs, 2), 1);
        // Both documents are treated alike, so a difference in behaviour between them can only
        // come from which one the context names.
        for (BuiltDocument* built : {&first_, &second_}) {
            std::string error;
            ASSERT_TRUE(harness::DocumentBuilder::Build(kManagedDocument, "assignments.json", *built, error)) << error;
            // Story 303 is left out, which makes it managed but in no assignment, while 304 is not
            // managed at all. Tests use the two as members that must be passed over.
            for (const std::uint32_t story : {300, 301, 302})
                ASSERT_TRUE(harness::ActOnStory(built->database, built->uid(story),
                                                harness::WorkflowAct::MarkAssignment));
        }
        panel_ = InterfacePtr<IAssignmentPanel>(GetExecutionContextSession(), kAssignmentPanelIID);
        // Created from the test's class and not taken from the host's utilities, so that the
        // bridge model found beside it is the recording one.
        utils_ = InterfacePtr<IAssignmentStoryUtils>(
            static_cast<IAssignmentStoryUtils*>(CreateObject(ClassID(kUtilitiesClass), kAssignmentStoryUtilsIID)));
        ASSERT_TRUE(panel_ && utils_);
        context_.document = first_.database;
    }
    void TearDown() override {
        // These pointers are members of the fixture, so they must be let go by hand before the
        // session stops.
        panel_.reset();
        utils_.reset();
        // The database is null for a document that a test has closed itself, or that was not built
        // because SetUp ended early.
        for (BuiltDocument* built : {&first_, &second_})
            if (built->database) harness::DocumentBuilder::Close(*built);
        EXPECT_EQ(session_.Stop(), "");
    }

    using BuiltDocument = harness::BuiltDocument;
    void select(const BuiltDocument& built, std::initializer_list<std::uint32_t> stories) {
        std::vector<UID> members;
        for (const std::uint32_t story : stories) members.push_back(built.uid(story));
        panel_->SelectMembers(built.database, members.data(), static_cast<std::int32_t>(members.size()));
    }
    std::vector<UID> uids(const BuiltDocument& built, std::initializer_list<std::uint32_t> stories) const {
        std::vector<UID> found;
        for (const std::uint32_t story : stories) found.push_back(built.uid(story));
        return found;
    }
    // Every Can of the utilities, in the order edit, revert, submit, update.
    std::vector<bool> answers() {
        // A braced list is evaluated from left to right, so the questions reach the model in
        // exactly this order, and a test can compare the recorded calls in sequence.
        return {utils_->CanEdit(&context_) != kFalse, utils_->CanRevert(&context_) != kFalse,
                utils_->CanSubmit(&context_) != kFalse, utils_->CanUpdate(&context_) != kFalse};
    }

    // Declared first so that it is constructed before the documents and pointers below and
    // destroyed after them.
    harness::HostSession session_{std::vector<std::filesystem::path>{}};
    BuiltDocument first_, second_;
    InterfacePtr<IAssignmentPanel> panel_;
    InterfacePtr<IAssignmentStoryUtils> utils_;
    Context context_;
};

TEST_F(AssignmentStories, ThePanelKeepsItsSelectionOnlyWhileOpen) {
    EXPECT_FALSE(panel_->IsOpen());
    // A selection made while the panel is closed is dropped: neither the members nor the database
    // are kept.
    select(first_, {300});
    EXPECT_EQ(panel_->CountSelected(), 0);
    EXPECT_EQ(panel_->GetDataBase(), nullptr);

    panel_->SetOpen(kTrue);
    select(first_, {300, 302});
    EXPECT_EQ(panel_->GetDataBase(), first_.database);
    ASSERT_EQ(panel_->CountSelected(), 2);
    // Indexes count from zero, so with two members 1 is the last, and 2 and -1 both give
    // kInvalidUID.
    EXPECT_EQ(panel_->GetSelected(1), first_.uid(302));
    EXPECT_EQ(panel_->GetSelected(2), kInvalidUID);
    EXPECT_EQ(panel_->GetSelected(-1), kInvalidUID);

    // The panel is opened again before counting, which shows that closing discards the selection
    // and does not merely hide it.
    panel_->SetOpen(kFalse);
    panel_->SetOpen(kTrue);
    EXPECT_EQ(panel_->CountSelected(), 0);

    // The document closing takes the selection with it.
    select(second_, {301});
    harness::DocumentBuilder::Close(second_);
    // Marks the document as closed, so that TearDown does not close it a second time.
    second_.database = nullptr;
    EXPECT_EQ(panel_->GetDataBase(), nullptr);
    EXPECT_EQ(panel_->CountSelected(), 0);

    // Told twice with the same message, since repeats must be counted one by one and not merged.
    panel_->Tell(kAssignmentPanelStoriesChanged);
    panel_->Tell(kAssignmentPanelStoriesChanged);
    const InterfacePtr<IAssignmentPanelRecord> told(GetExecutionContextSession(),
                                                    IAssignmentPanelRecord::kDefaultIID);
    ASSERT_TRUE(told);
    EXPECT_EQ(told->CountTold(kAssignmentPanelStoriesChanged), 2);
    EXPECT_EQ(told->CountTold(kAssignmentPanelStoriesChanged + 1), 0);
}

// Each operation reaches the bridge with the stories of the selected members,
// once each and in the selection's order; a selected story outside every
// assignment, or no member at all, is passed over.
TEST_F(AssignmentStories, OperationsActOnTheSelectedMembersStories) {
    panel_->SetOpen(kTrue);
    // From {302, 303, 300, 302, 304} the stories 303 and 304 drop out as being in no assignment
    // and the second 302 as a repeat, which leaves {302, 300}. The order is that of the selection,
    // not of the UIDs.
    select(first_, {302, 303, 300, 302, 304});
    EXPECT_EQ(answers(), (std::vector<bool>{true, true, true, true}));
    // The operations take no context and work from the panel's selection alone.
    EXPECT_TRUE(utils_->Edit());
    EXPECT_TRUE(utils_->Revert());
    EXPECT_TRUE(utils_->Submit());
    EXPECT_TRUE(utils_->Update());
    const std::vector<UID> stories = uids(first_, {302, 300});
    // First the four questions, then the four operations. Exactly eight entries also means that an
    // operation does not ask CanApply again before it applies. Edit goes out as a check-out and
    // Submit as a check-in.
    const std::vector<BridgeCall> expected{
        {BridgeOperation::kCheckOut, false, first_.database, stories},
        {BridgeOperation::kRevert, false, first_.database, stories},
        {BridgeOperation::kCheckIn, false, first_.database, stories},
        {BridgeOperation::kUpdate, false, first_.database, stories},
        {BridgeOperation::kCheckOut, true, first_.database, stories},
        {BridgeOperation::kRevert, true, first_.database, stories},
        {BridgeOperation::kCheckIn, true, first_.database, stories},
        {BridgeOperation::kUpdate, true, first_.database, stories}};
    EXPECT_EQ(calls, expected);

    // The bridge's refusal and failure are the utilities' answers.
    canApply = false;
    applyAnswer = kFailure;
    EXPECT_EQ(answers(), (std::vector<bool>{false, false, false, false}));
    // Submit turns the model's error code into a plain false.
    EXPECT_FALSE(utils_->Submit());
}

// Without an open panel, selected members of the context's document, or a
// context, nothing is possible and the bridge is not asked.
TEST_F(AssignmentStories, NothingIsPossibleWithoutSelectedMembersOfTheContextsDocument) {
    struct Case {
        const char* what;
        bool open;
        bool second;  // the members are the other document's
        std::vector<std::uint32_t> members;
        bool noContextDocument;
    };
    const Case cases[] = {{"closed panel", false, false, {300}, false},
                          {"members of another document", true, true, {300}, false},
                          {"empty selection", true, false, {}, false},
                          {"only stories outside the assignments", true, false, {303, 304}, false},
                          {"no document in the context", true, false, {300}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        // Opened in every case first, because a closed panel would ignore the selection. The
        // closed case is closed only afterwards.
        panel_->SetOpen(kTrue);
        const BuiltDocument& built = c.second ? second_ : first_;
        std::vector<UID> members;
        for (const std::uint32_t story : c.members) members.push_back(built.uid(story));
        // Each case replaces the selection of the one before, also when its own list is empty.
        panel_->SelectMembers(built.database, members.data(), static_cast<std::int32_t>(members.size()));
        panel_->SetOpen(c.open ? kTrue : kFalse);
        context_.document = c.noContextDocument ? nullptr : first_.database;
        EXPECT_EQ(answers(), (std::vector<bool>{false, false, false, false}));
        // Edit and Update take no context, so they are tried only where the selection itself
        // leaves nothing to act on, and not where the context or the closed panel is what stands
        // in the way.
        if (c.open && !c.second && !c.noContextDocument) {
            EXPECT_FALSE(utils_->Edit());
            EXPECT_FALSE(utils_->Update());
        }
        // The answer must be reached without the bridge, so even a question recorded here is a
        // failure.
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_FALSE(utils_->CanEdit(nullptr));
}

// The host's utilities carry the assignment utilities.
TEST_F(AssignmentStories, TheHostsUtilitiesCarryThem) {
    // Asks the host's own utilities object, not the class this fixture defines, so it shows that
    // the host registers the interface too.
    EXPECT_TRUE(InterfacePtr<IAssignmentStoryUtils>(
        static_cast<IAssignmentStoryUtils*>(UtilsBoss::QueryUtils(kAssignmentStoryUtilsIID))));
}

}  // namespace
