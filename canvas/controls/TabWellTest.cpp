#include "canvas_controls/UI_TabWell.h"
#include "canvas_core/Localizer.h"
#include "support/TestDepth.h"
#include "testing/ControlTesting.h"

#include <random>
#include <utility>
#include <vector>

namespace {

using namespace controls_testing;

struct Action {
    int action;
    int index;
    bool operator==(const Action&) const = default;
};

class TabWells : public ControlWindowTest {
protected:
    TabWells() {
        callback = std::make_shared<TabActionFunction>([this](TabItemAction action, int index, const RectL* rect) {
            actions.push_back({action, index});
            if (rect) lastRect = *rect;
        });
    }

    CountedRef<UI_TabWell> Make(RectF bounds, int tabs, int selected = -1) {
        CountedRef<UI_TabWell> made = addView<UI_TabWell>(window.get(), bounds, callback, false);
        for (int i = 0; i < tabs; ++i) made->InsertTab(i, u"", false, false);
        if (selected >= 0) made->SetSelectedTab(selected, 0);
        actions.clear();
        return made;
    }

    // Exactly one tab is selected, and it is the one the well names.
    static void ExpectOneSelected(UI_TabWell& well) {
        int selected = 0;
        for (int i = 0; i < well.GetTabCount(); ++i) selected += well.GetTabItem(i)->IsSelected() ? 1 : 0;
        if (well.GetTabCount() == 0) return;
        EXPECT_EQ(selected, 1);
        ASSERT_GE(well.GetSelectedIndex(), 0);
        EXPECT_TRUE(well.GetTabItem(well.GetSelectedIndex())->IsSelected());
    }

    void Wheel(UI_Node* node, int notches) {
        POINT at = CentreOf(node);
        MoveTo(at);
        ClientToScreen(Handle(), &at);
        PostMessageW(Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA), MAKELPARAM(at.x, at.y));
        Pump();
    }

    // A double click as Windows reports it: a press, then a double-click press.
    void DoubleClick(POINT at, UINT down, UINT doubleDown, UINT up, WPARAM button) {
        MoveTo(at);
        PostMouse(down, at, button);
        PostMouse(up, at);
        PostMouse(doubleDown, at, button);
        PostMouse(up, at);
    }

    // A left double click whose two presses the well handled within a tenth of
    // a second of each other, the window in which a control takes the second
    // press as part of the first. The controls judge that by the wall clock, so
    // on a busy machine a try can take longer: it is not a quick double click
    // then, and after the double-click time (when no control still counts it as
    // recent) the actions are cleared and it is tried again.
    void QuickDoubleClick(POINT at) {
        MoveTo(at);
        for (int attempt = 0; attempt < 50; ++attempt) {
            actions.clear();
            const Timestamp start = CaptureTimestamp();
            DoubleClick(at, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP, MK_LBUTTON);
            if (SecondsBetween(CaptureTimestamp(), start) < 0.1L) return;
            Sleep(GetDoubleClickTime() + 50);
        }
        FAIL() << "no double click was handled within a tenth of a second in 50 tries";
    }

    TabActionCallback callback;
    std::vector<Action> actions;
    RectL lastRect{};
    testing_support::TempDir temp{L"tabwell"};
};

TEST_F(TabWells, InsertionsReportTheSelectionUnderTheIndicesAfterTheInsertion) {
    CountedRef<UI_TabWell> well = Make({10, 10, 300, 21}, 0);
    EXPECT_EQ(well->GetName(), "UI_TabWell");
    EXPECT_EQ(well->GetSelectedIndex(), -1);
    well->InsertTab(0, u"first", false, false);
    EXPECT_EQ(actions, (std::vector<Action>{{6, 0}}));
    struct Case {
        int insertAt;
        std::vector<Action> expected;
        int selectedAfter;
    };
    // Tab 0 selected among two; the selection stays on the same tab.
    const Case cases[] = {{0, {{7, 1}, {6, 1}}, 1}, {1, {}, 0}, {2, {}, 0}, {-5, {{7, 1}, {6, 1}}, 1}};
    for (const Case& c : cases) {
        CountedRef<UI_TabWell> two = Make({10, 40, 300, 21}, 2, 0);
        two->InsertTab(c.insertAt, u"new", false, false);
        EXPECT_EQ(actions, c.expected) << c.insertAt;
        EXPECT_EQ(two->GetSelectedIndex(), c.selectedAfter) << c.insertAt;
        ExpectOneSelected(*two);
        window->RemoveChild(two.get());
    }
}

TEST_F(TabWells, TabsAreTwentyFiveWiderThanTheirTitlesAndFollowOneApart) {
    CountedRef<UI_TabWell> well = Make({0, 0, 2000, 21}, 0);
    const std::u16string titles[] = {u"", u"Layers", std::u16string(300, u'W')};
    for (int i = 0; i < 3; ++i) well->InsertTab(i, titles[i], false, false);
    float x = 0;
    for (int i = 0; i < 3; ++i) {
        UI_TabItem* item = well->GetTabItem(i);
        const RectF b = item->GetBounds(true);
        EXPECT_EQ(b.x, x) << i;
        EXPECT_EQ(b.y, 0);
        EXPECT_EQ(b.height, 21);
        // Snapped outward to whole units.
        EXPECT_EQ(b.width, std::ceil(25 + item->MeasureTitle())) << i;
        x = b.x + b.width + 1;
    }
    EXPECT_EQ(well->GetTabItem(0)->GetBounds(true).width, 25);
    EXPECT_GT(well->GetTabItem(1)->MeasureTitle(), 0);
}

TEST_F(TabWells, AFortyWideTitleGivesASixtyFiveWideTabAndTheNextStartsOneRightOfIt) {
    CountedRef<UI_TabWell> well = Make({0, 0, 2000, 21}, 0);
    // A title the tab font measures at exactly 40 units, of one repeated letter.
    UI_TabItem* probe = well->InsertTab(0, u"", false, false).get();
    std::u16string forty;
    for (const char16_t letter : std::u16string(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
        for (int n = 1; n <= 40 && forty.empty(); ++n) {
            probe->SetTitle(std::u16string(n, letter));
            if (probe->MeasureTitle() == 40.0f) forty = std::u16string(n, letter);
        }
        if (!forty.empty()) break;
    }
    ASSERT_FALSE(forty.empty()) << "no title of one repeated letter measures 40";
    window->RemoveChild(well.get());
    well = Make({0, 0, 2000, 21}, 0);
    well->InsertTab(0, forty, false, false);
    well->InsertTab(1, u"next", false, false);
    EXPECT_EQ(well->GetTabItem(0)->GetBounds(true), (RectF{0, 0, 65, 21}));
    EXPECT_EQ(well->GetTabItem(1)->GetBounds(true).x, 66);
}

TEST_F(TabWells, TabsOverflowOnceTheyAndTheFlyoutRoomPassTheWidth) {
    // Six empty tabs end at 155; with the flyout's 39 the tabs need 194.
    struct Case {
        float width;
        int tabs;
        bool overflows;
    };
    const Case cases[] = {{100, 6, true}, {170, 6, true},     {194, 6, false}, {400, 6, false},
                          {0, 0, false},  {100000, 6, false}, {0, 6, true}};
    for (const Case& c : cases) {
        CountedRef<UI_TabWell> well = Make({0, 0, c.width, 21}, c.tabs);
        EXPECT_EQ(well->Overflows(), c.overflows) << c.width;
        if (c.overflows) {
            EXPECT_EQ(well->GetSlider()->GetMinimum(), 0);
            EXPECT_EQ(well->GetSlider()->GetMaximum(), 194) << c.width;
            EXPECT_EQ(well->GetSlider()->GetBounds(true).height, 6);
            EXPECT_EQ(well->GetTabsContainer()->GetBounds(true).y, 6);
            // The strip and the bar above it fill the well's 21 units.
            EXPECT_FLOAT_EQ(well->GetContentTransform().scaleX, 21.0f / 27.0f) << c.width;
        } else {
            EXPECT_EQ(well->GetTabsContainer()->GetBounds(true).y, 0);
            EXPECT_FLOAT_EQ(well->GetContentTransform().scaleX, 1.0f) << c.width;
        }
        window->RemoveChild(well.get());
    }
    // Twice as high: twice the scale, so 388 wide is what the tabs need.
    CountedRef<UI_TabWell> tall = Make({0, 0, 388, 42}, 6);
    EXPECT_FALSE(tall->Overflows());
    EXPECT_FLOAT_EQ(tall->GetContentTransform().scaleX, 2.0f);
    tall->SetBounds({0, 0, 387, 54});
    EXPECT_TRUE(tall->Overflows());
    EXPECT_FLOAT_EQ(tall->GetContentTransform().scaleX, 2.0f);
}

TEST_F(TabWells, SelectingATabOutOfViewScrollsItIn) {
    CountedRef<UI_TabWell> well = Make({0, 0, 100, 27}, 6, 0);
    UI_TabSlider* slider = well->GetSlider();
    EXPECT_EQ(slider->GetLow(), 0);
    well->SetSelectedTab(5, 0);
    // The last tab ends at 155: the window ends at 155 + 39, clamped to the range.
    EXPECT_EQ(slider->GetHigh(), 194);
    EXPECT_EQ(slider->GetLow(), 94);
    EXPECT_EQ(well->GetTabsContainer()->GetBounds(true).x, -94);
    // Back to the first tab: the window starts 1 past its left edge.
    well->SetSelectedTab(0, 0);
    EXPECT_EQ(slider->GetLow(), 1);
    EXPECT_EQ(well->GetTabsContainer()->GetBounds(true).x, -1);
    EXPECT_EQ(slider->GetHigh() - slider->GetLow(), 100);
}

TEST_F(TabWells, TheWheelMovesTheSelectionWithinTheTabs) {
    struct Case {
        int from;
        int notches;
        int to;
    };
    const Case cases[] = {{1, 3, 2}, {1, -1, 0}, {0, -4, 0}, {2, 1, 2}, {0, 1, 1}};
    for (const Case& c : cases) {
        CountedRef<UI_TabWell> well = Make({10, 10, 300, 21}, 3, c.from);
        Wheel(well.get(), c.notches);
        EXPECT_EQ(well->GetSelectedIndex(), c.to) << c.from << " " << c.notches;
        if (c.from != c.to)
            EXPECT_EQ(actions, (std::vector<Action>{{7, c.from}, {6, c.to}}));
        else
            EXPECT_TRUE(actions.empty());
        window->RemoveChild(well.get());
    }
}

TEST_F(TabWells, PressesOnTabsReportTheTabAndThePointInTheRootWindow) {
    CountedRef<UI_TabWell> well = Make({10, 10, 300, 21}, 3, 2);
    UI_TabItem* first = well->GetTabItem(0);
    const POINT at = ClientPoint(first, {5, 10});
    Press(at);
    Release(at);
    ASSERT_EQ(actions, (std::vector<Action>{{0, 0}}));
    const PointT<float> origin = window->LocalToRootPoint({0, 0});
    EXPECT_EQ(lastRect.x, at.x + std::lround(origin.x));
    EXPECT_EQ(lastRect.y, at.y + std::lround(origin.y));
    EXPECT_EQ(lastRect.width, 0);
    // Only the owner selects: the well reports the press and waits.
    EXPECT_EQ(well->GetSelectedIndex(), 2);

    actions.clear();
    const POINT second = CentreOf(well->GetTabItem(1));
    MoveTo(second);
    PostMouse(WM_RBUTTONDOWN, second, MK_RBUTTON);
    PostMouse(WM_RBUTTONUP, second);
    EXPECT_EQ(actions, (std::vector<Action>{{9, 1}}));
    Sleep(GetDoubleClickTime() + 50);
    actions.clear();
    DoubleClick(second, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONUP, MK_RBUTTON);
    // The second press of a double click sends nothing.
    EXPECT_EQ(actions, (std::vector<Action>{{9, 1}}));
}

TEST_F(TabWells, TheFlyoutButtonTakesAQuickSecondClickAsPartOfTheFirst) {
    CountedRef<UI_TabWell> well = addView<UI_TabWell>(window.get(), RectF{10, 10, 300, 21}, callback, true);
    for (int i = 0; i < 3; ++i) well->InsertTab(i, u"T", false, false);
    well->SetSelectedTab(1, 0);
    actions.clear();
    UI_TabWellFlyout* flyout = well->GetFlyout();
    EXPECT_EQ(flyout->GetBounds(true).x, 300 - 39);
    UI_TabWellFlyoutButton* button = flyout->GetButton();
    EXPECT_EQ(button->GetBounds(true).width, 23);
    const POINT at = CentreOf(button);
    QuickDoubleClick(at);
    EXPECT_EQ(actions, (std::vector<Action>{{4, 1}}));
    // The button's bounds in the root window.
    const PointT<float> corner = button->LocalToRootPoint({0, 0});
    EXPECT_EQ(lastRect.x, std::lround(corner.x));
    EXPECT_EQ(lastRect.y, std::lround(corner.y));
    EXPECT_EQ(lastRect.width, 23);
    EXPECT_EQ(lastRect.height, 14);
    EXPECT_EQ(button->GetValue(), 0);
    Sleep(150);
    Press(at);
    Release(at);
    EXPECT_EQ(actions, (std::vector<Action>{{4, 1}, {4, 1}}));

    // Beside the button, the flyout itself answers single presses only.
    actions.clear();
    Sleep(GetDoubleClickTime() + 50);
    const POINT beside = ClientPoint(flyout, {34, 10});
    DoubleClick(beside, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP, MK_LBUTTON);
    EXPECT_EQ(actions, (std::vector<Action>{{1, 0}}));
    EXPECT_EQ(lastRect.x, beside.x + std::lround(window->LocalToRootPoint({0, 0}).x));

    // Without a selection the button sends nothing.
    actions.clear();
    CountedRef<UI_TabWell> empty = addView<UI_TabWell>(window.get(), RectF{10, 40, 300, 21}, callback, true);
    Sleep(150);
    Click(empty->GetFlyout()->GetButton());
    EXPECT_TRUE(actions.empty());
}

// Answers every key with its text after "=", as a translation into the same language.
class DefaultTextLocalizer : public zelcore::config::Localizer {
public:
    std::wstring Localize(const char* key) override {
        const std::string text = std::string(key).substr(std::string(key).find('=') + 1);
        return std::wstring(text.begin(), text.end());
    }
};

TEST_F(TabWells, TheSelectedTabsCloseButtonReportsItsTabAndShowsTheLocalizedTip) {
    const bool ownLocalizer = !zelcore::config::has_localizer();
    if (ownLocalizer) zelcore::config::install_localizer(std::make_unique<DefaultTextLocalizer>());
    CountedRef<UI_TabWell> well = addView<UI_TabWell>(window.get(), RectF{10, 10, 300, 21}, callback, false);
    well->InsertTab(0, u"Layers", true, true);
    well->InsertTab(1, u"Paths", true, true);
    if (ownLocalizer) zelcore::config::install_localizer(nullptr);
    UI_TabItem* first = well->GetTabItem(0);
    UI_TabItem* second = well->GetTabItem(1);
    EXPECT_EQ(first->GetTitleControl()->GetName(), "UI_TabTextControl");
    EXPECT_EQ(first->GetTitle(), u"Layers");
    // Once the selection has moved, the close button shows on the selected tab
    // only; the lock never does.
    well->SetSelectedTab(1, 0);
    well->SetSelectedTab(0, 0);
    EXPECT_TRUE(first->GetCloseButton()->IsVisible());
    EXPECT_FALSE(second->GetCloseButton()->IsVisible());
    EXPECT_FALSE(first->GetLockButton()->IsVisible());
    EXPECT_EQ(first->GetLockButton()->GetToolTip(), u"Toggle Viewer Lock");
    // Right of the title, inside the tab.
    UI_PictureButton* close = first->GetCloseButton();
    const RectF title = first->GetTitleControl()->GetBounds(true);
    const RectF closeBounds = close->GetBounds(true);
    EXPECT_EQ(closeBounds.x, std::ceil(title.x + title.width) + 3);
    EXPECT_EQ(closeBounds.y, 6);
    EXPECT_EQ(closeBounds.width, close->GetPictureBounds().width + 2);
    EXPECT_GT(closeBounds.width, 2);
    actions.clear();
    Click(close);
    EXPECT_EQ(actions, (std::vector<Action>{{2, 0}}));
    // The text press goes to the tab.
    actions.clear();
    Sleep(GetDoubleClickTime() + 50);
    Click(second->GetTitleControl());
    EXPECT_EQ(actions, (std::vector<Action>{{0, 1}}));

    MoveTo(CentreOf(close));
    EXPECT_EQ(WaitForToolTipText(4000), u"Close");
}

TEST_F(TabWells, ATitleShowingItsMenuReportsItOncePerDoubleClickAndTheLockReportsItsTab) {
    CountedRef<UI_TabWell> well = Make({10, 10, 300, 21}, 2, 1);
    for (int i = 0; i < 2; ++i) well->GetTabItem(i)->GetTitleControl()->hasMenu = true;
    UI_TabTextControl* title = well->GetTabItem(1)->GetTitleControl();
    EXPECT_TRUE(title->ShowsMenu());
    EXPECT_FALSE(well->GetTabItem(0)->GetTitleControl()->ShowsMenu());
    QuickDoubleClick(CentreOf(title));
    EXPECT_EQ(actions, (std::vector<Action>{{3, 1}}));
    const RectL bounds = RootRectOf(*title);
    EXPECT_EQ(lastRect.x, bounds.x);
    EXPECT_EQ(lastRect.width, bounds.width);
    // On the tab that is not selected the press is the tab's.
    actions.clear();
    Sleep(GetDoubleClickTime() + 50);
    Click(well->GetTabItem(0)->GetTitleControl());
    EXPECT_EQ(actions, (std::vector<Action>{{0, 0}}));
    // The hidden lock button still reports a change as its tab's.
    actions.clear();
    well->GetTabItem(1)->GetLockButton()->NotifyChanged();
    EXPECT_EQ(actions, (std::vector<Action>{{8, 1}}));
}

TEST_F(TabWells, AnEmptyCallbackSendsNothing) {
    auto empty = std::make_shared<TabActionFunction>();
    CountedRef<UI_TabWell> well = addView<UI_TabWell>(window.get(), {10, 10, 300, 21}, empty, false);
    well->InsertTab(0, u"a", false, false);
    well->InsertTab(0, u"b", false, false);
    Click(well->GetTabItem(0));
    EXPECT_EQ(well->GetSelectedIndex(), 1);
    ExpectOneSelected(*well);
}

TEST_F(TabWells, PicturesShowTheSelectedTabOverTheWellAndItsLine) {
    palette.AssignShared({kColor_TabNormalStartGradient, kColor_TabNormalEndGradient});
    palette.AssignShared({kColor_TabDeactiveStartGradient, kColor_TabDeactiveEndGradient});
    palette.AssignShared({kColor_TabWellStartGradient, kColor_TabWellEndGradient});
    palette.Assign({kColor_TabNormalStroke, kColor_TabDeactiveStroke, kColor_TabFocusedStroke});
    CountedRef<UI_TabWell> well = Make({0, 0, 300, 21}, 2, 0);
    const auto picture = PrintWindow(temp.path() / "well.png");
    auto at = [&](int x, int y) { return palette.Classify(picture.at(x, y) >> 8).first; };
    // Tab 0 (0..25) selected, tab 1 (26..51) behind; the well beyond.
    EXPECT_EQ(at(12, 10), kColor_TabNormalStartGradient);
    EXPECT_EQ(at(38, 10), kColor_TabDeactiveStartGradient);
    EXPECT_EQ(at(150, 10), kColor_TabWellStartGradient);
    EXPECT_EQ(at(150, 20), kColor_TabNormalStroke);
    EXPECT_EQ(at(150, 19), kColor_TabNormalStroke);
    // The unselected tab lies behind the well's line; the selected one covers it.
    EXPECT_EQ(at(38, 19), kColor_TabNormalStroke);
    EXPECT_EQ(at(38, 18), kColor_TabDeactiveStartGradient);
    EXPECT_EQ(at(12, 19), kColor_TabNormalStartGradient);
    EXPECT_EQ(at(26, 10), kColor_TabDeactiveStroke);
    EXPECT_EQ(at(0, 10), kColor_TabNormalStroke);
    EXPECT_EQ(at(24, 10), kColor_TabNormalStroke);

    // With the flyout the gap up to it is one more tab behind the well's line.
    window->RemoveChild(well.get());
    CountedRef<UI_TabWell> flown = addView<UI_TabWell>(window.get(), RectF{0, 0, 300, 21}, callback, true);
    flown->InsertTab(0, u"", false, false);
    const auto withFlyout = PrintWindow(temp.path() / "flyout.png");
    auto flyoutAt = [&](int x, int y) { return palette.Classify(withFlyout.at(x, y) >> 8).first; };
    EXPECT_EQ(flyoutAt(150, 10), kColor_TabDeactiveStartGradient);
    EXPECT_EQ(flyoutAt(150, 20), kColor_TabNormalStroke);
    EXPECT_EQ(flyoutAt(26, 10), kColor_TabDeactiveStroke);  // the gap's left edge
    EXPECT_EQ(flyoutAt(300 - 39 + 1, 10), kColor_TabDeactiveStartGradient);  // the button's tab
}

TEST_F(TabWells, RandomWellsKeepOneSelectedTab) {
    std::mt19937 random(88);
    const std::u16string longTitle(2000, u'x');
    const int kSteps = testing_support::testDepth(8, 400);
    for (const int tabs : {0, 1, 7, 1000}) {
        CountedRef<UI_TabWell> well = Make({0, 0, 300, 21}, 0);
        for (int i = 0; i < tabs; ++i)
            well->InsertTab(static_cast<int>(random() % (i + 1)), i % 50 == 7 ? longTitle : u"T", false, false);
        ExpectOneSelected(*well);
        for (int step = 0; step < kSteps; ++step) {
            const RectF b = well->GetBounds(true);
            switch (random() % 4) {
            case 0: well->SetBounds({b.x, b.y, static_cast<float>(random() % 100001), 21}); break;
            case 1: Wheel(well.get(), static_cast<int>(random() % 11) - 5); break;
            case 2:
                if (tabs) well->SetSelectedTab(static_cast<int>(random() % tabs), 0);
                break;
            default: {
                well->SetBounds({0, 0, 300, 21});
                const POINT at{static_cast<LONG>(random() % 300), static_cast<LONG>(random() % 21)};
                QueuedClick(at);
            }
            }
            ExpectOneSelected(*well);
        }
        window->RemoveChild(well.get());
    }
}

}  // namespace
