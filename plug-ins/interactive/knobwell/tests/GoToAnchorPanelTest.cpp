// The Go To Anchor panel below the actions list: the open documents, the
// chosen one's text anchors sorted by the names they show (bookmarks' names
// first), "None" for a document without any, and the zoom; what the user
// chooses is written back, and a host document file the action names is
// opened only when it is one.
#include "AnchorListData.h"
#include "BehaviorNodeID.h"
#include "EventListData.h"
#include "KnobwellSampleContract.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Selection.h"
#include "harness/Ui.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/IDocumentList.h"
#include "lintel/ISession.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/CommandsControl.h"
#include "lintel/inspect/FileDialogs.h"
#include "lintel/inspect/ModelControl.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "trellis/IControlView.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/ITreeView.h"
#include "trellis/inspect/Widgets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace ks = knobwell_sample;
using harness::HostSession;
using knobwell::BehaviorNodeID;

// The tests work on this one event's actions: SetUp chooses its row in the event list, and data
// and store pass the same number to the selection suite, so a tree row and a suite index name the
// same action.
constexpr std::int32_t kClick = 87555;
constexpr WidgetID kDocumentList = 0x159E9, kAnchorList = 0x159EA, kZoomList = 0x15923, kOpenButton = 0x15967;
// The tests compare rows with these keys as they stand, so the strings are expected to come out
// untranslated in this session.
constexpr const char* kNone = "$$$/Dialog/Behaviors/GoToView/None";
constexpr const char* kBookmark = "$$$/Dialog/Behaviors/GoToView/Bookmark";

// Anchors with equal names, one named by a bookmark, one lost with its
// unshown story, one listed only through a bookmark that has none.
constexpr const char* kDocument = R"({"hostdoc": 1, "name": "Anchors",
  "pages": [{"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 11, "frame": [0, 0, 200, 100], "story": 300},
    {"uid": 20, "button": "Go", "box": [0, 0, 60, 20], "events": {
      "click": [{"kind": "goToDestination", "zoom": 3}, {"kind": "goToDestination", "zoom": 99},
                {"kind": "goToDestination"}]}}]}],
  "stories": [{"uid": 300, "paragraphs": ["Some text to anchor in"]}, {"uid": 301, "paragraphs": ["Unshown"]}],
  "anchors": [{"uid": 500, "name": "Beta", "story": 300, "index": 1},
              {"uid": 501, "name": "Alpha", "story": 300, "index": 2},
              {"uid": 502, "name": "Zed", "story": 300, "index": 3},
              {"uid": 503, "name": "Alpha", "story": 300, "index": 4},
              {"uid": 504, "name": "Lost", "story": 301},
              {"uid": 505, "name": "Quiet", "story": 300, "bookmarkOnly": true}],
  "bookmarks": [{"uid": 600, "name": "Aardvark", "anchor": 502}]})";

std::string text(const TSString& value) { return ToUTF8(value); }

// Every test starts with button 20 selected, the actions panel shown and the click event chosen.
// Tree rows 0, 1 and 2 are then the three goToDestination actions of kDocument, which hold zoom 3,
// zoom 99 and no zoom. A test drives the widgets with selectRow, choose and clickOpen, and reads
// the outcome from the action itself with data.
class GoToAnchorPanel : public ::testing::Test {
protected:
    // The order matters: the document must exist before its button can be selected, and the
    // selection is made before the panel is shown. Messages are run before the event list is read,
    // so that pending updates have reached it.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "anchors.json", document, error)) << error;
        ASSERT_TRUE(harness::DocumentBuilder::Select(document, {20}));
        ASSERT_NE(ui.ShowPanel(ks::kActionsPanel), nullptr);
        harness::Ui::RunMessages();
        // The IID asked for does not tell the row type, so the type named here has to be the one
        // the list really holds.
        const auto events =
            part<IListControlDataOf<knobwell::EventListRow>>(ks::kEventList, IListControlData::kDefaultIID);
        ASSERT_TRUE(events);
        // The row is found by its event number, not by its position, so the order in which the
        // list shows the events does not matter.
        for (std::int32_t i = 0; i < events->Length(); ++i)
            if (events->Get(i).second == kClick) part<IDropDownListController>(ks::kEventList)->Select(i);
        harness::Ui::RunMessages();
    }
    // The panel is hidden before its document closes, then whatever the test opened is closed, and
    // the session stops last. Stop answers a text, and anything but an empty one fails the test.
    void TearDown() override {
        ui.HidePanel(ks::kActionsPanel);
        harness::DocumentBuilder::Close(document);
        // Counting down closes the last document first, so the indexes of those still to be closed
        // do not shift.
        for (std::int32_t n = LintelDocumentDataBaseCount(); n > 0; --n)
            LintelCloseDocumentDataBase(LintelNthDocumentDataBase(n - 1));
        EXPECT_EQ(session.Stop(), "");
    }

    // The widget of the data panel that shows (the page steps' panels hold a
    // zoom list of the same ID), else of the actions panel.
    template <class I>
    InterfacePtr<I> part(WidgetID id, TSIID iid = I::kDefaultIID) const {
        const InterfacePtr<IPanelControlData> panels(ui.FindWidget(ks::kActionsPanel, ks::kDataHolder),
                                                     IPanelControlData::kDefaultIID);
        // A visible panel without the widget does not end the search; the next visible one is
        // tried. Hidden panels are passed over even if they hold the ID.
        for (std::int32_t n = 0; panels && n < panels->Length(); ++n) {
            const InterfacePtr<IControlView> view(panels->GetWidget(n), IControlView::kDefaultIID);
            const InterfacePtr<IPanelControlData> shown(panels->GetWidget(n), IPanelControlData::kDefaultIID);
            if (!view || !view->IsVisible() || !shown) continue;
            if (ITSUnknown* found = shown->FindWidget(id)) return InterfacePtr<I>(found, iid);
        }
        // Reached when no visible data panel holds the widget. The whole actions panel is then
        // searched, hidden parts included.
        return InterfacePtr<I>(ui.FindWidget(ks::kActionsPanel, id), iid);
    }
    // Replaces the tree's selection by the one action and runs the messages, so the data panel has
    // loaded that action when this returns. Tests that need a reload go to another row and back.
    void selectRow(int row) {
        const auto tree = part<ITreeViewController>(ks::kActionsTree);
        ASSERT_TRUE(tree);
        tree->DeselectAll(kFalse, kFalse);
        tree->Select(NodeID::Make<BehaviorNodeID>(BehaviorNodeID::kAction, row));
        harness::Ui::RunMessages();
    }
    // Looks the action up anew through the current selection at each call, so the answer stays
    // right after an edit or an undo. It is empty when there is no suite or no such action; tests
    // that use it directly rely on button 20 being selected.
    InterfacePtr<IBehaviorData> data(int row) const {
        const auto suite = harness::QuerySelectionSuite<IBehaviorSuite>();
        const UID action = suite ? suite->GetNthBehavior(kClick, row) : kInvalidUID;
        return InterfacePtr<IBehaviorData>(
            action == kInvalidUID
                ? nullptr
                : static_cast<IBehaviorData*>(document.database->Instantiate(action, kBehaviorDataIID)));
    }
    // A missing list gives no rows at all, which differs from the single "None" row of a document
    // without listed anchors.
    std::vector<std::string> rows(WidgetID list) const {
        const auto texts = part<IListControlDataOf<TSString>>(list, IListControlData::kDefaultIID);
        std::vector<std::string> shown;
        for (std::int32_t n = 0; texts && n < texts->Length(); ++n) shown.push_back(text(texts->Get(n)));
        return shown;
    }
    // The entries behind the rows of the anchor list, in the same order: entry n belongs to row n.
    // Row 0 may read "Aardvark" while its entry's destinationName is "Zed".
    knobwell::AnchorList anchors() const {
        knobwell::AnchorList entries;
        if (const auto list = part<IAnchorTypeListData>(kAnchorList)) list->GetList(entries);
        return entries;
    }
    // Answers -2 for a missing widget, to keep that apart from -1, a list with nothing chosen.
    std::int32_t chosen(WidgetID list) const {
        const auto chooser = part<IDropDownListController>(list);
        return chooser ? chooser->GetSelected() : -2;
    }
    // Selects as a user would, then runs the messages, so the panel's write has reached the action
    // before the test looks at it.
    void choose(WidgetID list, std::int32_t index) {
        const auto chooser = part<IDropDownListController>(list);
        ASSERT_TRUE(chooser) << list;
        chooser->Select(index);
        harness::Ui::RunMessages();
    }
    // The open button of the shown panel clicked: Open File's hidden panel
    // holds a browse button of the same ID.
    bool clickOpen() {
        // Clicks the middle of the button's frame in the window. The answer to the file dialog has
        // to be queued before the call, since the click is what brings the dialog up.
        TSRect frame;
        const auto button = part<IControlView>(kOpenButton);
        if (!button || !TrellisWidgetWindowFrame(button.get(), &frame)) return false;
        ui.ClickAt(ks::kActionsPanel, (frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
        return true;
    }
    bool anchorListEnabled() const {
        const auto view = part<IControlView>(kAnchorList);
        return view && view->IsEnabled();
    }
    // Turns a uid of the JSON description into the one the built document uses. Stored anchors are
    // compared through this, not with the described numbers.
    UID built(std::uint32_t described) const { return document.uid(described); }
    // A host document file in the test's folder.
    std::filesystem::path writeDocument(const std::wstring& name, const std::string& description) const {
        const auto path = folder / name;
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before anyone is handed the path.
        std::ofstream(path, std::ios::binary) << description;
        return path;
    }
    // Stores a path in the action of the row, as another tool would have.
    void storePath(int row, const std::wstring& path) {
        store(row, [&](BehaviorSettings& settings) { settings.documentPath = TSString(path.c_str()); });
    }
    // Changes a stored action without using the panel's widgets: its settings are copied, edited,
    // put into a scratch action of the same kind and handed to the suite, which changes the real
    // one.
    template <class Edit>
    void store(int row, const Edit& edit) {
        const auto suite = harness::QuerySelectionSuite<IBehaviorSuite>();
        const auto action = data(row);
        ASSERT_TRUE(suite && action);
        const InterfacePtr<IBehaviorData> scratch(knobwellScratch(action->GetKind()), IBehaviorData::kDefaultIID);
        ASSERT_TRUE(scratch);
        BehaviorSettings settings;
        // Starting from the action's present settings keeps those the edit does not touch.
        action->GetSettings(&settings);
        edit(settings);
        scratch->SetSettings(settings);
        suite->ChangeBehavior(kClick, suite->GetNthBehavior(kClick, row), scratch.get());
        harness::Ui::RunMessages();
    }
    // The kind's provider, whose behaviour data is a scratch action.
    static InterfacePtr<ITSUnknown> knobwellScratch(ClassID kind) {
        // Goes through the registered behaviour kinds until one reports the wanted kind. Without a
        // match the result is empty, and store stops at its check of the scratch.
        const InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
        for (std::int32_t n = 0; registry && n < registry->GetServiceProviderCount(kBehaviorKindService); ++n) {
            InterfacePtr<ITSUnknown> provider(registry->QueryNthServiceProvider(kBehaviorKindService, n));
            const InterfacePtr<IBehaviorData> data(provider, kBehaviorDataIID);
            if (data && data->GetKind() == kind) return provider;
        }
        return {};
    }

    // Declared first, so the session is built before the other members and destroyed after them.
    // The folder, declared last, goes first; by then TearDown has closed the documents opened from
    // it.
    HostSession session{{HostSession::plugin(L"Knobwell.dll"), HostSession::plugin(L"KnobwellSample.dll")}};
    harness::BuiltDocument document;
    harness::Ui ui;
    testing_support::TempDir folder{L"anchors"};
};

// The table's order is Beta, Alpha, Zed, Alpha. The two rows named "Alpha" can be told apart only
// by their anchors: 501 must come before 503, as in the table.
TEST_F(GoToAnchorPanel, ListsAnchorsByShownNameBookmarksFirstEqualNamesInTableOrder) {
    selectRow(0);
    EXPECT_EQ(rows(kDocumentList), (std::vector<std::string>{"Anchors"}));
    EXPECT_EQ(chosen(kDocumentList), 0);
    // "Zed" shows as its bookmark "Aardvark"; "Lost" is in no frame; "Quiet"
    // is shown only through a bookmark, which it lacks.
    EXPECT_EQ(rows(kAnchorList), (std::vector<std::string>{"Aardvark", "Alpha", "Alpha", "Beta"}));
    const auto entries = anchors();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].anchor, built(502));
    EXPECT_EQ(text(entries[0].destinationName), "Zed");
    EXPECT_EQ(text(entries[0].kind), kBookmark);
    EXPECT_EQ(entries[1].anchor, built(501));
    EXPECT_EQ(entries[2].anchor, built(503));
    EXPECT_EQ(text(entries[3].kind), "Text anchor");
    EXPECT_TRUE(anchorListEnabled());
    // A zoom is stored as the index of its row: the first action holds 3, so row 3 is chosen.
    EXPECT_EQ(chosen(kZoomList), 3);
}

// Counts undo steps: the anchor choice adds one and the zoom choice a second. The repeated anchor
// choice at the end adds none, so the count stays at two above the start.
TEST_F(GoToAnchorPanel, ChoosingWritesPathAnchorAndZoomAsOneStepEach) {
    selectRow(0);
    const auto before = LintelUndoCount();
    choose(kAnchorList, 3);
    EXPECT_EQ(data(0)->GetAnchor(), built(500));
    EXPECT_EQ(LintelUndoCount(), before + 1);
    choose(kZoomList, 1);
    EXPECT_EQ(data(0)->GetZoom(), 1);
    // The zoom's step must carry along the anchor written just before it.
    EXPECT_EQ(data(0)->GetAnchor(), built(500));
    // Choosing what is stored writes nothing.
    choose(kAnchorList, 3);
    EXPECT_EQ(LintelUndoCount(), before + 2);
}

TEST_F(GoToAnchorPanel, WithNoAnchorChosenZoomIsStillWrittenAndAnchorKept) {
    selectRow(0);
    choose(kAnchorList, 1);
    ASSERT_EQ(data(0)->GetAnchor(), built(501));
    // No anchor shows: the zoom chosen next still reaches the action.
    part<IDropDownListController>(kAnchorList)->Select(-1, kTrue, kFalse);
    // Row 4 differs from the stored zoom 3, so there is something to write.
    choose(kZoomList, 4);
    EXPECT_EQ(data(0)->GetZoom(), 4);
    EXPECT_EQ(data(0)->GetAnchor(), built(501));
}

// An action whose anchor the list lacks (none yet, or one deleted) shows no
// anchor chosen: a first entry shown would look stored, and choosing it would
// write nothing. Any choice is then written.
TEST_F(GoToAnchorPanel, AnActionWithoutAListedAnchorShowsNoneChosenAndAnyChoiceIsWritten) {
    // The first case is an action that holds no anchor, the second one that holds a UID no row of
    // the list has. Both must look the same in the panel.
    const struct {
        UID stored;
        const char* name;
    } cases[] = {{kInvalidUID, "none yet"}, {UID(987654), "deleted"}};
    for (const auto& c : cases) {
        // Uses the third action and then passes through row 0, so that the panel loads the edited
        // action afresh in each round, even where row 2 was already shown.
        store(2, [&](BehaviorSettings& settings) { settings.anchor = c.stored; });
        selectRow(0);
        selectRow(2);
        EXPECT_EQ(chosen(kAnchorList), -1) << c.name;
        EXPECT_TRUE(anchorListEnabled()) << c.name;
        const auto before = LintelUndoCount();
        // Row 0 is the telling choice: had the panel shown it as chosen, picking it would be no
        // change and 502 would not be stored.
        choose(kAnchorList, 0);
        EXPECT_EQ(data(2)->GetAnchor(), built(502)) << c.name;
        EXPECT_EQ(LintelUndoCount(), before + 1) << c.name;
        // Shown again, the stored anchor is the chosen one.
        selectRow(0);
        selectRow(2);
        EXPECT_EQ(chosen(kAnchorList), 0) << c.name;
    }
}

TEST_F(GoToAnchorPanel, StoredZoomOutOfRangeShowsNoneAndZoomListIsNotRebuilt) {
    selectRow(0);
    const auto zooms = part<IListControlDataOf<knobwell::EventListRow>>(kZoomList, IListControlData::kDefaultIID);
    ASSERT_TRUE(zooms);
    ASSERT_EQ(zooms->Length(), 5);
    // The changed text marks the list: if loading another action filled the list again, "kept"
    // would be gone.
    zooms->Replace(0, {TSString(L"kept"), 0});
    selectRow(1);
    // The second action holds zoom 99, while the list's rows run from 0 to 4, so no row can stand
    // for it.
    EXPECT_EQ(chosen(kZoomList), -1);
    EXPECT_EQ(text(zooms->Get(0).first), "kept");
}

TEST_F(GoToAnchorPanel, DocumentWithoutListedAnchorsGivesNoneAndNoneWritesNoAnchor) {
    // Neither anchor can be listed: "Hidden" lies in a story that no page shows, and "Q" needs a
    // bookmark the document does not have.
    const auto path = writeDocument(L"Plain.bvnd", R"({"hostdoc": 1, "name": "Plain", "pages": [],
      "stories": [{"uid": 1, "paragraphs": ["x"]}],
      "anchors": [{"uid": 2, "name": "Hidden", "story": 1}, {"uid": 3, "name": "Q", "story": 1, "bookmarkOnly": true}]})");
    selectRow(0);
    // Stores a real anchor first, so that the invalid UID at the end shows it was cleared and not
    // merely never set.
    choose(kAnchorList, 1);
    LintelQueueFileDialogAnswer(path.wstring().c_str(), 0, 0);
    ASSERT_TRUE(clickOpen());
    harness::Ui::RunMessages();
    EXPECT_EQ(rows(kDocumentList), (std::vector<std::string>{"Anchors", "Plain"}));
    EXPECT_EQ(chosen(kDocumentList), 1);
    EXPECT_EQ(rows(kAnchorList), (std::vector<std::string>{kNone}));
    EXPECT_FALSE(anchorListEnabled());
    EXPECT_EQ(text(data(0)->GetDocumentPath()), path.string());
    EXPECT_EQ(data(0)->GetAnchor(), kInvalidUID);
}

// The same file is picked twice. The second pick must find the open document, so there are two
// databases in the end, the fixture's own and this one, and no doubled row.
TEST_F(GoToAnchorPanel, OpenButtonOnlySelectsAFileAlreadyListed) {
    const auto path = writeDocument(L"Second.bvnd", R"({"hostdoc": 1, "name": "Second", "pages": []})");
    selectRow(0);
    for (int twice = 0; twice < 2; ++twice) {
        LintelQueueFileDialogAnswer(path.wstring().c_str(), 0, 0);
        ASSERT_TRUE(clickOpen());
        harness::Ui::RunMessages();
    }
    EXPECT_EQ(LintelDocumentDataBaseCount(), 2);
    EXPECT_EQ(rows(kDocumentList), (std::vector<std::string>{"Anchors", "Second"}));
    EXPECT_EQ(chosen(kDocumentList), 1);
    LintelFileDialogRecord record{};
    ASSERT_EQ(LintelLastFileDialog(&record), 1);
    // Only the pattern part of the filter is looked for, so the wording shown to the user is free
    // to change.
    EXPECT_NE(std::wstring(record.filters).find(L"|bvnd"), std::wstring::npos) << record.filters;
    // A cancelled dialog changes nothing.
    LintelQueueFileDialogAnswer(nullptr, 0, 0);
    ASSERT_TRUE(clickOpen());
    harness::Ui::RunMessages();
    EXPECT_EQ(chosen(kDocumentList), 1);
}

TEST_F(GoToAnchorPanel, StoredHostDocumentThatIsClosedIsOpenedOnLoad) {
    const auto path = writeDocument(L"Stored.bvnd", R"({"hostdoc": 1, "name": "Stored", "pages": [],
      "stories": [{"uid": 1, "paragraphs": ["x"]}], "anchors": []})");
    // The path is stored before the row is first selected, so it is the loading of the action that
    // has to open the file.
    storePath(2, path.wstring());
    selectRow(2);
    EXPECT_EQ(LintelDocumentDataBaseCount(), 2);
    EXPECT_EQ(rows(kDocumentList), (std::vector<std::string>{"Anchors", "Stored"}));
    EXPECT_EQ(chosen(kDocumentList), 1);
    EXPECT_EQ(rows(kAnchorList), (std::vector<std::string>{kNone}));
    // Shown again, it is found open, not opened twice.
    selectRow(0);
    selectRow(2);
    EXPECT_EQ(LintelDocumentDataBaseCount(), 2);
}

// Each path fails in its own way: a folder with the right extension, device names with and without
// it, a file that does not exist, a wrong extension, and a name of 32005 characters.
TEST_F(GoToAnchorPanel, StoredPathsThatAreNoHostDocumentOpenNothing) {
    std::filesystem::create_directory(folder / L"Folder.bvnd");
    // The content is a valid host document description, so the extension alone must keep the file
    // from being opened.
    const auto notes = writeDocument(L"notes.txt", R"({"hostdoc": 1, "name": "Text", "pages": []})");
    const std::wstring cases[] = {(folder / L"Folder.bvnd").wstring(), L"NUL", L"NUL.bvnd", L"COM1.bvnd",
                                  (folder / L"Missing.bvnd").wstring(), notes.wstring(),
                                  std::wstring(32000, L'x') + L".bvnd"};
    for (const auto& path : cases) {
        storePath(2, path);
        selectRow(0);
        selectRow(2);
        // The failure message is cut to 60 characters because of the very long path.
        EXPECT_EQ(LintelDocumentDataBaseCount(), 1) << std::string(path.begin(), path.begin() + std::min<std::size_t>(path.size(), 60));
        EXPECT_EQ(rows(kDocumentList), (std::vector<std::string>{"Anchors"}));
        EXPECT_EQ(chosen(kDocumentList), 0);
        // Showing the action must not write back: its stored path keeps its length although the
        // list falls back to showing "Anchors" as chosen.
        EXPECT_EQ(text(data(2)->GetDocumentPath()).size(), std::string(path.begin(), path.end()).size());
    }
}

// Here the story has a frame, so "There" is listed while the document is open, and the later
// "None" can only come from its closing.
TEST_F(GoToAnchorPanel, ClosedDocumentYieldsNone) {
    const auto path = writeDocument(L"Gone.bvnd", R"({"hostdoc": 1, "name": "Gone", "pages": [{"uid": 1,
      "bounds": [0, 0, 10, 10], "items": [{"uid": 2, "frame": [0, 0, 5, 5], "story": 3}]}],
      "stories": [{"uid": 3, "paragraphs": ["x"]}], "anchors": [{"uid": 4, "name": "There", "story": 3}]})");
    selectRow(0);
    LintelQueueFileDialogAnswer(path.wstring().c_str(), 0, 0);
    ASSERT_TRUE(clickOpen());
    harness::Ui::RunMessages();
    ASSERT_EQ(rows(kAnchorList), (std::vector<std::string>{"There"}));
    // Moves to the first document, so that choosing row 1 again is a real change. The row is still
    // there after the close, though its document is not.
    choose(kDocumentList, 0);
    LintelCloseDocumentDataBase(LintelNthDocumentDataBase(1));
    choose(kDocumentList, 1);
    EXPECT_EQ(rows(kAnchorList), (std::vector<std::string>{kNone}));
    EXPECT_FALSE(anchorListEnabled());
    // The choice is written as shown, and the panel's own write does not
    // open again the document the user closed.
    EXPECT_EQ(text(data(0)->GetDocumentPath()), path.string());
    EXPECT_EQ(data(0)->GetAnchor(), kInvalidUID);
    EXPECT_EQ(LintelDocumentDataBaseCount(), 1);
}

// Makes random choices among two documents, their anchors and the zooms, mixed with undos and row
// changes. After each step the action must hold just what the three lists show as chosen.
TEST_F(GoToAnchorPanel, StormWithUndoLeavesWhatThePanelLastShowed) {
    const auto path = writeDocument(L"Storm.bvnd", R"({"hostdoc": 1, "name": "Storm", "pages": [{"uid": 1,
      "bounds": [0, 0, 10, 10], "items": [{"uid": 2, "frame": [0, 0, 5, 5], "story": 3}]}],
      "stories": [{"uid": 3, "paragraphs": ["xyz"]}],
      "anchors": [{"uid": 4, "name": "One", "story": 3}, {"uid": 5, "name": "Two", "story": 3, "index": 1}]})");
    selectRow(0);
    LintelQueueFileDialogAnswer(path.wstring().c_str(), 0, 0);
    ASSERT_TRUE(clickOpen());
    harness::Ui::RunMessages();
    // Undo never goes below this count, so the opening of the second document is not undone and
    // both documents stay choosable.
    const std::int32_t base = LintelUndoCount();
    // The fixed seed gives the same sequence on each run, so a failing step number can be reached
    // again.
    std::mt19937 random(111);
    const int kSteps = testing_support::testDepth(60, 600);
    for (int step = 0; step < kSteps; ++step) {
        const int what = static_cast<int>(random() % 5);
        if (what == 0) choose(kDocumentList, static_cast<std::int32_t>(random() % 2));
        // Both documents list anchors, four and two, so the remainder is never taken by zero.
        if (what == 1) choose(kAnchorList, static_cast<std::int32_t>(random() % rows(kAnchorList).size()));
        if (what == 2) choose(kZoomList, static_cast<std::int32_t>(random() % 5));
        // An undo takes the selection away, so the button and the row are
        // chosen again, and the panel shows what the action holds.
        if (what == 3 && LintelUndoCount() > base) {
            LintelUndo();
            harness::Ui::RunMessages();
            ASSERT_TRUE(harness::DocumentBuilder::Select(document, {20}));
            harness::Ui::RunMessages();
            selectRow(0);
        }
        // Both calls belong to the condition. Looking at another action and coming back reloads
        // row 0 from what is stored, which must change nothing.
        if (what == 4) selectRow(static_cast<int>(random() % 3)), selectRow(0);
        // Read anew in each step, since an undo or an edit may have changed the action or the
        // lists behind the rows.
        const auto action = data(0);
        const auto entries = anchors();
        knobwell::AnchorFileList files;
        part<IAnchorFileListData>(kDocumentList)->GetList(files);
        // Checked before the cast below, because -1 as an unsigned index would run far past the
        // end of the list.
        ASSERT_GE(chosen(kDocumentList), 0) << step;
        EXPECT_EQ(text(action->GetDocumentPath()),
                  text(files[static_cast<std::size_t>(chosen(kDocumentList))].path)) << step;
        // Switching documents must leave an anchor of the new document chosen as well, so -1
        // counts as a failure here.
        ASSERT_GE(chosen(kAnchorList), 0) << step;
        EXPECT_EQ(action->GetAnchor(), entries[static_cast<std::size_t>(chosen(kAnchorList))].anchor) << step;
        EXPECT_EQ(action->GetZoom(), chosen(kZoomList)) << step;
    }
}

}  // namespace
