/*
 * Drives the pop-up, number edit, combo box, picture pop-up and list box adapters against real
 * controls in a test window. Values go in through display and are checked on the control; user
 * actions are imitated by changing the control and raising its notification, and what monitor
 * hands on is gathered in a vector called sent. Many tests turn on the difference between the two
 * directions: showing a cell's value must not send it back, while a user's change must arrive, in
 * the cell's own terms and not the control's.
 */
#include "canvas_binding_adapters/eve/EveComboBoxAdapter.h"
#include "canvas_binding_adapters/eve/EveListBoxAdapter.h"
#include "canvas_binding_adapters/eve/EveNumberEditAdapter.h"
#include "canvas_binding_adapters/eve/EvePicturePopupListboxAdapter.h"
#include "canvas_binding_adapters/eve/EvePopupAdapter.h"
#include "canvas_values/BadCast.h"
#include "testing/AdapterWindowTest.h"
#include "testing/ParameterDictionaries.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace zeladameve;
using eve_testing::arr;
using eve_testing::dict;
using tolvo::any_regular_t;

namespace {

// The std::string makes the value hold a string; a bare const char* would be passed on as a
// pointer.
any_regular_t text(const char* value) { return any_regular_t(std::string(value)); }
any_regular_t number(double value) { return any_regular_t(value); }

any_regular_t item(const char* name, any_regular_t value) {
    return any_regular_t(dict({{"name", text(name)}, {"value", value}}));
}

// The scale pair is factor then offset. The offset is 0 here, so shown values are plain multiples
// of the stored ones.
any_regular_t unitEntry(const char* name, double factor, const char* format) {
    return any_regular_t(dict({{"name", text(name)},
                               {"scale", any_regular_t(arr({number(factor), number(0.0)}))},
                               {"format", text(format)}}));
}

class ChoiceAndNumber : public eve_testing::AdapterWindowTest {};

// Places the adapter at the extents it measured, as the layout would.
void placeAtMeasure(UI_EveNumberEditAdapter& adapter) {
    tolvo::extents_t extents;
    adapter.measure(extents);
    // Only the two lengths are copied; the position stays as place_data_t sets it up.
    tolvo::place_data_t place;
    place.horizontal().length = extents.horizontal().length;
    place.vertical().length = extents.vertical().length;
    adapter.place(place);
}

TEST_F(ChoiceAndNumber, APopupShowsCustomForAnUnknownValueAndTheFirstOfEqualValues) {
    auto* adapter = make<UI_EvePopupAdapter>(
        dict({{"items", any_regular_t(arr({item("One", number(1)), item("Also one", number(1)), item("Two", number(2))}))}}));
    // Two entries of the pop-up's own come first, so item i sits at index i + 2: three items make
    // five entries, and Two, with i = 2, is at index 4.
    ASSERT_EQ(adapter->control->GetItems().size(), 5u);
    EXPECT_EQ(adapter->control->GetItems()[0], u"Custom");
    adapter->display(number(1));
    // The value 1 fits the items at indices 2 and 3, and the earlier one wins.
    EXPECT_EQ(adapter->control->GetSelectedIndex(), 2);
    adapter->display(number(7));
    EXPECT_EQ(adapter->control->GetSelectedIndex(), 0);
    adapter->display(number(2));
    EXPECT_EQ(adapter->control->GetSelectedIndex(), 4);

    std::vector<any_regular_t> sent;
    adapter->monitor([&](const any_regular_t& value) { sent.push_back(value); });
    adapter->set_items(arr({item("A", text("a")), item("B", text("b"))}));
    EXPECT_TRUE(adapter->control->IsItemUnselectable(0));
    EXPECT_TRUE(adapter->control->IsItemUnselectable(1)) << "the custom and blank entries stay disabled";
    EXPECT_FALSE(adapter->control->IsItemUnselectable(3));
    // With the new items A is at index 2 and B at index 3, so this picks "b". Setting the index
    // and then notifying sends the value once.
    adapter->control->SetSelectedIndex(3);
    adapter->control->NotifyChanged();
    EXPECT_EQ(sent, std::vector<any_regular_t>{text("b")});
    // The element is a number where a dictionary is needed, so the cast throws.
    EXPECT_THROW(adapter->set_items(arr({number(3)})), tolvo::bad_cast);
}

TEST_F(ChoiceAndNumber, MaxDigitsBoundTheParametersThenTheUnitsMaximumHolds) {
    struct Case {
        double maxDigits;
        double shown;
    };
    // Three digits allow at most 999, so 5000 is cut to that. Twelve digits leave room for 5000,
    // and 0 sets no bound at all.
    for (const Case c : {Case{3, 999}, Case{12, 5000}, Case{0, 5000}}) {
        auto* adapter = make<UI_EveNumberEditAdapter>(dict({{"max_digits", number(c.maxDigits)}, {"value", number(5000)}}));
        EXPECT_EQ(adapter->control->Data().Value(), c.shown) << c.maxDigits;
        // Even in the three-digit case the control ends with the largest double as its maximum:
        // the digit bound acts on the starting value and does not stay as the control's limit.
        EXPECT_EQ(adapter->control->Data().MaxValue(), std::numeric_limits<double>::max()) << c.maxDigits;
    }
}

TEST_F(ChoiceAndNumber, ChangingTheUnitShowsTheValueInItWithoutWritingTheCell) {
    // The cell's value is in inches here because that unit has factor 1; the cm entry shows it
    // multiplied by 2.54.
    auto* adapter = make<UI_EveNumberEditAdapter>(
        dict({{"units", any_regular_t(arr({unitEntry("in", 1.0, "#.##"), unitEntry("cm", 2.54, "#.##")}))}}));
    ASSERT_NE(adapter->unit_popup, nullptr);
    EXPECT_EQ(adapter->control->Data().DecimalPlaces(), 2);
    EXPECT_EQ(adapter->control->Data().FormatFlags(), 0);
    std::vector<double> sent;
    adapter->monitor([&](const double& value) { sent.push_back(value); });
    adapter->display(1.0);
    EXPECT_EQ(adapter->control->Data().Value(), 1.0);
    // Choosing cm redraws the stored 1.0 as 2.54. The cell's value has not changed, so nothing may
    // be sent.
    adapter->unit_popup->control->SetSelectedIndex(1);
    adapter->unit_popup->control->NotifyChanged();
    EXPECT_DOUBLE_EQ(adapter->control->Data().Value(), 2.54);
    EXPECT_TRUE(sent.empty());
    // Typed while cm is chosen, so it is turned back before sending: 5.08 / 2.54 = 2.0. Setting
    // the value, beginning and committing add up to one send.
    adapter->control->SetValue(5.08);
    adapter->control->NotifyInteractionBegin();
    adapter->control->NotifyInteractionCommit();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_DOUBLE_EQ(sent[0], 2.0);

    placeAtMeasure(*adapter);
    EXPECT_GT(adapter->popup_column_width, 10);
    const auto edit = adapter->control->GetBounds(true);
    const auto popup = adapter->unit_popup->control->GetBounds(true);
    EXPECT_FLOAT_EQ(popup.x - (edit.x + edit.width), 10.0f)
        << "10 units between the edit and its unit pop-up";
    // The gap is taken out of the edit's width: a default width of 60 would leave an edit of 50.
    EXPECT_FLOAT_EQ(edit.width, static_cast<float>(adapter->default_width - 10));
}

TEST_F(ChoiceAndNumber, TheDefaultFormatShowsNoDecimalsAndDropsTrailingZeros) {
    auto* adapter = make<UI_EveNumberEditAdapter>();
    EXPECT_EQ(adapter->unit_popup, nullptr);
    EXPECT_EQ(adapter->control->Data().DecimalPlaces(), 0);
    // The formats written as "#.##" above give flags 0, so the 4 belongs to the default format.
    EXPECT_EQ(adapter->control->Data().FormatFlags(), 4);
}

// Without a unit pop-up there is nothing to keep apart: the field takes the
// width its digits were measured for, whole.
TEST_F(ChoiceAndNumber, AFieldWithoutUnitsTakesItsMeasuredWidth) {
    auto* adapter = make<UI_EveNumberEditAdapter>(dict({{"digits", any_regular_t(3.0)}}));
    ASSERT_EQ(adapter->unit_popup, nullptr);
    placeAtMeasure(*adapter);
    EXPECT_FLOAT_EQ(adapter->control->GetBounds(true).width, static_cast<float>(adapter->default_width));
    EXPECT_GT(adapter->default_width, 10);
}

TEST_F(ChoiceAndNumber, AUnitThatCannotScaleShowsTheValueUnscaled) {
    // The first unit, the one in use, has factor 0, which counts as 1 in both directions: 6.0 is
    // shown as 6.0, and a typed 7.0 is sent as 7.0. Dividing by the factor as given would send
    // infinity.
    auto* adapter = make<UI_EveNumberEditAdapter>(
        dict({{"units", any_regular_t(arr({unitEntry("zero", 0.0, "#"), unitEntry("two", 2.0, "#")}))}}));
    adapter->display(6.0);
    EXPECT_EQ(adapter->control->Data().Value(), 6.0);
    std::vector<double> sent;
    adapter->monitor([&](const double& value) { sent.push_back(value); });
    adapter->control->SetValue(7.0);
    adapter->control->NotifyInteractionCommit();
    EXPECT_EQ(sent, std::vector<double>{7.0});
}

TEST_F(ChoiceAndNumber, AComboShowsAnUnknownTextAndSendsValuesNotNames) {
    auto* adapter = make<UI_EveComboBoxAdapter>(
        dict({{"items", any_regular_t(arr({item("Letter", text("letter")), item("Legal", text("legal"))}))}}));
    std::vector<std::string> sent;
    adapter->monitor([&](const std::string& value) { sent.push_back(value); });
    // No item has this value, so the text itself is shown.
    adapter->display("A4 rotated");
    EXPECT_EQ(adapter->control->GetText(), u"A4 rotated");
    adapter->display("legal");
    EXPECT_EQ(adapter->control->GetSelectedIndex(), 1);
    // Entry 0 is named Letter but has the value letter, and the value is what is sent.
    adapter->control->SetSelectedIndex(0);
    adapter->control->NotifyChanged();
    EXPECT_EQ(sent, std::vector<std::string>{"letter"});
    adapter->control->NotifyChanged();
    EXPECT_EQ(sent.size(), 1u) << "an unchanged value is not sent again";
    // Index -1 means no entry is chosen, so the adapter reads the text field and sends what was
    // typed.
    adapter->control->SetSelectedIndex(-1);
    adapter->control->SetText(u"Typed");
    adapter->control->NotifyChanged();
    EXPECT_EQ(sent.back(), "Typed");
}

TEST_F(ChoiceAndNumber, APicturePopupListWithoutPicturesIs40By19PlusItsLabel) {
    // The items have no pictures and the adapter no label, which leaves the bare 40 by 19. The
    // labelled adapter below adds its label's width to the 40.
    auto* adapter = make<UI_EvePicturePopupListboxAdapter>(
        dict({{"items", any_regular_t(arr({item("Red", text("red")), item("Blue", text("blue"))}))}}));
    tolvo::extents_t extents;
    adapter->measure(extents);
    EXPECT_EQ(extents.horizontal().length, 40);
    EXPECT_EQ(extents.vertical().length, 19);
    auto* labelled = make<UI_EvePicturePopupListboxAdapter>(dict({{"label", text("Colour:")}}));
    labelled->measure(extents);
    EXPECT_EQ(extents.horizontal().length, 40 + labelled->label_width);
    adapter->display(text("blue"));
    EXPECT_EQ(adapter->control->GetList()->GetSelection(), (std::set<unsigned>{1}));
    adapter->display(text("green"));
    EXPECT_EQ(adapter->control->GetList()->GetSelection(), (std::set<unsigned>{0})) << "no match selects entry 0";
}

// Adds list boxes filled with plain rows. The rows share one text, so the tests tell them apart by
// index.
class ListBoxes : public ChoiceAndNumber {
protected:
    UI_EveListBoxAdapter* makeList(int count) {
        auto* adapter = make<UI_EveListBoxAdapter>();
        for (int i = 0; i < count; ++i) adapter->control->AddTextItem(u"row");
        adapter->control->LayoutItems();
        return adapter;
    }
};

TEST_F(ListBoxes, ShowingARunSelectsItsIndicesAndSendsNothing) {
    auto* adapter = makeList(6);
    std::vector<UI_EveListBoxAdapter::selection_t> sent;
    adapter->monitor([&](const UI_EveListBoxAdapter::selection_t& value) { sent.push_back(value); });
    // A run is the first index and the one after the last: {2, 5} selects 2, 3 and 4.
    adapter->display({2, 5});
    EXPECT_EQ(adapter->control->GetSelection(), (std::set<unsigned>{2, 3, 4}));
    // Equal ends still select the row at the start, so {2, 2} shows row 2 and not an empty
    // selection.
    adapter->display({2, 2});
    EXPECT_EQ(adapter->control->GetSelection(), (std::set<unsigned>{2}));
    EXPECT_TRUE(sent.empty());
}

// A run from a cell may end far past the last row; it selects up to the last
// row and no further, at once.
TEST_F(ListBoxes, ARunPastTheLastRowEndsAtTheLastRow) {
    auto* adapter = makeList(6);
    // The end is the largest 32-bit unsigned value. Stepping through such a run index by index
    // would take billions of turns, so it has to be cut to the six rows first.
    adapter->display({4, 4294967295u});
    EXPECT_EQ(adapter->control->GetSelection(), (std::set<unsigned>{4, 5}));
    // Here the start too is past the last row. The test asks only that the call returns with the
    // six rows intact; it leaves the resulting selection open.
    adapter->display({4294967295u, 4294967295u});
    EXPECT_EQ(adapter->control->GetItemCount(), 6u);
}

// A selection that fails while the cell's value is shown leaves the user's
// later choices going to the cell.
TEST_F(ListBoxes, AFailedDisplayStillLetsTheUsersSelectionThrough) {
    auto* adapter = makeList(6);
    std::vector<UI_EveListBoxAdapter::selection_t> sent;
    adapter->monitor([&](const UI_EveListBoxAdapter::selection_t& value) { sent.push_back(value); });
    // Copied before the handler is replaced, so that the wrapper below can still pass
    // notifications on to the adapter.
    const std::function<void()> adapterHandler = adapter->control->selectionChangedHandler;
    bool fail = true;
    adapter->control->selectionChangedHandler = [&] {
        if (fail) throw std::runtime_error("the selection failed");
        adapterHandler();
    };
    EXPECT_THROW(adapter->display({1, 3}), std::runtime_error);
    fail = false;
    // Stands for the user's choice after the failure. Had the throw left the adapter still
    // treating changes as its own display, {4, 5} would not arrive.
    adapter->control->SelectItemAtIndex(4, true);
    using run = UI_EveListBoxAdapter::selection_t;
    EXPECT_EQ(sent, (std::vector<run>{run{4, 5}}));
}

// A display that fails part way leaves a partial selection: showing the same
// run again, or the one shown before it, selects that run whole.
TEST_F(ListBoxes, AValueShownAgainAfterAFailedDisplaySelectsItsWholeRun) {
    using run = UI_EveListBoxAdapter::selection_t;
    const struct {
        run again;
        std::set<unsigned> selected;
    } cases[] = {{{1, 4}, {1, 2, 3}}, {{4, 6}, {4, 5}}};
    // The two cases show the run that failed, {1, 4}, and the one shown before it, {4, 6}.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.again));
        auto* adapter = makeList(6);
        adapter->display({4, 6});
        const std::function<void()> adapterHandler = adapter->control->selectionChangedHandler;
        int changes = 0;
        adapter->control->selectionChangedHandler = [&] {
            // The selection grows row by row, with a notification for each change. The second one
            // throws when rows 1 and 2 are selected, so row 3 is left out. The count then moves
            // past 2, and later displays go through.
            if (++changes == 2) throw std::runtime_error("the selection failed");
            adapterHandler();
        };
        EXPECT_THROW(adapter->display({1, 4}), std::runtime_error);
        ASSERT_EQ(adapter->control->GetSelection(), (std::set<unsigned>{1, 2}));
        // The adapter may not skip this as a value already shown. If it still held either run as
        // its last value, the partial selection {1, 2} would stay on screen.
        adapter->display(c.again);
        EXPECT_EQ(adapter->control->GetSelection(), c.selected);
    }
}

// The user's selection reaches the cell as the run from the first to after the last selected.
TEST_F(ListBoxes, AUsersSelectionIsSentAsARun) {
    auto* adapter = makeList(6);
    // Lets the last row be deselected below, which the empty-selection case needs.
    adapter->control->allowEmptySelection = true;
    std::vector<UI_EveListBoxAdapter::selection_t> sent;
    adapter->monitor([&](const UI_EveListBoxAdapter::selection_t& value) { sent.push_back(value); });
    // Row 1 alone gives {1, 2}. Adding row 3 gives {1, 4}, which takes in the unselected row 2, as
    // a run cannot hold a gap. Taking row 1 out leaves {3, 4}, and taking row 3 out leaves nothing
    // to send.
    adapter->control->SelectItemAtIndex(1, true);
    adapter->control->SelectItemAtIndex(3, false);
    adapter->control->SelectItem(adapter->control->GetItemAt(1).get(), 0, false);
    adapter->control->SelectItem(adapter->control->GetItemAt(3).get(), 0, false);
    adapter->control->NotifySelectionChanged();
    EXPECT_TRUE(adapter->control->GetSelection().empty());
    using run = UI_EveListBoxAdapter::selection_t;
    EXPECT_EQ(sent, (std::vector<run>{run{1, 2}, run{1, 4}, run{3, 4}})) << "an empty selection sends nothing";
    // The empty selection leaves the last value alone as well, not just the cell.
    EXPECT_EQ(adapter->last_value, (run{3, 4}));
}

}  // namespace
