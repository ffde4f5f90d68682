// The editorial bridge's model in the host: check-out, revert, check-in, save
// and update on real story files and locks, the stories a document and the
// selection name, the selection's suite, the check-out utilities and test,
// and the export of stories through the host's story exporter.
#include "BridgeModelIDs.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Selection.h"
#include "harness/WorkflowActs.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/HostSignals.h"
#include "lintel/ISignalMgr.h"
#include "lintel/IIntData.h"
#include "lintel/ImplementationCallbacks.h"
#include "lintel/IExportProvider.h"
#include "lintel/IScrivletBridgeSuite.h"
#include "lintel/ISelection.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/ICommand.h"
#include "lintel/ISubject.h"
#include "lintel/ITextModel.h"
#include "lintel/IWorkflow.h"
#include "lintel/IWorkflowUI.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/ModelControl.h"
#include "lintel/inspect/ScrivletBridgeControl.h"
#include "lintel/inspect/ServicesControl.h"
#include "lintel/inspect/SignalControl.h"
#include "lintel/inspect/WorkflowFiles.h"
#include "support/Python.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace files = workflow_files;
using harness::QueryUtility;

// 300 available with a frame, 301 checked out here, 302 by another user, 303
// out of date, 304 missing, 305 managed without a frame, 306 not managed.
constexpr const char* kDocument = R"({"hostdoc": 1, "name": "Issue 7.bvnd",
  "pages": [{"uid": 10, "items": [
    {"uid": 100, "frame": [0, 0, 200, 100], "story": 300},
    {"uid": 101, "frame": [0, 120, 200, 220], "story": 301},
    {"uid": 102, "frame": [0, 240, 200, 340], "story": 303},
    {"uid": 103, "frame": [0, 360, 200, 460], "story": 306}]}],
  "stories": [{"uid": 300, "paragraphs": ["Lead & <story>", "second \"line\""]}, {"uid": 301, "paragraphs": ["Here"]},
              {"uid": 302, "paragraphs": ["Other"]}, {"uid": 303, "paragraphs": ["Late"]},
              {"uid": 304, "paragraphs": ["Gone"]}, {"uid": 305, "paragraphs": ["Loose"]},
              {"uid": 306, "paragraphs": ["Plain"]}],
  "workflow": {"stories": [
    {"story": 300, "file": "Lead.txt"},
    {"story": 301, "file": "Here.txt", "lock": {}},
    {"story": 302, "file": "Other.txt", "lock": {"user": "Robin", "application": "Scrivlet", "document": "Desk.bvnd"}},
    {"story": 303, "file": "Late.txt", "outOfDate": true},
    {"story": 304, "file": "Gone.txt", "missing": true},
    {"story": 305, "file": "Loose.txt"}]}})";

// Gives each test a fresh host session with the document above built in it. Tests name stories and
// frames by the numbers of that description, and the helpers turn them into the UIDs the built
// document gave them.
class BridgeModel : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "bridge.json", built_, error)) << error;
        bridge_ = QueryUtility<IScrivletBridgeModel>();
        ASSERT_TRUE(bridge_);
    }
    void TearDown() override {
        // The bridge is let go first, then the document is closed, and only then is the session
        // stopped, so nothing from the host is still held when it goes down.
        bridge_.reset();
        harness::DocumentBuilder::Close(built_);
        EXPECT_EQ(session_.Stop(), "");
    }

    IDataBase* db() const { return built_.database; }
    // Maps a number from the description to the real UID; the two need not be equal.
    UID uid(std::uint32_t described) const { return built_.uid(described); }
    BridgeStoryList stories(std::initializer_list<std::uint32_t> described) const {
        BridgeStoryList list{db(), {}};
        for (const std::uint32_t story : described) list.stories.push_back(uid(story));
        return list;
    }
    std::wstring file(std::uint32_t story) const { return harness::StoryFilePath(db(), uid(story)); }
    // The state as the workflow utilities report it, whereas recordedState reads what is stored on
    // the story itself. Tests compare both, since an operation has to keep them in step.
    std::int32_t lockState(std::uint32_t story) const {
        return QueryUtility<IStoryWorkflowUtils>()->GetStoryState({db(), uid(story)}, 0, 2);
    }
    std::int32_t recordedState(std::uint32_t story) const {
        const InterfacePtr<IBridgeState> state(static_cast<IBridgeState*>(db()->Instantiate(uid(story), kBridgeStateIID)));
        // -1 stands for a story that carries no state data, so it cannot pass for a real state in
        // a comparison.
        return state ? state->GetState() : -1;
    }
    std::string storyText(std::uint32_t story) const {
        const InterfacePtr<ITextModel> model(static_cast<ITextModel*>(db()->Instantiate(uid(story), kTextModelIID)));
        // The buffer is sized from the model's length before the copy. Paragraph ends are part of
        // the text, so the story "Here" reads as "Here\r".
        std::wstring text(static_cast<std::size_t>(model->GetLength()), L'\0');
        model->CopyText(0, text.data(), static_cast<std::int32_t>(text.size()));
        return files::utf8Of(text);
    }
    bool outOfDate(std::uint32_t story) { return bridge_->IsOutOfDate(stories({story})); }
    // Another party's new version of the story file, written later than the one the story read.
    void rewrite(std::uint32_t story, const std::string& bytes) {
        ASSERT_TRUE(files::writeFile(file(story), bytes));
        // The write alone might leave a time too close to the one the story read to count as
        // newer; touching the file makes the story reliably out of date.
        ASSERT_TRUE(files::touchFile(file(story)));
    }
    ErrorCode apply(BridgeOperation operation, std::uint32_t story) {
        return bridge_->Apply(operation, stories({story}));
    }

    // The host alone: the workflow plug-in's own classes would stand in the way of this test's.
    harness::HostSession session_ = harness::HostSession::WithoutPlugins();
    // Declared after the session, so these members are destroyed before it, in reverse order.
    harness::BuiltDocument built_;
    InterfacePtr<IScrivletBridgeModel> bridge_;
};

TEST_F(BridgeModel, CheckOutWritesThisHostsLockAndRecordsIt) {
    ASSERT_TRUE(bridge_->CanApply(BridgeOperation::kCheckOut, stories({300})));
    ASSERT_EQ(apply(BridgeOperation::kCheckOut, 300), kSuccess);
    const files::Lock lock = files::readLock(file(300));
    ASSERT_TRUE(lock.present);
    // The expected name is asked of the session's workflow manager, so the test does not depend on
    // who runs it.
    EXPECT_EQ(lock.user, files::wideOf(ToUTF8(
                             InterfacePtr<IWorkflowManager>(GetExecutionContextSession(), kWorkflowManagerIID)
                                 ->GetLockUserName())));
    EXPECT_EQ(lock.application, L"Brivane");
    EXPECT_EQ(lock.document, L"Issue 7.bvnd");
    EXPECT_FALSE(lock.hasState);
    // Three places must agree after a check-out: the lock on disk read above, the state the
    // utilities report and the state recorded on the story.
    EXPECT_EQ(lockState(300), kLockEditing);
    EXPECT_EQ(recordedState(300), kLockEditing);
    // The file ends its lines with \n where the story has \r, so these bytes are the ones the
    // document builder wrote.
    EXPECT_EQ(files::readFile(file(300)), "Lead & <story>\nsecond \"line\"\n") << "the story file is left alone";
}

TEST_F(BridgeModel, OperationsRefuseStoriesInTheWrongStateAndChangeNothing) {
    // One operation on one story that has to refuse it; the reason is shown in the trace when a
    // check fails.
    struct Case {
        BridgeOperation operation;
        std::uint32_t story;
        const char* why;
    };
    const Case cases[] = {
        {BridgeOperation::kCheckOut, 301, "already checked out here"},
        {BridgeOperation::kCheckOut, 302, "checked out by another user"},
        {BridgeOperation::kCheckOut, 304, "its file is missing"},
        {BridgeOperation::kCheckOut, 306, "not managed"},
        {BridgeOperation::kRevert, 300, "not checked out"},
        {BridgeOperation::kRevert, 302, "checked out by another user"},
        {BridgeOperation::kCheckIn, 300, "not checked out"},
        {BridgeOperation::kCheckIn, 303, "out of date, not checked out"},
        {BridgeOperation::kSaveVersion, 302, "checked out by another user"},
        {BridgeOperation::kUpdate, 300, "up to date"},
        {BridgeOperation::kUpdate, 304, "its file is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Text, file bytes and lock state are taken before either call, so a change made by merely
        // asking CanApply would show up as well.
        const std::string text = storyText(c.story), bytes = files::readFile(file(c.story));
        const std::int32_t state = lockState(c.story);
        EXPECT_FALSE(bridge_->CanApply(c.operation, stories({c.story})));
        // Apply is called although CanApply said no: it has to refuse by itself and not rely on
        // its caller having asked.
        EXPECT_EQ(apply(c.operation, c.story), kFailure);
        EXPECT_EQ(storyText(c.story), text);
        EXPECT_EQ(files::readFile(file(c.story)), bytes);
        EXPECT_EQ(lockState(c.story), state);
    }
    // A list acts on the stories the operation takes and passes the others over.
    EXPECT_EQ(bridge_->Apply(BridgeOperation::kCheckOut, stories({301, 300, 302})), kSuccess);
    EXPECT_EQ(lockState(300), kLockEditing);
    // 302 still belongs to the other user, and 301, already checked out here, did not turn the
    // success into a failure.
    EXPECT_EQ(lockState(302), kLockInUse);
    // No story acts on an empty list, and a list without a database has no document to find its
    // story in; both answer failure rather than an empty success.
    EXPECT_EQ(bridge_->Apply(BridgeOperation::kCheckOut, stories({})), kFailure);
    EXPECT_EQ(bridge_->Apply(BridgeOperation::kCheckOut, BridgeStoryList{nullptr, {uid(300)}}), kFailure);
}

TEST_F(BridgeModel, CheckInAndSaveWriteTheStoryToItsFile) {
    struct Case {
        BridgeOperation operation;
        std::int32_t lockAfter;
    };
    // The save runs first because it keeps the lock, and the check-in then gives it up. Both run
    // on story 301, so the second case starts from the state the first one left.
    for (const Case& c : {Case{BridgeOperation::kSaveVersion, kLockEditing}, Case{BridgeOperation::kCheckIn, kLockAvailable}}) {
        // Foreign words go into the file first, so that finding "Here" there afterwards proves the
        // operation wrote it.
        rewrite(301, "Someone else's words\n");
        ASSERT_TRUE(outOfDate(301));
        ASSERT_EQ(apply(c.operation, 301), kSuccess);
        EXPECT_EQ(files::readFile(file(301)), "Here\n");
        EXPECT_FALSE(outOfDate(301)) << "the story read the time of the file it wrote";
        EXPECT_EQ(lockState(301), c.lockAfter);
        EXPECT_EQ(recordedState(301), c.lockAfter);
        // Writing goes one way: the foreign words in the file must not have reached the story.
        EXPECT_EQ(storyText(301), "Here\r");
    }
    // Holds because the check-in was the last case; after the save alone the story is still being
    // edited.
    EXPECT_FALSE(files::fileExists(files::lockPathOf(file(301))));
}

TEST_F(BridgeModel, RevertAndUpdateReadTheFileIntoTheStoryAsOneUndoableStep) {
    // The text has an empty line in the middle and no line end at its close: the first must become
    // an empty paragraph, and the last line must still get its paragraph end.
    rewrite(301, "Reverted text\n\nthird line");
    ASSERT_EQ(apply(BridgeOperation::kRevert, 301), kSuccess);
    EXPECT_EQ(storyText(301), "Reverted text\r\rthird line\r");
    // A revert also gives up the check-out, so the story ends as available and not merely with
    // other text.
    EXPECT_EQ(lockState(301), kLockAvailable);
    EXPECT_EQ(recordedState(301), kLockAvailable);
    EXPECT_FALSE(outOfDate(301));

    // A single undo has to take back the text together with the record of which file version was
    // read; otherwise the story would hold old words and still pass for up to date.
    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(storyText(301), "Here\r");
    EXPECT_TRUE(outOfDate(301)) << "undone, the story no longer holds its file's text";
    ASSERT_TRUE(session_.Redo());
    EXPECT_EQ(storyText(301), "Reverted text\r\rthird line\r");

    // A file written elsewhere with Windows line ends and a byte-order mark.
    rewrite(303, "\xEF\xBB\xBF" "Fresh \xC3\xA9" "dition\r\nmore\r\n");
    ASSERT_TRUE(bridge_->CanApply(BridgeOperation::kUpdate, stories({303})));
    ASSERT_EQ(apply(BridgeOperation::kUpdate, 303), kSuccess);
    // The byte-order mark is dropped, each \r\n becomes one \r, and the final line end closes the
    // last paragraph without adding an empty one after it.
    EXPECT_EQ(storyText(303), "Fresh \xC3\xA9" "dition\rmore\r");
    EXPECT_FALSE(outOfDate(303));
    EXPECT_EQ(lockState(303), kLockAvailable);

    // Out of date while checked out here: the user's edits are not overwritten.
    ASSERT_EQ(apply(BridgeOperation::kCheckOut, 303), kSuccess);
    rewrite(303, "newer still\n");
    EXPECT_FALSE(bridge_->CanApply(BridgeOperation::kUpdate, stories({303})));
}

// Hears what the document's subject tells of frames' contents.
class ContentWatch final : public IObserver {
public:
    // Answers for the observer interface only and counts no references, because the watch lives on
    // the test's stack and the test decides when it ends.
    ITSUnknown* QueryInterface(TSIID iid) override { return iid == kObserverIID ? this : nullptr; }
    void AddRef() override {}
    void Release() override {}
    void Update(MessageID change, ISubject*, TSIID protocol, void* changedBy) override {
        const auto* command = static_cast<ICommand*>(changedBy);
        // Lets through one kind of change on the protocol the test attaches with. The changed
        // frames are read from the command's item list, so a notice without a command has nothing
        // to tell.
        if (protocol != TSIID(0x2C2A) || change != MessageID(0x22D) || !command) return;
        for (std::int32_t i = 0; i < command->GetItemCount(); ++i) items.push_back(command->GetItem(i));
    }
    // Grows over all notices until the test clears it, so each comparison covers just the
    // operation before it.
    std::vector<UID> items;
};

TEST_F(BridgeModel, TheDocumentHearsThatTheStorysFramesChanged) {
    const InterfacePtr<ISubject> subject(static_cast<ISubject*>(db()->Instantiate(kRootUID, kSubjectIID)));
    ContentWatch watch;
    subject->AttachObserver(&watch, TSIID(0x2C2A));
    rewrite(301, "Told\n");
    ASSERT_EQ(apply(BridgeOperation::kRevert, 301), kSuccess);
    // 101 is the only frame showing story 301, as 102 is for 303 below. Comparing the whole vector
    // also catches a frame reported twice.
    EXPECT_EQ(watch.items, std::vector<UID>{uid(101)});
    watch.items.clear();
    rewrite(303, "Told too\n");
    ASSERT_EQ(apply(BridgeOperation::kUpdate, 303), kSuccess);
    EXPECT_EQ(watch.items, std::vector<UID>{uid(102)});
    // Cleared once more, so that the empty list after the check-out is not hidden by frames from
    // the update.
    watch.items.clear();
    ASSERT_EQ(apply(BridgeOperation::kCheckOut, 300), kSuccess);
    EXPECT_TRUE(watch.items.empty()) << "a check-out changes no text";
    // The subject was given the address of a local, so it has to be detached before the watch goes
    // out of scope.
    subject->DetachObserver(&watch, TSIID(0x2C2A));
}

TEST_F(BridgeModel, FilesThatCannotBeReadOrWrittenLeaveStoryAndLockAsTheyWere) {
    // A folder where the story file was: nothing can be written or read there.
    const std::wstring path = file(301);
    // The file has to go first, since a folder cannot be created under a name that is taken.
    ASSERT_TRUE(DeleteFileW(path.c_str()));
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    // Each operation must leave 301 checked out, or the next one would be refused for its state
    // and not for the folder in its way.
    for (const BridgeOperation operation : {BridgeOperation::kCheckIn, BridgeOperation::kSaveVersion, BridgeOperation::kRevert}) {
        SCOPED_TRACE(static_cast<int>(operation));
        EXPECT_EQ(apply(operation, 301), kFailure);
        EXPECT_EQ(lockState(301), kLockEditing);
        // The lock is a file of its own, so the folder does not disturb it, and a check-in that
        // failed must not have removed it.
        EXPECT_TRUE(files::readLock(path).present);
        EXPECT_EQ(storyText(301), "Here\r");
    }
    // Takes the folder away again; this succeeds only if it is empty, so it also shows that no
    // operation put anything inside.
    EXPECT_TRUE(RemoveDirectoryW(path.c_str()));

    // A file that is no UTF-8 is not taken.
    rewrite(303, "caf\xE9\n");
    // In UTF-8 the byte E9 opens a sequence of three bytes, but a line end follows it, so the text
    // cannot be decoded.
    EXPECT_EQ(apply(BridgeOperation::kUpdate, 303), kFailure);
    EXPECT_EQ(storyText(303), "Late\r");
    // The failed update must not record the file's new time, or the story would pass for up to
    // date without having read it.
    EXPECT_TRUE(outOfDate(303));
}

TEST_F(BridgeModel, DocumentStoriesInWorkflowOrder) {
    BridgeStoryList all, framed;
    bridge_->GetDocumentStories(db(), kFalse, &all);
    bridge_->GetDocumentStories(db(), kTrue, &framed);
    EXPECT_EQ(all.database, db());
    // 306 has a frame and text but is not in the workflow, so it is absent from both lists.
    EXPECT_EQ(all.stories, stories({300, 301, 302, 303, 304, 305}).stories);
    // 302, 304 and 305 drop out because no frame in the description shows them.
    EXPECT_EQ(framed.stories, stories({300, 301, 303}).stories);
    BridgeStoryList none;
    // Without a document the call still resets the list and returns with no stories.
    bridge_->GetDocumentStories(nullptr, kFalse, &none);
    EXPECT_TRUE(none.stories.empty());
}

TEST_F(BridgeModel, TheSelectionNamesTheManagedStoriesOfItsFramesAndText) {
    const auto selection = QueryUtility<ISelectionUtils>();
    // Asks with a new list each time, so no result can lean on the one before.
    const auto selected = [&] {
        BridgeStoryList list;
        bridge_->GetSelectedStories(&list);
        return list;
    };
    EXPECT_TRUE(selected().stories.empty());
    EXPECT_FALSE(harness::QuerySelectionSuite<IScrivletBridgeSelectionSuite>()) << "nothing selected, no suite";

    // 103 shows the unmanaged story 306 and 101 is named twice, so four frames come down to the
    // two stories 301 and 300.
    ASSERT_TRUE(harness::DocumentBuilder::Select(built_, {103, 101, 100, 101}));
    EXPECT_EQ(selected().database, db());
    EXPECT_EQ(selected().stories, stories({301, 300}).stories) << "each once, in selection order";
    const auto suite = harness::QuerySelectionSuite<IScrivletBridgeSelectionSuite>();
    ASSERT_TRUE(suite);
    // Both answers are true for the same selection, because a single fitting story is enough for
    // each operation.
    EXPECT_TRUE(suite->CanEditInPlace()) << "300 is available";
    EXPECT_TRUE(suite->CanSubmit()) << "301 is checked out here";
    EXPECT_FALSE(suite->IsOutOfDate());
    // Only 300 is taken by the check-out; 301, already checked out here, is passed over and does
    // not make the call fail.
    ASSERT_TRUE(suite->EditInPlace());
    EXPECT_EQ(lockState(300), kLockEditing);

    // Selecting text replaces the frame selection, so only the story of the text is named now.
    selection->SelectText(db(), uid(303), 0, 2);
    EXPECT_EQ(selected().stories, stories({303}).stories);
    // Queried anew, because the selection has changed from frames to text since the first suite
    // was obtained.
    const auto textSuite = harness::QuerySelectionSuite<IScrivletBridgeSelectionSuite>();
    ASSERT_TRUE(textSuite) << "selected text answers the suite too";
    EXPECT_TRUE(textSuite->IsOutOfDate());
    ASSERT_TRUE(textSuite->UpdateStory());
    // The same suite is asked again after the update, so it has to look at the story's present
    // state and not at an answer kept from before.
    EXPECT_FALSE(textSuite->IsOutOfDate());

    selection->SelectText(db(), uid(306), 0, 2);
    EXPECT_TRUE(selected().stories.empty()) << "an unmanaged story's text";
    // An empty selection brings back the starting state, in which there is no suite to ask.
    ASSERT_TRUE(harness::DocumentBuilder::Select(built_, {}));
    EXPECT_FALSE(harness::QuerySelectionSuite<IScrivletBridgeSelectionSuite>());
}

TEST_F(BridgeModel, TheViewPointGivenIsRecorded) {
    const auto control = QueryUtility<IScrivletBridgeControl>();
    ASSERT_TRUE(control);
    // Clears what was recorded earlier, so the counts below start from 0.
    control->ResetViewPoints();
    EXPECT_EQ(control->GetLastViewPoint(), kInvalidPoint);
    ASSERT_TRUE(harness::DocumentBuilder::Select(built_, {100}));
    const auto suite = harness::QuerySelectionSuite<IScrivletBridgeSelectionSuite>();
    const InterfacePtr<ITSUnknown> view(QueryUtility<ILayoutUtils>()->QueryFrontView());
    // The three calls cover a usual point, the invalid point and a null view. None is filtered
    // out, so the count reaches 3 and the last call's values remain.
    suite->SetViewPoint(view.get(), {12, 34});
    suite->SetViewPoint(view.get(), kInvalidPoint);
    suite->SetViewPoint(nullptr, {-5, 7.5});
    EXPECT_EQ(control->GetViewPointCount(), 3);
    EXPECT_EQ(control->GetLastViewPoint(), (TSPoint{-5, 7.5}));
    EXPECT_EQ(control->GetLastView(), nullptr);
    control->ResetViewPoints();
    EXPECT_EQ(control->GetViewPointCount(), 0);
}

TEST_F(BridgeModel, CheckOutUtilitiesAndTestAndTheDocumentsSayOnLayout) {
    const auto test = QueryUtility<ICheckOutTest>();
    const auto utils = QueryUtility<IScrivletCheckOutUtils>();
    ASSERT_TRUE(test && utils);
    EXPECT_TRUE(test->CanCheckOut({db(), uid(300)}));
    EXPECT_FALSE(test->CanCheckOut({db(), uid(301)}));
    EXPECT_FALSE(test->CanCheckOut({db(), uid(304)}));
    // Here 0 means the story was checked out and 1 that it was refused, the reverse of a truth
    // value.
    EXPECT_EQ(utils->CheckOutStory({db(), uid(300)}, 1, 0, 1, 2), 0);
    EXPECT_EQ(lockState(300), kLockEditing);
    EXPECT_EQ(utils->CheckOutStory({db(), uid(300)}, 1, 0, 1, 2), 1) << "already checked out";
    // The test follows the story's present state: 300 passed before the check-out and no longer
    // does.
    EXPECT_FALSE(test->CanCheckOut({db(), uid(300)}));

    const InterfacePtr<IDocumentLayoutEditing> layout(
        static_cast<IDocumentLayoutEditing*>(db()->Instantiate(kRootUID, kDocumentLayoutEditingIID)));
    ASSERT_TRUE(layout);
    EXPECT_FALSE(layout->IsLayoutEditable());
    QueryUtility<IScrivletBridgeControl>()->SetLayoutEditable(db(), kTrue);
    // Read through the interface obtained before the change, so the value must come from the
    // document and not from a copy made when it was queried.
    EXPECT_TRUE(layout->IsLayoutEditable());
}

std::string wholeFile(const std::filesystem::path& path) { return files::readFile(path.wstring(), 1 << 20); }

TEST_F(BridgeModel, ExportWritesMarkupAndInterchangeFiles) {
    testing_support::TempDir folder(L"bridge-export");
    // Sends the same three stories each time. 306 is unmanaged, and the exporter has to leave it
    // out without failing the export.
    const auto exportTo = [&](const std::wstring& name, std::int32_t compatibility) {
        const BVFile target{BVPath((folder / name).wstring().c_str())};
        return bridge_->Export(stories({300, 301, 306}), &target, compatibility);
    };
    ASSERT_EQ(exportTo(L"both.xstx", 1), kSuccess);
    ASSERT_EQ(exportTo(L"chosen.xstx", 2), kSuccess) << "both formats offered: the extension decides";
    ASSERT_EQ(exportTo(L"plain.icsx", 0), kSuccess);
    // Choice 1, and choice 2 with an xstx name, must lead to the same export, byte for byte.
    EXPECT_EQ(wholeFile(folder / L"both.xstx"), wholeFile(folder / L"chosen.xstx"));
    // Each story opens with a line naming its file, and its paragraphs follow on lines that begin
    // with a tab. Characters special to markup stay as they are in this format.
    EXPECT_EQ(wholeFile(folder / L"plain.icsx"),
              "Scrivlet Interchange 1\nstory\tLead.txt\n\tLead & <story>\n\tsecond \"line\"\nstory\tHere.txt\n\tHere\n");

    // An outside parser reads the markup back.
    const auto parsed = testing_support::runPython(R"(
import sys, xml.dom.minidom
document = xml.dom.minidom.parse(sys.argv[1])
for story in document.documentElement.getElementsByTagName('story'):
    print(story.getAttribute('file'), '|'.join(p.firstChild.data if p.firstChild else '' for p in story.getElementsByTagName('p')))
)", {testing_support::hostPath(folder / L"both.xstx")});
    EXPECT_EQ(parsed.exitCode, 0) << parsed.output;
    // The & and < of the first story come back unchanged, so they were escaped in the file, and
    // the two paragraphs are still apart.
    EXPECT_EQ(parsed.output, "Lead.txt Lead & <story>|second \"line\"\nHere.txt Here\n");

    // Nothing to export, and no export dialog without the workflow plug-in: nothing written.
    const BVFile none{BVPath((folder / L"none.icsx").wstring().c_str())};
    // Selects a frame whose story could be exported, so the refusal below can only come from the
    // story named in the call.
    ASSERT_TRUE(harness::DocumentBuilder::Select(built_, {100}));
    EXPECT_EQ(bridge_->Export(stories({306}), &none, 0), kFailure) << "the stories named, not the selection's";
    // A null file asks for the dialog, whose command class is not defined in this session, so the
    // export fails before any file is chosen.
    EXPECT_EQ(bridge_->Export(stories({300}), nullptr, 2), kFailure);
    EXPECT_FALSE(std::filesystem::exists(folder / L"none.icsx"));
}

TEST_F(BridgeModel, TheStoryExporterTakesManagedStoriesOfItsTargetOrTheSelection) {
    const auto registry = InterfacePtr<IServiceRegistry>(GetExecutionContextSession(), IServiceRegistry::kDefaultIID);
    InterfacePtr<IExportProvider> exporter;
    // Several providers may offer the service, so each is asked for its markup extension, and the
    // search ends once one answers xstx.
    for (std::int32_t i = 0; !exporter && i < registry->GetServiceProviderCount(kExportProviderService); ++i) {
        const InterfacePtr<ITSUnknown> boss(registry->QueryNthServiceProvider(kExportProviderService, i));
        InterfacePtr<IExportProvider> candidate(boss, kExportProviderIID);
        if (candidate && candidate->GetExtension(TSString(Scrivlet::kScrivletMarkupFormatName)) == TSString(L"xstx"))
            exporter = std::move(candidate);
    }
    ASSERT_TRUE(exporter);
    EXPECT_EQ(exporter->GetExtension(TSString(Scrivlet::kScrivletInterchangeFormatName)), TSString(L"icsx"));
    const TSString markup(Scrivlet::kScrivletMarkupFormatName);
    // With a null target the exporter goes by the active selection, which is empty at this point.
    EXPECT_FALSE(exporter->CanExportThisFormat(db(), nullptr, markup)) << "nothing selected";
    ASSERT_TRUE(harness::DocumentBuilder::Select(built_, {103}));
    EXPECT_FALSE(exporter->CanExportThisFormat(db(), nullptr, markup)) << "an unmanaged story's frame";
    ASSERT_TRUE(harness::DocumentBuilder::Select(built_, {102}));
    EXPECT_TRUE(exporter->CanExportThisFormat(db(), nullptr, markup));
    // The selection would do, so the refusal is due to the format name alone.
    EXPECT_FALSE(exporter->CanExportThisFormat(db(), nullptr, TSString(L"SWF")));
    const InterfacePtr<IAttributeTarget> target(CreateObject<IAttributeTarget>(kSelectionTargetBoss));
    // This is the UID of a frame, so it names no managed story. Frame 102, whose story can be
    // exported, is still selected, and the target has to win over it.
    const UID unmanaged = uid(103);
    target->Set(db(), &unmanaged, 1);
    EXPECT_FALSE(exporter->CanExportThisFormat(db(), target.get(), markup)) << "a target decides, not the selection";
    EXPECT_FALSE(exporter->CanExportThisFormat(nullptr, nullptr, markup));
}

// The workflow plug-in's export dialog as this test plays it: it keeps what
// it was given and, when told to accept, names the file and its type.
struct DialogScript {
    // The test fills in the first three fields before an export; the others are written by the
    // dialog for the test to read.
    bool accept = false;
    std::wstring file;
    std::int32_t type = 0;
    std::int32_t shown = 0, uiFlags = -1, choice = -1;
    std::wstring proposed;
};
// Global because the host constructs the command and the test has no pointer to it. It has to be
// reset between tests.
DialogScript dialog;

class ScriptedExportDialog final : public Command {
public:
    explicit ScriptedExportDialog(ITSUnknown* boss) : Command(boss) { SetUndoability(kNoUndo); }

protected:
    // Reads what the exporter put into the command's data before changing any of it, so the
    // proposal is recorded even when the dialog is then accepted with another file.
    void Do() override {
        const InterfacePtr<IUIFlagData> flags(Boss(), TSIID(0xE20));
        const InterfacePtr<IIntData> choice(Boss(), TSIID(0x1002)), type(Boss(), TSIID(0x16319));
        const InterfacePtr<IFileData> file(Boss(), TSIID(0xE03));
        ++dialog.shown;
        dialog.uiFlags = flags->Get();
        dialog.choice = choice->Get();
        const auto proposed = file->Get().GetPathText();
        dialog.proposed.assign(proposed.Data(), proposed.UnitLength());
        // Leaving the file as proposed is how this dialog cancels: the command itself still
        // succeeds, and the exporter sees that nothing changed.
        if (!dialog.accept) return;
        // An accepted file differs from the proposal, and that difference is what the exporter
        // takes as acceptance.
        file->Set(BVFile(BVPath(dialog.file.c_str())));
        type->Set(dialog.type);
    }
};

constexpr std::uint32_t kScriptedExportDialogImpl = 0xFE4470;

class BridgeExportDialog : public BridgeModel {
protected:
    void SetUp() override {
        BridgeModel::SetUp();
        // Clears the script and the record of an earlier test, so the count of showings starts at
        // 0.
        dialog = {};
        using Callbacks = ImplementationCallbacks<ScriptedExportDialog>;
        // The implementation has to be registered before the class below refers to it by number.
        ASSERT_EQ(LintelRegisterModelImplementation(kScriptedExportDialogImpl, Callbacks::Construct,
                                                    Callbacks::Destroy, Callbacks::Size, nullptr),
                  1);
        // Read two by two, an interface and then its implementation: ten numbers make five pairs,
        // the count passed to the call below. An added pair has to raise that count.
        const std::uint32_t pairs[] = {kCommandIID.Get(), kScriptedExportDialogImpl, 0xE20, 0xE43, 0xE03, 0x1012,
                                       0x16319, 0x1632B, 0x1002, 0x1007};
        // The class number is the one the exporter creates its dialog command from, so its next
        // dialog is the scripted one.
        ASSERT_EQ(LintelDefineModelClass(0x18F04, 0, pairs, 5), 1);
    }
};

TEST_F(BridgeExportDialog, TheChosenFileAndTypeDecideWhereAndHowTheStoriesGo) {
    testing_support::TempDir folder(L"bridge-dialog");
    // The proposal lies in the folder of the story's own file and keeps its base name, so Lead.txt
    // leads to "Lead." plus the extension of each case.
    const std::wstring beside = std::filesystem::path(file(300)).parent_path().wstring() + L"\\Lead.";
    struct Case {
        std::int32_t compatibility;
        bool accept;
        std::int32_t type;
        const wchar_t* proposed;
        const char* starts;  // the file's first bytes; null: nothing written
    };
    // The last row shows the type winning: choice 0 proposes icsx, yet type 0x13F brings markup.
    // In the fourth row type 0 is not the markup type, so interchange is written.
    const Case cases[] = {
        {2, false, 0, L"icsx", nullptr},
        {1, true, 0x13F, L"xstx", "<?xml"},
        {2, true, 0x12D, L"icsx", "Scrivlet Interchange 1\n"},
        {2, true, 0, L"icsx", "Scrivlet Interchange 1\n"},
        {0, true, 0x13F, L"icsx", "<?xml"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        dialog.accept = c.accept;
        dialog.type = c.type;
        // The names export1 to export5 have no extension, so the format can only come from the
        // type the dialog left.
        dialog.file = (folder / (L"export" + std::to_wstring(++n))).wstring();
        const ErrorCode answer = bridge_->Export(stories({300}), nullptr, c.compatibility);
        // The record is not reset between cases, so the total equals the case number when each
        // export shows the dialog exactly once.
        EXPECT_EQ(dialog.shown, n);
        EXPECT_EQ(dialog.uiFlags, 2);
        EXPECT_EQ(dialog.choice, c.compatibility);
        // Checked for the cancelled case too, as the proposal is made before the user decides.
        EXPECT_EQ(dialog.proposed, beside + c.proposed);
        if (!c.starts) {
            EXPECT_EQ(answer, model::kBridgeExportCancelled);
            EXPECT_FALSE(std::filesystem::exists(dialog.file));
            continue;
        }
        EXPECT_EQ(answer, kSuccess);
        // Searching backwards from position 0 can only match at the very start, so this tests the
        // file's first bytes.
        EXPECT_EQ(wholeFile(dialog.file).rfind(c.starts, 0), 0u) << wholeFile(dialog.file);
    }
}

// A responder to the links-updated signal, which the host's signal record
// then lists.
class QuietResponder final : public CTSUnknown<IResponder> {
public:
    using CTSUnknown::CTSUnknown;
    // Does nothing, because its presence is enough: the test reads the host's record of signals
    // and not the responder.
    void Respond(ISignalMgr*) override {}
};

constexpr std::uint32_t kQuietResponderImpl = 0xFE4471, kLinksUpdatedResponder = 0xFE4472;

// Adds a responder for the links-updated signal to the document fixture, and keeps a position in
// the host's signal record so that each operation's signals can be counted apart.
class BridgeSignals : public BridgeModel {
protected:
    void SetUp() override {
        BridgeModel::SetUp();
        using Callbacks = ImplementationCallbacks<QuietResponder>;
        ASSERT_EQ(LintelRegisterModelImplementation(kQuietResponderImpl, Callbacks::Construct, Callbacks::Destroy,
                                                    Callbacks::Size, nullptr),
                  1);
        // Two pairs: the provider that ties the class to the links-updated signal, and the
        // responder that answers it.
        const std::uint32_t pairs[] = {kServiceProviderIID.Get(), kLinksUpdatedProviderImpl.Get(),
                                       kResponderIID.Get(), kQuietResponderImpl};
        ASSERT_EQ(LintelDefineModelClass(kLinksUpdatedResponder, 0, pairs, 2), 1);
        // Has to follow the class definition, so that the collection finds the new responder.
        LintelCollectServices();
        // Taken last, so signals raised while the document was built and the classes were set up
        // are not counted.
        seen_ = LintelSignalCount();
    }
    // The links-updated signals raised since the last call.
    int linksUpdated() {
        int found = 0;
        // The position is a member and moves past each signal looked at, so a signal is counted in
        // one call only, and other kinds are skipped for good.
        for (; seen_ < LintelSignalCount(); ++seen_)
            found += LintelSignalAt(seen_, nullptr) == kLinksUpdatedSignal.Get() ? 1 : 0;
        return found;
    }

private:
    std::int32_t seen_ = 0;
};

// The cases share one document and their order matters: 300 is checked out, saved and checked in
// by the first three, which is why the revert of 300 at the end is refused and raises nothing.
TEST_F(BridgeSignals, EachDoneOperationTellsTheLinksResponders) {
    struct Case {
        BridgeOperation operation;
        std::uint32_t story;
        int signals;
    };
    const Case cases[] = {
        {BridgeOperation::kCheckOut, 300, 1}, {BridgeOperation::kSaveVersion, 300, 1},
        {BridgeOperation::kCheckIn, 300, 1},  {BridgeOperation::kRevert, 301, 1},
        {BridgeOperation::kUpdate, 303, 1},   {BridgeOperation::kCheckOut, 302, 0},
        {BridgeOperation::kRevert, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        (void)apply(c.operation, c.story);
        // A done operation must signal exactly once, so a second signal for the same step fails
        // the test just as silence does. The refused ones must stay silent.
        EXPECT_EQ(linksUpdated(), c.signals);
    }
}

}  // namespace
