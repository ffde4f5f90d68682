/*
 * Tests the list box through real mouse and key input: row layout, selection, check boxes,
 * highlighting, the painted picture and random use. The fixture keeps one current list, which Make
 * replaces, and counts its change notices. Selection is kept in two places, the list's own set and
 * a flag in each row, so several tests compare GetSelection with Flagged. Tests that need another
 * orientation or a list without its inner view add the list themselves instead of calling Make.
 */
#include "canvas_controls/UI_Checkbox.h"
#include "canvas_controls/UI_ListBox.h"
#include "canvas_controls/UI_StaticText.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "support/TestDepth.h"
#include "testing/RandomGestures.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace controls_testing;

class ListBoxes : public GestureTest {
protected:
    // Replaces the current list, so a test can call it once per case and start with no selection
    // left over.
    CountedRef<UI_ListBox> Make(std::vector<std::u16string> texts, RectF bounds = {10, 10, 150, 120},
                                bool checkboxes = false, bool highlight = false) {
        if (list) window->RemoveChild(list.get());
        list = addView<UI_ListBox>(window.get(), bounds, false, checkboxes, highlight);
        // Has to come before the rows are added: a list without its inner view drops them.
        list->BuildInnerView();
        for (const auto& text : texts) list->AddTextItem(text);
        // Reset after the rows are in and just before the handler is set, so the count covers only
        // what the test does.
        notices = 0;
        list->SetChangeHandler([this] { ++notices; });
        return list;
    }

    // The last letter runs from a to z and then starts again, so texts repeat from the 27th row
    // on.
    CountedRef<UI_ListBox> MakeNumbered(int count) {
        std::vector<std::u16string> texts;
        for (int i = 0; i < count; ++i) texts.push_back(u"Row " + std::u16string(1, char16_t(u'a' + i % 26)));
        return Make(texts);
    }

    // A borrowed pointer, good only while the list keeps the row. It is null where GetItemAt finds
    // no row.
    UI_ListBoxItem* Row(std::size_t index) { return list->GetItemAt(index).get(); }

    void ClickRow(std::size_t index, std::uint8_t modifiers = 0) {
        // A row scrolled out of the viewport could not be hit, so it is brought into sight first,
        // and its centre is taken only after the scroll.
        list->GetInnerView()->RevealRect(Row(index)->GetBounds(true), true);
        ClickWith(CentreOf(Row(index)), modifiers);
    }

    // Builds the selection from the rows' own flags, independently of the set the list reports.
    std::set<unsigned> Flagged() {
        std::set<unsigned> flagged;
        for (std::size_t i = 0; i < list->GetItemCount(); ++i)
            if (Row(i)->IsSelected()) flagged.insert(unsigned(i));
        return flagged;
    }

    CountedRef<UI_ListBox> list;
    int notices = 0;
};


TEST_F(ListBoxes, RowsStackAtTheFontsRowHeightAsWideAsTheViewportWithTheNewestInSight) {
    Make({});
    zelui::drawbot::FontP font(*supplier, ThemeGetString(0).c_str(), nullptr, 11.0f);
    // The sum is rounded down before the last unit is added: an ascent of 10.2 and a descent of
    // 2.6 make 13.8, then 13, then a row height of 14.
    const float expected = std::floor(font->GetAscent() + font->GetDescent() + 1) + 1;
    EXPECT_EQ(list->GetRowHeight(), expected);
    for (int i = 0; i < 30; ++i) list->AddTextItem(u"Row");
    // Read after the rows are in, because the vertical bar that they bring on narrows the
    // viewport.
    const float viewportWidth = list->GetInnerView()->GetViewport()->GetBounds(false).width;
    EXPECT_LT(viewportWidth, 150.0f);  // the vertical bar took its strip
    for (std::size_t i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Row(i)->GetBounds(true), (RectF{0, float(i) * expected, viewportWidth, expected}));
    }
    const RectF visible = list->GetInnerView()->GetVisibleContentRect();
    const RectF last = Row(29)->GetBounds(true);
    // The last row lies wholly inside the visible area, and a top above zero shows that the list
    // scrolled to get there.
    EXPECT_LE(visible.y, last.y);
    EXPECT_GE(visible.y + visible.height, last.y + last.height);
    EXPECT_GT(visible.y, 0);
    EXPECT_EQ(list->GetContentSize(), (RectF{0, 0, viewportWidth, 30 * expected}));
}

TEST_F(ListBoxes, AHorizontalListLaysRowsSideBySideAsHighAsTheViewport) {
    list = addView<UI_ListBox>(window.get(), {10, 10, 300, 60}, true, false, false);
    list->BuildInnerView();
    for (int i = 0; i < 3; ++i) list->AddTextItem(u"Column");
    const float height = list->GetInnerView()->GetViewport()->GetBounds(false).height;
    EXPECT_GT(height, 10.0f);
    // Each row is 200 wide, so they start at 0, 200 and 400 and make 600 in all, wider than the
    // 300 of the list.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Row(i)->GetBounds(true), (RectF{200.0f * i, 0, 200, height}));
    EXPECT_EQ(list->GetContentSize(), (RectF{0, 0, 600, height}));
    // The rows are exactly as high as the viewport, so there is nothing to scroll vertically.
    EXPECT_TRUE(list->GetInnerView()->GetVerticalScrollBar()->IsDisabled());
}

// A row that counts the geometry notices reaching it: each lay-out of the list
// sends one through every row.
class CountingRow : public UI_ListBoxItem {
public:
    CountingRow() : UI_ListBoxItem(false) {}
    // Counts first and then hands the notice to the base class, so the row still behaves like an
    // ordinary one.
    void OnNodeNotification(int kind) override {
        if (kind == kNotifyGeometry) ++geometryNotices;
        UI_ListBoxItem::OnNodeNotification(kind);
    }
    int geometryNotices = 0;
};

// Filling a list row by row laid every row out again on each add; rows added
// in one fill are laid out once, at its end, and end where row-by-row adds put
// them, vertical and horizontal, with the last row in sight.
TEST_F(ListBoxes, RowsAddedInOneFillAreLaidOutOnceAndEndAsAddedOneByOne) {
    for (bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        // Builds the same list of 201 rows either way and returns it with its first row, whose
        // counter tells how often a lay-out reached it.
        const auto fill = [&](bool inOneFill) {
            CountedRef<UI_ListBox> made =
                addView<UI_ListBox>(window.get(), {10, 10, 150, 120}, horizontal, false, false);
            made->BuildInnerView();
            CountedRef<CountingRow> first(new CountingRow);
            first->SetBounds({0, 0, 10, 14});
            first->SetText(u"First");
            if (inOneFill) made->BeginFill();
            // The list gets a reference of its own, and the test keeps one to read the counter
            // later.
            made->AddItem(CountedRef<UI_ListBoxItem>(first.get()));
            for (int i = 0; i < 200; ++i) made->AddTextItem(u"Row");
            // Counting starts again here, so the figure covers EndFill alone.
            first->geometryNotices = 0;
            if (inOneFill) made->EndFill();
            return std::pair{made, first};
        };
        const auto [byRow, byRowFirst] = fill(false);
        const auto [filled, filledFirst] = fill(true);
        // The limit allows a few notices for the final lay-out, but not one for each of the 201
        // rows.
        EXPECT_LT(filledFirst->geometryNotices, 10);
        // Stops the test on a mismatch, since the loop below uses one count to index both lists.
        ASSERT_EQ(filled->GetItemCount(), byRow->GetItemCount());
        for (std::size_t i = 0; i < filled->GetItemCount(); ++i)
            ASSERT_EQ(filled->GetItemAt(i)->GetBounds(true), byRow->GetItemAt(i)->GetBounds(true)) << i;
        EXPECT_EQ(filled->GetContentSize(), byRow->GetContentSize());
        // Equal visible areas mean that both lists have also scrolled to the same place.
        EXPECT_EQ(filled->GetInnerView()->GetVisibleContentRect(), byRow->GetInnerView()->GetVisibleContentRect());
        window->RemoveChild(byRow.get());
        window->RemoveChild(filled.get());
    }
}

// Before BuildInnerView every call here must be harmless: the added row is dropped, removing and
// selecting do nothing, a lookup gives null, and the row height has its fallback of 14.
TEST_F(ListBoxes, AListWithoutItsInnerViewTakesNoRows) {
    list = addView<UI_ListBox>(window.get(), {10, 10, 150, 120}, false, false, false);
    list->AddTextItem(u"lost");
    list->RemoveAllItems();
    list->SelectItemAtIndex(0, true);
    EXPECT_EQ(list->GetItemCount(), 0u);
    EXPECT_EQ(list->GetItemAt(0).get(), nullptr);
    EXPECT_EQ(list->GetRowHeight(), 14.0f);
}

TEST_F(ListBoxes, ClicksWithShiftAndControlSelectAsTheSwitchesSay) {
    // One click with the selection and anchor expected after it. The steps of a case build on one
    // another.
    struct Step {
        std::size_t row;
        std::uint8_t modifiers;
        std::set<unsigned> selection;
        int anchor;
    };
    struct Case {
        const char* name;
        bool multiple;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"shift without multiple selection is a plain click", false,
         {{2, 0, {2}, 2}, {5, kModifierShift, {5}, 5}, {1, kModifierControl, {1}, 1}}},
        {"shift ranges grow from the anchor", true,
         {{2, 0, {2}, 2}, {5, kModifierShift, {2, 3, 4, 5}, 2}, {0, kModifierShift, {0, 1, 2, 3, 4, 5}, 2}}},
        {"control adds and toggles", true,
         {{1, 0, {1}, 1}, {3, kModifierControl, {1, 3}, 3}, {1, kModifierControl, {3}, 3}, {3, kModifierControl, {0}, 0}}},
        {"the last row toggled off gives way to row 0", true,
         {{4, 0, {4}, 4}, {4, kModifierControl, {0}, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeNumbered(8);
        list->multipleSelection = c.multiple;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(testing::Message() << "row " << step.row << " modifiers " << int(step.modifiers));
            const int before = notices;
            ClickRow(step.row, step.modifiers);
            EXPECT_EQ(list->GetSelection(), step.selection);
            EXPECT_EQ(Flagged(), step.selection);
            EXPECT_EQ(list->GetAnchorIndex(), step.anchor);
            // Asks for at least one notice per click and does not fix the number.
            EXPECT_GT(notices, before);
        }
    }
}

TEST_F(ListBoxes, APlainClickOnTheSelectedRowStillNotifies) {
    MakeNumbered(4);
    ClickRow(1);
    const int before = notices;
    ClickRow(1);
    // Exactly one notice, even though the selection is the same as before.
    EXPECT_EQ(notices, before + 1);
    EXPECT_EQ(list->GetSelection(), (std::set<unsigned>{1}));
}

TEST_F(ListBoxes, RowsPassTheirEventsOnAndCanSelectOnTheRelease) {
    MakeNumbered(3);
    std::vector<int> kinds;
    list->mouseHandler = [&](const MouseEvent& event) { kinds.push_back(event.kind); };
    list->selectOnRelease = true;
    const POINT at = CentreOf(Row(2));
    Press(at);
    EXPECT_EQ(list->GetSelection(), (std::set<unsigned>{2}));
    // Moves the selection away between press and release, so finding row 2 selected again proves
    // that the release selects by itself.
    list->SelectItemAtIndex(0, true);
    Release(at);
    EXPECT_EQ(list->GetSelection(), (std::set<unsigned>{2}));
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kMousePress), kinds.end());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kMouseRelease), kinds.end());
}

TEST_F(ListBoxes, APressOnEmptySpaceClearsTheSelectionSilentlyWhenAllowed) {
    MakeNumbered(2);
    // Both switches are on here. Without an allowed empty selection, row 0 would be picked
    // instead, as in the control-click cases.
    list->allowEmptySelection = true;
    list->clickClearsSelection = true;
    ClickRow(1);
    const int before = notices;
    // Two rows fill only the top of the list, so a point 100 units down is in the empty space
    // below them.
    const POINT below = ClientPoint(list.get(), {20, 100});
    Press(below);
    Release(below);
    EXPECT_TRUE(list->GetSelection().empty());
    EXPECT_TRUE(Flagged().empty());
    EXPECT_EQ(list->GetAnchorIndex(), -1);
    // Clearing this way empties the set, the flags and the anchor, but sends no change notice.
    EXPECT_EQ(notices, before);
}

TEST_F(ListBoxes, ArrowsStepOverRowsThatCannotBeSelected) {
    MakeNumbered(5);
    Row(2)->selectable = false;
    list->TakeFocus();
    Tap(VK_DOWN);  // no anchor yet: nothing
    EXPECT_TRUE(list->GetSelection().empty());
    ClickRow(1);
    struct Step {
        int key;
        std::uint8_t modifiers;
        int anchor;
    };
    // Row 2 is passed over in both directions: down from 1 lands on 3, and left from 3 lands on 1.
    // At either end a further key changes nothing, and shift does not extend the selection because
    // multiple selection is off.
    const Step steps[] = {
        {VK_DOWN, 0, 3}, {VK_RIGHT, 0, 4}, {VK_DOWN, 0, 4}, {VK_DOWN, kModifierShift, 4},
        {VK_UP, 0, 3}, {VK_LEFT, 0, 1}, {VK_UP, 0, 0}, {VK_UP, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "key " << step.key << " modifiers " << int(step.modifiers));
        Tap(step.key, step.modifiers);
        EXPECT_EQ(list->GetAnchorIndex(), step.anchor);
        EXPECT_EQ(list->GetSelection(), (std::set<unsigned>{unsigned(step.anchor)}));
    }
}

TEST_F(ListBoxes, TypingALetterSearchesAfterTheAnchorAndWraps) {
    Make({u"Apple", u"banana", u"Berry"});
    list->TakeFocus();
    Key(WM_CHAR, 'b');  // no anchor: nothing
    EXPECT_TRUE(list->GetSelection().empty());
    ClickRow(1);
    // The search starts after the anchor and ignores case: from banana it finds Berry, and from
    // Berry it goes past the end and Apple back to banana. A letter without a match keeps the
    // selection.
    Key(WM_CHAR, 'b');
    EXPECT_EQ(list->GetSelection(), (std::set<unsigned>{2}));
    Key(WM_CHAR, 'b');
    EXPECT_EQ(list->GetSelection(), (std::set<unsigned>{1}));
    Key(WM_CHAR, 'z');
    EXPECT_EQ(list->GetSelection(), (std::set<unsigned>{1}));
    list->typeToSelect = false;
    // Apple would match, so an unchanged selection shows that the switch turned the search off.
    Key(WM_CHAR, 'a');
    EXPECT_EQ(list->GetSelection(), (std::set<unsigned>{1}));
}

TEST_F(ListBoxes, AClickOnARowsCheckBoxCallsTheCheckHandlerWithTheNewValue) {
    Make({u"One", u"Two"}, {10, 10, 150, 120}, true);
    std::vector<int> values;
    Row(1)->checkHandler = [&](int value) { values.push_back(value); };
    ASSERT_NE(Row(1)->GetCheckbox(), nullptr);
    // A point near the row's left end, over the box and not the label.
    const POINT box = ClientPoint(Row(1), {10, 8});
    Press(box);
    Release(box);
    Press(box);
    Release(box);
    // Two clicks report the value after each change, first on and then off.
    EXPECT_EQ(values, (std::vector<int>{1, 0}));
    Row(0)->SetCheckValue(1);
    EXPECT_EQ(Row(0)->GetCheckbox()->GetChecked(), 1);
}

TEST_F(ListBoxes, ARowShowsItsCheckBoxAndLabelOnlyWhereTheyFit) {
    struct Case {
        float width;
        bool box, label;
    };
    // The widths lie on both sides of each limit: the box appears at 18, the label at 34. As the
    // label starts at 24, it is shown once it has 10 units to itself.
    const Case cases[] = {{17, false, false}, {18, true, false}, {33, true, false}, {34, true, true}, {200, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CountedRef<UI_ListBoxItem> row = addView<UI_ListBoxItem>(window.get(), {0, 0, 100, 14}, true);
        row->SetText(u"Label");
        // The row is made 100 wide and then resized, so the test covers the update on a change of
        // bounds.
        row->SetBounds({0, 0, c.width, 14});
        EXPECT_EQ(row->GetCheckbox()->IsVisible(), c.box);
        EXPECT_EQ(row->GetLabel()->IsVisible(), c.label);
        // The label keeps its place even when it is hidden.
        EXPECT_EQ(row->GetLabel()->GetBounds(true).x, 24.0f);
        window->RemoveChild(row.get());
    }
}

TEST_F(ListBoxes, HighlightFollowsThePointerAndNotifiesOnlyOnAChange) {
    Make({u"One", u"Two", u"Three"}, {10, 10, 150, 120}, false, true);
    int highlights = 0;
    list->highlightChangedHandler = [&] { ++highlights; };
    MoveTo(CentreOf(Row(1)));
    EXPECT_TRUE(Row(1)->IsHighlighted());
    EXPECT_EQ(highlights, 1);
    // Three units to the side is still the same row, so no further notice is due.
    MoveTo({CentreOf(Row(1)).x + 3, CentreOf(Row(1)).y});
    EXPECT_EQ(highlights, 1);
    MoveTo(CentreOf(Row(2)));  // row 1 hears that the pointer left, then row 2 that it came
    EXPECT_FALSE(Row(1)->IsHighlighted());
    EXPECT_TRUE(Row(2)->IsHighlighted());
    // The count goes from 1 to 3 in one move, as leaving row 1 and entering row 2 each notify.
    EXPECT_EQ(highlights, 3);
}

TEST_F(ListBoxes, ThePictureShowsRowStatesAndTheFrame) {
    palette.Assign({232, 267, 233, 234, 235, 236, 240, 241, 242, 243});
    Make({u"One", u"Two", u"Three", u"Four"}, {10, 10, 150, 120}, false, true);
    // Needed so that rows 1 and 2 can be selected together: row 0 stays plain, row 1 is selected,
    // row 2 is selected and highlighted, and row 3 is only highlighted.
    list->multipleSelection = true;
    list->SelectItemAtIndex(1, false);
    list->SelectItemAtIndex(2, false);
    Row(2)->SetHighlighted(true);
    Row(3)->SetHighlighted(true);
    const float h = list->GetRowHeight();
    const testing_support::TempDir temp(L"list-box");
    auto judge = [&](const char* name) { return PrintWindow(temp.path() / name); };
    // Gives the nearest palette id without a distance limit, so it suits flat areas and not the
    // edges of text.
    auto idAt = [&](const drawbot_testing::PngVerdict& picture, int x, float y) {
        return palette.Classify(picture.at(x, int(y)) >> 8).first;
    };
    Pump();
    auto picture = judge("unfocused.png");
    const int x = 10 + 140;  // right of every label
    EXPECT_EQ(idAt(picture, x, 10 + h * 0 + h / 2), 233u);
    EXPECT_EQ(idAt(picture, x, 10 + h * 1 + h / 2), 234u);
    // Rows 2 and 3 show the same fill, so the highlight wins over the selection.
    EXPECT_EQ(idAt(picture, x, 10 + h * 2 + h / 2), 235u);
    EXPECT_EQ(idAt(picture, x, 10 + h * 3 + h / 2), 235u);
    EXPECT_EQ(idAt(picture, x, 10 + h * 1 + 0.5f), 240u);    // the bevel atop a row
    EXPECT_EQ(idAt(picture, x, 10 + h * 1 - 1), 236u);       // the line below the one before
    EXPECT_EQ(idAt(picture, 10, 60), 232u);
    // The empty space below the four rows has the same fill as a plain row.
    EXPECT_EQ(idAt(picture, 12, 10 + h * 4 + 20), 233u);
    EXPECT_EQ(Row(2)->GetLabel()->GetText(), u"Three");
    // The label colours follow the row states.
    std::set<ColorID> labelColors;
    for (std::size_t row = 0; row < 3; ++row)
        for (int px = 14; px < 60; ++px)
            for (int py = 0; py < int(h); ++py) {
                const auto [id, distance] = palette.Classify(picture.at(px, int(10 + h * row) + py) >> 8);
                // Only pixels very close to a palette colour count, because the blended edges of
                // the letters could fall nearest to some other id.
                if (distance <= 8) labelColors.insert(id);
            }
    for (ColorID text : {241, 242, 243}) EXPECT_TRUE(labelColors.count(text)) << text;
    list->TakeFocus();
    Pump();
    picture = judge("focused.png");
    // The same frame pixel showed 232 before, so focus alone changes its colour.
    EXPECT_EQ(idAt(picture, 10, 60), 267u);
}

// Random lists driven by random input, with owners that empty the list while a
// selection notice runs: the rows' flags and the selection never disagree.
TEST_F(ListBoxes, RandomListsAndInputKeepTheSelectionInStep) {
    // A fixed seed, so a failing run can be repeated.
    std::mt19937 random(87);
    auto chance = [&](int percent) { return int(random() % 100) < percent; };
    auto fill = [&] {
        list->RemoveAllItems();
        // Makes 0 to 39 rows, so an empty list comes up too. About one text in ten is empty, a few
        // of the others run to as many as 2000 letters, and some 15 in 100 rows cannot be
        // selected.
        for (int i = 0, n = int(random() % 40); i < n; ++i) {
            list->AddTextItem(chance(10) ? u"" : std::u16string(1 + random() % (chance(5) ? 2000 : 6),
                                                               char16_t(u'a' + random() % 5)));
            list->GetItemAt(list->GetItemCount() - 1)->selectable = !chance(15);
        }
    };
    const int kSteps = testing_support::testDepth(100, 5000);
    for (int round = 0; round < 4; ++round) {
        // The four rounds go through every pairing of check boxes and highlighting: odd rounds
        // have the boxes, the last two the highlight.
        Make({}, {10, 10, 150, 120}, round % 2 == 1, round >= 2);
        list->multipleSelection = chance(60);
        list->allowEmptySelection = chance(50);
        list->clickClearsSelection = chance(50);
        list->selectOnRelease = chance(30);
        bool refill = false;
        // The owner may empty the list in the middle of a notice, but only asks for a refill. The
        // loop does that before its next gesture, once the notice has returned.
        list->SetChangeHandler([&] {
            if (chance(3)) list->RemoveAllItems();
            if (chance(2)) refill = true;
        });
        fill();
        list->TakeFocus();
        for (int step = 0; step < kSteps; ++step) {
            if (refill) {
                refill = false;
                fill();
            }
            // The points run from -10 to 159 across and from -10 to 129 down on a list of 150 by
            // 120, so some gestures fall outside it.
            RandomGesture(random, ClientPoint(list.get(), {float(random() % 170) - 10, float(random() % 140) - 10}), 5);
            ASSERT_EQ(list->GetSelection(), Flagged()) << "step " << step;
            const int anchor = list->GetAnchorIndex();
            // The anchor is either -1 or a row that still exists, also after the handler has
            // emptied the list.
            ASSERT_TRUE(anchor == -1 || (anchor >= 0 && anchor < int(list->GetItemCount()))) << anchor;
        }
        // A gesture may end with the button still down, so it is released before the next round
        // replaces the list.
        Release(ClientPoint(list.get(), {0, 0}));
    }
}

}  // namespace
