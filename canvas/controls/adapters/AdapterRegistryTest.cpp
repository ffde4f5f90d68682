/*
 * Looks adapters up by their registered names and checks what the registry and the common adapter
 * base class promise: base links, default sizes, widget creation, reference counts, child handling
 * and the life of an entry. Most lookups go to the adapters that the module registers while
 * loading, so those must exist before a test body runs. Tests that need an adapter of their own
 * construct a local probe, which enters the same registry and leaves it when its scope ends, so
 * later walks over the registry do not meet it.
 */
#include "canvas_adapters/BaseAdapters.h"
#include "canvas_binding/CanvasErrors.h"
#include "canvas_binding/ExceptionT.h"
#include "canvas_controls/UI_ControlView.h"
#include "canvas_controls/UI_Divider.h"
#include "canvas_controls/UI_InteractiveControlView.h"
#include "canvas_controls/UI_ListBox.h"
#include "canvas_controls/UI_TabContainer.h"
#include "canvas_controls/UI_TabStop.h"
#include "canvas_core/proplist/PropList.h"
#include "canvas_nodes/UI_SubView.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using namespace zelui::ui;

// An adapter made by a test under a name of its own, so the module's table stays.
class ProbeAdapter : public UI_NodeAdapterBase {
public:
    // Constructing a probe is what registers it: the base constructor takes the name, and the null
    // second argument means there is no base adapter behind it.
    ProbeAdapter(std::u16string name, bool acceptsChildren, int tag)
        : UI_NodeAdapterBase(std::move(name), nullptr, acceptsChildren), tag(tag) {}
    int tag;
};

TEST(AdapterRegistry, TheBaseChainIsRegisteredInNameOrder) {
    // Expected answers for one adapter; a null base marks the root of the chain.
    struct Row {
        const char16_t* name;
        const char16_t* base;
        bool acceptsChildren;
        float defaultWidth, defaultHeight;
    };
    const Row rows[] = {
        {u"zelui::ui::UI_Node", nullptr, false, 80, 19},
        {u"zelui::ui::UI_SubView", u"zelui::ui::UI_Node", true, 80, 19},
        {u"zelui::ui::UI_TransformSubView", u"zelui::ui::UI_SubView", true, 100, 100},
        {u"zelui::controls::UI_ControlView", u"zelui::ui::UI_SubView", false, 80, 19},
        {u"zelui::controls::UI_InteractiveControlView", u"zelui::controls::UI_ControlView", false, 80, 19},
        {u"zelui::controls::UI_TextEdit", u"zelui::controls::UI_InteractiveControlView", false, 80, 19},
        {u"zelui::controls::UI_TextEdit_S", u"zelui::controls::UI_TextEdit", false, 80, 19},
        {u"zelui::controls::UI_TextEdit_M", u"zelui::controls::UI_TextEdit", false, 160, 100},
        {u"zelui::controls::UI_TextEdit_MS", u"zelui::controls::UI_TextEdit", false, 160, 100},
        {u"zelui::controls::UI_ClearButtonTextEdit", u"zelui::controls::UI_TextEdit", false, 80, 19},
        {u"zelui::controls::UI_Divider", u"zelui::controls::UI_ControlView", false, 120, 2},
        {u"zelui::controls::UI_ScrollView", u"zelui::ui::UI_SubView", true, 80, 19},
        {u"zelui::controls::UI_TabStop", u"zelui::controls::UI_ControlView", false, 80, 19},
        {u"zelui::controls::UI_ListBox", u"zelui::ui::UI_SubView", false, 100, 200},
        {u"zelui::controls::UI_TabContainer", u"zelui::ui::UI_SubView", false, 240, 160},
    };
    for (const Row& row : rows) {
        // Names the row in a failure message; cutting the 16-bit units to chars loses nothing
        // because the names are ASCII.
        SCOPED_TRACE(std::string(row.name, row.name + std::char_traits<char16_t>::length(row.name)));
        UI_NodeAdapterBase* adapter = FindNodeAdapter(row.name);
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(adapter->GetAdapterClassName(), row.name);
        // Bases are compared by address, so the link must lead to the very adapter registered
        // under the base's name, not merely to one of the same class.
        EXPECT_EQ(adapter->GetBaseAdapter(), row.base ? FindNodeAdapter(row.base) : nullptr);
        EXPECT_EQ(adapter->AcceptsChildren(), row.acceptsChildren);
        EXPECT_EQ(adapter->GetDefaultSize(), std::make_pair(row.defaultWidth, row.defaultHeight));
    }
    // Code-unit order: every "zelui::controls::" name before every "zelui::ui::" name.
    std::u16string previous;
    // The empty starting string sorts before any real name, so the first comparison holds, and the
    // strict comparison also rules out an empty name.
    for (const auto& [name, adapter] : GetNodeAdapterRegistry()) {
        EXPECT_LT(previous, name);
        previous = name;
    }
    // Searching backwards from position 0 can only match at the start, so a result of 0 means
    // "begins with". The controls names come first because 'c' sorts before 'u'.
    EXPECT_EQ(GetNodeAdapterRegistry().begin()->first.rfind(u"zelui::controls::", 0), 0u);
}

TEST(AdapterRegistry, CreateMakesEachClassWithOneReferenceForTheCaller) {
    struct Row {
        const char16_t* name;
        // Held by reference because type_info cannot be copied; the objects that typeid yields
        // last for the whole program.
        const std::type_info& type;
    };
    // The class made need not match the name: UI_TransformSubView has its own adapter and default
    // size, yet its Create yields a plain UI_SubView.
    const Row rows[] = {
        {u"zelui::ui::UI_SubView", typeid(UI_SubView)},
        {u"zelui::ui::UI_TransformSubView", typeid(UI_SubView)},
        {u"zelui::controls::UI_ControlView", typeid(UI_ControlView)},
        {u"zelui::controls::UI_InteractiveControlView", typeid(UI_InteractiveControlView)},
        {u"zelui::controls::UI_Divider", typeid(UI_Divider)},
        {u"zelui::controls::UI_ScrollView", typeid(UI_ScrollView)},
        {u"zelui::controls::UI_TabStop", typeid(UI_TabStop)},
        {u"zelui::controls::UI_ListBox", typeid(UI_ListBox)},
        {u"zelui::controls::UI_TabContainer", typeid(UI_TabContainer)},
    };
    for (const Row& row : rows) {
        CountedRef<UI_Node> made = FindNodeAdapter(row.name)->Create();
        ASSERT_TRUE(made);
        // Compares the dynamic type exactly, so a widget of a derived class would fail here too.
        EXPECT_EQ(typeid(*made), row.type);
        EXPECT_EQ(made->refCount(), 1);
    }
    // These two adapters are registered and serve as bases for others, but make no widget; callers
    // must be ready for an empty reference.
    EXPECT_FALSE(FindNodeAdapter(u"zelui::ui::UI_Node")->Create());
    EXPECT_FALSE(FindNodeAdapter(u"zelui::controls::UI_TextEdit")->Create());
}

// Two live probes share one name. The later one replaces the entry, and its destruction removes
// the entry altogether: the first probe is still alive at that point but does not come back.
TEST(AdapterRegistry, ASecondRegistrationUnderANameWinsAndLeavesWithItsAdapter) {
    const std::u16string name = u"zelui::controls::UI_RegistryProbe";
    ProbeAdapter first(name, false, 1);
    {
        ProbeAdapter second(name, false, 2);
        EXPECT_EQ(FindNodeAdapter(name), &second);
    }
    // The second one went; no address of it stays behind.
    EXPECT_EQ(FindNodeAdapter(name), nullptr);
    // Looks in the table itself, since a null from the lookup alone would not tell a removed entry
    // from one left holding null.
    EXPECT_EQ(GetNodeAdapterRegistry().count(name), 0u);
}

// Runs one valid add and remove around four refused calls, so the child count shows that a refusal
// changes nothing.
TEST(AdapterRegistry, ChildOperationsRequireWidgetsAndAnAdapterThatTakesChildren) {
    UI_NodeAdapterBase* subView = FindNodeAdapter(u"zelui::ui::UI_SubView");
    UI_NodeAdapterBase* control = FindNodeAdapter(u"zelui::controls::UI_ControlView");
    CountedRef<UI_Node> parent = subView->Create();
    CountedRef<UI_Node> child = control->Create();

    subView->AddChild(parent.get(), child.get());
    ASSERT_EQ(parent->ChildCount(), 1);
    EXPECT_EQ(subView->ChildrenBegin(parent.get())->get(), child.get());
    EXPECT_EQ(subView->ChildrenEnd(parent.get()) - subView->ChildrenBegin(parent.get()), 1);

    // Passes only if the call throws the canvas exception with the PreconditionFailed code. A
    // normal return reports "no error", and an exception of another type leaves the lambda and
    // fails the test.
    auto expectPrecondition = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const tolvo::tamsel_canvas::exception_t& error) {
            EXPECT_EQ(error.code(), static_cast<int>(tolvo::tamsel_canvas::CanvasError::PreconditionFailed));
        }
    };
    expectPrecondition([&] { subView->AddChild(parent.get(), nullptr); });
    expectPrecondition([&] { subView->RemoveChild(nullptr, child.get()); });
    // Both widgets are real here, so the refusal comes from the control adapter, which takes no
    // children. The temporary widget lives until the end of the full expression, so its raw
    // pointer stays valid during the call.
    expectPrecondition([&] { control->AddChild(child.get(), subView->Create().get()); });
    // The child really is in this parent; only the adapter asked is the wrong one.
    expectPrecondition([&] { control->RemoveChild(parent.get(), child.get()); });
    EXPECT_EQ(parent->ChildCount(), 1);

    subView->RemoveChild(parent.get(), child.get());
    EXPECT_EQ(parent->ChildCount(), 0);
    // The parent has given up its reference, which leaves the one held by this test.
    EXPECT_EQ(child->refCount(), 1);
}

// Calls the operations a probe inherits unchanged, showing what a derived adapter gets for those
// it does not override: no names, no written keys, no relayout, no widget and an unchanged
// reference count.
TEST(AdapterRegistry, BaseOperationsDoNothingAndKeepTheWidget) {
    ProbeAdapter probe(u"zelui::controls::UI_BaseProbe", false, 0);
    CountedRef<UI_Node> view = FindNodeAdapter(u"zelui::ui::UI_SubView")->Create();
    zelcore::proplist::PropList list;
    std::list<std::u16string> names;
    probe.GetPropertyNames(view.get(), names);
    probe.WriteWithOptions(view.get(), list, true);
    probe.Read(view.get(), list);
    probe.RefreshText(view.get());
    probe.PostRead(view.get());
    probe.PostChildren(view.get(), nullptr);
    EXPECT_FALSE(probe.Relayout(nullptr, view.get(), nullptr));
    EXPECT_TRUE(names.empty());
    std::list<std::string> keys;
    list.GetKeys(keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(view->refCount(), 1);
    EXPECT_FALSE(probe.Create());
}

}  // namespace
