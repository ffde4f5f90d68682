/*
 * Checks what control and layout adapters do with lists that are partial, out of range or of the
 * wrong kind, and how they treat children, layout and localized text. Most tests create a widget
 * through its registration, move it off its defaults, read a small PropList into it and compare
 * the getters. The presets matter: they tell a value that was kept from one that was reset, and
 * the adapters do both, depending on the key. Reference counts are checked at the end of some
 * tests to show that an adapter holds on to nothing it has released.
 */
#include "AdapterChainTesting.h"
#include "canvas_adapters/AdapterValues.h"
#include "canvas_binding/CanvasErrors.h"
#include "canvas_binding/ExceptionT.h"
#include "canvas_controls/UI_Checkbox.h"
#include "canvas_controls/UI_HotTextNumber.h"
#include "canvas_controls/UI_NumberEdit.h"
#include "canvas_controls/UI_PictureButton.h"
#include "canvas_controls/UI_PicturePopup.h"
#include "canvas_controls/UI_RadioButton.h"
#include "canvas_controls/UI_StaticText.h"
#include "canvas_controls/UI_TextButton.h"
#include "canvas_controls/UI_TextCrawl.h"
#include "canvas_core/Localizer.h"
#include "canvas_layout/UI_ArrangementView.h"
#include "canvas_layout/UI_GridView.h"
#include "canvas_layout/UI_LayoutView.h"
#include "testing/ControlTesting.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace controls_testing;
using namespace adapters_testing;
using zelcore::proplist::PropList;

// Creates a widget by its registered name and returns it as its own class. The cast is to a
// reference, so a registration that makes another class throws std::bad_cast instead of giving
// null. The new reference takes its count before the local node gives up its own.
template <typename Widget>
CountedRef<Widget> made(const char16_t* name) {
    CountedRef<UI_Node> node = registered(name).Create();
    return CountedRef<Widget>(&dynamic_cast<Widget&>(*node));
}

using ControlAdapterReading = ControlWindowTest;

// Stroke sizes and offsets are pairs and are taken only when both halves are in the list.
// strokeSize1 comes without strokeSize2, so 1.5 and 2.5 stay; downOffsetY comes without its X, so
// {1, 1} stays; contentOffset has both parts and becomes {2, 5}.
TEST_F(ControlAdapterReading, AButtonTakesOnlyWhatTheListHoldsAndPairsOnlyWhole) {
    auto button = made<UI_TextButton>(u"zelui::controls::UI_TextButton");
    button->SetStrokeSizes(1.5f, 2.5f);
    button->SetDownOffset({1, 1});
    button->SetTextIndent(7);
    PropList list;
    list.SetValue("strokeSize1", 4.0f);
    list.SetValue("downOffsetY", 3.0f);
    list.SetValue("contentOffsetX", 2.0f);
    list.SetValue("contentOffsetY", 5.0f);
    list.SetValue("springLoaded", 1L);  // another kind: not found
    // The list is read by two adapters in turn, first the one for the look that buttons share,
    // then the text button's own.
    registered(u"zelui::controls::UI_Button").Read(button.get(), list);
    registered(u"zelui::controls::UI_TextButton").Read(button.get(), list);
    EXPECT_EQ(button->GetStrokeSize1(), 1.5f);
    EXPECT_EQ(button->GetStrokeSize2(), 2.5f);
    EXPECT_EQ(button->GetDownOffset(), (PointT<float>{1, 1}));
    EXPECT_EQ(button->GetContentOffset(), (PointT<float>{2, 5}));
    EXPECT_TRUE(button->IsSpringLoaded());
    EXPECT_TRUE(button->changeFocusOnClick);
    // Without an indent the button keeps its own.
    EXPECT_EQ(button->GetTextIndent(), 7.0f);
}

// One list carries an enumeration for each widget, all with the same bad index, and no widget may
// change. This differs from an enumeration that has no index at all, which is tried after the
// loop.
TEST_F(ControlAdapterReading, AnIndexOutsideAnEnumerationsItemsKeepsTheWidgetsValue) {
    auto text = made<UI_StaticText>(u"zelui::controls::UI_StaticText");
    auto button = made<UI_TextButton>(u"zelui::controls::UI_TextButton");
    auto layout = made<UI_LayoutView>(u"zelui::ui::UI_LayoutView");
    auto arrangement = made<UI_ArrangementView>(u"zelui::ui::UI_ArrangementView");
    // None of the presets is 0, so a reader that fell back to the first item would be noticed.
    text->SetAlignment(1);
    text->SetTextTruncation(1);
    button->SetTextAlignment(2);
    layout->layoutMode = 1;
    arrangement->SetArrangementKind(3);
    arrangement->SetHorizontalAlignment(2);
    // Covers both sides of the range and both ends of long. Where long has 64 bits, LONG_MIN cut
    // down to a 32-bit int becomes 0, a valid index, so the range has to be checked before the
    // value is narrowed.
    for (long selected : {-1L, 6L, 7L, LONG_MAX, LONG_MIN}) {
        SCOPED_TRACE(selected);
        PropList list;
        for (const char* key : {"alignment", "textTruncation", "textAlignment", "layoutMode",
                                "ArrangementType", "HorizontalAlignment"})
            WriteAdapterEnumeration(list, key, selected, {}, false);
        registered(u"zelui::controls::UI_StaticText").Read(text.get(), list);
        registered(u"zelui::controls::UI_TextButton").Read(button.get(), list);
        registered(u"zelui::ui::UI_LayoutView").Read(layout.get(), list);
        registered(u"zelui::ui::UI_ArrangementView").Read(arrangement.get(), list);
        EXPECT_EQ(text->GetTextAlignment(), 1);
        EXPECT_EQ(text->GetTextTruncation(), 1);
        EXPECT_EQ(button->GetTextAlignment(), 2);
        EXPECT_EQ(layout->layoutMode, 1);
        EXPECT_EQ(arrangement->kind(), 3);
        EXPECT_EQ(arrangement->HorizontalAlignment(), 2);
    }
    // An arrangement enumeration without "selected" picks the first item; one
    // written without item names still reads back.
    PropList list;
    // Only the type mark is written, so the entry is recognised as an enumeration but names no
    // choice.
    list.GetOrAddPropList("ArrangementType")->SetValue(".aptype", long(kAdapterEnumeration));
    WriteAdapterEnumeration(list, "alignment", 2, {}, false);
    registered(u"zelui::ui::UI_ArrangementView").Read(arrangement.get(), list);
    registered(u"zelui::controls::UI_StaticText").Read(text.get(), list);
    EXPECT_EQ(arrangement->kind(), 0);
    // HorizontalAlignment is missing from this list altogether, so the 2 from the start survives,
    // while the ArrangementType entry without a choice resets the kind from 3 to 0.
    EXPECT_EQ(arrangement->HorizontalAlignment(), 2);
    EXPECT_EQ(text->GetTextAlignment(), 2);
}

// The flags are expected to be 0x28, which is 0x20 plus 0x08: two bits for three entries set to
// true. The 0x01 set beforehand is gone, so a read does not merge the list's bits into the old
// flags.
TEST_F(ControlAdapterReading, NumberControlsTakeTheFormatBitsTheListSetsAndTheirDefaults) {
    auto edit = made<UI_NumberEdit>(u"zelui::controls::UI_NumberEdit");
    auto hot = made<UI_HotTextNumber>(u"zelui::controls::UI_HotTextNumber");
    // A value other than 0, so that the 0 expected after the read can only come from the read.
    edit->SetValue(7);
    edit->SetFormatFlags(0x01);
    PropList list;
    list.SetValue("formatUseSeparator", true);
    list.SetValue("formatPadSign", true);
    list.SetValue("formatNormal", true);
    list.SetValue("formatAlwaysSign", false);
    registered(u"zelui::controls::UI_NumberEdit").Read(edit.get(), list);
    registered(u"zelui::controls::UI_HotTextNumber").Read(hot.get(), list);
    EXPECT_EQ(edit->Data().FormatFlags(), 0x28);
    EXPECT_EQ(hot->Data().FormatFlags(), 0x28);
    // Without bounds both are 0, and the value with them.
    EXPECT_EQ(edit->Data().MaxValue(), 0.0);
    EXPECT_EQ(edit->Data().Value(), 0.0);
    EXPECT_EQ(hot->Data().Increment(), 0.0);

    // More decimals than a number can show are not taken.
    PropList tooPrecise;
    // The upper bound is given so that 2.5 lies within range; the read above shows that a missing
    // bound counts as 0 and pulls the value down with it.
    tooPrecise.SetValue("maxValue", 10.0);
    tooPrecise.SetValue("value", 2.5);
    tooPrecise.SetValue("decimalPlaces", LONG_MAX);
    registered(u"zelui::controls::UI_NumberEdit").Read(edit.get(), tooPrecise);
    registered(u"zelui::controls::UI_HotTextNumber").Read(hot.get(), tooPrecise);
    EXPECT_EQ(edit->Data().DecimalPlaces(), 0);
    EXPECT_EQ(hot->GetDecimalPlaces(), 0);
    // Looks at the text as well as the stored count, since a huge number of decimals would show up
    // as a very long string.
    EXPECT_LT(edit->GetText().size(), 30u);
}

// The same empty popupItems entry has two outcomes: the plain and combo pop-ups keep One and Two,
// while the picture pop-up ends with no items. Entries missing from the list are not kept in the
// same way: the divider becomes false and the font size 11.
TEST_F(ControlAdapterReading, PopupsKeepTheirItemsForAnEmptyListButAPicturePopupTakesIt) {
    auto popup = made<UI_Popup>(u"zelui::controls::UI_Popup");
    auto combo = made<UI_Popup>(u"zelui::controls::UI_Popup_Combo");
    auto picture = made<UI_PicturePopup>(u"zelui::controls::UI_PicturePopup");
    // The cast gives all three pointers one type, which the braced list needs for its element type
    // to be deduced.
    for (UI_Popup* p : {popup.get(), combo.get(), static_cast<UI_Popup*>(picture.get())})
        p->SetItems({u"One", u"Two"});
    PropList list;
    list.SetValue("popupItems", std::list<std::wstring>{});
    registered(u"zelui::controls::UI_Popup").Read(popup.get(), list);
    registered(u"zelui::controls::UI_Popup_Combo").Read(combo.get(), list);
    registered(u"zelui::controls::UI_PicturePopup").Read(picture.get(), list);
    EXPECT_EQ(popup->GetItems().size(), 2u);
    EXPECT_EQ(combo->GetItems().size(), 2u);
    EXPECT_TRUE(picture->GetItems().empty());
    EXPECT_FALSE(popup->GetDrawDivider());
    EXPECT_EQ(popup->GetFontSize(), 11.0f);

    PropList many;
    // A long list must arrive whole, with no item dropped or cut off by a limit.
    many.SetValue("popupItems", std::list<std::wstring>(100000, L"Item"));
    registered(u"zelui::controls::UI_Popup").Read(popup.get(), many);
    EXPECT_EQ(popup->GetItems().size(), 100000u);
}

// A missing colour and an incomplete one are treated differently. With no textColor entry the
// crawl gets {0, 0, 0, 1}. With an entry that holds only red, each absent part counts as 0, alpha
// included, so the result {0.5, 0, 0, 0} is fully transparent.
TEST_F(ControlAdapterReading, ACrawlsColourIsOpaqueBlackWithoutTheEntryAndZeroPerMissingPart) {
    auto crawl = made<UI_TextCrawl>(u"zelui::controls::UI_TextCrawl");
    // White, so that neither expected colour can be mistaken for the old one.
    crawl->SetTextColor({1, 1, 1, 1});
    registered(u"zelui::controls::UI_TextCrawl").Read(crawl.get(), PropList());
    EXPECT_EQ(crawl->GetTextColor(), (zelui::drawbot::ColorRGBA{0, 0, 0, 1}));
    EXPECT_EQ(crawl->GetCrawlRate(), 15.0f);
    EXPECT_EQ(crawl->GetLineSpacing(), 13.0f);
    PropList list;
    list.GetOrAddPropList("textColor")->SetValue("red", 0.5f);
    registered(u"zelui::controls::UI_TextCrawl").Read(crawl.get(), list);
    EXPECT_EQ(crawl->GetTextColor(), (zelui::drawbot::ColorRGBA{0.5f, 0, 0, 0}));
}

// When the list sets both flags, always wins and never is dropped. The image name has no entry
// here and is emptied, so Old.png does not survive the read.
TEST_F(ControlAdapterReading, APictureButtonBorderCannotBeBothAlwaysAndNever) {
    auto button = made<UI_PictureButton>(u"zelui::controls::UI_PictureButton");
    button->SetImageName("Old.png");
    PropList list;
    list.SetValue("displayBorderAlways", true);
    list.SetValue("displayBorderNever", true);
    registered(u"zelui::controls::UI_PictureButton").Read(button.get(), list);
    EXPECT_TRUE(button->GetDisplayBorderAlways());
    EXPECT_FALSE(button->GetDisplayBorderNever());
    EXPECT_EQ(button->GetImageName(), "");
}

TEST_F(ControlAdapterReading, AGridTakesTheCountsItIsGivenAndKeepsTheOthers) {
    auto grid = made<UI_GridView>(u"zelui::ui::UI_GridView");
    UI_NodeAdapterBase& adapter = registered(u"zelui::ui::UI_GridView");
    grid->SetTableSize(3, 3);
    PropList columnsOnly;
    columnsOnly.SetValue("NumberOfColumns", 5L);
    // The x is not a number. The widths 32 and 50 are expected at the neighbouring indexes 1 and
    // 2, so the unreadable part takes up no column between them.
    columnsOnly.SetValue("ColumnWidths", L"32,x,50");
    adapter.Read(grid.get(), columnsOnly);
    // No NumberOfRows was given, so the 3 from SetTableSize stays while the columns grow from 3 to
    // 5.
    EXPECT_EQ(grid->Grid().RowCount(), 3);
    EXPECT_EQ(grid->Grid().ColumnCount(), 5);
    EXPECT_EQ(grid->Grid().GetColumnWidth(1), 32.0f);
    EXPECT_EQ(grid->Grid().GetColumnWidth(2), 50.0f);
    // Bounds read after the grid do not size it again.
    grid->SetBounds({0, 0, 900, 300});
    EXPECT_EQ(grid->Grid().ColumnCount(), 5);

    PropList none;
    // Counts below 1 are raised to 1, so a grid read from such a list still has one cell.
    none.SetValue("NumberOfRows", 0L);
    none.SetValue("NumberOfColumns", -4L);
    adapter.Read(grid.get(), none);
    EXPECT_EQ(grid->Grid().RowCount(), 1);
    EXPECT_EQ(grid->Grid().ColumnCount(), 1);

    PropList huge;
    // The limit applies to rows times columns, not to each count alone. LONG_MAX times 100000 does
    // not fit in a long, so the counts have to be cut down before they are multiplied.
    huge.SetValue("NumberOfRows", LONG_MAX);
    huge.SetValue("NumberOfColumns", 100000L);
    adapter.Read(grid.get(), huge);
    EXPECT_LE(grid->Grid().RowCount() * grid->Grid().ColumnCount(), UI_Grid::kMostCells);

    // A view read with huge bounds and no counts still makes a table it can hold.
    auto sizedByBounds = made<UI_GridView>(u"zelui::ui::UI_GridView");
    // 1e30 is far beyond any integer type, and converting such a float to an integer is undefined
    // in C++, so a count derived from the bounds must be limited first.
    sizedByBounds->SetBounds({0, 0, 1e30f, 1e30f});
    EXPECT_LE(sizedByBounds->Grid().RowCount() * sizedByBounds->Grid().ColumnCount(), UI_Grid::kMostCells);
}

// The grid's adapter places a child by its position: with its corner at 96, 38 the child joins
// cell (1, 1). Removing it must clear both the adapter's range of children and the cell's own
// list.
TEST_F(ControlAdapterReading, AChildAddedThroughTheGridsAdapterJoinsItsCell) {
    auto grid = made<UI_GridView>(u"zelui::ui::UI_GridView");
    UI_NodeAdapterBase& adapter = registered(u"zelui::ui::UI_GridView");
    grid->SetTableSize(2, 2);
    CountedRef<UI_Node> child(new UI_SubView());
    child->SetBounds({6 + 90, 6 + 32, 20, 10});
    adapter.AddChild(grid.get(), child.get());
    EXPECT_EQ(adapter.ChildrenEnd(grid.get()) - adapter.ChildrenBegin(grid.get()), 1);
    const auto& cell = grid->Grid().GetCell(1, 1)->children;
    ASSERT_EQ(cell.size(), 1u);
    EXPECT_EQ(cell[0].get(), child.get());
    adapter.RemoveChild(grid.get(), child.get());
    EXPECT_EQ(adapter.ChildrenBegin(grid.get()), adapter.ChildrenEnd(grid.get()));
    EXPECT_TRUE(grid->Grid().GetCell(1, 1)->children.empty());
    // Another widget has no children here.
    CountedRef<UI_Node> plain(new UI_SubView());
    // The temporary reference lives until the end of the statement, so the raw pointer stays valid
    // while AddChild runs.
    plain->AddChild(CountedRef<UI_Node>(new UI_SubView()).get());
    EXPECT_EQ(adapter.ChildrenBegin(plain.get()), adapter.ChildrenEnd(plain.get()));
    // Only the local reference is left, so the grid and its cell have both given theirs up.
    EXPECT_EQ(child->refCount(), 1);
}

// A supplier is required only while layout is enabled. The first call without one throws
// PreconditionFailed; once layoutEnabled has been read as false, the same call returns true.
TEST_F(ControlAdapterReading, LayoutViewsAreLaidOutOnlyWithASupplier) {
    auto layout = made<UI_LayoutView>(u"zelui::ui::UI_LayoutView");
    UI_NodeAdapterBase& adapter = registered(u"zelui::ui::UI_LayoutView");
    try {
        adapter.Relayout(nullptr, layout.get(), nullptr);
        // Reached only if Relayout did not throw, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "laid out without a supplier";
    } catch (const tolvo::tamsel_canvas::exception_t& error) {
        EXPECT_EQ(error.code(), static_cast<int>(tolvo::tamsel_canvas::CanvasError::PreconditionFailed));
    }
    EXPECT_TRUE(adapter.Relayout(supplier.Get(), layout.get(), nullptr));
    // Reading stores the fields without laying the view out.
    PropList list;
    list.SetValue("layoutEnabled", false);
    adapter.Read(layout.get(), list);
    EXPECT_FALSE(layout->layoutEnabled);
    EXPECT_TRUE(layout->maintainMargins);
    EXPECT_TRUE(adapter.Relayout(nullptr, layout.get(), nullptr));
}

TEST_F(ControlAdapterReading, AnArrangementArrangesItselfOnceReadAndTakesAnyChild) {
    auto arrangement = made<UI_ArrangementView>(u"zelui::ui::UI_ArrangementView");
    UI_NodeAdapterBase& adapter = registered(u"zelui::ui::UI_ArrangementView");
    CountedRef<UI_Node> child(new UI_SubView());
    // A null parent or child is ignored in both directions, which the count of 0 below confirms.
    adapter.AddChild(arrangement.get(), nullptr);
    adapter.AddChild(nullptr, child.get());
    adapter.RemoveChild(arrangement.get(), nullptr);
    EXPECT_EQ(arrangement->ChildCount(), 0);
    adapter.AddChild(arrangement.get(), child.get());
    EXPECT_EQ(arrangement->ChildCount(), 1);
    // Auto arranging is switched on by PostRead, so it has to run after the list has been read for
    // the view to arrange itself.
    adapter.PostRead(arrangement.get());
    EXPECT_TRUE(arrangement->group()->IsRootAutoArrange());
    adapter.PostChildren(arrangement.get(), nullptr);
    adapter.RemoveChild(arrangement.get(), child.get());
    EXPECT_EQ(arrangement->ChildCount(), 0);

    auto group = made<UI_RadioGroup>(u"zelui::controls::UI_RadioGroup");
    UI_NodeAdapterBase& groupAdapter = registered(u"zelui::controls::UI_RadioGroup");
    CountedRef<UI_Node> radio = registered(u"zelui::controls::UI_RadioButton").Create();
    groupAdapter.AddChild(group.get(), nullptr);
    groupAdapter.AddChild(group.get(), radio.get());
    EXPECT_EQ(group->ChildCount(), 1);
    groupAdapter.RemoveChild(group.get(), radio.get());
    EXPECT_EQ(group->ChildCount(), 0);
    EXPECT_EQ(radio->refCount(), 1);
}

// Translates two stored texts and answers all others with an empty string. It compares the whole
// text, parentheses and default wording included, so a caller that strips any of it gets no
// translation.
class DialogLocalizer : public zelcore::config::Localizer {
public:
    std::wstring Localize(const char* key) override {
        // Copied into a std::string so that == compares characters and not pointers.
        const std::string text = key;
        if (text == "($$$/zelui/dialogs/OK=OK)") return L"Gut";
        if (text == "($$$/zelui/dialogs/Cancel=Cancel)") return L"Abbrechen";
        return L"";
    }
};

// The texts are set while the test's localizer is not yet installed, so the German results must
// come from RefreshText and not from the setters. The pop-up has its shown text refreshed as well
// as its items, and Fixed, which is not in the stored form, comes through unchanged.
TEST_F(ControlAdapterReading, StoredTextsComeBackLocalized) {
    const std::u16string ok = u"($$$/zelui/dialogs/OK=OK)";
    auto text = made<UI_StaticText>(u"zelui::controls::UI_StaticText");
    auto button = made<UI_TextButton>(u"zelui::controls::UI_TextButton");
    auto box = made<UI_Checkbox>(u"zelui::controls::UI_Checkbox");
    auto radio = made<UI_RadioButton>(u"zelui::controls::UI_RadioButton");
    auto crawl = made<UI_TextCrawl>(u"zelui::controls::UI_TextCrawl");
    auto hot = made<UI_HotText>(u"zelui::controls::UI_HotText");
    auto popup = made<UI_Popup>(u"zelui::controls::UI_Popup");
    auto picture = made<UI_PicturePopup>(u"zelui::controls::UI_PicturePopup");
    text->SetTextW(ok.c_str());
    button->SetTextW(ok.c_str());
    box->SetTextW(ok.c_str());
    radio->SetTextW(ok.c_str());
    crawl->SetText(ok.c_str());
    hot->SetTextLabel(ok);
    popup->SetItems({ok, u"($$$/zelui/dialogs/Cancel=Cancel)", u"Fixed"});
    popup->SetText(u"($$$/zelui/dialogs/Cancel=Cancel)");
    picture->SetItems({ok});
    zelcore::config::install_localizer(std::make_unique<DialogLocalizer>());
    const std::pair<const char16_t*, UI_Node*> refreshed[] = {
        {u"zelui::controls::UI_StaticText", text.get()}, {u"zelui::controls::UI_TextButton", button.get()},
        {u"zelui::controls::UI_Checkbox", box.get()},    {u"zelui::controls::UI_RadioButton", radio.get()},
        {u"zelui::controls::UI_TextCrawl", crawl.get()}, {u"zelui::controls::UI_HotText", hot.get()},
        {u"zelui::controls::UI_Popup", popup.get()},     {u"zelui::controls::UI_PicturePopup", picture.get()},
    };
    for (const auto& [name, node] : refreshed) registered(name).RefreshText(node);
    // Taken out before the checks, so the getters must return texts already stored in the widgets,
    // and the localizer does not reach into later tests.
    zelcore::config::install_localizer(nullptr);
    EXPECT_EQ(text->GetText(), u"Gut");
    EXPECT_EQ(button->GetText(), u"Gut");
    EXPECT_EQ(box->GetText(), u"Gut");
    EXPECT_EQ(radio->GetText(), u"Gut");
    EXPECT_EQ(crawl->GetText(), u"Gut");
    EXPECT_EQ(hot->GetTextLabel(), u"Gut");
    EXPECT_EQ(popup->GetItems(), (std::vector<std::u16string>{u"Gut", u"Abbrechen", u"Fixed"}));
    EXPECT_EQ(popup->GetText(), u"Abbrechen");
    EXPECT_EQ(picture->GetItems(), std::vector<std::u16string>{u"Gut"});
}

}  // namespace
