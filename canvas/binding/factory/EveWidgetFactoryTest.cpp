/*
 * Builds views by kind name through create_eve_widget and checks what comes out: the adapter
 * created, the layout attributes it starts from, and the traffic between a control and its cell.
 * The fixture parses a small sheet, points the token and the holder at it, and makes views under
 * the holder's own node. Tests play the user by calling an adapter's setter, and play the program
 * by calling set() and then update() on the sheet. Adapters are reached through raw pointers out
 * of the holder, so they are usable until the holder is reset, and the sheet has to outlive the
 * holder.
 */
#include "canvas_binding_factory/eve/EveWidgetFactory.h"

#include "canvas_binding/eve/EveCheckboxAdapter.h"
#include "canvas_binding/eve/EveClickViewAdapter.h"
#include "canvas_binding/eve/EvePictureButtonAdapter.h"
#include "canvas_binding/eve/EveRootAdapters.h"
#include "canvas_binding/eve/EveTextButtonAdapter.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding_adapters/eve/EveDecorationAdapters.h"
#include "canvas_binding_adapters/eve/EveDisplayNumberAdapter.h"
#include "canvas_binding_adapters/eve/EveListBoxAdapter.h"
#include "canvas_binding_adapters/eve/EveNumberEditAdapter.h"
#include "canvas_binding_adapters/eve/EvePicturePopupListboxAdapter.h"
#include "canvas_binding_adapters/eve/EvePopupAdapter.h"
#include "canvas_binding_adapters/eve/EveTabAdapters.h"
#include "canvas_binding_adapters/eve/EveTextEditAdapter.h"
#include "canvas_binding_factory/eve/EveViewRegistration.h"
#include "canvas_keyboard/KeyboardT.h"
#include "canvas_values/BadCast.h"
#include "testing/AdapterWindowTest.h"
#include "testing/ParameterDictionaries.h"
#include "testing/SheetCells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <memory>
#include <sstream>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace zeladameve;
using eve_testing::arr;
using eve_testing::dict;
using tolvo::any_regular_t;
using tolvo::name_t;

namespace {

// The interface cells can be written, while result is computed from flag and other, which makes it
// the handy example of a cell that is no input. Numbers come back as doubles, so other is compared
// with 1.0.
const char kSheet[] =
    "sheet s {\n"
    " interface:\n  flag : true;\n  other : 1;\n  amount : 2;\n  words : 'hello';\n  choices : [];\n"
    " output:\n  result <== [flag, other];\n"
    "}\n";

// The factory making views of a sheet's cells in a toolkit window.
class EveWidgetFactory : public eve_testing::AdapterWindowTest {
protected:
    // The base class has already built the holder by now. The update() calculates the sheet once
    // before a view binds to it. The token and the holder get plain pointers, and ownership stays
    // with the fixture.
    EveWidgetFactory() {
        std::istringstream source(kSheet);
        sheet = parse_adam_sheet_quietly(source);
        sheet->update();
        token.sheet = sheet.get();
        holder->sheet = sheet.get();
    }
    // The holder belongs to the base class, so it would otherwise be destroyed after this class's
    // sheet member and its views would still refer to a dead sheet. A test may have reset the
    // holder already; a second reset does nothing.
    ~EveWidgetFactory() override { holder.reset(); }

    // Makes a view directly under the holder's node. Tests that need nesting call
    // create_eve_widget themselves with the node returned for the parent.
    WidgetNode make(const char* kind, const tolvo::dictionary_t& parameters = {}) {
        return create_eve_widget(name_t(kind), parameters, top(), token);
    }
    WidgetNode top() const { return WidgetNode{{}, holder->name}; }
    // The newest view's adapter, since the holder appends them in creation order, or null while
    // there are none. If a make() adds nothing, this still returns the previous view's adapter.
    UI_EveNodeAdapterBase* lastAdapter() const {
        return holder->adapters.empty() ? nullptr : holder->adapters.back();
    }
    any_regular_t cell(const char* name) { return eve_testing::cellValue(*sheet, name_t(name)); }

    std::unique_ptr<tolvo::sheet_t> sheet;
};

TEST_F(EveWidgetFactory, EachKindMakesItsAdapterAndUnknownKindsMakeNothing) {
    // The expected class is kept as a type_index because a type_info can't be copied into a table.
    struct Case {
        const char* kind;
        tolvo::dictionary_t parameters;
        std::type_index adapter;
    };
    // For button and popup the parameters decide the class as well as the kind. An image on the
    // button itself or in its first item gives the picture adapter, while an item with just a name
    // gives the text one.
    const std::vector<Case> cases = {
        {"row", {}, typeid(UI_EveRowAdapter)},
        {"column", {}, typeid(UI_EveColumnAdapter)},
        {"overlay", {}, typeid(UI_EveOverlayAdapter)},
        {"button", dict({{"name", std::string("Go")}}), typeid(UI_EveTextButtonAdapter)},
        {"button", dict({{"image", std::string("missing.png")}}), typeid(UI_EvePictureButtonAdapter)},
        {"button", dict({{"items", arr({dict({{"image", std::string("x.png")}})})}}),
         typeid(UI_EvePictureButtonAdapter)},
        {"button", dict({{"items", arr({dict({{"name", std::string("a")}})})}}),
         typeid(UI_EveTextButtonAdapter)},
        {"popup", dict({{"items", arr({dict({{"name", std::string("a")}, {"image", std::string("")}})})}}),
         typeid(UI_EvePopupAdapter)},
        {"popup",
         dict({{"items",
                arr({dict({{"name", std::string("a")}, {"value", 1.0}, {"image", std::string("p.png")}})})}}),
         typeid(UI_EvePicturePopupListboxAdapter)},
        {"checkbox", {}, typeid(UI_EveCheckboxAdapter)},
        {"edit_text", {}, typeid(UI_EveTextEditAdapter)},
        {"edit_number", {}, typeid(UI_EveNumberEditAdapter)},
        {"list", {}, typeid(UI_EveListBoxAdapter)},
        {"display_number", {}, typeid(UI_EveDisplayNumberAdapter)},
        {"separator", {}, typeid(UI_EveDividerAdapter)},
        {"group", {}, typeid(UI_EveGroupBoxAdapter)},
        {"panel", {}, typeid(UI_EveTabViewAdapter)},
        {"button_view", {}, typeid(UI_EveClickViewAdapter)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The holder keeps the adapters of earlier rows, so the count is compared with its value
        // just before this row.
        const std::size_t before = holder->adapters.size();
        make(c.kind, c.parameters);
        // This has to stop the test on failure, as lastAdapter() would otherwise hand back the
        // adapter of an earlier row, or null.
        ASSERT_EQ(holder->adapters.size(), before + 1);
        // typeid on the dereferenced pointer gives the object's exact class, so a derived class
        // would fail here where a dynamic_cast would accept it.
        EXPECT_EQ(std::type_index(typeid(*lastAdapter())), c.adapter);
    }
    // A kind the factory makes nothing for is no error: the call returns a node with an empty name
    // and the holder gains no adapter.
    for (const char* kind : {"link_button", "inline_edit_text", "no_such_kind"}) {
        SCOPED_TRACE(kind);
        const std::size_t before = holder->adapters.size();
        const WidgetNode node = make(kind);
        EXPECT_EQ(holder->adapters.size(), before);
        EXPECT_TRUE(node.node_name.empty());
    }
}

TEST_F(EveWidgetFactory, ContainersTakeTheirChildrenAndLeavesDoNot) {
    const WidgetNode group = make("group", dict({{"identifier", std::string("g")}}));
    EXPECT_EQ(group.node_name, L"g");
    const WidgetNode row = create_eve_widget(name_t("row"), {}, group, token);
    EXPECT_EQ(row.node_name, L"g");  // a row makes no control, so its children hang in the group's
    create_eve_widget(name_t("checkbox"), dict({{"identifier", std::string("c")}}), row, token);
    zelui::ui::UI_Node* box = holder->find_node(L"c");
    ASSERT_NE(box, nullptr);
    // The checkbox was created under the row's node, yet its parent is the group's control,
    // because the row passed on the name it was given.
    EXPECT_EQ(box->GetParentNode(), holder->find_node(L"g"));
}

TEST_F(EveWidgetFactory, KindsStartFromTheirOwnLayoutAttributes) {
    using tolvo::AlignmentKind;
    using tolvo::PlacementKind;
    // The client flag comes last with a default, so that ordinary rows can leave it out.
    struct Case {
        const char* kind;
        tolvo::dictionary_t parameters;
        PlacementKind placement;
        long margin;
        long spacing;
        bool creating;
        AlignmentKind horizontal, vertical;
        bool client = false;  // taken over by a client widget factory
    };
    const AlignmentKind d = AlignmentKind::Default, f = AlignmentKind::Fill;
    // The same kind can appear twice with different results: dialog by itself is a row with margin
    // 10 and spacing 20, but as a client's widget it is a column with margin 1 and spacing 10. A
    // separator without an orientation is expected to match the horizontal one.
    const std::vector<Case> cases = {
        {"dialog", {}, PlacementKind::Row, 10, 20, true, d, d},
        {"subview", {}, PlacementKind::Column, 5, 10, true, d, d},
        {"row", {}, PlacementKind::Row, 0, 10, false, d, d},
        {"column", {}, PlacementKind::Column, 0, 10, false, d, d},
        {"overlay", {}, PlacementKind::Overlay, 0, 10, false, d, d},
        {"group", {}, PlacementKind::Column, 10, 10, true, d, d},
        {"tab_group", {}, PlacementKind::Overlay, 10, 0, true, d, d},
        {"panel", {}, PlacementKind::Column, 2, 10, true, f, f},
        {"optional", {}, PlacementKind::Column, 2, 10, true, f, f},
        {"separator", {}, PlacementKind::Leaf, 0, 10, true, f, d},
        {"separator", dict({{"orientation", name_t("vertical")}}), PlacementKind::Leaf, 0, 10, true, d, f},
        {"separator", dict({{"orientation", name_t("horizontal")}}), PlacementKind::Leaf, 0, 10, true, f, d},
        {"button_view", {}, PlacementKind::Row, 2, 10, true, d, d},
        {"checkbox", {}, PlacementKind::Leaf, 0, 10, true, d, d},
        {"dialog", {}, PlacementKind::Column, 1, 10, true, d, d, true},
        {"button", {}, PlacementKind::Column, 1, 10, true, d, d, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.client ? " of a client" : ""));
        // The client call takes no arguments, so for those rows the kind serves just as a label in
        // the failure trace.
        const tolvo::layout_attributes_t a = c.client ? client_widget_layout_attributes()
                                                      : kind_layout_attributes(name_t(c.kind), c.parameters);
        EXPECT_EQ(a.placement, c.placement);
        // The margin is the same at both ends of both slices: a dialog's 10 is expected as the
        // pair (10, 10) horizontally and vertically.
        for (const auto& slice : a.slice) EXPECT_EQ(slice.margin, (tolvo::long_pair_t{c.margin, c.margin}));
        EXPECT_EQ(a.spacing.at(1), c.spacing);
        EXPECT_EQ(a.creating, c.creating);
        // Slice 0 is horizontal and slice 1 vertical, so a vertical separator fills slice 1 and
        // leaves slice 0 at the default.
        EXPECT_EQ(a.slice[0].alignment, c.horizontal);
        EXPECT_EQ(a.slice[1].alignment, c.vertical);
    }
    EXPECT_TRUE(kind_layout_attributes(name_t("column"), {}).slice[1].suppress);
    EXPECT_FALSE(kind_layout_attributes(name_t("row"), {}).slice[1].suppress);
}

TEST_F(EveWidgetFactory, AUserChangeTouchesThenWritesTheAdamCellAndTheCellShowsInTheControl) {
    make("checkbox", dict({{"bind", name_t("flag")}, {"touch", arr({name_t("other")})}}));
    auto* box = dynamic_cast<UI_EveCheckboxAdapter*>(lastAdapter());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->control->GetChecked(), 1);  // shown before it could write
    ASSERT_TRUE(box->setter);
    // Calling the setter stands in for the user's click; the control itself isn't touched here.
    box->setter(any_regular_t(false));
    EXPECT_EQ(cell("flag"), any_regular_t(false));
    sheet->set(name_t("flag"), any_regular_t(true));
    sheet->update();
    EXPECT_EQ(box->control->GetChecked(), 1);

    // Touching comes first: a touch list naming no input cell stops the write.
    make("checkbox", dict({{"bind", name_t("flag")}, {"touch", arr({name_t("result")})}}));
    auto* stopped = dynamic_cast<UI_EveCheckboxAdapter*>(lastAdapter());
    ASSERT_NE(stopped, nullptr);
    EXPECT_THROW(stopped->setter(any_regular_t(false)), std::logic_error);
    // The cell was set back to true above, so a write made before the failing touch would show up
    // here as false.
    EXPECT_EQ(cell("flag"), any_regular_t(true));
}

TEST_F(EveWidgetFactory, ALayoutCellIsWrittenWithoutControllerOrTouch) {
    // The cell must exist before the view is made, since binding to an unknown name throws.
    holder->layout_sheet.add_interface(name_t("local"), any_regular_t(std::string("start")));
    make("edit_text", dict({{"bind", name_t("local")}, {"touch", arr({name_t("no_such_cell")})}}));
    auto* edit = dynamic_cast<UI_EveTextEditAdapter*>(lastAdapter());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->last_value, "start");
    ASSERT_TRUE(edit->setter);
    // A touch of a cell that is no input would throw: a layout cell never touches.
    EXPECT_NO_THROW(edit->setter(std::string("typed")));
    EXPECT_EQ(holder->layout_sheet.get(name_t("local")), any_regular_t(std::string("typed")));
}

TEST_F(EveWidgetFactory, ABindThatIsNoNameLeavesADisplayUnboundAndFailsAnEditableView) {
    // Passes by not throwing. The two checkboxes below tell the failures apart: a bind of the
    // wrong type is a bad_cast, and a name that matches no cell is a logic_error.
    make("display_number", dict({{"bind", 5.0}}));
    EXPECT_THROW(make("checkbox", dict({{"bind", 5.0}})), tolvo::bad_cast);
    EXPECT_THROW(make("checkbox", dict({{"bind", name_t("no_such_cell")}})), std::logic_error);
}

TEST_F(EveWidgetFactory, NumberEditsAndDisplaysFollowTheirCells) {
    make("edit_number", dict({{"bind", name_t("amount")}}));
    auto* edit = dynamic_cast<UI_EveNumberEditAdapter*>(lastAdapter());
    ASSERT_NE(edit, nullptr);
    // The edit starts with the cell's 2. The steps after it check both directions separately: 7.5
    // goes from the edit to the cell, then 3 from the sheet to the edit.
    EXPECT_EQ(edit->last_value, 2.0);
    edit->setter(7.5);
    EXPECT_EQ(cell("amount"), any_regular_t(7.5));
    sheet->set(name_t("amount"), any_regular_t(3.0));
    sheet->update();
    EXPECT_EQ(edit->last_value, 3.0);
}

TEST_F(EveWidgetFactory, APopupShowsTheItemsCellAsItsMenuAndTheBindCellAsItsChoice) {
    make("popup", dict({{"bind", name_t("other")}, {"items", name_t("choices")}}));
    auto* popup = dynamic_cast<UI_EvePopupAdapter*>(lastAdapter());
    ASSERT_NE(popup, nullptr);
    // The choices cell is still empty here, so this counts the entries the popup adds by itself.
    // The two dictionaries set next must bring the size to exactly this plus two, with Two at the
    // end.
    const std::size_t fixed = popup->items.size();  // the custom entry and its separator
    sheet->set(name_t("choices"), any_regular_t(arr({dict({{"name", std::string("One")}, {"value", 1.0}}),
                                                     dict({{"name", std::string("Two")}, {"value", 2.0}})})));
    sheet->update();
    ASSERT_EQ(popup->items.size(), fixed + 2);
    EXPECT_EQ(popup->items.back().name, "Two");
    EXPECT_EQ(cell("other"), any_regular_t(1.0));  // a new menu writes no cell
}

TEST_F(EveWidgetFactory, AWrongValueTypeChangesNothingAndRunsNoQueue) {
    make("edit_text", dict({{"bind", name_t("words")}}));
    auto* edit = dynamic_cast<UI_EveTextEditAdapter*>(lastAdapter());
    ASSERT_NE(edit, nullptr);
    int shows = 0;
    // The counter goes up when the queue is run, not when the change is queued, so it shows
    // whether display() got as far as running the queue.
    holder->visible_changes.queue_show([&shows] { ++shows; });
    // The view is put together by hand from the adapter and the holder's queue, so that display()
    // can be called with a chosen value without going through the sheet.
    visible_queue_updater_view<UI_EveTextEditAdapter> view{edit, &holder->visible_changes};
    // The value has to be converted before anything else happens. If the queue ran first, the
    // counter would already be 1 when the bad_cast arrives.
    EXPECT_THROW(view.display(any_regular_t(4.0)), tolvo::bad_cast);
    EXPECT_EQ(edit->last_value, "hello");
    EXPECT_EQ(shows, 0);
    view.display(any_regular_t(std::string("next")));
    EXPECT_EQ(edit->last_value, "next");
    EXPECT_EQ(shows, 1);
}

TEST_F(EveWidgetFactory, PairsTravelAsTwoNumbers) {
    using Selection = std::pair<std::uint32_t, std::uint32_t>;
    // The pair (3, 6) becomes an array of two doubles. On the way back, an array of the wrong
    // length is an invalid_argument, while a value that is no array at all is a bad_cast.
    const any_regular_t wrapped = cell_value_traits<Selection>::wrap({3, 6});
    EXPECT_EQ(wrapped, any_regular_t(arr({3.0, 6.0})));
    EXPECT_EQ(cell_value_traits<Selection>::unwrap(wrapped), Selection(3, 6));
    EXPECT_THROW(cell_value_traits<Selection>::unwrap(any_regular_t(arr({1.0}))), std::invalid_argument);
    EXPECT_THROW(cell_value_traits<Selection>::unwrap(any_regular_t(1.0)), tolvo::bad_cast);
    // Numbers an index cannot be are refused, not converted.
    EXPECT_EQ(cell_value_traits<Selection>::unwrap(any_regular_t(arr({0.0, 4294967295.0}))),
              Selection(0, 4294967295u));
    // The largest index accepted above is 4294967295, so 4294967296 is the first one too large.
    // Converting an out-of-range double to an unsigned integer is undefined in C++, so the check
    // must come before the cast. NaN compares false with everything, so a test that merely looks
    // for too small or too large would let it through.
    for (double bad : {-1.0, 4294967296.0, 1e300, std::nan(""), -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        // The bad number is tried in both positions, so checking just one half of the pair isn't
        // enough.
        EXPECT_THROW(cell_value_traits<Selection>::unwrap(any_regular_t(arr({0.0, bad}))), std::invalid_argument);
        EXPECT_THROW(cell_value_traits<Selection>::unwrap(any_regular_t(arr({bad, 1.0}))), std::invalid_argument);
    }
}

// A lock button's value reaches its cell as a number, the one type an adam
// sheet can hold there and a host can read back.
TEST_F(EveWidgetFactory, ALockButtonsValueTravelsAsANumber) {
    using zelui::controls::ButtonValue;
    EXPECT_EQ(cell_value_traits<ButtonValue>::wrap(ButtonValue{1}), any_regular_t(1.0));
    EXPECT_EQ(cell_value_traits<ButtonValue>::unwrap(any_regular_t(1.0)), ButtonValue{1});
    EXPECT_EQ(cell_value_traits<ButtonValue>::unwrap(any_regular_t(0.0)), ButtonValue{0});
    EXPECT_THROW(cell_value_traits<ButtonValue>::unwrap(any_regular_t(std::string("on"))), tolvo::bad_cast);
}

TEST_F(EveWidgetFactory, EnterOnANestedDefaultButtonRunsItsActionThroughTheDialogsKeyHandlers) {
    constexpr tolvo::key_type kReturn = 13;
    std::vector<std::string> actions;
    // The action is set on the token before the views are made, because the token is what the
    // factory is given for each of them.
    token.action = [&actions](name_t action, const any_regular_t&) { actions.push_back(action.c_str()); };
    tolvo::keyboard_t& keyboard = tolvo::keyboard_t::get();
    // The keyboard is shared by whoever calls get(), so the test compares with the count it found
    // and doesn't expect zero.
    const std::size_t before = keyboard.size();
    // Under a row under a group, as a dialog usually holds its buttons.
    const WidgetNode outer = make("row");
    const WidgetNode dialog =
        create_eve_widget(name_t("dialog"), dict({{"name", std::string("D")}}), outer, token);
    const WidgetNode group = create_eve_widget(name_t("group"), {}, dialog, token);
    create_eve_widget(name_t("button"),
                      dict({{"name", std::string("OK")}, {"default", true}, {"action", name_t("ok")}}), group,
                      token);
    // The four views together add two entries to the keyboard, and destroying the holder at the
    // end must take both out again.
    EXPECT_EQ(keyboard.size(), before + 2);
    // Adapters are in creation order: the outer row is 0, the dialog 1, the group 2 and the button
    // 3.
    auto* window = dynamic_cast<UI_EveDialogAdapter*>(holder->adapters.at(1));
    ASSERT_NE(window, nullptr);
    // The cast to the base node pointer fixes the type held in the any_regular_t, the same type as
    // the null pointer used in the first dispatch, so the two differ in value alone.
    const any_regular_t identity(static_cast<zelui::ui::UI_Node*>(window->dialog.get()));
    // Return sent for a null node is reported as unhandled and runs no action; the same key sent
    // with the dialog's node reaches the button nested in the group.
    EXPECT_FALSE(
        keyboard.dispatch(kReturn, true, 0, any_regular_t(static_cast<zelui::ui::UI_Node*>(nullptr))));
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(keyboard.dispatch(kReturn, true, 0, identity));
    EXPECT_EQ(actions, std::vector<std::string>{"ok"});
    holder.reset();
    EXPECT_EQ(keyboard.size(), before);
}

TEST_F(EveWidgetFactory, AButtonStateHoldsItsCellsValueAndFollowsItsCellsState) {
    make("button", dict({{"name", std::string("B")}, {"bind", name_t("other")}}));
    auto* button = dynamic_cast<UI_EveButtonAdapter*>(lastAdapter());
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->states.empty());
    // With no value given in its parameters, the button's state takes over the 1 held by its cell,
    // and later follows it to 4 without the button becoming disabled.
    EXPECT_EQ(button->states.front().value, any_regular_t(1.0));
    sheet->set(name_t("other"), any_regular_t(4.0));
    sheet->update();
    EXPECT_EQ(button->states.front().value, any_regular_t(4.0));
    EXPECT_FALSE(button->control()->IsDisabled());
    // A first "items" element that is no dictionary fails the view.
    EXPECT_THROW(make("button", dict({{"items", arr({1.0})}})), tolvo::bad_cast);
}

TEST_F(EveWidgetFactory, DestroyingTheHolderDetachesEveryView) {
    make("checkbox", dict({{"bind", name_t("flag")}}));
    make("edit_number", dict({{"bind", name_t("amount")}}));
    make("button", dict({{"bind", name_t("flag")}, {"name", std::string("B")}}));
    // The sheet lives on after its views here. Both bound cells are then changed, so the update
    // has news to deliver, and a view still attached would be called through a destroyed adapter.
    holder.reset();
    sheet->set(name_t("flag"), any_regular_t(false));
    sheet->set(name_t("amount"), any_regular_t(9.0));
    EXPECT_NO_THROW(sheet->update());
}

TEST_F(EveWidgetFactory, AnOptionalPanelQueuesItsShowAndHide) {
    make("optional", dict({{"bind", name_t("flag")}}));
    auto* panel = dynamic_cast<UI_EveTabViewAdapter*>(lastAdapter());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->show_hook && panel->hide_hook);
    std::vector<std::string> runs;
    // The hooks take the callback to run and put it in the holder's queue. Hide is queued first
    // and must also run first once update_visible_changes works through the queue.
    panel->hide_hook([&runs] { runs.push_back("hidden"); });
    panel->show_hook([&runs] { runs.push_back("shown"); });
    EXPECT_TRUE(holder->visible_changes.has_queued());
    update_visible_changes(holder->visible_changes);
    EXPECT_EQ(runs, (std::vector<std::string>{"hidden", "shown"}));
}

}  // namespace
