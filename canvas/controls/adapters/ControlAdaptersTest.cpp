/*
 * Checks every registration in its tables for default size and created class, then checks that
 * widgets survive being written and read back. A table of changes moves each widget's own
 * properties off their defaults, and two tests share it: one sends the changed widget through its
 * chain of adapters into a new one, the other offers its list to a widget of the wrong class.
 * Lists are compared as XML text, whole or entry by entry. A property added to an adapter
 * therefore needs a matching line in the table, or the round trip test fails.
 */
#include "AdapterChainTesting.h"
#include "canvas_adapters/AdapterValues.h"
#include "canvas_controls/UI_Checkbox.h"
#include "canvas_controls/UI_Divider.h"
#include "canvas_controls/UI_HotTextNumber.h"
#include "canvas_controls/UI_NumberEdit.h"
#include "canvas_controls/UI_OwnerDrawButton.h"
#include "canvas_controls/UI_PathBar.h"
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

#include <functional>
#include <map>
#include <sstream>
#include <typeinfo>

namespace {

using namespace controls_testing;
using namespace adapters_testing;
using zelcore::proplist::PropList;

// Cuts each UTF-16 unit to one char, which is enough for the ASCII class names shown in test
// messages.
std::string narrow(const std::u16string& text) { return {text.begin(), text.end()}; }

// Gives lists a form that can be compared with ==, nested lists included.
std::string xmlOf(const PropList& list) {
    std::string xml;
    list.AppendXML(xml);
    return xml;
}

// The XML of each top-level entry of the list, by key.
std::map<std::string, std::string> entriesOf(const PropList& list) {
    std::map<std::string, std::string> entries;
    std::istringstream lines(xmlOf(list));
    std::string line, key, entry;
    // Counts how many lists are open. Pairs and keys matter only at depth 1; those of a nested
    // list sit at depth 2 and are kept as part of the surrounding entry's text.
    int depth = 0;
    while (std::getline(lines, line)) {
        if (line == "<prop.list>") ++depth;
        if (line == "</prop.list>") --depth;
        // Skips whatever stands before the outermost list opens and after it closes.
        if (depth < 1) continue;
        entry += line + "\n";
        // The whole line is the map key, tags included, which is why the round trip test looks for
        // names wrapped in key tags.
        if (depth == 1 && line.rfind("<key>", 0) == 0) key = line;
        // Starts the entry afresh, dropping lines gathered since the last pair, such as the
        // opening tag of the outer list.
        if (depth == 1 && line == "<prop.pair>") entry = line + "\n";
        if (depth == 1 && line == "</prop.pair>") entries[key] = entry;
    }
    return entries;
}

// Number edits and combo pop-ups are made only beside the toolkit's window layer.
using ControlAdapters = ControlWindowTest;

// The plain pop-up and the combo pop-up are two registrations of one class with the same size, so
// the table alone cannot tell them apart. Their edit modes, 0 and 2, are compared after it.
TEST_F(ControlAdapters, EachRegistrationHasItsSizeAndMakesItsClass) {
    struct Row {
        const char16_t* name;
        float width, height;
        // Null where no class is expected, as in the row for UI_Button.
        const std::type_info* made;
    };
    const Row rows[] = {
        {u"zelui::ui::UI_GridView", 278, 72, &typeid(UI_GridView)},
        {u"zelui::ui::UI_LayoutView", 240, 50, &typeid(UI_LayoutView)},
        {u"zelui::controls::UI_PathBar", 80, 19, &typeid(UI_PathBar)},
        {u"zelui::controls::UI_NumberEdit", 80, 19, &typeid(UI_NumberEdit)},
        {u"zelui::controls::UI_StaticText", 80, 19, &typeid(UI_StaticText)},
        {u"zelui::controls::UI_TextCrawl", 80, 19, &typeid(UI_TextCrawl)},
        {u"zelui::controls::UI_RadioGroup", 150, 150, &typeid(UI_RadioGroup)},
        {u"zelui::controls::UI_Button", 80, 19, nullptr},
        {u"zelui::controls::UI_RadioButton", 100, 14, &typeid(UI_RadioButton)},
        {u"zelui::controls::UI_TextButton", 80, 19, &typeid(UI_TextButton)},
        {u"zelui::controls::UI_Popup", 80, 19, &typeid(UI_Popup)},
        {u"zelui::controls::UI_PicturePopup", 80, 19, &typeid(UI_PicturePopup)},
        {u"zelui::controls::UI_Popup_Combo", 80, 19, &typeid(UI_Popup)},
        {u"zelui::controls::UI_Checkbox", 80, 14, &typeid(UI_Checkbox)},
        {u"zelui::controls::UI_PictureButton", 80, 19, &typeid(UI_PictureButton)},
        {u"zelui::controls::UI_OwnerDrawButton", 80, 19, &typeid(UI_OwnerDrawButton)},
        {u"zelui::controls::UI_HotText", 80, 19, &typeid(UI_HotText)},
        {u"zelui::controls::UI_HotTextNumber", 80, 19, &typeid(UI_HotTextNumber)},
        {u"zelui::ui::UI_ArrangementView", 80, 19, &typeid(UI_ArrangementView)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(narrow(row.name));
        UI_NodeAdapterBase& adapter = registered(row.name);
        expectDefaultSizeAndMade(adapter, row.width, row.height, row.made);
    }
    auto popupMode = [](const char16_t* name) {
        // The created widget lives until the end of this statement, long enough for the edit mode
        // to be read and returned by value.
        return dynamic_cast<UI_Popup&>(*registered(name).Create()).GetEditMode();
    };
    EXPECT_EQ(popupMode(u"zelui::controls::UI_Popup"), 0);
    EXPECT_EQ(popupMode(u"zelui::controls::UI_Popup_Combo"), 2);
    CountedRef<UI_Node> layout = registered(u"zelui::ui::UI_LayoutView").Create();
    auto& layoutView = dynamic_cast<UI_LayoutView&>(*layout);
    EXPECT_EQ(layoutView.layoutMode, 0);
    EXPECT_FALSE(layoutView.scaleChildren);
    EXPECT_TRUE(layoutView.layoutEnabled);
    EXPECT_TRUE(layoutView.maintainMargins);
    CountedRef<UI_Node> arrangement = registered(u"zelui::ui::UI_ArrangementView").Create();
    // A new arrangement does not arrange itself yet, so any later state of this flag comes from a
    // step after Create.
    EXPECT_FALSE(dynamic_cast<UI_ArrangementView&>(*arrangement).group()->IsRootAutoArrange());
}

// Moves a button's shared look away from every default.
void changeButton(UI_Button& button) {
    button.SetSpringLoaded(false);
    button.SetDefaultAppearance(true);
    // 1.5 and 3.25 are exact in binary, as are the other fractions used here, so writing and
    // reading them back need not involve rounding.
    button.SetStrokeSizes(1.5f, 3.25f);
    button.changeFocusOnClick = false;
    button.SetCornerRadius(5.5f);
    button.SetDownOffset({1, 2});
    button.SetContentOffset({-3, 4});
    button.notificationOnMouseDown = true;
}

// One body for both pop-up classes. It first applies the look shared with buttons, then the
// settings that pop-ups add.
template <typename Popup>
void changePopup(Popup& popup) {
    changeButton(popup);
    popup.alwaysNotify = true;
    // Flipped and not set, so the result differs from the starting value whatever that is for the
    // given class.
    popup.SetDrawDivider(!popup.GetDrawDivider());
    popup.SetFontSize(12.5f);
    // The items cover a text in the localizable form, a letter outside ASCII and an empty entry.
    popup.SetItems({u"($$$/zelui/dialogs/OK=OK)", u"Zw\u00f6lf", u""});
}

// A widget with every property its own adapter lists away from the value a new
// one has.
struct Change {
    // The registered name, which need not be the class name: UI_Popup_Combo stands for a UI_Popup.
    const char16_t* name;
    std::function<void(UI_Node&)> change;
};

// Wraps a change for one widget class so that rows of different classes fit in one table. If a
// registration makes another class than the row claims, the cast to a reference throws
// std::bad_cast.
template <typename Widget>
Change changeOf(const char16_t* name, std::function<void(Widget&)> change) {
    // Captured by copy, since the parameter is gone by the time the row is used.
    return {name, [change](UI_Node& node) { change(dynamic_cast<Widget&>(node)); }};
}

// One row for each registration under test. Each row has to move every property its own adapter
// writes, because the round trip test compares every such entry with that of an unchanged widget.
// The only exceptions are the two keys which that test skips by name.
std::vector<Change> changes() {
    return {
        changeOf<UI_GridView>(u"zelui::ui::UI_GridView",
                              [](UI_GridView& g) {
                                  // The table is sized first, so that the two heights and five
                                  // widths that follow match its 2 rows and 5 columns.
                                  g.SetTableSize(2, 5);
                                  g.SetRowHeightsText(u"20,44.5");
                                  g.SetColumnWidthsText(u"10,20,30,40,50");
                              }),
        changeOf<UI_LayoutView>(u"zelui::ui::UI_LayoutView",
                                [](UI_LayoutView& l) {
                                    l.layoutMode = UI_LayoutView::kVertical;
                                    l.scaleChildren = true;
                                    l.layoutEnabled = false;
                                    l.maintainMargins = false;
                                }),
        changeOf<UI_ArrangementView>(u"zelui::ui::UI_ArrangementView",
                                     [](UI_ArrangementView& a) {
                                         a.SetArrangementKind(4);
                                         a.SetHasSeparators(true);
                                         a.SetHorizontalSpacing(3.5f);
                                         a.SetVerticalSpacing(7);
                                         a.SetHorizontalAlignment(2);
                                         a.SetVerticalAlignment(1);
                                     }),
        changeOf<UI_PathBar>(u"zelui::controls::UI_PathBar", [](UI_PathBar&) {}),
        changeOf<UI_NumberEdit>(u"zelui::controls::UI_NumberEdit",
                                [](UI_NumberEdit& e) {
                                    // The bounds come before the value, so 12.5 already lies
                                    // between -5 and 50.25 when it is set.
                                    e.SetMinValue(-5);
                                    e.SetMaxValue(50.25);
                                    e.SetValue(12.5);
                                    e.SetDecimalPlaces(3);
                                    // Sets all six low bits, so every flag stored in them is on.
                                    e.SetFormatFlags(0x3f);
                                }),
        changeOf<UI_StaticText>(u"zelui::controls::UI_StaticText",
                                [](UI_StaticText& t) {
                                    t.SetTextW(u"Fl\u00e4che:");
                                    t.SetFontSize(13);
                                    t.SetMultiLine(true);
                                    t.SetAlignment(2);
                                    t.SetTextTruncation(3);
                                }),
        changeOf<UI_TextCrawl>(u"zelui::controls::UI_TextCrawl",
                               [](UI_TextCrawl& c) {
                                   c.SetText(u"Line one\nLine two");
                                   c.SetFontSize(14);
                                   c.SetLineSpacing(17);
                                   c.SetCrawlRate(30);
                                   c.SetInitialOffset(12);
                                   c.SetFadeInOutDistance(9);
                                   c.SetPauseBeforeStart(1.5f);
                                   c.SetPauseBeforeRestart(2.5f);
                                   // No part equals the one in opaque black, the colour a crawl
                                   // gets when the list has no textColor entry.
                                   c.SetTextColor({0.25f, 0.5f, 0.75f, 0.5f});
                               }),
        changeOf<UI_RadioGroup>(u"zelui::controls::UI_RadioGroup", [](UI_RadioGroup&) {}),
        changeOf<UI_RadioButton>(u"zelui::controls::UI_RadioButton",
                                 [](UI_RadioButton& r) {
                                     changeButton(r);
                                     r.SetTextW(u"Inches");
                                     r.SetFontSize(9);
                                 }),
        changeOf<UI_TextButton>(u"zelui::controls::UI_TextButton",
                                [](UI_TextButton& b) {
                                    changeButton(b);
                                    b.SetTextW(u"($$$/zelui/dialogs/OK=OK)");
                                    b.SetTextIndent(6);
                                    b.SetTextAlignment(2);
                                }),
        changeOf<UI_Popup>(u"zelui::controls::UI_Popup", changePopup<UI_Popup>),
        changeOf<UI_PicturePopup>(u"zelui::controls::UI_PicturePopup", changePopup<UI_PicturePopup>),
        changeOf<UI_Popup>(u"zelui::controls::UI_Popup_Combo", changePopup<UI_Popup>),
        changeOf<UI_Checkbox>(u"zelui::controls::UI_Checkbox",
                              [](UI_Checkbox& c) {
                                  changeButton(c);
                                  c.SetChecked(1);
                                  c.SetCheckSize(16);
                                  c.SetTextW(u"Snap");
                                  c.SetFontSize(10);
                              }),
        changeOf<UI_PictureButton>(u"zelui::controls::UI_PictureButton",
                                   [](UI_PictureButton& p) {
                                       changeButton(p);
                                       // Only the always flag is set. It excludes the never flag,
                                       // which therefore cannot be moved in the same row and is
                                       // skipped in the comparison.
                                       p.SetDisplayBorderAlways(true);
                                       p.SetImageName("Panel/Lock.png");
                                   }),
        changeOf<UI_OwnerDrawButton>(u"zelui::controls::UI_OwnerDrawButton", changeButton),
        changeOf<UI_HotText>(u"zelui::controls::UI_HotText",
                             [](UI_HotText& h) {
                                 h.SetTextLabel(u"Width:");
                                 h.SetFontSize(12);
                             }),
        changeOf<UI_HotTextNumber>(u"zelui::controls::UI_HotTextNumber",
                                   [](UI_HotTextNumber& h) {
                                       h.SetTextLabel(u"Height:");
                                       h.SetMinValue(-10);
                                       h.SetMaxValue(100);
                                       h.SetValue(42.5);
                                       h.SetDecimalPlaces(1);
                                       h.SetIncrement(0.5);
                                       // 0x3b is 0x3f without 0x04, so unlike in the number edit's
                                       // row one of the six low bits stays clear.
                                       h.SetFormatFlags(0x3b);
                                   }),
    };
}

// Works in three steps for each row: the keys each adapter writes must match the keys it lists,
// every own entry must differ from that of a new widget, and the full list must come out the same
// after a trip through a copy.
TEST_F(ControlAdapters, AWidgetWrittenDownItsChainReadsBackIntoANewOne) {
    for (const Change& row : changes()) {
        SCOPED_TRACE(narrow(row.name));
        UI_NodeAdapterBase& own = registered(row.name);
        CountedRef<UI_Node> fresh = own.Create();
        CountedRef<UI_Node> original = own.Create();
        // Bounds and visibility are set here and not in the table, as they are common to all nodes
        // and not special to one widget class.
        original->SetBounds({5, 6, 70, 20});
        original->SetVisible(true);
        row.change(*original);

        // Each adapter writes exactly the keys it lists, and the change reaches
        // every one of the widget's own.
        for (UI_NodeAdapterBase* a : chainFrom(row.name)) {
            PropList written;
            a->WriteWithOptions(original.get(), written, true);
            EXPECT_EQ(keysOf(written), listedKeys(*a, original.get())) << narrow(a->GetAdapterClassName());
        }
        // Only the widget's own adapter is compared here; entries from the rest of the chain are
        // covered by the full copy below.
        PropList changedOwn, freshOwn;
        own.WriteWithOptions(original.get(), changedOwn, true);
        own.WriteWithOptions(fresh.get(), freshOwn, true);
        const auto changedEntries = entriesOf(changedOwn);
        const auto freshEntries = entriesOf(freshOwn);
        // Guards the loop below: if entriesOf lost or merged an entry, that entry would go
        // unchecked without any failure.
        EXPECT_EQ(changedEntries.size(), keysOf(changedOwn).size());
        for (const auto& [key, entry] : changedEntries) {
            // Written as false always, and the border flag a set "always" clears.
            if (key == "<key>formatNormal</key>" || key == "<key>displayBorderNever</key>") continue;
            // at() throws if the new widget's list lacks the key, so an entry written only after a
            // change also fails the test.
            EXPECT_NE(entry, freshEntries.at(key)) << key;
        }

        PropList list;
        writeChain(row.name, original.get(), list);
        CountedRef<UI_Node> copy = own.Create();
        readChain(row.name, copy.get(), list);
        PropList again;
        // Writing the copy again and comparing the text checks every entry in the chain without a
        // getter for each. A value that is lost or altered on reading shows up as a difference
        // between the two texts.
        writeChain(row.name, copy.get(), again);
        EXPECT_EQ(xmlOf(again), xmlOf(list));
        // Each widget is held only by its local reference, so no adapter has kept one from writing
        // or reading.
        EXPECT_EQ(copy->refCount(), 1);
        EXPECT_EQ(original->refCount(), 1);
    }
}

// An adapter must check the class of the widget it is given. A divider is offered to every row's
// adapter with a list full of changed values; it must neither take any of them nor have anything
// written for it.
TEST_F(ControlAdapters, AWidgetOfAnotherClassIsLeftAloneAndWritesNothing) {
    CountedRef<UI_Node> divider(new UI_Divider());
    divider->SetBounds({1, 2, 30, 2});
    PropList before;
    // Taken before any foreign adapter has touched the divider, as the state to compare with at
    // the end.
    writeChain(u"zelui::controls::UI_Divider", divider.get(), before);
    for (const Change& row : changes()) {
        SCOPED_TRACE(narrow(row.name));
        CountedRef<UI_Node> other = registered(row.name).Create();
        row.change(*other);
        PropList list;
        // Written down the whole chain, so the list offers the divider common entries as well as
        // the row's own.
        writeChain(row.name, other.get(), list);
        // Only the row's own adapter reads, not its chain, because adapters shared by all nodes
        // could rightly apply to a divider too.
        registered(row.name).Read(divider.get(), list);
        PropList written;
        registered(row.name).WriteWithOptions(divider.get(), written, true);
        EXPECT_TRUE(keysOf(written).empty());
    }
    PropList after;
    writeChain(u"zelui::controls::UI_Divider", divider.get(), after);
    // One divider passes through all rows, so a change made by any of them is found here, though
    // this check does not say which row made it.
    EXPECT_EQ(xmlOf(after), xmlOf(before));
    EXPECT_EQ(divider->refCount(), 1);
}

}  // namespace
