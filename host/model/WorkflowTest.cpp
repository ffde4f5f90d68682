// The editorial workflow of the model: managed stories with real story files
// and locks, their links and resources, and the harness's acts of the bridge
// and of other users.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/WorkflowActs.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ILinks.h"
#include "lintel/IScrivletBridge.h"
#include "lintel/ISession.h"
#include "lintel/IWorkflow.h"
#include "lintel/IWorkflowUI.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/WorkflowFiles.h"
#include "lintel/inspect/WorkflowRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace files = workflow_files;

std::string text(const TSString& value) { return ToUTF8(value); }

// Stories 300 to 306, each managed in another way; 307 is not managed.
constexpr const char* kManaged = R"({"hostdoc": 1, "name": "Issue 7.bvnd",
  "pages": [{"uid": 10, "items": [
    {"uid": 100, "frame": [0, 0, 200, 100], "story": 300},
    {"uid": 101, "frame": [0, 120, 200, 220], "story": 301}]}],
  "stories": [{"uid": 300, "paragraphs": ["Lead story", "second line"]}, {"uid": 301, "paragraphs": ["Here"]},
              {"uid": 302, "paragraphs": ["Other"]}, {"uid": 303, "paragraphs": ["Elsewhere"]},
              {"uid": 304, "paragraphs": ["Odd"]}, {"uid": 305, "paragraphs": ["Late"]},
              {"uid": 306, "paragraphs": ["Gone"]}, {"uid": 307, "paragraphs": ["Plain"]}],
  "workflow": {"stories": [
    {"story": 300, "file": "Lead.txt"},
    {"story": 301, "file": "Here.txt", "lock": {}},
    {"story": 302, "file": "Other ^1.txt", "lock": {"user": "Robin", "application": "Scrivlet", "document": "Desk.bvnd"}},
    {"story": 303, "file": "Elsewhere.txt", "lock": {"document": "Other.bvnd"}},
    {"story": 304, "file": "Odd.txt", "state": 7},
    {"story": 305, "file": "Late.txt", "outOfDate": true},
    {"story": 306, "file": "Gone.txt", "missing": true}]}})";

// Runs each test against a live host and a freshly built document of kManaged. The helpers take
// the numbers written in that description, such as 300, and turn them into live UIDs before they
// ask the model anything, so the tests never handle a live UID they made up themselves.
class Workflow : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        // A fatal failure here makes gtest skip the test body, so the tests may use the database
        // without checking it. TearDown still runs then.
        ASSERT_TRUE(harness::DocumentBuilder::Build(kManaged, "managed.json", built_, error)) << error;
    }
    void TearDown() override {
        // The document goes before the host that serves it. Stop answers a text that must be
        // empty, so every test of this fixture also checks that the host shuts down without
        // complaint.
        harness::DocumentBuilder::Close(built_);
        EXPECT_EQ(session_->Stop(), "");
    }

    IDataBase* db() const { return built_.database; }
    UID uid(std::uint32_t described) const { return built_.uid(described); }
    UIDRef ref(std::uint32_t described) const { return {db(), uid(described)}; }
    template <class I>
    InterfacePtr<I> part(UID at, TSIID iid = I::kDefaultIID) const {
        // The cast holds only if iid names an interface of type I. Pass iid where one C++
        // interface is kept under several IDs, as IBoolData is under kLockOwnerFlagIID.
        return InterfacePtr<I>(static_cast<I*>(db()->Instantiate(at, iid)));
    }
    template <class I>
    static InterfacePtr<I> utility() {
        return InterfacePtr<I>(static_cast<I*>(UtilsBoss::QueryUtils(I::kDefaultIID)));
    }
    // Gives kInvalidUID for a story that is not managed, such as 307; passing that on to part() is
    // not meant to work, so state() is for managed stories.
    UID link(std::uint32_t story) const { return utility<ILinkUtils>()->FindLink(ref(story)); }
    std::int32_t state(std::uint32_t story) const {
        // The lock state sits on the link, not on the story, yet it must be asked with the story's
        // own UID.
        return part<ILockState>(link(story))->GetCurrentState(uid(story), 0);
    }
    std::wstring file(std::uint32_t story) const { return harness::StoryFilePath(db(), uid(story)); }
    // False means the act could not be done, as for an unmanaged story or a file that is missing.
    // Holder matters to a checkout by another user and is left empty otherwise.
    bool act(std::uint32_t story, harness::WorkflowAct what, harness::LockHolder holder = {}) {
        return harness::ActOnStory(db(), uid(story), what, holder);
    }

    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument built_;
};

TEST_F(Workflow, ManagedStoriesHaveTheirFilesLinksAndResources) {
    const auto workflow = utility<IWorkflowUtils>();
    // There is room for 16 where 7 are expected, so a wrongly listed eighth story, such as 307,
    // would show in the count.
    UID stories[16] = {}, links[16] = {};
    ASSERT_EQ(workflow->GetManagedStories(db(), stories, 16), 7);
    ASSERT_EQ(workflow->GetManagedStoryLinks(db(), links, 16), 7);
    const auto list = part<IDocumentWorkflowList>(kRootUID);
    ASSERT_EQ(list->Length(), 7);
    for (std::int32_t i = 0; i < 7; ++i) {
        // The order counts as well as the content: entry 0 must be story 300 and entry 6 story
        // 306, alike in the story array, the link array and the document's list.
        const std::uint32_t described = 300 + static_cast<std::uint32_t>(i);
        EXPECT_EQ(stories[i], uid(described));
        EXPECT_EQ(list->At(i), uid(described));
        EXPECT_EQ(links[i], link(described));
        EXPECT_TRUE(workflow->IsManaged(ref(described)));
        const auto found = part<ILink>(links[i]);
        ASSERT_TRUE(found);
        // One object plays both parts: for story 300 the link names the story as its object and
        // itself as its resource.
        EXPECT_EQ(found->GetObjectUID(), uid(described));
        EXPECT_EQ(found->GetResourceUID(), links[i]) << "a story link is its file's resource";
        EXPECT_TRUE(workflow->AcceptsLocation({db(), links[i]}));
        EXPECT_EQ(part<ILockInfo>(links[i])->GetManagerID(), kWorkflowManagerID);
    }
    // Index 7 is one past the last of the 7 entries, and reading there gives the invalid UID.
    EXPECT_EQ(list->At(7), kInvalidUID);
    EXPECT_FALSE(workflow->IsManaged(ref(307)));
    EXPECT_EQ(link(307), kInvalidUID);
    EXPECT_FALSE(workflow->IsManaged({db(), uid(100)})) << "a frame is no story";
    EXPECT_FALSE(workflow->AcceptsLocation({db(), uid(300)})) << "a story is no resource";

    // The file holds the story's text, a paragraph a line, in a folder of the document.
    const std::filesystem::path lead(file(300));
    EXPECT_EQ(lead.filename().string(), "Lead.txt");
    // Every paragraph ends in a newline, the last one too, so two paragraphs give two newlines.
    EXPECT_EQ(files::readFile(lead.wstring()), "Lead story\nsecond line\n");
    UID byStory[4] = {}, byResource[4] = {};
    const auto manager = part<ILinkManager>(kRootUID);
    // As the link is its own resource, the manager finds the same single link whether it is asked
    // with the story's UID or with the link's.
    EXPECT_EQ(manager->QueryLinksByObject(uid(300), byStory, 4), 1);
    EXPECT_EQ(manager->QueryLinksByObject(link(300), byResource, 4), 1);
    EXPECT_EQ(byStory[0], link(300));
    EXPECT_EQ(byResource[0], link(300));
}

TEST_F(Workflow, TheLockFileDecidesTheLockState) {
    struct Case {
        std::uint32_t story;
        std::int32_t state;
        const char* user;  // null: this user
        const char* application;
        const char* document;
    };
    // Without a lock the story is available. It counts as being edited only when the lock names
    // this user, this application and this document; 303 differs in the document alone and is
    // already in use. In 304 the state 7 from the description stands, though its holder is the
    // same as that of 301.
    const Case cases[] = {
        {300, kLockAvailable, "", "", ""},
        {301, kLockEditing, nullptr, "Brivane", "Issue 7.bvnd"},
        {302, kLockInUse, "Robin", "Scrivlet", "Desk.bvnd"},
        {303, kLockInUse, nullptr, "Brivane", "Other.bvnd"},
        {304, 7, nullptr, "Brivane", "Issue 7.bvnd"},  // a raw state the holder wrote is read as written
    };
    // The name is asked of the session's manager because the rows with a null user stand for
    // whoever the host says is at work.
    const std::string me = text(
        InterfacePtr<IWorkflowManager>(GetExecutionContextSession(), kWorkflowManagerIID)->GetLockUserName());
    EXPECT_FALSE(me.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        EXPECT_EQ(state(c.story), c.state);
        // The same answer must come by way of the story utilities, which start from the story and
        // find the lock themselves.
        EXPECT_EQ(utility<IStoryWorkflowUtils>()->GetStoryState(ref(c.story), 0, 2), c.state);
        EXPECT_EQ(part<ILockState>(link(c.story))->GetRecordedState(uid(c.story)), c.state)
            << "the state at build is recorded";
        const auto lock = part<ILockState>(link(c.story));
        const auto owner = part<ILockOwner>(link(c.story));
        TSString user, application, document;
        const bool held = c.state != kLockAvailable;
        // Owner record and lock properties go together: a free lock has no owner and its user
        // property cannot be read.
        EXPECT_EQ(static_cast<bool>(owner->HasOwner()), held);
        EXPECT_EQ(static_cast<bool>(lock->GetProperty(kLockUserKey, &user)), held);
        // A free lock has no application or document to compare, so the row for 300 ends here.
        if (!held) continue;
        ASSERT_TRUE(lock->GetProperty(kLockApplicationKey, &application));
        ASSERT_TRUE(lock->GetProperty(kLockDocumentKey, &document));
        EXPECT_EQ(text(user), c.user ? c.user : me);
        EXPECT_EQ(text(application), c.application);
        EXPECT_EQ(text(document), c.document);
        EXPECT_EQ(text(owner->GetValue(kLockDocumentKey)), c.document);
        EXPECT_EQ(text(owner->GetValue(0x15A0F)), "") << "an unknown key";
    }
    // Another story's UID is not this lock's.
    EXPECT_EQ(part<ILockState>(link(301))->GetCurrentState(uid(300), 0), 0);
}

TEST_F(Workflow, FilesThatChangedOrWentAwayShowAsOutOfDateOrMissing) {
    const auto links = utility<ILinkUtils>();
    struct Case {
        std::uint32_t story;
        bool upToDate, missing;
    };
    // The two conditions are independent. Story 305 has a file that changed, so it is out of date
    // but its resource is normal. Story 306 has lost its file, yet its link still counts as up to
    // date, so it needs a relink and no update.
    for (const Case& c : {Case{300, true, false}, Case{305, false, false}, Case{306, true, true}}) {
        SCOPED_TRACE(c.story);
        EXPECT_EQ(static_cast<bool>(part<ILink>(link(c.story))->IsUpToDate()), c.upToDate);
        EXPECT_EQ(part<ILinkResourceState>(link(c.story))->GetState(),
                  c.missing ? kResourceMissing : kResourceNormal);
        EXPECT_EQ(static_cast<bool>(links->StoryNeedsUpdate(ref(c.story))), !c.upToDate);
        EXPECT_EQ(static_cast<bool>(links->StoryNeedsRelink(ref(c.story))), c.missing);
    }
    // A story without a link needs neither, and asking about it is no error.
    EXPECT_FALSE(links->StoryNeedsUpdate(ref(307)));
    EXPECT_FALSE(links->StoryNeedsRelink(ref(307)));
}

TEST_F(Workflow, TheBridgeAndOtherUsersActOnTheFiles) {
    using harness::WorkflowAct;
    // The acts below all work on story 300 and each starts from what the one before left, so their
    // order cannot be changed freely. An act changes the files only; the current state is read
    // from them at once, while the recorded state waits for StoryChanged.
    ASSERT_TRUE(act(300, WorkflowAct::CheckOutHere));
    EXPECT_EQ(state(300), kLockEditing);
    EXPECT_EQ(part<ILockState>(link(300))->GetRecordedState(uid(300)), kLockAvailable)
        << "nothing is recorded until the workflow is told";
    // Telling the workflow carries the state over to the story itself, where the bridge state then
    // shows the checkout.
    utility<IStoryWorkflowUtils>()->StoryChanged(ref(300), 0);
    EXPECT_EQ(part<IBridgeState>(uid(300))->GetState(), kLockEditing);

    // The lock has to be given back before the next checkout can be tried by someone else.
    ASSERT_TRUE(act(300, WorkflowAct::CheckIn));
    EXPECT_EQ(state(300), kLockAvailable);
    // Only the user is named. The caret and digit in the name must come back unchanged from the
    // lock's owner record.
    ASSERT_TRUE(act(300, WorkflowAct::CheckOutByOther, {L"Ana ^2", L"", L""}));
    EXPECT_EQ(state(300), kLockInUse);
    EXPECT_EQ(text(part<ILockOwner>(link(300))->GetValue(kLockUserKey)), "Ana ^2");
    ASSERT_TRUE(act(300, WorkflowAct::CheckIn));
    // A checkout elsewhere reads as in use here, as the lock of 303 does with its other document.
    ASSERT_TRUE(act(300, WorkflowAct::CheckOutElsewhere));
    EXPECT_EQ(state(300), kLockInUse);

    // Story 300 is still checked out elsewhere at this point; the resource state asked for next
    // tells only whether the story file is there.
    ASSERT_TRUE(act(300, WorkflowAct::DeleteStoryFile));
    EXPECT_EQ(part<ILinkResourceState>(link(300))->GetState(), kResourceMissing);
    EXPECT_FALSE(act(300, WorkflowAct::DeleteStoryFile)) << "nothing left to delete";
    ASSERT_TRUE(act(300, WorkflowAct::RestoreStoryFile));
    EXPECT_EQ(part<ILinkResourceState>(link(300))->GetState(), kResourceNormal);
    // The link must be up to date again here, or the touch that follows could not show that it
    // makes a difference.
    EXPECT_TRUE(part<ILink>(link(300))->IsUpToDate()) << "restored as it was";

    ASSERT_TRUE(act(300, WorkflowAct::TouchStoryFile));
    EXPECT_FALSE(part<ILink>(link(300))->IsUpToDate());
    EXPECT_FALSE(act(307, WorkflowAct::CheckOutHere)) << "not a managed story";
    EXPECT_FALSE(act(306, WorkflowAct::TouchStoryFile)) << "a missing file cannot change";
}

TEST_F(Workflow, WhatTheWorkflowRecordsOnStoriesLocksAndTheDocument) {
    const auto status = part<IBridgeStatus>(uid(305));
    EXPECT_FALSE(status->IsMarked());
    status->SetMarked(true);
    // The value is read through a newly asked interface, which shows that the mark is kept by the
    // object and not just by the pointer that set it. The flags further down are checked in the
    // same way.
    EXPECT_TRUE(part<IBridgeStatus>(uid(305))->IsMarked());
    // Setting the mark on an unmanaged story is accepted without an error, but it reads back as
    // unmarked.
    part<IBridgeStatus>(uid(307))->SetMarked(true);
    EXPECT_FALSE(part<IBridgeStatus>(uid(307))->IsMarked()) << "an unmanaged story records nothing";

    // The flag belongs to the link of 306, whose file is missing, so keeping it does not depend on
    // the file.
    const auto refreshed = part<IBoolData>(link(306), kLockOwnerFlagIID);
    ASSERT_TRUE(refreshed);
    EXPECT_FALSE(refreshed->Get());
    refreshed->Set(true);
    EXPECT_TRUE(part<IBoolData>(link(306), kLockOwnerFlagIID)->Get());

    const auto notice = part<ILockOwnerNotice>(link(302));
    // Three notices are sent and one counts. The second has no owner record, and the third names
    // story 300 to the lock of 302.
    notice->OwnerChanged(part<ILockOwner>(link(302)).get(), uid(302), 1);
    notice->OwnerChanged(nullptr, uid(302), 1);
    notice->OwnerChanged(part<ILockOwner>(link(302)).get(), uid(300), 1);
    EXPECT_EQ(part<ILockOwnerNoticeRecord>(link(302))->GetNoticeCount(), 1)
        << "only its own story with an owner record counts";

    const auto manager = part<ILinkManager>(kRootUID);
    // Two checks are asked for, but the count stays at 1: a story's UID is no resource and its
    // refusal is not recorded.
    EXPECT_TRUE(manager->CheckResource(link(302)));
    EXPECT_FALSE(manager->CheckResource(uid(302)));
    EXPECT_EQ(part<ILinkCheckRecord>(kRootUID)->GetCheckCount(), 1);

    const auto flag = part<IDocumentWorkflowFlag>(kRootUID);
    // The flag starts out false because kManaged has no "busy" entry; the description with the
    // long name below sets it that way.
    EXPECT_FALSE(flag->Get());
    flag->Set(true);
    EXPECT_TRUE(part<IDocumentWorkflowFlag>(kRootUID)->Get());

    const InterfacePtr<IWorkflowManager> session(GetExecutionContextSession(), kWorkflowManagerIID);
    // The manager answers its own ID when asked with it and 0 for an ID it does not know.
    EXPECT_EQ(session->ManagerFor(kWorkflowManagerID), kWorkflowManagerID);
    EXPECT_EQ(session->ManagerFor(0x15A04), 0u);
    const InterfacePtr<ILockInfo> info(utility<IStoryWorkflowUtils>()->QueryLockInfo(ref(302)));
    ASSERT_TRUE(info);
    EXPECT_FALSE(utility<IStoryWorkflowUtils>()->QueryLockInfo(ref(307)));
}

// The manager hands out a new user-interface object of its class for each of
// its own locks (what the object carries is what plug-ins add to the class).
TEST_F(Workflow, TheManagerAnswersAUserInterfaceObjectForItsOwnLocksOnly) {
    // A lock that lives on the stack, so its reference counting does nothing and it must outlast
    // every call it is passed to. The one thing that sets it apart is its manager ID, one above
    // the workflow manager's.
    struct ForeignLock final : ILockInfo {
        ITSUnknown* QueryInterface(TSIID) override { return nullptr; }
        void AddRef() override {}
        void Release() override {}
        std::uint32_t GetManagerID() const override { return kWorkflowManagerID + 1; }
    } foreign;
    const InterfacePtr<IWorkflowManager> manager(GetExecutionContextSession(), kWorkflowManagerIID);
    const InterfacePtr<ILockInfo> own(utility<IStoryWorkflowUtils>()->QueryLockInfo(ref(301)));
    ASSERT_TRUE(manager && own);

    const InterfacePtr<ITSUnknown> first(manager->QueryUIObject(own.get()));
    const InterfacePtr<ITSUnknown> second(manager->QueryUIObject(own.get()));
    ASSERT_TRUE(first && second);
    // Both objects are still held here, so different addresses prove two objects and not one
    // address used twice.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(InterfacePtr<IBoss>(first, kBossIID)->GetClass(), kWorkflowManagerBoss);
    EXPECT_FALSE(manager->QueryUIObject(&foreign));
    EXPECT_FALSE(manager->QueryUIObject(nullptr));
}

// The bridge's utilities, which plug-ins also name on classes of their own,
// count what they are told per managed story and ignore anything else.
TEST_F(Workflow, TheBridgeCountsTheChangesItIsToldOfManagedStories) {
    const auto bridge = utility<IScrivletBridgeUtils>();
    const auto record = utility<IScrivletBridgeRecord>();
    ASSERT_TRUE(bridge && record);
    bridge->StoryChanged(ref(302));
    bridge->StoryChanged(ref(302));
    bridge->StoryChanged(ref(300));
    // In turn an unmanaged story, a link in place of its story, a managed story's UID without its
    // database, and an invalid UID.
    const UIDRef ignored[] = {ref(307), {db(), link(302)}, {nullptr, uid(302)}, {db(), kInvalidUID}};
    for (const UIDRef& other : ignored) bridge->StoryChanged(other);
    // Two calls named story 302 properly. The ignored ones with its link and with its UID but no
    // database leave the count at 2.
    EXPECT_EQ(record->GetStoryChangeCount(ref(302)), 2);
    EXPECT_EQ(record->GetStoryChangeCount(ref(300)), 1);
    // A managed story nobody reported counts 0, the same answer as for the unmanaged one below.
    EXPECT_EQ(record->GetStoryChangeCount(ref(301)), 0);
    EXPECT_EQ(record->GetStoryChangeCount(ref(307)), 0);
    EXPECT_EQ(record->GetStoryChangeCount(UIDRef{nullptr, uid(302)}), 0);
}

TEST_F(Workflow, TheStoryFolderGoesWithTheDocument) {
    // The path is taken while the document is open, since it is worked out from the database.
    const std::filesystem::path folder = std::filesystem::path(file(300)).parent_path();
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    harness::DocumentBuilder::Close(built_);
    // Emptied so that TearDown does not close the same document a second time.
    built_ = {};
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// Descriptions of managed stories that are refused, and odd ones that are built.
TEST(WorkflowDescriptions, UnsafeOrInconsistentStoryFilesAreRefused) {
    // These tests build documents of their own, so they start a bare session and not the fixture
    // with its managed document.
    harness::HostSession session({});
    const auto describe = [](const std::string& workflow) {
        return R"({"hostdoc": 1, "pages": [{"uid": 10}], "stories": [{"uid": 300, "paragraphs": ["A"]},
            {"uid": 301, "paragraphs": ["B"]}], "workflow": )" +
               workflow + "}";
    };
    struct Case {
        const char* workflow;
        const char* error;
    };
    // A file name may hold no folder step, drive, separator or control character. Names are
    // compared without regard to case, so "X" and "x" clash even on different stories.
    const Case refused[] = {
        {R"({"stories": [{"story": 300, "file": "..\\up.txt"}]})", "plain file name"},
        {R"({"stories": [{"story": 300, "file": "C:evil.txt"}]})", "plain file name"},
        {R"({"stories": [{"story": 300, "file": "sub/x.txt"}]})", "plain file name"},
        {R"({"stories": [{"story": 300, "file": ".."}]})", "plain file name"},
        {R"({"stories": [{"story": 300, "file": "a\u0001b"}]})", "plain file name"},
        {R"({"stories": [{"story": 300}]})", "needs its \"file\""},
        {R"({"stories": [{"story": 399, "file": "x"}]})", "no story has UID 399"},
        {R"({"stories": [{"story": 300, "file": "x"}, {"story": 300, "file": "y"}]})", "managed twice"},
        {R"({"stories": [{"story": 300, "file": "X"}, {"story": 301, "file": "x"}]})", "named twice"},
        {R"({"stories": [{"story": 300, "file": "x", "owner": 1}]})", "unknown key \"owner\""},
        {R"({"stories": [{"story": 300, "file": "x", "state": 1.5}]})", ""},
        {R"([])", "is a JSON object"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.workflow);
        harness::BuiltDocument built;
        std::string error;
        EXPECT_FALSE(harness::DocumentBuilder::Build(describe(c.workflow), "bad.json", built, error));
        // Only a part of the message is compared, so its wording around that part may change.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // A refused description leaves no database behind, which is why nothing is closed in this
        // loop.
        EXPECT_EQ(built.database, nullptr);
    }

    // A name the system cannot take leaves the story managed with its file missing.
    const std::string longName(100000, 'n');
    {
        harness::BuiltDocument built;
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(
            describe(R"({"busy": true, "stories": [{"story": 300, "file": ")" + longName + R"("}]})"),
            "long.json", built, error))
            << error;
        const UIDRef story{built.database, built.uid(300)};
        const InterfacePtr<ILinkUtils> links(
            static_cast<ILinkUtils*>(UtilsBoss::QueryUtils(ILinkUtils::kDefaultIID)));
        const InterfacePtr<IWorkflowUtils> workflow(
            static_cast<IWorkflowUtils*>(UtilsBoss::QueryUtils(IWorkflowUtils::kDefaultIID)));
        EXPECT_TRUE(workflow->IsManaged(story));
        // The link exists although the file could not be written, so the story can be found and
        // relinked.
        const UID link = links->FindLink(story);
        const InterfacePtr<ILinkResourceState> resource(
            static_cast<ILinkResourceState*>(built.database->Instantiate(link, kLinkResourceStateIID)));
        ASSERT_TRUE(resource);
        EXPECT_EQ(resource->GetState(), kResourceMissing);
        EXPECT_TRUE(links->StoryNeedsRelink(story));
        // The name is kept whole and not cut to fit: with a folder path of 40 characters the size
        // is 40 + 1 for the separator + 100000 = 100041.
        EXPECT_EQ(harness::StoryFilePath(built.database, story.uid).size(),
                  100000u + 1 +
                      std::filesystem::path(harness::StoryFilePath(built.database, story.uid))
                          .parent_path()
                          .wstring()
                          .size());
        const InterfacePtr<IDocumentWorkflowFlag> flag(static_cast<IDocumentWorkflowFlag*>(
            built.database->Instantiate(kRootUID, kDocumentWorkflowFlagIID)));
        EXPECT_TRUE(flag->Get()) << "\"busy\" sets the workflow flag";
        harness::DocumentBuilder::Close(built);
    }
    EXPECT_EQ(session.Stop(), "");
}

}  // namespace
