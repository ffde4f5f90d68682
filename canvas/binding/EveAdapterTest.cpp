/*
 * Checks view adapters on real check boxes in a real window, and the free functions around them on
 * plain values. The window tests follow an adapter through its life: the order of construction
 * steps, names and focus, label layout, values going both ways, and who still holds the control
 * after copying and destruction. The remaining tests cover text appending, number formatting,
 * pointer values, preset entries, parameter readers and resource names, and need no window.
 */
#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_binding/eve/EveDialog.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/ResourceNames.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_controls/UI_Button.h"
#include "canvas_controls/UI_Slider.h"
#include "canvas_controls/UI_StaticText.h"
#include "canvas_drawbot/Handles.h"
#include "canvas_theme/Theme.h"
#include "canvas_values/BadCast.h"
#include "testing/AdapterWindowTest.h"
#include "testing/ParameterDictionaries.h"
#include "testing/RecordingErrorManager.h"
#include "testing/TestCheckboxAdapter.h"
#include "testing/WindowTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace zeladameve;
using eve_testing::TestCheckboxAdapter;
using tolvo::any_regular_t;
using tolvo::dictionary_t;
using tolvo::name_t;
using zelui::ui::CountedRef;
using zelui::ui::UI_Node;

using eve_testing::arr;
using eve_testing::dict;

namespace {

// Test check boxes in a real window.
class EveAdapters : public eve_testing::AdapterWindowTest {
protected:
    // The holder owns the adapter that is returned, so the pointer is good only until the holder
    // is reset.
    TestCheckboxAdapter* make(const dictionary_t& parameters) {
        return AdapterWindowTest::make<TestCheckboxAdapter>(parameters);
    }
};

TEST_F(EveAdapters, ConstructionRunsTheFixedSequenceAndHangsTheControlIn) {
    TestCheckboxAdapter* adapter =
        make(dict({{"identifier", any_regular_t(std::string("box"))}, {"name", any_regular_t(std::string("Box"))},
                   {"alt", any_regular_t(std::string("tip"))}, {"wants_focus", any_regular_t(false)}}));
    // The whole sequence is compared, so a step that is added, dropped or moved fails here. The
    // "label" step runs although no label was asked for; it just makes none, as has_label shows
    // below.
    const std::vector<std::string> expected = {"members", "extents", "control", "configure", "bounds",
                                               "wants focus", "name", "tool tip", "handler", "visible",
                                               "focus", "label", "attach", "register"};
    EXPECT_EQ(adapter->steps, expected);
    UI_Node* control = adapter->control.get();
    EXPECT_EQ(control->GetName(), "box");
    EXPECT_EQ(control->GetToolTip(), u"tip");
    EXPECT_EQ(control->GetParentNode(), window.get());
    EXPECT_EQ(holder->find_node(L"box"), control);
    EXPECT_TRUE(control->IsVisible());
    // Follows from the wants_focus parameter given as false above.
    EXPECT_FALSE(control->AcceptsFocus());
    const zelui::ui::RectF bounds = control->GetBounds(false);
    EXPECT_EQ(bounds.width, 100);
    EXPECT_EQ(bounds.height, 20);
    EXPECT_EQ(adapter->control->GetText(), u"Box");
    EXPECT_FALSE(adapter->has_label);
    // Nothing asked for setAsFocused, so the holder has no focus node.
    EXPECT_EQ(holder->focus_node.get(), nullptr);
}

TEST_F(EveAdapters, ViewsWithoutIdentifierGetDistinctGuidNames) {
    TestCheckboxAdapter* first = make({});
    // An identifier that is present but empty is treated like one that is absent.
    TestCheckboxAdapter* second = make(dict({{"identifier", any_regular_t(std::string())}}));
    // A GUID written without braces has 36 characters: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(first->identifier.size(), 36u);
    EXPECT_NE(first->identifier, second->identifier);
    EXPECT_EQ(first->control->GetName().size(), 36u);
    EXPECT_EQ(holder->find_node(first->identifier), first->control.get());
    EXPECT_EQ(holder->find_node(second->identifier), second->control.get());
}

TEST_F(EveAdapters, TheFirstControlAskingForFocusIsTheHoldersFocusNode) {
    TestCheckboxAdapter* first = make(dict({{"setAsFocused", any_regular_t(true)}}));
    // The second request comes too late: the holder keeps the node it already has.
    make(dict({{"setAsFocused", any_regular_t(true)}}));
    EXPECT_EQ(holder->focus_node.get(), first->control.get());
}

TEST_F(EveAdapters, ALabelIsRegisteredFourteenHighAndAsWideAsItsTextRoundedUp) {
    struct Case {
        std::string text;
    };
    // The long text is there for the rounded text width, the single narrow letter for the minimum
    // width of 10.
    for (const char* text : {"Width of the label:", "i"}) {
        // The text is part of the identifier because both views live in the same holder and are
        // looked up by name.
        TestCheckboxAdapter* adapter = make(dict({{"identifier", any_regular_t(std::string("v") + text)},
                                                  {"label", any_regular_t(std::string(text))}}));
        ASSERT_TRUE(adapter->has_label) << text;
        UI_Node* label = holder->find_node(adapter->identifier + L"_label");
        ASSERT_EQ(label, adapter->label_node.get());
        EXPECT_EQ(label->GetParentNode(), window.get());
        const std::wstring wide(text, text + std::strlen(text));
        // The expected width is measured apart from the adapter, which also fixes the label's font
        // as Tahoma at size 11.
        zelui::drawbot::FontP font(*supplier, L"Tahoma", nullptr, 11.0f);
        const long measured = static_cast<long>(std::ceil(font->MeasureWidth(wide.c_str(), wide.size())));
        const zelui::ui::RectF bounds = label->GetBounds(false);
        EXPECT_EQ(bounds.height, 14);
        EXPECT_EQ(bounds.width, std::max(10L, measured)) << text;
        EXPECT_GE(bounds.width, 10);
    }
}

TEST_F(EveAdapters, LabelsJoinTheViewAtItsFirstGuideAndPlaceBesideIt) {
    TestCheckboxAdapter* adapter = make(dict({{"label", any_regular_t(std::string("Name:"))}}));
    tolvo::extents_t extents;
    adapter->measure(extents);
    const long labelWidth = adapter->label_width;
    ASSERT_EQ(extents.horizontal().guides.size(), 1u);
    EXPECT_EQ(extents.horizontal().guides[0], labelWidth);
    // The check box alone is 100 wide, and the label's column is added in front of it.
    EXPECT_EQ(extents.horizontal().length, labelWidth + 100);
    ASSERT_EQ(extents.vertical().guides.size(), 1u);
    EXPECT_GT(extents.vertical().guides[0], 0);

    tolvo::place_data_t place;
    // The guide of 60 is set by hand instead of taken from the measured label, as a layout may do
    // when it aligns several views. The view sits at 12 across and at -5 down.
    place.horizontal() = {labelWidth + 100, 12, {0, 0}, {60}};
    place.vertical() = {20, -5, {0, 0}, {extents.vertical().guides[0]}};
    adapter->place(place);
    const zelui::ui::RectF control = adapter->control->GetBounds(true);
    // The view's position of 12 plus the guide of 60.
    EXPECT_EQ(control.x, 72);
    // The position of -5 is raised to 0.
    EXPECT_EQ(control.y, 0);
    // The view's length of labelWidth + 100, less the 60 taken by the label column.
    EXPECT_EQ(control.width, labelWidth + 40);
    const zelui::ui::RectF label = adapter->label_node->GetBounds(true);
    EXPECT_EQ(label.x, 12);
    // The label fills the column up to the guide, whatever its own text width is.
    EXPECT_EQ(label.width, 60);
    EXPECT_EQ(label.y, extents.vertical().guides[0] - adapter->label_baseline);
}

TEST_F(EveAdapters, ValuesFlowOnlyOnChangeAndUserChangesReachTheSetter) {
    TestCheckboxAdapter* adapter = make({});
    adapter->display(true);
    EXPECT_EQ(adapter->control->GetChecked(), 1);
    // Changed behind the adapter's back, so that a second display of true would be visible if it
    // reached the control.
    adapter->control->SetChecked(0);
    adapter->display(true);  // the same value leaves the control alone
    EXPECT_EQ(adapter->control->GetChecked(), 0);

    adapter->control->SetChecked(1);
    adapter->control->Trigger(false, 0);  // a click without a setter only updates the value
    // Compared with the control's state after the click instead of a fixed value, so the test does
    // not depend on which way the click turns the box.
    EXPECT_EQ(adapter->last_value, adapter->control->GetChecked() != 0);
    std::vector<bool> sent;
    adapter->setter = [&sent](const bool& value) { sent.push_back(value); };
    adapter->control->Trigger(false, 0);
    // One click must reach the setter exactly once.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], adapter->control->GetChecked() != 0);
}

TEST_F(EveAdapters, CopiesShareTheControlAndDestructionLeavesItWithItsParent) {
    TestCheckboxAdapter* adapter = make({});
    CountedRef<TestCheckboxAdapter::Checkbox> watch = adapter->control;
    // Counts every reference there is at this point, the one held by watch included.
    const int held = watch->refCount();
    {
        TestCheckboxAdapter copy(*adapter);
        EXPECT_EQ(copy.control.get(), adapter->control.get());
        // A copy of the adapter holds one more reference to the same control instead of making a
        // control of its own.
        EXPECT_EQ(watch->refCount(), held + 1);
        // Disabling through the copy shows on the original, since there is only one control behind
        // both.
        copy.enable(false);
        EXPECT_TRUE(adapter->control->IsDisabled());
        copy.enable(true);
        EXPECT_FALSE(adapter->control->IsDisabled());
    }
    EXPECT_EQ(watch->refCount(), held);
    holder.reset();  // deletes the adapter and forgets the named control
    // Two references go: the adapter's own and the one under the control's registered name. The
    // window is still its parent, so destroying an adapter does not take its control off the
    // screen.
    EXPECT_EQ(watch->refCount(), held - 2);
    EXPECT_EQ(watch->GetParentNode(), window.get());
}

TEST_F(EveAdapters, ToolTipsAndControlCasts) {
    TestCheckboxAdapter* adapter = make({});
    adapter->control->SetToolTip(u"kept");
    // This adapter was made without an "alt" text, so applying its tool tip must leave the
    // existing one alone.
    apply_tool_tip(*adapter, CountedRef<UI_Node>(adapter->control.get()));
    EXPECT_EQ(adapter->control->GetToolTip(), u"kept");

    EXPECT_EQ(control_cast<zelui::ui::UI_Checkbox>(adapter->control.get()), adapter->control.get());
    core_testing::ScopedRecordingErrorManager errors;
    // Lets a failed cast report and return null instead of throwing, so that the reports can be
    // counted.
    errors->throwOnReport = false;
    // A null node counts as a failed cast and is reported just like a node of the wrong class.
    EXPECT_EQ(control_cast<zelui::ui::UI_Slider>(nullptr), nullptr);
    EXPECT_EQ(control_cast<zelui::ui::UI_Slider>(adapter->control.get()), nullptr);
    ASSERT_EQ(errors->reports.size(), 2u);
    for (const auto& report : errors->reports) {
        EXPECT_EQ(report.messageKey, "$$$/zel/utility/Error/InvalidTypeConversion=Invalid type conversion.");
        EXPECT_EQ(report.category, 105);
        EXPECT_EQ(report.code, 21);
    }

    // A message of another class reaches nothing.
    int calls = 0;
    auto forward = forward_control_message([&calls](zelui::ui::UI_ControlMessage&) { ++calls; });
    zelui::ui::UI_ControlMessage control(adapter->control.get());
    forward(control);
    zelui::ui::MessageT<UI_Node> plain(adapter->control.get());
    forward(plain);
    // Only the control message got through. The plain one failed its conversion, which adds a
    // third report to the two from the casts above.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(errors->reports.size(), 3u);
}

TEST(EveAdapterOperations, AppendTextDoublesTheCapacityWhenOutgrown) {
    std::string text(10, 'a');
    // The 30 expected below is twice this starting capacity, so the test stops here if a short
    // string starts with another one. The 20 characters that result do not fit in 15.
    ASSERT_EQ(text.capacity(), 15u);
    append_text(text, std::string(10, 'b'));
    EXPECT_EQ(text.capacity(), 30u);
    EXPECT_EQ(text, std::string(10, 'a') + std::string(10, 'b'));
    std::wstring wide = L"x";
    append_text(wide, std::wstring(L"yz"));
    EXPECT_EQ(wide, L"xyz");
}

TEST(EveAdapterOperations, NumbersFormatThroughTheValueFormatter) {
    std::string text = "old";
    // The very string passed in is returned, and its old content is replaced, not added to.
    EXPECT_EQ(&format_number_text(text, "#", 42.0), &text);
    EXPECT_EQ(text, "42");
}

template <typename Widget>
void expectPointerValue(Widget* widget) {
    const any_regular_t value(widget);
    EXPECT_STREQ(value.type_info().name, "pointer");
    EXPECT_TRUE(value.is_type<Widget*>());
    // The copy holds the same address and compares equal; the object pointed to is not copied.
    any_regular_t copy = value;
    EXPECT_EQ(copy, value);
    EXPECT_EQ(copy.cast<Widget*>(), widget);
    any_regular_t other(static_cast<Widget*>(nullptr));
    // Swapped with a null pointer of the same type, so each side can be told apart afterwards.
    swap(copy, other);
    EXPECT_EQ(other.cast<Widget*>(), widget);
    EXPECT_EQ(copy.cast<Widget*>(), nullptr);
    // A pointer value does not turn into a number: asking for another type throws.
    EXPECT_THROW(value.cast<double>(), tolvo::bad_cast);
}

TEST(EveAdapterOperations, PointerValuesHoldDialogsButtonsAndNodes) {
    // The test needs three distinct addresses and no real objects, since it only stores and
    // compares the pointers.
    int storage[3] = {};
    expectPointerValue(reinterpret_cast<UI_EveDialog*>(&storage[0]));
    expectPointerValue(reinterpret_cast<zelui::ui::UI_Button*>(&storage[1]));
    expectPointerValue(reinterpret_cast<UI_Node*>(&storage[2]));
}

TEST(EveAdapterOperations, PresetEntries) {
    dictionary_t preset;
    insert_name_dictionary_pair(preset, name_dictionary_pair(name_t("d"), dict({{"a", any_regular_t(1.0)}})));
    tolvo::array_t array;
    array.push_back(any_regular_t(2.0));
    insert_name_array_pair(preset, name_array_pair(name_t("l"), array));
    insert_name_text_pair(preset, name_t("t"), "text");
    // The array is both source and target: its one element must become two, without the loop
    // chasing its own additions.
    append_array(array, array);
    EXPECT_EQ(array.size(), 2u);
    // One entry each for the dictionary, the array and the text.
    EXPECT_EQ(preset.size(), 3u);
    std::string text;
    EXPECT_TRUE(dictionary_get_std_string(preset, name_t("t"), text));
    EXPECT_EQ(text, "text");
}

TEST(EveAdapterReaders, ViewParameterTables) {
    struct Case {
        dictionary_t parameters;
        int alignmentString, alignmentName, truncation;
    };
    // The type of a parameter counts as well as its text: "right" gives 2 for textAlignment as a
    // string but 0 as a name, while text_alignment accepts a name and ignores a string. A missing
    // truncation gives 2, not 0.
    const Case cases[] = {
        {{}, 0, 0, 2},
        {dict({{"textAlignment", any_regular_t(std::string("right"))},
               {"text_alignment", any_regular_t(name_t("center"))},
               {"text_truncation", any_regular_t(name_t("none"))}}),
         2, 1, 0},
        {dict({{"textAlignment", any_regular_t(name_t("right"))},
               {"text_alignment", any_regular_t(name_t("default"))},
               {"text_truncation", any_regular_t(name_t("end"))}}),
         0, 0, 1},
        {dict({{"textAlignment", any_regular_t(std::string("center"))},
               {"text_alignment", any_regular_t(std::string("right"))},
               {"text_truncation", any_regular_t(name_t("path_ellipsis"))}}),
         1, 0, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_text_alignment_string(c.parameters), c.alignmentString);
        EXPECT_EQ(read_text_alignment_name(c.parameters), c.alignmentName);
        EXPECT_EQ(read_text_truncation(c.parameters), c.truncation);
    }
    const number_range_t range =
        read_number_range(dict({{"first", any_regular_t(2.0)}, {"last", any_regular_t(10.0)}}));
    // Without a count of its own the range has one interval per unit: 10 - 2 = 8.
    EXPECT_EQ(range.interval_count, 8.0);
    // A given interval_count takes precedence over that difference and is cut to a whole number,
    // so 4.7 becomes 4.
    EXPECT_EQ(read_number_range(dict({{"last", any_regular_t(10.0)}, {"interval_count", any_regular_t(4.7)}}))
                  .interval_count,
              4.0);
}

TEST(EveResourceNames, NamesStayInsideTheResourceFolder) {
    const std::wstring folder = L"C:\\layouts\\panel";
    struct Case {
        const char* name;
        const wchar_t* expected;  // null: refused
    };
    // What counts is where a name ends up: "icons/../pic.png" is still inside the folder, but
    // "icons/../../pic.png" is not. Names that start at a root, a server or a drive are refused,
    // and so is a colon further on. "icons/.." is refused as well, since it comes out at the
    // folder itself and names nothing in it.
    const Case cases[] = {
        {"pic.png", L"C:\\layouts\\panel\\pic.png"},
        {"icons/pic.png", L"C:\\layouts\\panel\\icons\\pic.png"},
        {"icons\\pic.png", L"C:\\layouts\\panel\\icons\\pic.png"},
        {"icons/../pic.png", L"C:\\layouts\\panel\\pic.png"},
        {"./icons//pic.png", L"C:\\layouts\\panel\\icons\\pic.png"},
        {"../pic.png", nullptr},
        {"icons/../../pic.png", nullptr},
        {"/pic.png", nullptr},
        {"\\pic.png", nullptr},
        {"\\\\server\\share\\pic.png", nullptr},
        {"C:\\pic.png", nullptr},
        {"C:pic.png", nullptr},
        {"pic.png:stream", nullptr},
        {"icons/..", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto resolved = resolve_resource_name(folder, c.name);
        if (!c.expected) EXPECT_FALSE(resolved.has_value()) << c.name;
        else {
            ASSERT_TRUE(resolved.has_value()) << c.name;
            // Compared as text, so slashes must have become backslashes, and "." parts and doubled
            // separators must be gone.
            EXPECT_EQ(resolved->wstring(), c.expected) << c.name;
        }
    }
}

}  // namespace
