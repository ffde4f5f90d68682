// A document's named anchors and bookmarks, the application's document list
// and the opening of host document files.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "lintel/CmdUtils.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IDocumentList.h"
#include "lintel/IHyperlinks.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/CreateObject.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Story 300 has a frame on the page and story 301 has none, which is what makes anchor 501 lost.
// Anchor 502 is for bookmarks only, and bookmark 601 has an empty name. The tests below depend on
// these UIDs and on this order.
constexpr const char* kAnchors = R"({"hostdoc": 1, "name": "Anchors", "file": "anchors.json",
  "pages": [{"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 100, "frame": [0, 0, 200, 100], "story": 300}]}],
  "stories": [{"uid": 300, "paragraphs": ["Shown text"]}, {"uid": 301, "paragraphs": ["Never shown"]}],
  "anchors": [{"uid": 500, "name": "Intro", "story": 300, "index": 2},
              {"uid": 501, "name": "Hidden", "story": 301},
              {"uid": 502, "name": "Quiet", "story": 300, "index": 5, "bookmarkOnly": true}],
  "bookmarks": [{"uid": 600, "name": "Chapter", "anchor": 502}, {"uid": 601, "name": "", "anchor": 500}]})";

// Each test starts with one built document already open, so document counts start at 1 and a
// successful open brings them to 2.
class Documents : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kAnchors, "anchors.json", built_, error)) << error;
    }
    // Documents are closed before the session stops. Stop returns a text, and anything but an
    // empty one fails the test that just ran.
    void TearDown() override {
        harness::DocumentBuilder::Close(built_);
        // A database from the open command has no map of described UIDs, so it is wrapped in a
        // BuiltDocument with an empty one.
        for (IDataBase* opened : opened_) harness::DocumentBuilder::Close({opened, {}});
        EXPECT_EQ(session_->Stop(), "");
    }

    template <class I>
    InterfacePtr<I> part(UID uid, IDataBase* database = nullptr) const {
        database = database ? database : built_.database;
        return InterfacePtr<I>(static_cast<I*>(database->Instantiate(uid, I::kDefaultIID)));
    }
    static InterfacePtr<IDocumentList> list() {
        return InterfacePtr<IDocumentList>(GetExecutionContextSession(), IDocumentList::kDefaultIID);
    }
    static BVFile fileOf(const std::filesystem::path& path) {
        BVFile file;
        file.SetTString(path.wstring().c_str());
        return file;
    }
    // Runs the document utilities' open command; the opened database, or null.
    IDataBase* open(const std::filesystem::path& path) {
        const InterfacePtr<IDocumentUtils> utils(
            static_cast<IDocumentUtils*>(UtilsBoss::QueryUtils(IDocumentUtils::kDefaultIID)));
        const InterfacePtr<ICommand> command(utils->CreateOpenDocCommand(fileOf(path), 0, 1, 0, 0, 0));
        if (!command || CmdUtils::ProcessCommand(command.get()) != kSuccess) {
            // The failure stays in the global error code until it is cleared. Left there, it would
            // make the next open fail, because OpenDocumentCommand checks that code after each
            // build step.
            TSSetGlobalErrorCode(kSuccess);
            return nullptr;
        }
        // Holds the command to its result: exactly one item, the root, in the target database.
        if (command->GetItemCount() != 1 || command->GetItem(0) != kRootUID) return nullptr;
        // Remembered so that TearDown closes it; tests do not close what they open through here.
        opened_.push_back(command->GetTarget());
        return command->GetTarget();
    }
    static void write(const std::filesystem::path& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is opened. Binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << text;
    }

    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument built_;
    std::vector<IDataBase*> opened_;
    testing_support::TempDir folder_{L"documents"};
};

TEST_F(Documents, DestinationTableListsAnchorsInOrderAndBookmarksNameThem) {
    const auto table = part<IDestinationTable>(kRootUID);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->GetDestinationCount(), 3);
    // Three destinations have indices 0 to 2, so 3 and -1 are the nearest values outside on either
    // side.
    EXPECT_EQ(table->GetNthDestination(3), kInvalidUID);
    EXPECT_EQ(table->GetNthDestination(-1), kInvalidUID);
    struct Case {
        std::uint32_t described;
        const char* name;
        bool lost, bookmarkOnly;
    };
    // In the order of the description. Just 501 is lost, as its story 301 stands in no frame, and
    // just 502 is for bookmarks only.
    const Case cases[] = {{500, "Intro", false, false}, {501, "Hidden", true, false}, {502, "Quiet", false, true}};
    for (std::int32_t n = 0; n < 3; ++n) {
        const Case& expected = cases[n];
        const UID uid = table->GetNthDestination(n);
        // The model gives objects UIDs of its own, so a described UID such as 500 has to be
        // translated through built_ before comparing.
        EXPECT_EQ(uid, built_.uid(expected.described));
        const auto destination = part<IHyperlinkDestination>(uid);
        const auto anchor = part<ITextAnchor>(uid);
        ASSERT_TRUE(destination && anchor) << expected.name;
        EXPECT_EQ(ToUTF8(destination->GetName()), expected.name);
        EXPECT_EQ(ToUTF8(destination->GetTypeText()), "Text anchor");
        EXPECT_EQ(destination->IsBookmarkOnly() != kFalse, expected.bookmarkOnly) << expected.name;
        EXPECT_EQ(anchor->IsLost() != kFalse, expected.lost) << expected.name;
    }
    ASSERT_EQ(table->GetBookmarkCount(), 2);
    const auto chapter = part<IBookmark>(table->GetNthBookmark(0));
    const auto unnamed = part<IBookmark>(table->GetNthBookmark(1));
    ASSERT_TRUE(chapter && unnamed);
    EXPECT_EQ(ToUTF8(chapter->GetName()), "Chapter");
    EXPECT_EQ(chapter->GetDestinationUID(), built_.uid(502));
    // An empty bookmark name stays empty; it is not replaced by "Intro", the name of the anchor it
    // points to.
    EXPECT_EQ(ToUTF8(unnamed->GetName()), "");
    EXPECT_EQ(unnamed->GetDestinationUID(), built_.uid(500));
}

// The bookmark points to anchor 9 in a description without anchors. The build must fail, and its
// message must name the UID so the faulty entry can be found.
TEST_F(Documents, BookmarkOfNoAnchorIsRefused) {
    harness::BuiltDocument other;
    std::string error;
    EXPECT_FALSE(harness::DocumentBuilder::Build(
        R"({"hostdoc": 1, "pages": [], "bookmarks": [{"uid": 1, "name": "x", "anchor": 9}]})", "bad.json", other,
        error));
    EXPECT_NE(error.find("no anchor has UID 9"), std::string::npos) << error;
}

// A document built by the harness is listed from the start. It was not opened from a file, so its
// database file is empty, while the second file is the name in its description, left relative.
TEST_F(Documents, ListGivesDocumentsNamesAndFiles) {
    const auto documents = list();
    ASSERT_TRUE(documents);
    ASSERT_EQ(documents->GetDocumentCount(), 1);
    // Index 1 is one past the single document. The result is null, so there is no reference to
    // release.
    EXPECT_FALSE(documents->QueryNthDocument(1));
    const InterfacePtr<IDocument> document(documents->QueryNthDocument(0));
    ASSERT_TRUE(document);
    EXPECT_EQ(ToUTF8(document->GetName()), "Anchors");
    EXPECT_TRUE(documents->IsListed(document.get()));
    EXPECT_TRUE(documents->GetDataBaseFile(document.get()).IsEmpty());
    EXPECT_EQ(std::wstring(documents->GetSecondFile(document.get()).GetPathText().Data()), L"anchors.json");
}

// Follows a file from opening to listing: the new document is counted and can be found by its
// path, but is not listed until the session adds it.
TEST_F(Documents, OpeningAHostDocumentFileBuildsItUnlisted) {
    const auto path = folder_ / L"Other.bvnd";
    write(path, R"({"hostdoc": 1, "name": "Other", "pages": [{"uid": 1, "bounds": [0, 0, 10, 10]}],
      "stories": [{"uid": 2, "paragraphs": ["a"]}], "anchors": [{"uid": 3, "name": "A", "story": 2}]})");
    IDataBase* database = open(path);
    ASSERT_TRUE(database);
    const auto documents = list();
    // The count includes the opened document although it is still unlisted.
    ASSERT_EQ(documents->GetDocumentCount(), 2);
    const InterfacePtr<IDocument> document(static_cast<IDocument*>(database->Instantiate(kRootUID, kDocumentIID)));
    ASSERT_TRUE(document);
    EXPECT_EQ(ToUTF8(document->GetName()), "Other");
    EXPECT_FALSE(documents->IsListed(document.get()));
    EXPECT_TRUE(documents->GetDataBaseFile(document.get()) == fileOf(path));
    const InterfacePtr<IDocument> found(documents->QueryDocumentOfFile(fileOf(path)));
    // Both lookups must lead to the same object, not merely to documents of the same name.
    EXPECT_EQ(found.get(), document.get());
    EXPECT_EQ(part<IDestinationTable>(kRootUID, database)->GetDestinationCount(), 1);

    const InterfacePtr<ISessionDocuments> session(GetExecutionContextSession(), ISessionDocuments::kDefaultIID);
    ASSERT_TRUE(session);
    session->AddDocument(document.get());
    EXPECT_TRUE(documents->IsListed(document.get()));
}

// Shown text is no object of the model: building and opening leave it to the
// painter, which draws it from the kept description, and build what follows it.
TEST_F(Documents, ShownTextBuildsNoObjectAndStopsNothing) {
    constexpr const char* kShown = R"({"hostdoc": 1, "name": "Shown",
      "fonts": {"Sans": {"file": "Z:/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                         "face": "Liberation Sans"}},
      "paints": {"Black": {"rgb": [0, 0, 0]}},
      "pages": [{"uid": 10, "bounds": [0, 0, 300, 200], "items": [
        {"uid": 20, "text": "Hi", "font": "Sans", "size": 20, "fill": "Black", "at": [20, 100]},
        {"uid": 21, "rect": [0, 0, 50, 50]}]}]})";
    harness::BuiltDocument built;
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(kShown, "shown.json", built, error)) << error;
    // The text item makes no object, so its described UID has no counterpart, while the rectangle
    // after it is still built.
    EXPECT_EQ(built.uid(20), kInvalidUID);
    EXPECT_NE(built.uid(21), kInvalidUID);
    // Closed here because TearDown knows only built_ and the databases in opened_.
    harness::DocumentBuilder::Close(built);
    // The same description goes through the open command as well, so the text must not stop that
    // path either.
    write(folder_ / L"Text.bvnd", kShown);
    EXPECT_NE(open(folder_ / L"Text.bvnd"), nullptr);
}

// The command is scheduled, not processed, so the document stays unlisted until RunScheduled.
// Checking on both sides of that call shows that running the command, not creating it, lists the
// document.
TEST_F(Documents, ShowCommandListsTheDocument) {
    const auto path = folder_ / L"Shown.bvnd";
    write(path, R"({"hostdoc": 1, "name": "Shown", "pages": []})");
    IDataBase* database = open(path);
    ASSERT_TRUE(database);
    const InterfacePtr<IDocumentUtils> utils(
        static_cast<IDocumentUtils*>(UtilsBoss::QueryUtils(IDocumentUtils::kDefaultIID)));
    const InterfacePtr<ICommand> show(utils->CreateShowDocCommand({database, kRootUID}, 0));
    ASSERT_TRUE(show);
    CmdUtils::ScheduleCommand(show.get());
    const InterfacePtr<IDocument> document(static_cast<IDocument*>(database->Instantiate(kRootUID, kDocumentIID)));
    EXPECT_FALSE(list()->IsListed(document.get()));
    session_->RunScheduled();
    EXPECT_TRUE(list()->IsListed(document.get()));
}

// Covers JSON cut off in the middle, an empty file, a folder, a missing file, the NUL device and a
// path whose last name alone has 32,005 characters. Each must fail without an exception.
TEST_F(Documents, WhatIsNoHostDocumentOpensNothing) {
    write(folder_ / L"Broken.bvnd", "{\"hostdoc\": 1, \"pages\": [");
    write(folder_ / L"Empty.bvnd", "");
    std::filesystem::create_directory(folder_ / L"Folder.bvnd");
    const std::filesystem::path cases[] = {folder_ / L"Broken.bvnd", folder_ / L"Empty.bvnd",
                                           folder_ / L"Folder.bvnd", folder_ / L"Missing.bvnd", L"NUL",
                                           std::filesystem::path(std::wstring(32000, L'a') + L".bvnd")};
    for (const auto& path : cases) {
        // Cut to 80 characters so that the very long path does not flood the failure message.
        EXPECT_EQ(open(path), nullptr) << path.string().substr(0, 80);
        // The fixture's own document must remain the only one, which shows that a refused file
        // leaves no half-built database open.
        EXPECT_EQ(list()->GetDocumentCount(), 1);
    }
}

}  // namespace
