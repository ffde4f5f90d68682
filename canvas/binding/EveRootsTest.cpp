/*
 * Tests the dialog and subview roots, both by calling the adapters directly and by building
 * layouts from text through a session. rootFactory stands in for the widget factory, and the
 * EveRoots fixture installs it and clears up the roots that build() returned. Tests that construct
 * adapters themselves use a local holder and take over its root. The modal test drives its dialog
 * with timers, because the build does not return while the dialog is open.
 */
#include "canvas_binding/eve/EveManager.h"
#include "canvas_binding/eve/EveRootAdapters.h"
#include "canvas_binding/eve/EveSession.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_eve/ApplyLayoutParameters.h"
#include "canvas_keyboard/KeyboardT.h"
#include "canvas_values/PolyKeyHandler.h"
#include "canvas_values/PolyPlaceable.h"
#include "testing/WindowTesting.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace zeladameve;
using tolvo::any_regular_t;
using tolvo::dictionary_t;
using tolvo::name_t;
using zelui::ui::UI_Node;

namespace {

// The placeable of a root adapter: the layout sizes its window.
template <typename Adapter>
struct AdapterPlaceable {
    Adapter* adapter;
    void measure(tolvo::extents_t& extents) {
        // Every view reports the same fixed size, so the layout does not depend on fonts or on the
        // adapters' own measure().
        extents.horizontal().length = 60;
        extents.vertical().length = 30;
    }
    void place(const tolvo::place_data_t& place) {
        // Decided at compile time: an adapter type without a matching place() would get an empty
        // body.
        if constexpr (requires { adapter->place(place); }) adapter->place(place);
    }
};

// "dialog" and "subview" roots with the real adapters; "box" a leaf of 60 by 30.
WidgetNode rootFactory(name_t kind, const dictionary_t& parameters, const WidgetNode& parent,
                       const FactoryToken& token) {
    UI_EveViewHolder& holder = *token.view_holder;
    std::unique_ptr<tolvo::poly<tolvo::placeable>> placeable;
    // Starts as a copy of the parent, so a "box" keeps its parent's node_name. eve_position is
    // overwritten below for all kinds.
    WidgetNode made = parent;
    bool container = true;
    if (kind == name_t("dialog")) {
        auto* adapter = new UI_EveDialogAdapter(token, parameters);
        holder.add_adapter(adapter);
        placeable = std::make_unique<tolvo::poly<tolvo::placeable>>(AdapterPlaceable<UI_EveDialogAdapter>{adapter});
        made.node_name = adapter->identifier;
    } else if (kind == name_t("subview")) {
        auto* adapter = new UI_EveSubViewAdapter(token, parameters, parent);
        holder.add_adapter(adapter);
        placeable =
            std::make_unique<tolvo::poly<tolvo::placeable>>(AdapterPlaceable<UI_EveSubViewAdapter>{adapter});
        made.node_name = adapter->identifier;
    } else {
        placeable = std::make_unique<tolvo::poly<tolvo::placeable>>(AdapterPlaceable<UI_EveDialogAdapter>{nullptr});
        container = false;
    }
    tolvo::poly<tolvo::placeable>* view = placeable.release();
    // The layout is given a bare pointer to the placeable, so the placeable must outlive this
    // function. The holder's cleanup deletes it.
    holder.add_cleanup([view] { delete view; });
    tolvo::layout_attributes_t attributes;
    tolvo::apply_layout_parameters(attributes, parameters);
    // Roots are added as containers and can take children; a box is added as a leaf.
    made.eve_position = holder.layout.add_placeable(parent.eve_position, attributes, container, view);
    return made;
}

// Fixture for the root tests. It owns the roots collected by build() and leaves the process-wide
// manager without a default factory when it ends.
class EveRoots : public windows_testing::ToolkitTest {
protected:
    // Without a default factory a session cannot make any widget here: the parse would throw and
    // build() would return null.
    EveRoots() { get_eve_manager()->default_widget_factory = rootFactory; }
    ~EveRoots() override {
        for (UI_ZELEveRoot* root : roots) {
            // The holder is looked up by its root, so it has to go while the root still exists.
            remove_eve_view_holder(root);
            delete root;
        }
        get_eve_manager()->default_widget_factory = nullptr;
    }

    // Builds a layout from text on a sheet of its own, since the sheet passed is null. A failed
    // parse gives null and nothing is collected. For a dialog root this call blocks until the
    // dialog has closed.
    UI_ZELEveRoot* build(const std::string& text) {
        UI_Eve session(supplier.Get(), nullptr);
        std::istringstream in(text);
        UI_ZELEveRoot* root = session.build(in, nullptr);
        if (root) roots.push_back(root);
        return root;
    }

    std::vector<UI_ZELEveRoot*> roots;
};

// A timer callback has no parameter for user data, so the window is passed from one callback to
// the next through this global.
HWND gDialogWindow = nullptr;

void CALLBACK pressEscape(HWND, UINT, UINT_PTR timer, DWORD) {
    // Windows timers repeat, so the callback stops its own timer to press the key just once.
    KillTimer(nullptr, timer);
    PostMessageW(gDialogWindow, WM_KEYDOWN, VK_ESCAPE, 0);
    // The last argument follows the Windows layout for a key release: a repeat count of 1, with
    // bits 30 and 31 set for a key that was down and is going up. Posting leaves both messages for
    // the dialog's own message loop.
    PostMessageW(gDialogWindow, WM_KEYUP, VK_ESCAPE, 0xC0000001);
}

TEST_F(EveRoots, ADialogLayoutGetsTheClientAreaItAskedForAndAtLeast100By50) {
    FactoryToken token;
    UI_EveViewHolder holder(nullptr, L"", L"dialog holder", supplier.Get(), nullptr);
    token.view_holder = &holder;
    struct Case {
        long width, height, clientWidth, clientHeight;
    };
    // The first case lies under the minimum and is raised to 100 by 50; the second is above it and
    // must come out unchanged.
    const Case cases[] = {{60, 30, 100, 50}, {240, 130, 240, 130}};
    for (const Case& c : cases) {
        auto* adapter = new UI_EveDialogAdapter(token, dictionary_t());
        holder.add_adapter(adapter);
        // Takes over the root at once, because the adapter made in the next round overwrites
        // holder.root.
        std::unique_ptr<UI_ZELEveRoot> root(holder.root);
        tolvo::place_data_t place;
        place.horizontal().length = c.width;
        place.vertical().length = c.height;
        adapter->place(place);
        HWND window = adapter->dialog->GetWindowHandle();
        ASSERT_NE(window, nullptr);
        RECT client{}, outer{};
        GetClientRect(window, &client);
        GetWindowRect(window, &outer);
        EXPECT_EQ(client.right, c.clientWidth);
        EXPECT_EQ(client.bottom, c.clientHeight);
        // Works the outer size out from the window's styles, independently of the values place()
        // used.
        RECT expected{0, 0, c.clientWidth, c.clientHeight};
        AdjustWindowRectEx(&expected, GetWindowLongW(window, GWL_STYLE), FALSE, GetWindowLongW(window, GWL_EXSTYLE));
        EXPECT_EQ(outer.right - outer.left, expected.right - expected.left);
        EXPECT_EQ(outer.bottom - outer.top, expected.bottom - expected.top);
        MINMAXINFO info{};
        // This is the message Windows sends to learn a window's size limits, so the test sees the
        // minimum the window really enforces.
        SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        // place() has just sized the window to the layout, so its current outer size is also the
        // smallest one allowed.
        EXPECT_EQ(info.ptMinTrackSize.x, outer.right - outer.left);
        EXPECT_EQ(info.ptMinTrackSize.y, outer.bottom - outer.top);
    }
}

TEST_F(EveRoots, RootAdaptersMeasureTheirFixedSizeAndTouchNothingElse) {
    FactoryToken token;
    UI_EveViewHolder holder(nullptr, L"", L"measured holder", supplier.Get(), nullptr);
    token.view_holder = &holder;
    // Filled with odd lengths, a guide and a border, so that a measure() which reset or changed
    // more than the two lengths would fail the comparison.
    tolvo::extents_t given;
    given.horizontal().length = 260;
    given.vertical().length = 7;
    given.horizontal().guides = {12};
    given.vertical().border = {3, 4};

    auto* dialog = new UI_EveDialogAdapter(token, dictionary_t());
    holder.add_adapter(dialog);
    // Must take the dialog's root before the subview adapter below stores its own in the same
    // holder.
    std::unique_ptr<UI_ZELEveRoot> dialogRoot(holder.root);
    tolvo::extents_t measured = given;
    dialog->measure(measured);
    tolvo::extents_t expected = given;
    expected.horizontal().length = 100;
    expected.vertical().length = 50;
    EXPECT_EQ(measured, expected);

    auto* subview = new UI_EveSubViewAdapter(token, dictionary_t(), WidgetNode{});
    holder.add_adapter(subview);
    std::unique_ptr<UI_ZELEveRoot> subviewRoot(holder.root);
    measured = given;
    subview->measure(measured);
    // expected still carries the guide and border of given; just the two lengths differ from the
    // dialog's.
    expected.horizontal().length = 0;
    expected.vertical().length = 0;
    EXPECT_EQ(measured, expected);

    // Neither clamped at the origin nor narrowed by a label.
    tolvo::place_data_t place;
    place.horizontal().length = 180;
    place.horizontal().position = -6;
    place.vertical().length = 90;
    place.vertical().position = -4;
    place.horizontal().guides = {40};
    subview->place(place);
    const zelui::ui::RectF bounds = subview->subview->GetBounds(true);
    EXPECT_EQ(bounds.x, -6);
    EXPECT_EQ(bounds.y, -4);
    EXPECT_EQ(bounds.width, 180);
    EXPECT_EQ(bounds.height, 90);
}

TEST_F(EveRoots, ADialogRootRunsModallyUntilEscape) {
    // The dialog exists only inside the build, so the timer finds it through the manager.
    struct Finder {
        static void CALLBACK find(HWND, UINT, UINT_PTR timer, DWORD) {
            for (const auto& holder : get_eve_manager()->view_holders)
                if (auto* root = dynamic_cast<DialogZELEveRoot*>(holder->root))
                    gDialogWindow = static_cast<UI_EveDialog*>(root->node.get())->GetWindowHandle();
            KillTimer(nullptr, timer);
            // The key press waits for a second timer, which starts once the dialog's window is
            // known.
            SetTimer(nullptr, 0, 20, pressEscape);
        }
    };
    // Set before the build, since build() does not come back until the dialog closes. The modal
    // loop dispatches the timer messages that end it.
    SetTimer(nullptr, 0, 50, Finder::find);
    UI_ZELEveRoot* root = build("layout l { view dialog(name: 'Modal', identifier: 'dlg') { box(); } }");
    ASSERT_NE(root, nullptr);
    auto* dialog = static_cast<UI_EveDialog*>(root->root_node().get());
    EXPECT_EQ(root->name, "dialog");
    // The dialog has finished by now, but the root still holds it, so its state can be read.
    EXPECT_TRUE(dialog->IsDone());
    EXPECT_EQ(dialog->GetResult(), zelui::ui::UI_Dialog::kResponseCancel);
    // The holder stays registered after the modal run, until the fixture removes it.
    EXPECT_EQ(root->view_holder->find_node(L"dlg"), dialog);
}

TEST_F(EveRoots, TheDialogAsksItsResponseDefaultActionAndSizeFunctions) {
    zelui::ui::CountedRef<UI_EveDialog> dialog(new UI_EveDialog(supplier.Get(), u"Functions", {100, 100}, false));
    dialog->OnOK();
    EXPECT_TRUE(dialog->IsDone()) << "without a response function the dialog closes";
    EXPECT_EQ(dialog->GetResult(), 1);

    // A fresh dialog is needed because the first one is already done.
    dialog = zelui::ui::CountedRef<UI_EveDialog>(new UI_EveDialog(supplier.Get(), u"Functions", {100, 100}, true));
    std::vector<int> responses;
    dialog->response_function = std::make_shared<UI_EveDialog::ResponseFunction>([&](auto response) {
        responses.push_back(response);
        // Returning true keeps the dialog open; the check on IsDone() below relies on it.
        return true;
    });
    int defaults = 0;
    dialog->default_action = std::make_shared<UI_EveDialog::DefaultAction>([&] { ++defaults; });
    dialog->AcceptDefault();
    EXPECT_EQ(defaults, 1);
    // The default action takes the place of a response, so the response function has not been
    // called yet.
    EXPECT_TRUE(responses.empty());
    dialog->OnCancel();
    EXPECT_EQ(responses, std::vector<int>{zelui::ui::UI_Dialog::kResponseCancel});
    EXPECT_FALSE(dialog->IsDone()) << "the response function keeps it open";

    std::vector<std::pair<float, float>> sizes;
    dialog->size_changed = std::make_shared<UI_EveDialog::SizeChanged>(
        [&](const zelui::ui::PointT<float>& size) { sizes.emplace_back(size.x, size.y); });
    dialog->grow = true;
    // A new size of 220 by 140 must reach the size function and also resize the content view to
    // match.
    dialog->OnResized({0, 0, 220, 140});
    EXPECT_EQ(sizes, (std::vector<std::pair<float, float>>{{220, 140}}));
    const zelui::ui::RectF content = dialog->GetContent()->GetBounds(false);
    EXPECT_EQ(content.width, 220);
    EXPECT_EQ(content.height, 140);
}

TEST_F(EveRoots, TheDialogOffersKeysToItsViewsHandlersWithTheEnginesModifiers) {
    zelui::ui::CountedRef<UI_EveDialog> dialog(new UI_EveDialog(supplier.Get(), u"Keys", {100, 100}, false));
    struct Recorder {
        UI_Node* identity;
        std::vector<std::tuple<int, bool, unsigned>>* seen;
        bool handle_key(tolvo::key_type key, bool pressed, tolvo::modifiers_t modifiers) {
            seen->emplace_back(key, pressed, modifiers);
            // False reports the key as not handled.
            return false;
        }
        // Ties the recorder to the dialog's own node, so that the dialog finds it among the
        // keyboard's handlers.
        any_regular_t handler_identity() const { return any_regular_t(identity); }
    };
    std::vector<std::tuple<int, bool, unsigned>> seen;
    tolvo::keyboard_t& keyboard = tolvo::keyboard_t::get();
    auto entry = keyboard.insert(tolvo::keyboard_t::iterator(),
                                 tolvo::poly<tolvo::key_handler>(Recorder{dialog.get(), &seen}));
    struct Case {
        std::int32_t kind;
        std::uint8_t flags;
        unsigned bits;
    };
    // Each case pairs the flags of a toolkit event with the modifier bits the handler should
    // receive: 0x01 arrives as 0x30, and 0x02 with 0x04 as 0x83. The character event comes last
    // and must not reach the handler.
    const Case cases[] = {{zelui::ui::kKeyDown, 0x01, 0x30}, {zelui::ui::kKeyUp, 0x02 | 0x04, 0x83},
                          {zelui::ui::kKeyDown, 0x08 | 0x10, 0x4C}, {zelui::ui::kKeyCharacter, 0, 0}};
    for (const Case& c : cases) {
        zelui::ui::KeyboardEvent event;
        event.kind = c.kind;
        event.virtualKey = 'K';
        event.modifiers = c.flags;
        dialog->OnKeyEvent(dialog.get(), event);
    }
    // The keyboard is shared by the whole process and the recorder points at locals of this test.
    // It has to be removed before the assertion below, which leaves the function when it fails.
    keyboard.erase(entry);
    ASSERT_EQ(seen.size(), 3u);
    // Indexes of seen and cases agree because the one event that is not recorded is the last.
    for (std::size_t i = 0; i != seen.size(); ++i) {
        EXPECT_EQ(std::get<1>(seen[i]), cases[i].kind == zelui::ui::kKeyDown);
        EXPECT_EQ(std::get<2>(seen[i]), cases[i].bits);
    }
}

// Unlike a dialog, a subview root does not block, so build() returns with no timer to end it. The
// checks then follow the layout's parameters into the view.
TEST_F(EveRoots, ASubviewRootReturnsAtOnce) {
    UI_ZELEveRoot* root =
        build("layout l { view subview(identifier: 'sub', wants_focus: false, label: 'Side') { box(); } }");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "subview");
    auto* subview = dynamic_cast<UI_EveSubView*>(root->root_node().get());
    ASSERT_NE(subview, nullptr);
    EXPECT_FALSE(subview->UsesLayer());
    EXPECT_FALSE(subview->AcceptsFocus());
    EXPECT_EQ(subview->GetName(), "sub");
    EXPECT_EQ(subview->GetSupplier(), supplier.Get());
    EXPECT_EQ(root->view_holder->find_node(L"sub"), subview);
}

}  // namespace
