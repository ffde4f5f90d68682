// The page step, View Zoom and Open File panels below the actions list: each
// loads what its action stores, shows no choice for a stored number its list
// lacks, and writes a change back as one undoable step, only when the value
// differs.
#include "DataPanelFixture.h"
#include "EventListData.h"
#include "lintel/inspect/CommandsControl.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

constexpr WidgetID kZoomList = 0x15923, kViewList = 0x159F2, kPathField = 0x15966;
constexpr std::int32_t kFirstPageKind = 0x15601, kNextPageKind = 0x15603, kViewZoomKind = 0x1561A,
                       kOpenFileKind = 0x1560B;
// One action of each panel's kinds, with stored values in and out of range.
constexpr const char* kDocument = R"({"hostdoc": 1, "name": "Navigation",
  "pages": [{"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "Go", "box": [0, 0, 60, 20], "events": {
      "click": [{"kind": "first", "zoom": 2}, {"kind": "next", "zoom": 99}, {"kind": "last", "zoom": -1},
                {"kind": "viewZoom", "view": 4}, {"kind": "viewZoom", "view": 13},
                {"kind": "viewZoom", "view": -1},
                {"kind": "openFile", "documentPath": "C:\\docs\\guide.bvnd"}, {"kind": "openFile"},
                {"kind": "previous", "zoom": 5}]}}
  ]}]})";
enum Row { kFirst, kNext, kLast, kView4, kView13, kViewMinus1, kGuide, kNoFile, kPrevious5 };
constexpr std::int32_t kRowKinds[] = {kFirstPageKind, kNextPageKind, 0x15602,       kViewZoomKind,
                                      kViewZoomKind,  kViewZoomKind, kOpenFileKind, kOpenFileKind};

class NavigationPanels : public knobwell_testing::DataPanelFixture {
protected:
    NavigationPanels() : DataPanelFixture(kDocument) {}

    std::wstring shownPath() const { return shownText(kPathField); }
    // Open File writes its path as it is typed, without a confirming Enter.
    void type(const std::wstring& text) {
        const auto field = shownPart<ITextControlData>(kPathField);
        ASSERT_TRUE(field);
        field->SetString(TSString(text.c_str()));
        harness::Ui::RunMessages();
    }
};

TEST_F(NavigationPanels, EachKindShowsItsPanelWithTheStoredChoice) {
    const struct {
        int row;
        std::int32_t kind;
        WidgetID list;
        std::int32_t shown, entries;
    } cases[] = {
        {kFirst, kFirstPageKind, kZoomList, 2, 5},
        {kNext, kNextPageKind, kZoomList, -1, 5},  // zoom 99: no choice
        {kLast, 0x15602, kZoomList, -1, 5},        // zoom -1
        {kPrevious5, 0x15604, kZoomList, -1, 5},   // zoom 5: one past the list
        {kView4, kViewZoomKind, kViewList, 4, 13},
        {kView13, kViewZoomKind, kViewList, -1, 13},
        {kViewMinus1, kViewZoomKind, kViewList, -1, 13},
    };
    for (const auto& c : cases) {
        selectRow(c.row);
        ASSERT_EQ(shownKind(), c.kind) << c.row;
        EXPECT_EQ(chosen(c.list), c.shown) << c.row;
        EXPECT_EQ(shownPart<IListControlData>(c.list)->Length(), c.entries) << c.row;
    }
    const auto views = shownPart<IListControlDataOf<knobwell::EventListRow>>(kViewList, IListControlData::kDefaultIID);
    EXPECT_EQ(std::wstring(views->Get(12).first.GrabTString()), L"$$$/Dialog/Behaviors/ViewZoom/RotateCCW");
    EXPECT_EQ(views->Get(12).second, 12);
}

TEST_F(NavigationPanels, AChoiceIsWrittenOnceAndOnlyWhenItDiffers) {
    const struct {
        int row;
        WidgetID list;
        std::int32_t index, steps, stored;
    } cases[] = {
        {kFirst, kZoomList, 2, 0, 2},    // the zoom it has
        {kFirst, kZoomList, 4, 1, 4},    {kFirst, kZoomList, 0, 1, 0},
        {kNext, kZoomList, 1, 1, 1},     // out of range replaced by a choice
        {kView13, kViewList, 12, 1, 12}, {kView13, kViewList, 12, 0, 12},
        {kView4, kViewList, 0, 1, 0},
    };
    for (const auto& c : cases) {
        selectRow(c.row);
        const auto action = data(c.row);
        const std::int32_t before = LintelUndoCount();
        choose(c.list, c.index);
        EXPECT_EQ(LintelUndoCount(), before + c.steps) << c.row << " " << c.index;
        EXPECT_EQ(c.list == kZoomList ? action->GetZoom() : action->GetViewSetting(), c.stored) << c.row;
        EXPECT_TRUE(action->IsEnabled());
    }
    // Undo gives the earlier zoom back and the panel follows.
    selectRow(kFirst);
    undo(kView4);
    EXPECT_EQ(data(kView4)->GetViewSetting(), 4);
    EXPECT_EQ(chosen(kViewList), 4);
}

TEST_F(NavigationPanels, OpenFileShowsAndWritesThePath) {
    selectRow(kGuide);
    ASSERT_EQ(shownKind(), kOpenFileKind);
    EXPECT_EQ(shownPath(), L"C:\\docs\\guide.bvnd");
    const auto action = data(kGuide);
    const std::wstring huge(32000, L'x');
    const struct {
        std::wstring typed;
        std::int32_t steps;
    } cases[] = {
        {L"C:\\docs\\guide.bvnd", 0}, {L"C:\\docs\\other.bvnd", 1}, {L"", 1}, {L"NUL", 1}, {huge, 1},
        {L"C:\\Windows", 1},
    };
    for (const auto& c : cases) {
        const std::int32_t before = LintelUndoCount();
        type(c.typed);
        EXPECT_EQ(LintelUndoCount(), before + c.steps) << c.typed.size();
        EXPECT_EQ(std::wstring(action->GetDocumentPath().GrabTString()), c.typed) << c.typed.size();
        EXPECT_EQ(shownPath(), c.typed);
    }
    selectRow(kNoFile);
    EXPECT_EQ(shownPath(), L"");
}

// A reload with no action given (here: the action's enable box changed
// through the suite while it stays selected) shows the selected action's path
// again instead of blanking it.
TEST_F(NavigationPanels, AReloadKeepsTheSelectedActionsPath) {
    selectRow(kGuide);
    const UID guide = harness::QuerySelectionSuite<IBehaviorSuite>()->GetNthBehavior(kClick, kGuide);
    for (const bool16 enable : {kFalse, kTrue}) {
        ASSERT_EQ(harness::QuerySelectionSuite<IBehaviorSuite>()->EnableBehavior(guide, enable), kSuccess);
        harness::Ui::RunMessages();
        ASSERT_EQ(shownKind(), kOpenFileKind);
        EXPECT_EQ(shownPath(), L"C:\\docs\\guide.bvnd") << enable;
    }
    EXPECT_EQ(std::wstring(data(kGuide)->GetDocumentPath().GrabTString()), L"C:\\docs\\guide.bvnd");
}

// Seeded random choices, typing and undo on every panel: the selected
// action always holds what its panel last showed.
TEST_F(NavigationPanels, AStormKeepsEachActionAsItsPanelShows) {
    std::mt19937 random(20261215);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Only the storm's own steps are undone, never the document's making.
    const std::int32_t base = LintelUndoCount();
    const int kSteps = testing_support::testDepth(300, 3000);
    for (int step = 0; step < kSteps; ++step) {
        const int row = pick(kNoFile + 1);
        selectRow(row);
        ASSERT_EQ(shownKind(), kRowKinds[row]) << step;
        switch (pick(3)) {
        case 0: break;
        case 1:
            if (row >= kGuide)
                type(pick(2) ? L"C:\\f" + std::to_wstring(pick(5)) + L".bvnd" : L"");
            else
                choose(row < kView4 ? kZoomList : kViewList, pick(row < kView4 ? 5 : 13));
            break;
        case 2:
            if (LintelUndoCount() > base) undo(row);
            break;
        }
        const auto action = data(row);
        ASSERT_TRUE(action);
        ASSERT_EQ(shownKind(), kRowKinds[row]) << step;
        if (row >= kGuide) {
            EXPECT_EQ(shownPath(), std::wstring(action->GetDocumentPath().GrabTString())) << step;
            continue;
        }
        const WidgetID list = row < kView4 ? kZoomList : kViewList;
        const std::int32_t stored = row < kView4 ? action->GetZoom() : action->GetViewSetting();
        const std::int32_t shown = chosen(list);
        const auto rows = shownPart<IListControlDataOf<knobwell::EventListRow>>(list, IListControlData::kDefaultIID);
        ASSERT_TRUE(rows) << step;
        ASSERT_LT(shown, rows->Length()) << step;
        if (shown >= 0)
            EXPECT_EQ(rows->Get(shown).second, stored) << step;
        else
            EXPECT_TRUE(stored < 0 || stored >= rows->Length()) << step << " " << stored;
    }
}

}  // namespace
