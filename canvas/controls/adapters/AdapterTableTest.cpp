/*
 * Keeps a second, hand-written copy of the registration table and compares the live registry with
 * it. One test checks names, base links and both flags row by row and then that the two sets of
 * names are equal; another checks the order of construction through the adapters' addresses; the
 * last follows one link from the slider to its base. The adapters are expected to be registered
 * before the tests start, and a change to the registration table has to be repeated here, in the
 * same position.
 */
#include "canvas_adapters/UI_NodeAdapterBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

using namespace zelui::ui;

// The registration table row by row, in load order: the class, its base class,
// the stored first flag and the second flag the adapter answers as taking children.
struct TableRow {
    const char16_t* name;
    // Null for the root row, UI_Node; the other rows name a class that has an earlier row of its
    // own.
    const char16_t* base;
    // Compared with GetRegistrationFlag, and independent of acceptsChildren: UI_GridView has false
    // and true, UI_Divider true and false, UI_RadioGroup true for both.
    bool firstFlag;
    bool acceptsChildren;
};

// The order of the rows matters, not just their content, because TheRowsAreMadeInTableOrder walks
// them from top to bottom. Inserting a row in the wrong place fails that test even when its name,
// base and flags are right.
const TableRow kTable[] = {
        {u"zelui::ui::UI_Node", nullptr, false, false},
        {u"zelui::ui::UI_SubView", u"zelui::ui::UI_Node", true, true},
        {u"zelui::controls::UI_ControlView", u"zelui::ui::UI_SubView", true, false},
        {u"zelui::controls::UI_InteractiveControlView", u"zelui::controls::UI_ControlView", true, false},
        {u"zelui::ui::UI_TransformSubView", u"zelui::ui::UI_SubView", false, true},
        {u"zelui::controls::UI_TextEdit", u"zelui::controls::UI_InteractiveControlView", false, false},
        {u"zelui::controls::UI_TextEdit_S", u"zelui::controls::UI_TextEdit", true, false},
        {u"zelui::controls::UI_TextEdit_M", u"zelui::controls::UI_TextEdit", true, false},
        {u"zelui::controls::UI_TextEdit_MS", u"zelui::controls::UI_TextEdit", true, false},
        {u"zelui::controls::UI_ClearButtonTextEdit", u"zelui::controls::UI_TextEdit", true, false},
        {u"zelui::ui::UI_GridView", u"zelui::ui::UI_SubView", false, true},
        {u"zelui::ui::UI_LayoutView", u"zelui::ui::UI_SubView", true, true},
        {u"zelui::controls::UI_PathBar", u"zelui::ui::UI_SubView", true, false},
        {u"zelui::controls::UI_NumberEdit", u"zelui::controls::UI_TextEdit", true, false},
        {u"zelui::controls::UI_StaticText", u"zelui::controls::UI_ControlView", true, false},
        {u"zelui::controls::UI_TextCrawl", u"zelui::controls::UI_ControlView", true, false},
        {u"zelui::controls::UI_RadioGroup", u"zelui::controls::UI_ControlView", true, true},
        {u"zelui::controls::UI_Button", u"zelui::controls::UI_InteractiveControlView", false, false},
        {u"zelui::controls::UI_RadioButton", u"zelui::controls::UI_Button", true, false},
        {u"zelui::controls::UI_TextButton", u"zelui::controls::UI_Button", true, false},
        {u"zelui::controls::UI_Popup", u"zelui::controls::UI_Button", true, false},
        {u"zelui::controls::UI_PicturePopup", u"zelui::controls::UI_Button", true, false},
        {u"zelui::controls::UI_Popup_Combo", u"zelui::controls::UI_Button", true, false},
        {u"zelui::controls::UI_Checkbox", u"zelui::controls::UI_Button", true, false},
        {u"zelui::controls::UI_PictureButton", u"zelui::controls::UI_Button", true, false},
        {u"zelui::controls::UI_OwnerDrawButton", u"zelui::controls::UI_Button", true, false},
        {u"zelui::controls::UI_HotText", u"zelui::controls::UI_InteractiveControlView", true, false},
        {u"zelui::controls::UI_HotTextNumber", u"zelui::controls::UI_HotText", true, false},
        {u"zelui::controls::UI_Divider", u"zelui::controls::UI_ControlView", true, false},
        {u"zelui::controls::UI_SliderT", u"zelui::controls::UI_InteractiveControlView", false, false},
        {u"zelui::controls::UI_ScrollBar", u"zelui::controls::UI_SliderT", false, false},
        {u"zelui::controls::UI_ScrollBar_V", u"zelui::controls::UI_ScrollBar", true, false},
        {u"zelui::controls::UI_ScrollBar_H", u"zelui::controls::UI_ScrollBar", true, false},
        {u"zelui::controls::UI_Slider", u"zelui::controls::UI_SliderT", true, false},
        {u"zelui::controls::UI_ScrollView", u"zelui::ui::UI_SubView", true, true},
        {u"zelui::controls::UI_StaticImage", u"zelui::controls::UI_ControlView", true, false},
        {u"zelui::controls::UI_ProgressBar", u"zelui::controls::UI_ControlView", true, false},
        {u"zelui::ui::UI_ArrangementView", u"zelui::ui::UI_SubView", true, true},
        {u"zelui::controls::UI_TabStop", u"zelui::controls::UI_ControlView", true, false},
        {u"zelui::controls::UI_DisclosureTriangleButton", u"zelui::controls::UI_PictureButton", true, false},
        {u"zelui::controls::UI_TabWell", u"zelui::ui::UI_SubView", true, false},
        {u"zelui::controls::UI_SplitterView", u"zelui::ui::UI_SubView", true, true},
        {u"zelui::controls::UI_OutlineBox", u"zelui::controls::UI_ControlView", true, true},
        {u"zelui::controls::UI_LockButton", u"zelui::controls::UI_PictureButton", true, false},
        {u"zelui::controls::UI_LinkButton", u"zelui::controls::UI_PictureButton", true, false},
        {u"zelui::controls::UI_ListBox", u"zelui::ui::UI_SubView", true, false},
        {u"zelui::controls::UI_TabContainer", u"zelui::ui::UI_SubView", true, false},
        {u"zelui::controls::UI_TabView", u"zelui::ui::UI_SubView", true, true},
        {u"zelui::controls::UI_LevelMeter", u"zelui::controls::UI_ControlView", true, false},
        {u"zelui::controls::UI_MultiColumnTree", u"zelui::ui::UI_SubView", true, false},
        {u"zelui::controls::UI_PickWhipButton", u"zelui::controls::UI_PictureButton", true, false},
};

// Cuts each 16-bit unit to one char for failure messages, which is exact for the ASCII class names
// used here.
std::string narrow(const std::u16string& text) { return {text.begin(), text.end()}; }

// Works in both directions: the loop finds rows that the registry lacks or holds differently, and
// the comparison at the end finds registered adapters that have no row.
TEST(AdapterTable, EveryRowIsRegisteredWithItsBaseAndBothFlags) {
    std::set<std::u16string> names;
    for (const TableRow& row : kTable) {
        SCOPED_TRACE(narrow(row.name));
        // Each class appears once in the table.
        EXPECT_TRUE(names.insert(row.name).second);
        UI_NodeAdapterBase* adapter = FindNodeAdapter(row.name);
        // Ends the test rather than just noting a failure, because the following checks
        // dereference the pointer.
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(adapter->GetAdapterClassName(), row.name);
        // If a base were not registered, the lookup would give null and could match an adapter
        // without a base. The base has its own row, though, so the null check above reports that
        // case.
        EXPECT_EQ(adapter->GetBaseAdapter(), row.base ? FindNodeAdapter(row.base) : nullptr);
        EXPECT_EQ(adapter->GetRegistrationFlag(), row.firstFlag);
        EXPECT_EQ(adapter->AcceptsChildren(), row.acceptsChildren);
    }
    // The registry holds the table's classes and no other.
    std::set<std::u16string> registered;
    // Gathers only the names, since the adapters behind them were checked in the loop. An adapter
    // registered elsewhere, or one left behind by another test, makes the sets differ.
    for (const auto& [name, adapter] : GetNodeAdapterRegistry()) registered.insert(name);
    EXPECT_EQ(registered, names);
}

// The rows are made at load one after the other in the table's order: each
// adapter lies past the one of the row before it in the module's table.
TEST(AdapterTable, TheRowsAreMadeInTableOrder) {
    // Zero lies below the address of any real adapter, so the first row passes the comparison
    // without special treatment.
    std::uintptr_t previous = 0;
    for (const TableRow& row : kTable) {
        SCOPED_TRACE(narrow(row.name));
        // Members of one object with the same access lie at rising addresses in declaration order,
        // which is also the order they are constructed in, so the address can stand in for the
        // time of construction. The lookup returns a pointer to the base part of a row, but that
        // part lies inside its own member, so the order between rows is kept. Integers are
        // compared because the rows have different types.
        const auto at = reinterpret_cast<std::uintptr_t>(FindNodeAdapter(row.name));
        // A failed lookup converts to 0 and stops the test here with a clear cause, before the
        // order check.
        ASSERT_NE(at, 0u);
        EXPECT_GT(at, previous);
        previous = at;
    }
}

// Follows a link by hand instead of through the table: the slider's base must be the adapter
// registered as UI_SliderT, and that adapter must also report this name itself, so that key and
// adapter agree.
TEST(AdapterTable, TheSliderIsFoundWithTheSharedSliderBaseBehindIt) {
    UI_NodeAdapterBase* slider = FindNodeAdapter(u"zelui::controls::UI_Slider");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetBaseAdapter(), FindNodeAdapter(u"zelui::controls::UI_SliderT"));
    EXPECT_EQ(slider->GetBaseAdapter()->GetAdapterClassName(), u"zelui::controls::UI_SliderT");
}

}  // namespace
