// The choice-list editor of list and combo fields on a settings panel of the
// test plug-in, driven by the user's clicks and typing.
#include "ChoiceListElement.h"
#include "KnobwellSampleContract.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/InterfacePtr.h"
#include "support/TestDepth.h"
#include "trellis/IControlData.h"
#include "trellis/IListControllers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace ks = knobwell_sample;
using harness::HostSession;
using knobwell::ChoiceListElement;
using Rows = std::vector<std::pair<std::wstring, std::wstring>>;

// Gives a point in panel coordinates, which the drags use: y is measured from the top of the list,
// while x stays a fixed 40 in from its left edge.
TSPoint choicesPoint(double y) { return {ks::kChoicesLeft + 40, ks::kChoicesTop + y}; }
// Rows count from 0, so row 2 gives 2.5 row heights below the list's top. No scrolling is allowed
// for: the row must stand where it does with the list at its top.
TSPoint rowMiddle(int row) { return choicesPoint(ks::kChoiceRowHeight * (row + 0.5)); }

// Each test gets its own host session and panel. The helpers look widgets up anew on every call
// and keep no pointer between steps, so they read what the panel holds at that moment.
class ChoiceList : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(ui.ShowPanel(ks::kChoicePanel), nullptr); }
    // The panel is hidden while the session still runs; only then is the session stopped and its
    // answer checked.
    void TearDown() override {
        ui.HidePanel(ks::kChoicePanel);
        EXPECT_EQ(session.Stop(), "");
    }

    InterfacePtr<ITSUnknown> widget(WidgetID id) const { return ui.FindWidget(ks::kChoicePanel, id); }
    InterfacePtr<knobwell::ChoiceListData> choices() const {
        // The interface is asked for under the ID of IListControlData but held as ChoiceListData,
        // whose elements carry a name and an export value. This fits only a list that holds such
        // elements, so the widget is fixed here.
        return InterfacePtr<knobwell::ChoiceListData>(widget(ks::kChoices), IListControlData::kDefaultIID);
    }
    Rows rows() const {
        Rows shown;
        const auto list = choices();
        // A list that was not found gives no rows instead of a null dereference.
        for (std::int32_t row = 0; list && row < list->Length(); ++row)
            shown.emplace_back(list->Get(row).itemName.GrabTString(),
                               list->Get(row).exportValue.GrabTString());
        return shown;
    }
    std::vector<std::int32_t> selected() const {
        return harness::Ui::SelectedRows(widget(ks::kChoices).get());
    }
    std::wstring text(WidgetID id) const { return harness::Ui::Text(widget(id).get()); }
    bool enabled(WidgetID id) const { return harness::Ui::IsEnabled(widget(id).get()); }
    // The edit's whole text is selected.
    bool wholeTextSelected(WidgetID id) const {
        const InterfacePtr<ITextControlData> edit(widget(id), ITextControlData::kDefaultIID);
        // Both ends start at -1, so a selection that is never filled in does not count as the
        // whole text. For "Red" the ends must be 0 and 3; an empty edit passes with 0 and 0.
        std::int32_t start = -1, end = -1;
        edit->GetSelection(start, end);
        return start == 0 && end == static_cast<std::int32_t>(text(id).size());
    }
    // Replaces an edit's text as the user would: a click into it, Back for
    // each character, then the new text.
    void type(WidgetID id, const std::wstring& typed) {
        ASSERT_TRUE(ui.Click(ks::kChoicePanel, id));
        // The old text is measured after the click, just before it is erased: "Red" gives three
        // Backs and then the new text.
        ui.Type(ks::kChoicePanel, std::wstring(text(id).size(), L'\b') + typed);
        // Pending messages are handled before returning, so that callers check the buttons and
        // edits as the typing left them.
        harness::Ui::RunMessages();
    }
    // The name must be one that Add accepts, neither blank nor in the list already. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void add(const std::wstring& name, const std::wstring& value) {
        type(ks::kNameEdit, name);
        type(ks::kValueEdit, value);
        ASSERT_TRUE(ui.Click(ks::kChoicePanel, ks::kAdd));
    }
    void fill(const Rows& shown) {
        for (const auto& [name, value] : shown) add(name, value);
        // Compares the whole list in order, so fill needs an empty, unsorted list to start from.
        ASSERT_EQ(rows(), shown);
    }

    // Declared before ui: members are built in this order and destroyed in reverse, so the session
    // exists for as long as ui does.
    HostSession session{{HostSession::plugin(L"Knobwell.dll"), HostSession::plugin(L"KnobwellSample.dll")}};
    harness::Ui ui;
};

TEST_F(ChoiceList, AddAppendsTheTypedChoiceSelectsItAndFocusesTheName) {
    EXPECT_FALSE(enabled(ks::kAdd));
    add(L"Red", L"r");
    EXPECT_EQ(rows(), (Rows{{L"Red", L"r"}}));
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(ui.Focus(ks::kChoicePanel), ks::kNameEdit);
    EXPECT_TRUE(wholeTextSelected(ks::kNameEdit));
    EXPECT_TRUE(wholeTextSelected(ks::kValueEdit));
    // The same name again may not be added; the selected row holds it already.
    EXPECT_FALSE(enabled(ks::kAdd));
    EXPECT_FALSE(enabled(ks::kChange));
    EXPECT_TRUE(enabled(ks::kDelete));
    // Typing over the selected name replaces it.
    ui.Type(ks::kChoicePanel, L"Blue");
    harness::Ui::RunMessages();
    EXPECT_EQ(text(ks::kNameEdit), L"Blue");
    EXPECT_TRUE(enabled(ks::kAdd));
}

TEST_F(ChoiceList, NamesOfSpacesOnlyAreRefusedAndSpacesAroundANameAreKept) {
    fill({{L"Red", L"r"}});
    struct Case {
        std::wstring name;
        bool addable;
    };
    // Names are compared with their spaces, so " Red" differs from "Red". The last case has to be
    // addable, because the click after the loop adds the name it leaves in the edit.
    const Case cases[] = {{L"", false}, {L"   ", false}, {L"Red", false}, {L" Red", true}, {L"Red ", true}};
    for (const Case& c : cases) {
        type(ks::kNameEdit, c.name);
        EXPECT_EQ(enabled(ks::kAdd), c.addable) << "\"" << std::string(c.name.begin(), c.name.end()) << "\"";
    }
    ASSERT_TRUE(ui.Click(ks::kChoicePanel, ks::kAdd));
    // The second row's value is also "r" because the value edit was not touched after fill.
    EXPECT_EQ(rows(), (Rows{{L"Red", L"r"}, {L"Red ", L"r"}}));
}

TEST_F(ChoiceList, ChangeNeedsANewNameOrExportValue) {
    fill({{L"Red", L"r"}, {L"Green", L"g"}});
    ASSERT_TRUE(ui.ClickRow(ks::kChoicePanel, ks::kChoices, 0));
    EXPECT_EQ(text(ks::kNameEdit), L"Red");
    EXPECT_EQ(text(ks::kValueEdit), L"r");
    EXPECT_FALSE(enabled(ks::kChange)) << "the row holds this name and value already";
    type(ks::kNameEdit, L"Green");
    EXPECT_FALSE(enabled(ks::kChange)) << "another row has the name";
    // The row's own name is put back first, so that only the export value differs when Change is
    // checked again.
    type(ks::kNameEdit, L"Red");
    type(ks::kValueEdit, L"red");
    ASSERT_TRUE(enabled(ks::kChange)) << "the export value alone changes";
    ASSERT_TRUE(ui.Click(ks::kChoicePanel, ks::kChange));
    EXPECT_EQ(rows(), (Rows{{L"Red", L"red"}, {L"Green", L"g"}}));
    // The row now equals the edits again, so there is nothing left to change, and its name is
    // taken, so Add is off too.
    EXPECT_FALSE(enabled(ks::kChange));
    EXPECT_FALSE(enabled(ks::kAdd));
    EXPECT_TRUE(enabled(ks::kDelete));
    EXPECT_EQ(ui.Focus(ks::kChoicePanel), ks::kNameEdit);
}

TEST_F(ChoiceList, DeleteSelectsTheRowBeforeOrTheNewFirstRow) {
    fill({{L"a", L"1"}, {L"b", L"2"}, {L"c", L"3"}});
    ASSERT_TRUE(ui.ClickRow(ks::kChoicePanel, ks::kChoices, 2));
    ASSERT_TRUE(ui.Click(ks::kChoicePanel, ks::kDelete));
    EXPECT_EQ(rows(), (Rows{{L"a", L"1"}, {L"b", L"2"}}));
    // Row 2 was deleted, so the selection goes to row 1. Deleting row 0 below has no row before
    // it, and the selection stays at 0, on what was row 1.
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(text(ks::kNameEdit), L"b");

    ASSERT_TRUE(ui.ClickRow(ks::kChoicePanel, ks::kChoices, 0));
    ASSERT_TRUE(ui.Click(ks::kChoicePanel, ks::kDelete));
    EXPECT_EQ(rows(), (Rows{{L"b", L"2"}}));
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(text(ks::kNameEdit), L"b") << "the new row 0 is shown";
    EXPECT_EQ(text(ks::kValueEdit), L"2");

    ASSERT_TRUE(ui.Click(ks::kChoicePanel, ks::kDelete));
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(enabled(ks::kDelete));
    EXPECT_EQ(text(ks::kNameEdit), L"");
    EXPECT_EQ(text(ks::kValueEdit), L"");
}

TEST_F(ChoiceList, SortingOnSortsTheRowsAndAnAddedChoiceIsSortedInAndSelected) {
    fill({{L"pear", L"1"}, {L"apple", L"2"}, {L"fig", L"3"}});
    ASSERT_TRUE(ui.Click(ks::kChoicePanel, ks::kSort));
    EXPECT_EQ(rows(), (Rows{{L"apple", L"2"}, {L"fig", L"3"}, {L"pear", L"1"}}));
    add(L"banana", L"4");
    EXPECT_EQ(rows(), (Rows{{L"apple", L"2"}, {L"banana", L"4"}, {L"fig", L"3"}, {L"pear", L"1"}}));
    // "banana" sorts between "apple" and "fig", so it lands at index 1 of four rows.
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{1})) << "the added row, not the last";
    EXPECT_EQ(text(ks::kNameEdit), L"banana");
    // Turning sorting off keeps the order; later choices are appended.
    ASSERT_TRUE(ui.Click(ks::kChoicePanel, ks::kSort));
    add(L"cherry", L"5");
    EXPECT_EQ(rows().back(), (std::pair<std::wstring, std::wstring>{L"cherry", L"5"}));
    // Appended as the fifth row, index 4; with sorting still on, "cherry" would have landed at
    // index 2.
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{4}));
}

TEST_F(ChoiceList, DraggingARowReordersTheChoicesUnlessTheyAreSorted) {
    fill({{L"c", L"1"}, {L"a", L"2"}, {L"b", L"3"}});
    ASSERT_TRUE(ui.ClickRow(ks::kChoicePanel, ks::kChoices, 0));
    // With three rows, 4.5 row heights lies below the last one, and a drop there moves the row to
    // the end: "c" goes from index 0 to 2.
    ui.Drag(ks::kChoicePanel, rowMiddle(0), choicesPoint(ks::kChoiceRowHeight * 4.5));
    EXPECT_EQ(rows(), (Rows{{L"a", L"2"}, {L"b", L"3"}, {L"c", L"1"}})) << "after the last row";
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{2}));
    ui.Drag(ks::kChoicePanel, rowMiddle(2), choicesPoint(2));
    EXPECT_EQ(rows(), (Rows{{L"c", L"1"}, {L"a", L"2"}, {L"b", L"3"}})) << "before the first row";
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{0}));
    // The last argument cancels the drag with Escape.
    ui.Drag(ks::kChoicePanel, rowMiddle(0), choicesPoint(ks::kChoiceRowHeight * 2.8), 0, true);
    EXPECT_EQ(rows(), (Rows{{L"c", L"1"}, {L"a", L"2"}, {L"b", L"3"}})) << "Escape keeps the rows";

    ASSERT_TRUE(ui.Click(ks::kChoicePanel, ks::kSort));
    const Rows sorted{{L"a", L"2"}, {L"b", L"3"}, {L"c", L"1"}};
    ASSERT_EQ(rows(), sorted);
    ASSERT_TRUE(ui.ClickRow(ks::kChoicePanel, ks::kChoices, 0));
    // The same drag moved the first row to the end earlier in this test, so rows that stay put
    // here show the effect of sorting.
    ui.Drag(ks::kChoicePanel, rowMiddle(0), choicesPoint(ks::kChoiceRowHeight * 4.5));
    EXPECT_EQ(rows(), sorted) << "sorted choices do not drag";
}

// Drags from a selected row to anywhere in the panel, some cancelled half way:
// the choices stay the same ones, and the dragged choice stays the one selected.
TEST_F(ChoiceList, RandomDragsKeepTheChoicesAndTheDraggedOneSelected) {
    fill({{L"a", L"1"}, {L"b", L"2"}, {L"c", L"3"}, {L"d", L"4"}, {L"e", L"5"}});
    Rows expected = rows();
    // Drags may change the order, so both sides are sorted before comparing: a lost, doubled or
    // altered choice still shows.
    std::sort(expected.begin(), expected.end());
    std::mt19937 random(102);
    int moved = 0;
    const int kSteps = testing_support::testDepth(40, 400);
    for (int step = 0; step < kSteps; ++step) {
        const int from = std::uniform_int_distribution<int>(0, 4)(random);
        ASSERT_TRUE(ui.ClickRow(ks::kChoicePanel, ks::kChoices, from));
        // Read after the click and before the drag, since earlier steps have changed which choice
        // stands in this row.
        const auto dragged = rows()[static_cast<std::size_t>(from)];
        // The target is in panel coordinates, not measured from the list, so a drop need not fall
        // on a row.
        const TSPoint to{std::uniform_real_distribution<double>(0, 240)(random),
                         std::uniform_real_distribution<double>(0, 120)(random)};
        // True for one value of four, so about a quarter of the drags are cancelled.
        const bool escape = std::uniform_int_distribution<int>(0, 3)(random) == 0;
        ui.Drag(ks::kChoicePanel, rowMiddle(from), to, 0, escape);
        Rows now = rows();
        // Must stop the test on failure, as the next lines take the first selected row.
        ASSERT_EQ(selected().size(), 1u) << "step " << step;
        // The selected index refers to the order shown, so this check has to come before now is
        // sorted.
        EXPECT_EQ(now[static_cast<std::size_t>(selected().front())], dragged) << "step " << step;
        if (selected().front() != from) ++moved;
        std::sort(now.begin(), now.end());
        ASSERT_EQ(now, expected) << "step " << step;
    }
    // Without this the test would also pass if no drag ever moved a row.
    EXPECT_GT(moved, 0);
}

}  // namespace
