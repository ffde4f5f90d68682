/*
 * Exercises UI_TabContainer together with its tab well and page container: layout, which page
 * shows, where the focus goes and which stroke colour frames the panel. Make and FocusInNewPage
 * build the containers, the latter leaving the focus inside the newest page. The painting tests
 * then print a window and classify single pixels, so their coordinates depend on the 240 by 160
 * size used throughout.
 */
#include "canvas_controls/UI_Dialog.h"
#include "canvas_controls/UI_TabContainer.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "testing/ControlTesting.h"

namespace {

using namespace controls_testing;

// A page that can hold the focus itself.
class FocusablePage : public UI_TabView {
public:
    // The focus tests depend on this: a page added after the focus was elsewhere can then become
    // the focus node itself.
    bool AcceptsFocus() override { return true; }
};

class TabContainers : public ControlWindowTest {
protected:
    // The local reference to a page ends with each pass, and the container keeps the page from
    // then on. Adding selects, so the last page made is the one showing.
    CountedRef<UI_TabContainer> Make(int pages) {
        CountedRef<UI_TabContainer> made = addView<UI_TabContainer>(window.get(), {0, 0, 240, 160});
        for (int i = 0; i < pages; ++i) {
            CountedRef<UI_TabView> view(new UI_TabView);
            view->title = u"Page";
            made->AddTab(view.get());
        }
        return made;
    }

    // Gives one flag per tab in index order, so a comparison shows both which page is visible and
    // that the others are hidden.
    static std::vector<bool> Visibility(UI_TabContainer& container) {
        std::vector<bool> shown;
        for (int i = 0; i < container.GetTabCount(); ++i) shown.push_back(container.GetTabView(i)->IsVisible());
        return shown;
    }

    // A page holding a control that has the focus.
    CountedRef<FillView> FocusInNewPage(UI_TabContainer& container) {
        CountedRef<FocusablePage> page(new FocusablePage);
        container.AddTab(page.get());
        CountedRef<FillView> control = addView(page.get(), {5, 5, 20, 20}, ColorRGBA{1, 0, 0, 1}, u"");
        control->focusable = true;
        // An ASSERT cannot be used here because it returns without a value, so callers assert
        // HasFocus themselves before relying on it.
        EXPECT_TRUE(control->TakeFocus());
        return control;
    }

    testing_support::TempDir temp{L"tabcontainer"};
};

// Works without any window. The two children are there from construction, and an index outside the
// tabs, negative or too large, gives null.
TEST_F(TabContainers, ANewContainerHasItsTwoPartsAndNoTabs) {
    CountedRef<UI_TabContainer> container(new UI_TabContainer);
    EXPECT_EQ(container->GetName(), "UI_TabContainer");
    EXPECT_EQ(container->ChildCount(), 2);
    EXPECT_EQ(container->GetTabCount(), 0);
    EXPECT_EQ(container->GetTabView(0), nullptr);
    EXPECT_EQ(container->GetTabView(-1), nullptr);
    EXPECT_EQ(container->GetTabWell()->GetName(), "UI_TabWell");
    EXPECT_EQ(container->GetTabViewContainer()->GetName(), "UI_TabViewContainer");
}

// One column stays free on each side and one row at the bottom for the frame: 240 - 2 = 238 wide,
// and 160 - 21 - 1 = 138 high below the 21-row strip. Hidden and visible pages get the same
// bounds.
TEST_F(TabContainers, LayoutGivesTheStripThePagesAndTheirViews) {
    CountedRef<UI_TabContainer> container = Make(2);
    EXPECT_EQ(container->GetTabWell()->GetBounds(true), (RectF{1, 0, 238, 21}));
    EXPECT_EQ(container->GetTabViewContainer()->GetBounds(true), (RectF{1, 21, 238, 138}));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(container->GetTabView(i)->GetBounds(true), (RectF{0, 0, 238, 138}));
}

TEST_F(TabContainers, TheNewestTabShowsAndAClickOnAnotherSwitchesPages) {
    CountedRef<UI_TabContainer> container = Make(3);
    EXPECT_EQ(Visibility(*container), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(container->GetTabWell()->GetSelectedIndex(), 2);
    // The click goes through the tab item rather than a selection call, so it covers the whole way
    // from input to page visibility.
    Click(container->GetTabWell()->GetTabItem(0));
    EXPECT_EQ(Visibility(*container), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(container->GetTabWell()->GetSelectedIndex(), 0);
    // Inserting before the selected tab keeps its page showing.
    CountedRef<UI_TabView> early(new UI_TabView);
    container->InsertTab(early.get(), 0);
    EXPECT_EQ(Visibility(*container), (std::vector<bool>{true, false, false, false}));
}

TEST_F(TabContainers, FocusInsideTheSelectedPageStaysWhereItIs) {
    CountedRef<UI_TabContainer> container = Make(0);
    CountedRef<FocusablePage> first(new FocusablePage), second(new FocusablePage);
    container->AddTab(first.get());
    CountedRef<FillView> control = addView(first.get(), {5, 5, 20, 20}, ColorRGBA{1, 0, 0, 1}, u"");
    control->focusable = true;
    // If the control never had the focus, the check that it keeps it would mean nothing.
    ASSERT_TRUE(control->TakeFocus());
    container->FocusSelectedTab(first.get());
    EXPECT_EQ(UI_NodeManager::Get()->FocusNode(), control.get());
    // A page the focus is not in takes it.
    container->AddTab(second.get());
    // Adding selects the new page, and since the focus sits in the first page, which is no longer
    // selected, it moves to the new page itself.
    EXPECT_EQ(UI_NodeManager::Get()->FocusNode(), second.get());
}

// Samples both sides at half height and row 159, the last of 160, then a point within the page
// that must stay white.
TEST_F(TabContainers, TheFrameRunsDownBothSidesAndAlongTheBottom) {
    palette.Assign({kColor_TabNormalStroke, kColor_TabFocusedStroke});
    CountedRef<UI_TabContainer> container = Make(1);
    const auto picture = PrintWindow(temp.path() / "frame.png");
    // The distance is dropped, so a sample is judged by the returned id alone; the white check
    // below therefore compares the raw colour instead.
    auto at = [&](int x, int y) { return palette.Classify(picture.at(x, y) >> 8).first; };
    EXPECT_EQ(at(0, 80), kColor_TabNormalStroke);
    EXPECT_EQ(at(238, 80), kColor_TabNormalStroke);
    EXPECT_EQ(at(100, 159), kColor_TabNormalStroke);
    EXPECT_EQ(picture.at(100, 80) >> 8, 0xFFFFFFu);
}

TEST_F(TabContainers, FocusInThePanelPaintsTheFrameTheLineAndTheSelectedTabInTheFocusedStroke) {
    // The deactive stroke is included so that a tab wrongly painted as unselected can be told
    // apart from the other two strokes.
    palette.Assign({kColor_TabNormalStroke, kColor_TabFocusedStroke, kColor_TabDeactiveStroke});
    CountedRef<UI_TabContainer> container = Make(0);
    CountedRef<FillView> control = FocusInNewPage(*container);
    // The focus is on a control inside a page, and the container still has to report it as its
    // own.
    ASSERT_TRUE(container->HasFocus(false));
    const auto picture = PrintWindow(temp.path() / "focused.png");
    auto at = [&](int x, int y) { return palette.Classify(picture.at(x, y) >> 8).first; };
    EXPECT_EQ(at(0, 80), kColor_TabFocusedStroke);
    EXPECT_EQ(at(238, 80), kColor_TabFocusedStroke);
    EXPECT_EQ(at(100, 159), kColor_TabFocusedStroke);
    // Row 20 is the last of the 21-row strip, and column 150 is meant to lie to the right of the
    // single tab.
    EXPECT_EQ(at(150, 20), kColor_TabFocusedStroke);  // the well's line
    EXPECT_EQ(at(1, 10), kColor_TabFocusedStroke);    // the selected tab's left edge
    // Focus elsewhere: the ordinary stroke again.
    CountedRef<FillView> outside = addView(window.get(), {250, 5, 20, 20}, ColorRGBA{0, 1, 0, 1}, u"");
    outside->focusable = true;
    ASSERT_TRUE(outside->TakeFocus());
    const auto unfocused = PrintWindow(temp.path() / "unfocused.png");
    EXPECT_EQ(palette.Classify(unfocused.at(0, 80) >> 8).first, kColor_TabNormalStroke);
    EXPECT_EQ(palette.Classify(unfocused.at(150, 20) >> 8).first, kColor_TabNormalStroke);
}

// Repeats the five samples of the focused case with the container in a dialog, where each must
// show the ordinary stroke.
TEST_F(TabContainers, InsideADialogTheFrameKeepsTheOrdinaryStrokeWithTheFocusInside) {
    palette.Assign({kColor_TabNormalStroke, kColor_TabFocusedStroke, kColor_TabDeactiveStroke});
    CountedRef<UI_Dialog> dialog(new UI_Dialog(supplier.Get(), u"Dialog", 10, 10, {300, 200}, false, window.get()));
    CountedRef<UI_TabContainer> container = addView<UI_TabContainer>(dialog->GetContent(), {0, 0, 240, 160});
    CountedRef<FillView> control = FocusInNewPage(*container);
    // Proves that the focus really is inside, so the ordinary strokes below cannot be explained by
    // a missing focus.
    ASSERT_TRUE(container->HasFocus(false));
    // The dialog's content has its own window handle, and that one is printed instead of the
    // fixture's window.
    const auto picture = PrintWindow(temp.path() / "dialog.png", dialog->GetContent()->GetWindowHandle());
    auto at = [&](int x, int y) { return palette.Classify(picture.at(x, y) >> 8).first; };
    EXPECT_EQ(at(0, 80), kColor_TabNormalStroke);
    EXPECT_EQ(at(238, 80), kColor_TabNormalStroke);
    EXPECT_EQ(at(100, 159), kColor_TabNormalStroke);
    EXPECT_EQ(at(150, 20), kColor_TabNormalStroke);
    EXPECT_EQ(at(1, 10), kColor_TabNormalStroke);
    container = CountedRef<UI_TabContainer>();
    dialog->Dismiss();
}

}  // namespace
