// What the workflow's responders hear from the model and from the harness's
// acts: a document under the workflow announces itself once it is whole
// (built or opened from a file), and another user marking an assignment is
// told as a finished workflow command.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/WorkflowActs.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/HostSignals.h"
#include "lintel/IAssignments.h"
#include "lintel/ICommandState.h"
#include "lintel/IDocumentList.h"
#include "lintel/ISignalMgr.h"
#include "lintel/ImplementationCallbacks.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/ModelControl.h"
#include "lintel/inspect/ServicesControl.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The defaulted comparison lets a test compare the whole list at once, which checks the number and
// order of signals along with their contents.
struct Heard {
    std::uint32_t service;
    IDataBase* document;
    bool doneCommand;  // a command came with the signal, and it was done
    friend bool operator==(const Heard&, const Heard&) = default;
};
// Global because the host constructs the responder itself from the registered class, leaving the
// tests no object to ask. SetUp empties it, so nothing carries over between tests.
std::vector<Heard> heard;

class RecordingResponder final : public CTSUnknown<IResponder> {
public:
    using CTSUnknown::CTSUnknown;
    void Respond(ISignalMgr* signal) override {
        const InterfacePtr<IDocumentSignalData> document(signal, kDocumentSignalDataIID);
        const InterfacePtr<ICommand> command(signal->QueryCommand());
        // Asked of the command, not of the signal. A command without this interface counts as
        // done, as does one that is not pending; a signal without a command gives false.
        const InterfacePtr<ICommandState> state(command.get(), kCommandStateIID);
        heard.push_back({signal->GetServiceID().Get(), document ? document->GetDocument() : nullptr,
                         command && (!state || !state->IsPending())});
    }
};

// The responder's implementation and two classes carrying it, each with the
// host's provider of one workflow signal.
constexpr std::uint32_t kRecordingResponderImpl = 0xFF046E;
// The first class has the same number as the implementation above. They are registered through
// different calls, one for implementations and one for classes.
constexpr std::uint32_t kDocumentSignalResponder = 0xFF046E, kCommandSignalResponder = 0xFF046F;

// Stories 300 and 301 are managed, 302 is not.
constexpr const char* kManaged = R"({"hostdoc": 1, "name": "Issue 8.bvnd",
  "pages": [{"uid": 10, "items": [{"uid": 100, "frame": [0, 0, 200, 100], "story": 300}]}],
  "stories": [{"uid": 300, "paragraphs": ["Lead"]}, {"uid": 301, "paragraphs": ["Side"]},
              {"uid": 302, "paragraphs": ["Plain"]}],
  "workflow": {"stories": [{"story": 300, "file": "Lead.txt"}, {"story": 301, "file": "Side.txt"}]}})";
// Has no "workflow" entry at all, so none of its stories is managed.
constexpr const char* kUnmanaged = R"({"hostdoc": 1, "pages": [{"uid": 10}],
  "stories": [{"uid": 302, "paragraphs": ["Plain"]}]})";

class WorkflowSignals : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before each test builds its document, since building one already sends a signal.
        heard.clear();
        using Callbacks = ImplementationCallbacks<RecordingResponder>;
        ASSERT_EQ(LintelRegisterModelImplementation(kRecordingResponderImpl, Callbacks::Construct,
                                                    Callbacks::Destroy, Callbacks::Size, nullptr),
                  1);
        // Both classes share the recording implementation and differ only in the provider, which
        // decides the signal they hear. The 2 in the call below counts the interface and
        // implementation pairs, not the four numbers in the array.
        for (const auto& [responderClass, provider] :
             {std::pair{kDocumentSignalResponder, kWorkflowDocumentProviderImpl.Get()},
              std::pair{kCommandSignalResponder, kWorkflowCommandProviderImpl.Get()}}) {
            const std::uint32_t pairs[] = {kServiceProviderIID.Get(), provider, kResponderIID.Get(),
                                           kRecordingResponderImpl};
            ASSERT_EQ(LintelDefineModelClass(responderClass, 0, pairs, 2), 1);
        }
        // Has to follow the class definitions, as the responders are to be found among the
        // services collected here.
        LintelCollectServices();
    }
    void TearDown() override {
        // Documents are closed while the session still runs; it is stopped only afterwards, and
        // its answer is checked as part of each test.
        for (IDataBase* database : open_) LintelCloseDocumentDataBase(database);
        EXPECT_EQ(session_.Stop(), "");
    }

    // A failed build marks the test as failed but does not end it, so callers test the returned
    // pointer before using it. The UID map is replaced each time, and uid() therefore speaks of
    // the latest document only.
    IDataBase* build(const char* description) {
        harness::BuiltDocument built;
        std::string error;
        EXPECT_TRUE(harness::DocumentBuilder::Build(description, "signals.json", built, error)) << error;
        if (built.database) open_.push_back(built.database);
        uids_ = built.uids;
        return built.database;
    }
    // Turns a number from the description into the UID the built document gave it. A number the
    // description lacks throws instead of giving an invalid UID.
    UID uid(std::uint32_t described) const { return uids_.at(described); }

    // Declared first, so it is destroyed after the other members.
    harness::HostSession session_ = harness::HostSession::WithoutPlugins();
    std::vector<IDataBase*> open_;
    std::map<std::uint32_t, UID> uids_;
};

TEST_F(WorkflowSignals, ABuiltDocumentUnderTheWorkflowIsAnnouncedOnceWhole) {
    IDataBase* managed = build(kManaged);
    ASSERT_TRUE(managed);
    // One entry for two managed stories: the announcement is for the document, not for each story.
    // The false says that no finished command came with it.
    EXPECT_EQ(heard, (std::vector<Heard>{{kWorkflowDocumentSignal.Get(), managed, false}}));

    heard.clear();
    EXPECT_TRUE(build(kUnmanaged));
    EXPECT_TRUE(heard.empty()) << "a document without managed stories is no workflow document";

    // A description refused halfway (the second story's file name) is never whole.
    harness::BuiltDocument refused;
    std::string error;
    EXPECT_FALSE(harness::DocumentBuilder::Build(
        R"({"hostdoc": 1, "stories": [{"uid": 300, "paragraphs": ["A"]}, {"uid": 301, "paragraphs": ["B"]}],
            "workflow": {"stories": [{"story": 300, "file": "A.txt"}, {"story": 301, "file": "..\\B.txt"}]}})",
        "refused.json", refused, error));
    // Story 300 and its file are in order, so a signal sent as soon as the first story was managed
    // would show up here.
    EXPECT_TRUE(heard.empty()) << error;
}

TEST_F(WorkflowSignals, ADocumentFileUnderTheWorkflowIsAnnouncedWhenOpened) {
    const testing_support::TempDir folder(L"workflow-open");
    const auto path = folder / L"Issue 8.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the command opens the file.
    std::ofstream(path, std::ios::binary) << kManaged;
    const InterfacePtr<IDocumentUtils> utils(
        static_cast<IDocumentUtils*>(UtilsBoss::QueryUtils(IDocumentUtils::kDefaultIID)));
    BVFile file;
    file.SetTString(path.wstring().c_str());
    const InterfacePtr<ICommand> command(utils->CreateOpenDocCommand(file, 0, 1, 0, 0, 0));
    ASSERT_TRUE(command);
    ASSERT_EQ(CmdUtils::ProcessCommand(command.get()), kSuccess);
    // The command's target is the opened database. It is noted before the comparison so that
    // TearDown closes it even if that fails.
    open_.push_back(command->GetTarget());
    // The document was opened by a command, yet the signal carries none: the last field is false,
    // just as for a built document.
    EXPECT_EQ(heard, (std::vector<Heard>{{kWorkflowDocumentSignal.Get(), command->GetTarget(), false}}));
}

TEST_F(WorkflowSignals, AnotherUserMarksAnAssignmentAsAFinishedWorkflowCommand) {
    IDataBase* document = build(kManaged);
    ASSERT_TRUE(document);
    // Drops the announcement that build() caused, leaving only what the acts below send.
    heard.clear();
    const InterfacePtr<IAssignmentUtils> assignments(
        static_cast<IAssignmentUtils*>(UtilsBoss::QueryUtils(kAssignmentUtilsIID)));
    const InterfacePtr<IAssignmentData> data(
        static_cast<IAssignmentData*>(document->Instantiate(kRootUID, kAssignmentDataIID)));
    ASSERT_TRUE(assignments && data);
    // The starting point: without it, the count of 1 below could come from an assignment that was
    // there from the beginning.
    EXPECT_FALSE(assignments->IsDocumentInAssignment({document, kRootUID}));

    ASSERT_TRUE(harness::ActOnStory(document, uid(300), harness::WorkflowAct::MarkAssignment));
    ASSERT_EQ(data->GetAssignmentCount(), 1);
    const UID assignment = data->GetNthAssignment(0);
    const InterfacePtr<IAssignmentList> list(
        static_cast<IAssignmentList*>(document->Instantiate(assignment, kAssignmentListIID)));
    EXPECT_EQ(list->GetName(), TSString(L"Assignment"));
    EXPECT_EQ(assignments->GetStoryAssignment({document, uid(300)}), assignment);
    // True here, in contrast to the document signal: the responder received a command, and it was
    // no longer pending when the signal came.
    EXPECT_EQ(heard, (std::vector<Heard>{{kWorkflowCommandSignal.Get(), document, true}}));

    // The next story joins the same assignment; marking one twice keeps it there once.
    ASSERT_TRUE(harness::ActOnStory(document, uid(301), harness::WorkflowAct::MarkAssignment));
    ASSERT_TRUE(harness::ActOnStory(document, uid(300), harness::WorkflowAct::MarkAssignment));
    EXPECT_EQ(data->GetAssignmentCount(), 1);
    ASSERT_EQ(list->GetMemberCount(), 2);
    // Index 1 is story 301 because 300 joined first. Marking 300 again neither moves it nor adds a
    // third member.
    EXPECT_EQ(list->GetNthMember(1), uid(301));
    // One signal for each of the three acts, including the repeated one that left the members as
    // they were.
    EXPECT_EQ(heard.size(), 3u);

    // A story the workflow does not manage is refused: no assignment, no signal.
    heard.clear();
    EXPECT_FALSE(harness::ActOnStory(document, uid(302), harness::WorkflowAct::MarkAssignment));
    // Checked next to the return value, to show that the refused act left nothing behind in the
    // model.
    EXPECT_EQ(assignments->GetStoryAssignment({document, uid(302)}), kInvalidUID);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
