/*
 * Tests the tab container and the panel adapters. A container selects the tab whose value equals
 * the displayed one and reports a changed selection through its monitor. A panel either takes over
 * a page of the container it is placed in or, on its own, is visible while the displayed value
 * equals its own value. Further tests run a container against a real sheet, where display and set
 * call each other, and give a panel show and hide hooks that finish later.
 */
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding_adapters/eve/EveTabAdapters.h"
#include "testing/AdapterWindowTest.h"
#include "testing/ParameterDictionaries.h"
#include "testing/SheetCells.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using namespace zeladameve;
using eve_testing::dict;
using tolvo::any_regular_t;

namespace {

any_regular_t text(const char* value) { return any_regular_t(std::string(value)); }

// Name and value are the same letter in each item, so the title and the selecting value can both
// be checked against it.
tolvo::dictionary_t threeTabs() {
    tolvo::array_t items;
    for (const char* name : {"a", "b", "c"})
        items.push_back(any_regular_t(dict({{"name", text(name)}, {"value", text(name)}})));
    return dict({{"items", any_regular_t(items)}});
}

class TabAdapters : public eve_testing::AdapterWindowTest {
protected:
    int selected(UI_EveTabContainerAdapter& adapter) { return adapter.control->GetTabWell()->GetSelectedIndex(); }
    bool pageVisible(UI_EveTabContainerAdapter& adapter, int index) {
        return adapter.control->GetTabView(index)->IsVisible();
    }
};

TEST_F(TabAdapters, AContainerStartsAtItsLastTabAndDisplaySelectsByValue) {
    auto* adapter = make<UI_EveTabContainerAdapter>(threeTabs());
    ASSERT_EQ(adapter->control->GetTabCount(), 3);
    EXPECT_EQ(adapter->control->GetName(), "TabContainer");
    EXPECT_EQ(selected(*adapter), 2);
    EXPECT_EQ(adapter->last_value, text("c"));
    EXPECT_EQ(adapter->control->GetTabView(0)->title, u"a");

    adapter->control->SetBounds({0, 0, 300, 200});
    std::vector<any_regular_t> sent;
    adapter->monitor([&](const any_regular_t& value) { sent.push_back(value); });
    // This moves the selection from index 2 to index 1, and the monitor hears of it once even
    // though no user action took place.
    adapter->display(text("b"));
    EXPECT_EQ(selected(*adapter), 1);
    EXPECT_TRUE(pageVisible(*adapter, 1));
    EXPECT_FALSE(pageVisible(*adapter, 2));
    EXPECT_EQ(sent, std::vector<any_regular_t>{text("b")}) << "a selection by the program is sent once more";

    // Neither call changes the selection: b is already selected and the other value matches no
    // tab. So nothing more is sent.
    adapter->display(text("b"));
    adapter->display(text("none of them"));
    EXPECT_EQ(selected(*adapter), 1) << "an unknown value leaves the selection";
    EXPECT_EQ(sent.size(), 1u);

    // A click on a tab goes through the same selection.
    adapter->control->OnTabItemAction(zelui::ui::kTabClicked, 0, nullptr);
    EXPECT_EQ(selected(*adapter), 0);
    EXPECT_EQ(sent.back(), text("a"));
}

// Showing a cell's value selects a tab, which sets the cell again and updates
// the sheet from inside its own update; the sheet must end where it started.
TEST_F(TabAdapters, ANestedSetFromDisplayLeavesTheSheetUnchanged) {
    // The cell starts at c, the same value the container starts with, so attaching the view causes
    // no change of selection.
    std::istringstream source("sheet s { interface: page : 'c'; }");
    std::unique_ptr<tolvo::sheet_t> sheet = parse_adam_sheet_quietly(source);
    ASSERT_TRUE(sheet);
    sheet->update();
    auto* adapter = make<UI_EveTabContainerAdapter>(threeTabs());
    // The view handed to the sheet. It records each value before passing it on, so the list keeps
    // the sheet's order of calls even when the adapter's display leads to a nested update.
    struct Forward {
        UI_EveTabContainerAdapter* adapter;
        std::vector<any_regular_t>* shown;
        void display(const any_regular_t& value) {
            shown->push_back(value);
            adapter->display(value);
        }
    };
    std::vector<any_regular_t> shown;
    tolvo::poly<tolvo::view> view(Forward{adapter, &shown});
    sheet->monitor_value(tolvo::name_t("page"), view);
    int nestedUpdates = 0;
    // Writes the selection back and updates while the outer update is still running. The loop ends
    // because displaying b a second time changes no selection and so sends nothing, which is why
    // the count is 1.
    adapter->monitor([&](const any_regular_t& value) {
        ++nestedUpdates;
        sheet->set(tolvo::name_t("page"), value);
        sheet->update();
    });
    sheet->set(tolvo::name_t("page"), text("b"));
    ASSERT_NO_THROW(sheet->update());
    EXPECT_EQ(nestedUpdates, 1);
    EXPECT_EQ(selected(*adapter), 1);
    EXPECT_EQ(eve_testing::cellValue(*sheet, tolvo::name_t("page")), text("b"));
    // The first entry is c, from attaching. The b may be shown more than once because the nested
    // update can show it again, so only the lower bound is fixed.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.front(), text("c")) << "the value when the view was attached";
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], text("b")) << i;
    // The view points at shown, which is destroyed before the sheet, so it is detached while both
    // still exist.
    sheet->remove_monitor_value(tolvo::name_t("page"), view);
}

TEST_F(TabAdapters, APanelOfAContainersValueBecomesThatPageAndIgnoresDisplay) {
    auto* container = make<UI_EveTabContainerAdapter>(threeTabs());
    // Built by hand rather than through make because its parent must be the container's
    // identifier; the holder is then told of it below.
    auto* page = new UI_EveTabViewAdapter(token, dict({{"value", text("a")}}),
                                          WidgetNode{{}, container->identifier});
    holder->add_adapter(page);
    ASSERT_TRUE(page->tab_of_container);
    // The panel creates no view of its own here: it adopts page 0, the one whose value is a.
    EXPECT_EQ(page->view.get(), container->control->GetTabView(0));
    page->display(text("a"));
    page->display(text("b"));
    EXPECT_FALSE(page->view->IsVisible()) << "the container shows its pages by selection";
}

TEST_F(TabAdapters, AFreePanelIsShownWhileItsCellHoldsItsValue) {
    auto* panel = make<UI_EveTabViewAdapter>(dict({{"value", text("on")}}));
    EXPECT_FALSE(panel->tab_of_container);
    EXPECT_EQ(panel->view->GetParentNode(), window.get());
    EXPECT_TRUE(panel->view->AcceptsFocus());
    panel->view->SetBounds({0, 0, 50, 50});
    panel->display(text("on"));
    EXPECT_TRUE(panel->view->IsVisible());
    panel->display(text("off"));
    EXPECT_FALSE(panel->view->IsVisible());
    // Without a value parameter the panel compares against true, so it can follow a plain boolean
    // cell.
    EXPECT_EQ(make<UI_EveTabViewAdapter>()->value, any_regular_t(true));
}

// With hooks, the first display sets the visibility at once; later ones leave
// it to the hook's completion.
TEST_F(TabAdapters, AnOptionalPanelLeavesLaterChangesToItsHooks) {
    auto* panel = make<UI_EveTabViewAdapter>(dict({{"value", text("on")}}));
    panel->view->SetBounds({0, 0, 50, 50});
    std::vector<std::string> calls;
    std::function<void()> pending;
    // The hooks only store their completion callback. The test calls it when it wants the hook to
    // finish, so the state before and after can be checked separately.
    panel->show_hook = [&](std::function<void()> done) {
        calls.push_back("show");
        pending = done;
    };
    panel->hide_hook = [&](std::function<void()> done) {
        calls.push_back("hide");
        pending = done;
    };
    // Visible even before the show hook completes, since this is the first display; the completion
    // then changes nothing.
    panel->display(text("on"));
    EXPECT_TRUE(panel->view->IsVisible());
    pending();
    EXPECT_TRUE(panel->view->IsVisible());
    panel->display(text("off"));
    EXPECT_TRUE(panel->view->IsVisible()) << "hidden only when the hook is done";
    pending();
    EXPECT_FALSE(panel->view->IsVisible());
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "hide"}));
}

}  // namespace
