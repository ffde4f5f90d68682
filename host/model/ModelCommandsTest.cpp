/*
 * Builds documents from JSON descriptions and checks what the model holds after success, refusal,
 * undo, redo and closing. Some tests run the building commands one at a time through runBuild,
 * others let DocumentBuilder do the whole build. Descriptions number their objects themselves, and
 * the database gives its own UIDs, so the tests translate through uid() before they compare.
 * Counts of open databases taken before and after show that a refused or closed document leaves
 * none behind.
 */
#include "harness/DocumentBuilder.h"
#include "harness/DocumentTree.h"
#include "harness/Recorder.h"
#include "hostdoc/DocumentReader.h"
#include "hostdoc/JsonDocumentView.h"
#include "lintel/CmdUtils.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IDocument.h"
#include "lintel/IHierarchy.h"
#include "lintel/inspect/IBuildData.h"
#include "lintel/inspect/ModelControl.h"
#include "support/FileBytes.h"
#include "support/TestDepth.h"
#include "testing/ModelFixture.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace model_testing {
namespace {

// Page 1 holds rectangle 2 and path 3, and the description has no spread. These numbers are the
// description's own, not database UIDs.
const std::string kSmall = R"({"hostdoc": 1, "name": "Small", "paints": {"P": {"gray": 0}},
 "pages": [{"uid": 1, "items": [{"uid": 2, "rect": [0, 0, 10, 10], "fill": "P"},
                                 {"uid": 3, "path": "M 0 0 L 5 5 Z"}]}]})";

// Runs one building command by hand; answers its result and what it made.
ErrorCode runBuild(ClassID command, IDataBase* database, std::uint32_t described, UID parent, UID* made,
                   const std::string* text = nullptr) {
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(command));
    InterfacePtr<IBuildData> data(cmd.get(), kBuildDataIID);
    if (!cmd || !data) return kFailure;
    // The text goes in just when the caller gives one; the other commands name an object by its
    // number in the description already loaded.
    if (text) data->SetDescription(text->data(), static_cast<std::int32_t>(text->size()), "small.json");
    data->SetObject(described, parent);
    cmd->SetTarget(database);
    const ErrorCode result = CmdUtils::ProcessCommand(cmd.get());
    // Clears the global error code, so that an expected refusal does not carry over into the next
    // command. The result was saved first.
    TSSetGlobalErrorCode(kSuccess);
    if (made) *made = data->GetMade();
    // For the command that makes a document the answer is the root UID, whatever the data
    // reported.
    if (command == kNewDocumentCmdBoss && made) *made = kRootUID;
    return result;
}

// GoogleTest makes a new fixture for each test, so each one has its own session, and stopping it
// must report no message.
class ModelCommands : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(session_.Stop(), ""); }
    harness::HostSession session_{{}};
};

TEST_F(ModelCommands, BuildingSendsNotificationsAndUndoRemovesTheItem) {
    InterfacePtr<ICommand> first(CmdUtils::CreateCommand(kNewDocumentCmdBoss));
    InterfacePtr<IBuildData> data(first.get(), kBuildDataIID);
    ASSERT_TRUE(first && data);
    data->SetDescription(kSmall.data(), static_cast<std::int32_t>(kSmall.size()), "small.json");
    ASSERT_EQ(CmdUtils::ProcessCommand(first.get()), kSuccess);
    // The first command has no target; the database it made is read back from its data, and the
    // later commands are aimed at it.
    IDataBase* database = data->GetDataBase();
    ASSERT_TRUE(database);
    InterfacePtr<ISubject> subject(static_cast<ISubject*>(database->Instantiate(kRootUID, kSubjectIID)));
    // Both recorders listen before the spread is built, so they see the changes of all the
    // commands that follow.
    harness::ChangeRecorder hierarchy(subject.get(), kHierarchyIID);
    harness::ChangeRecorder spreads(subject.get(), kSpreadIID);
    UID spread, page, rectangle, path;
    // Parents come before children, since each command needs the UID of an object that exists. The
    // spread and the layer pass 0 because the description has no entry for them.
    ASSERT_EQ(runBuild(kNewSpreadCmdBoss, database, 0, kInvalidUID, &spread), kSuccess);
    ASSERT_EQ(runBuild(kBuildLayerCmdBoss, database, 0, kInvalidUID, nullptr), kSuccess);
    ASSERT_EQ(runBuild(kNewPageCmdBoss, database, 1, spread, &page), kSuccess);
    ASSERT_EQ(runBuild(kNewRectangleCmdBoss, database, 2, page, &rectangle), kSuccess);
    ASSERT_EQ(runBuild(kNewPathCmdBoss, database, 3, page, &path), kSuccess);
    EXPECT_EQ(spreads.changes().size(), 1u);
    const harness::ObservedChange created{kObjectCreatedMessage, kHierarchyIID};
    // Five commands leave three creation messages under the hierarchy interface and one change
    // under the spread interface.
    EXPECT_EQ(hierarchy.changes(), (std::vector<harness::ObservedChange>(3, created)));
    // The wrong kind, a parent that is not there: refused, nothing made.
    EXPECT_NE(runBuild(kNewPathCmdBoss, database, 2, page, nullptr), kSuccess);
    EXPECT_NE(runBuild(kNewRectangleCmdBoss, database, 2, UID(999), nullptr), kSuccess);
    // The page is a valid parent here, but the description has no object 77.
    EXPECT_NE(runBuild(kNewRectangleCmdBoss, database, 77, page, nullptr), kSuccess);

    InterfacePtr<IHierarchy> pageTree(static_cast<IHierarchy*>(database->Instantiate(page, kHierarchyIID)));
    InterfacePtr<IGeometry> pathGeometry(static_cast<IGeometry*>(database->Instantiate(path, kGeometryIID)));
    InterfacePtr<IHierarchy> pathTree(static_cast<IHierarchy*>(database->Instantiate(path, kHierarchyIID)));
    // Two children after two good and three refused items: the refusals added nothing to the page.
    ASSERT_EQ(pageTree->GetChildCount(), 2);
    // The bounds come from the path's points, (0, 0) and (5, 5).
    EXPECT_EQ(pathGeometry->GetBounds(kInnerBounds), (TSRect{0, 0, 5, 5}));
    // Attached just before the undo, so that messages from building are not among those it
    // compares.
    harness::ChangeRecorder restores(subject.get(), kDocumentStoreIID);
    // The step taken back is the path, the last command that succeeded; the refused ones after it
    // left nothing to undo. The interfaces fetched earlier stay usable and now answer as for an
    // object that is not there.
    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(pageTree->GetChildCount(), 1);
    EXPECT_EQ(pathTree->GetParentUID(), kInvalidUID);
    EXPECT_EQ(pathGeometry->GetBounds(kInnerBounds), TSRect{});
    // With no buffer the call just asks for the number of points.
    EXPECT_EQ(pathGeometry->GetOutline(nullptr, 0), 0);
    EXPECT_EQ(restores.changes(),
              (std::vector<harness::ObservedChange>{{kRestoreMessage, kDocumentStoreIID}}));
    // Redo brings the path back under its old UID, so the interfaces held since before the undo
    // work again.
    ASSERT_TRUE(session_.Redo());
    EXPECT_EQ(pageTree->GetChildCount(), 2);
    EXPECT_EQ(pathTree->GetParentUID(), page);
    // This document was made by hand and not by DocumentBuilder, so the test closes its database
    // itself.
    LintelCloseDocumentDataBase(database);
}

// The page goes from 2 children to 3 inside the sequence and back to 2 after it, although the
// command that added the third had succeeded.
TEST_F(ModelCommands, AFailingSequenceTakesBackWhatItBuilt) {
    harness::BuiltDocument document;
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(kSmall, "small.json", document, error)) << error;
    IDataBase* database = document.database;
    const UID page = document.uid(1);
    InterfacePtr<IHierarchy> pageTree(static_cast<IHierarchy*>(database->Instantiate(page, kHierarchyIID)));
    ASSERT_EQ(pageTree->GetChildCount(), 2);
    {
        CmdSequenceScope sequence;
        UID copy;
        EXPECT_EQ(runBuild(kNewRectangleCmdBoss, database, 2, page, &copy), kSuccess);
        EXPECT_EQ(pageTree->GetChildCount(), 3);
        // Run by hand rather than through runBuild, which would clear the global error code before
        // the sequence ends and would not give access to the failure text.
        InterfacePtr<ICommand> failing(CmdUtils::CreateCommand(kNewRectangleCmdBoss));
        InterfacePtr<IBuildData> data(failing.get(), kBuildDataIID);
        data->SetObject(2, UID(999));
        failing->SetTarget(database);
        EXPECT_NE(CmdUtils::ProcessCommand(failing.get()), kSuccess);
        char message[64] = {};
        // One byte less than the buffer is offered, so the last zero stays as the terminator. The
        // expected text has 53 characters and fits.
        data->GetFailure(message, sizeof message - 1);
        EXPECT_STREQ(message, "an item's parent is a page or an item of the document");
    }
    // Cleared after the scope has closed, so that the failure is still set when the sequence ends.
    TSSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(pageTree->GetChildCount(), 2);
    harness::DocumentBuilder::Close(document);
}

TEST_F(ModelCommands, RefusedDescriptionsBuildNothing) {
    const std::int32_t before = LintelDocumentDataBaseCount();
    const struct {
        std::string text, error;
    } cases[] = {
        {"{\"hostdoc\": 1, \"pages\": [}", "bad.json:1:26: expected a value"},
        {"{\"hostdoc\": 1, \"pages\": [{\"uid\": 1}, {\"uid\": 1}]}", "bad.json:1:46: UID 1 is used twice"},
        {"{\"hostdoc\": 1, \"pages\": [{\"uid\": 1}],\n\"hyperlinks\": [{\"uid\": 2, \"source\": {\"item\": "
         "5}, "
         "\"url\": \"a\"}]}",
         "bad.json:2:46: no item has UID 5"},
    };
    for (const auto& refusal : cases) {
        harness::BuiltDocument document;
        std::string error;
        EXPECT_FALSE(harness::DocumentBuilder::Build(refusal.text, "bad.json", document, error));
        EXPECT_EQ(error, refusal.error);
        EXPECT_EQ(document.database, nullptr);
        // The count shows that no half-built database stays open, even one that the empty result
        // could not tell about.
        EXPECT_EQ(LintelDocumentDataBaseCount(), before);
    }
}

TEST_F(ModelCommands, DamagedFixturesBuildOrAreRefusedWithAMessage) {
    // A fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 random(1065);
    int refused = 0, built = 0;
    const std::int32_t before = LintelDocumentDataBaseCount();
    const int kCopies = testing_support::testDepth(1500, 15000);
    for (const char* name : {"spread.json", "pages.json"}) {
        const std::string original = testing_support::readFileBytes(fixture(name));
        for (int copy = 0; copy < kCopies; ++copy) {
            std::string damaged = original;
            // Each copy gets one to three changes. The loop ends early if erasing has emptied the
            // text, because the position below is taken modulo its size.
            for (int i = 0, changes = 1 + static_cast<int>(random() % 3); i < changes && !damaged.empty();
                 ++i) {
                const std::size_t at = random() % damaged.size();
                switch (random() % 3) {
                case 0:
                    // The 21 characters are mostly digits and JSON punctuation, so the damage
                    // often hits the structure or a number. The modulus must match the length of
                    // the string.
                    damaged[at] = "0123456789-,[]{}\":aZ "[random() % 21];
                    break;
                case 1:
                    // Removes one to six characters; near the end erase simply stops at the last
                    // one.
                    damaged.erase(at, 1 + random() % 6);
                    break;
                default:
                    // Inserts a character from 0 to 127, which includes control characters and the
                    // zero byte.
                    damaged.insert(at, 1, static_cast<char>(random() % 128));
                    break;
                }
            }
            harness::BuiltDocument document;
            std::string error;
            if (!harness::DocumentBuilder::Build(damaged, name, document, error)) {
                ++refused;
                EXPECT_FALSE(error.empty());
                continue;
            }
            ++built;
            // A damaged text may still be a valid description. What it builds then has to be
            // readable as a document.
            EXPECT_NE(harness::DescribeDocument(document.database), "no document\n");
            harness::DocumentBuilder::Close(document);
        }
    }
    // Both outcomes must occur, or one half of the loop would have been tested on nothing.
    EXPECT_GT(refused, 0);
    EXPECT_GT(built, 0);
    EXPECT_EQ(LintelDocumentDataBaseCount(), before);
}

using ModelIdentity = BuiltDocumentTest;

TEST_F(ModelIdentity, ForeignAndClosedUIDsAnswerNothing) {
    harness::BuiltDocument other;
    std::string error;
    // A second document next to the fixture's sample, so two databases are open and their UIDs can
    // be mixed up on purpose.
    ASSERT_TRUE(harness::DocumentBuilder::Build(kSmall, "small.json", other, error)) << error;
    // UID 111 of the sample means nothing, or another object, in the small document.
    const UID foreign = uid(111);
    InterfacePtr<IGeometry> geometry(
        static_cast<IGeometry*>(other.database->Instantiate(foreign, kGeometryIID)));
    if (geometry) {
        // The small document may have an object of its own under this UID, so finding one is
        // allowed; showing the sample's 40 by 20 bounds is not.
        EXPECT_NE(geometry->GetBounds(kInnerBounds), (TSRect{0, 0, 40, 20}));
    }
    InterfacePtr<IHierarchy> stale(
        static_cast<IHierarchy*>(other.database->Instantiate(other.uid(2), kHierarchyIID)));
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->GetParentUID(), other.uid(1));
    harness::DocumentBuilder::Close(other);
    // The interface was fetched before the close and is still held. It has to notice that its
    // document is gone and answer nothing, not old data.
    EXPECT_EQ(stale->GetParentUID(), kInvalidUID);
    EXPECT_EQ(stale->GetChildCount(), 0);
    auto pages = root<IPageList>();
    EXPECT_EQ(pages->GetPageIndex(uid(100)), -1);
    // The sample has three pages, with indexes 0 to 2, so 3 is just past the end. UID 100 in the
    // line before is no page of it.
    EXPECT_EQ(pages->GetNthPageUID(3), kInvalidUID);
}

TEST_F(ModelIdentity, OneUndoTakesBackTheWholeBuild) {
    auto pages = root<IPageList>();
    // Fetched before the undo, so the checks below use the same object while its item vanishes and
    // returns.
    auto group = query<IHierarchy>(110);
    ASSERT_EQ(pages->GetPageCount(), 3);
    ASSERT_TRUE(session_->Undo());
    EXPECT_EQ(pages->GetPageCount(), 0);
    EXPECT_EQ(group->GetChildCount(), 0);
    // The name stays although the pages are gone: the undo takes back the content, not the
    // document itself.
    EXPECT_EQ(ToUTF8(root<IDocument>()->GetName()), "Spread sample");
    ASSERT_TRUE(session_->Redo());
    EXPECT_EQ(pages->GetPageCount(), 3);
    // After the redo the group's first child has the same UID as before, so UIDs noted earlier
    // stay valid.
    EXPECT_EQ(group->GetChildUID(0), uid(111));
}

// The painter's view of the live document equals its view of the JSON.
TEST_F(ModelIdentity, LiveViewEqualsTheJsonView) {
    hostdoc::Document description;
    hostdoc::DocumentError refusal;
    ASSERT_TRUE(hostdoc::readDocumentFile(fixture("spread.json"), description, refusal)) << refusal.text();
    const hostdoc::JsonDocumentView json(description);
    // Finds the module just if the process has loaded it already, and adds no reference, so there
    // is nothing to free.
    HMODULE model = GetModuleHandleW(L"BrivaneModel.dll");
    ASSERT_TRUE(model);
    auto open = reinterpret_cast<BrivaneModelOpenViewProc>(GetProcAddress(model, kBrivaneModelOpenViewName));
    auto close =
        reinterpret_cast<BrivaneModelCloseViewProc>(GetProcAddress(model, kBrivaneModelCloseViewName));
    ASSERT_TRUE(open && close);
    hostdoc::DocumentView* live = open(database());
    ASSERT_TRUE(live);
    ASSERT_EQ(live->PageCount(), json.PageCount());
    int compared = 0;
    // Walks both trees in step. Each level needs two parents because the same object has one
    // number in the JSON and another in the database; uid() links the two. A std::function lets
    // the lambda call itself.
    std::function<void(std::uint32_t, std::uint32_t)> walk = [&](std::uint32_t jsonParent,
                                                                 std::uint32_t liveParent) {
        // Checked before the loop, so that both sides have a child at each index. A failure here
        // ends this level of the walk, not the whole test.
        ASSERT_EQ(live->ChildCount(liveParent), json.ChildCount(jsonParent));
        for (std::int32_t i = 0; i < json.ChildCount(jsonParent); ++i) {
            const std::uint32_t a = json.ChildAt(jsonParent, i), b = live->ChildAt(liveParent, i);
            EXPECT_EQ(b, uid(a).Get());
            EXPECT_EQ(live->Kind(b), json.Kind(a));
            hostdoc::Matrix ma, mb;
            hostdoc::Rect ra, rb;
            EXPECT_TRUE(json.InnerToParent(a, &ma) && live->InnerToParent(b, &mb));
            EXPECT_TRUE(json.InnerBounds(a, &ra) && live->InnerBounds(b, &rb));
            EXPECT_EQ(ma, mb);
            EXPECT_EQ(ra, rb);
            // Compares the text of the paints, as each view hands out a pointer to its own string.
            EXPECT_STREQ(live->FillPaint(b), json.FillPaint(a));
            EXPECT_STREQ(live->StrokePaint(b), json.StrokePaint(a));
            EXPECT_EQ(live->StrokeWidth(b), json.StrokeWidth(a));
            ++compared;
            walk(a, b);
        }
    };
    for (std::int32_t page = 0; page < json.PageCount(); ++page) {
        hostdoc::Rect a, b;
        EXPECT_TRUE(json.PageBounds(page, &a) && live->PageBounds(page, &b));
        EXPECT_EQ(a, b);
        EXPECT_EQ(live->PageUID(page), uid(json.PageUID(page)).Get());
        walk(json.PageUID(page), live->PageUID(page));
    }
    // Guards against a walk that passes because it met no items: the sample has 12 on its pages,
    // nested ones included.
    EXPECT_EQ(compared, 12);
    EXPECT_EQ(live->Kind(999999), -1);
    // The view came from the module's open function, so it goes back through the matching close
    // and is not deleted here.
    close(live);
}

}  // namespace
}  // namespace model_testing
