#pragma once

#include "canvas_nodes/UI_SubView.h"
#include "canvas_controls/UI_ControlView.h"
#include "canvas_controls/UI_PictureButton.h"
#include "canvas_controls/UI_Popup.h"
#include "canvas_controls/UI_StaticImage.h"
#include "canvas_controls/UI_ScrollBar.h"
#include "canvas_nodes/Timestamp.h"

#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <string>

namespace zelui::ui {

// What the user did to a tab strip, as reported to its action callback.
enum TabItemAction : std::int32_t {
    kTabClicked = 0,
    kTabFlyoutAreaClicked = 1,
    kTabCloseClicked = 2,
    kTabMenuClicked = 3,
    kTabFlyoutButtonClicked = 4,
    kTabSelected = 6,
    kTabDeselected = 7,
    kTabLockClicked = 8,
    kTabContextClicked = 9,
};

// Rectangles are whole numbers in root-window coordinates, or null.
using TabActionFunction = std::function<void(TabItemAction, int, const RectL*)>;
using TabActionCallback = std::shared_ptr<TabActionFunction>;

class UI_TabWell;

// A tab's title: only its text, unless it shows a menu for the selected tab.
class UI_TabTextControl : public UI_Popup {
public:
    UI_TabTextControl();

    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    void Draw(Drawbot& drawbot) override;
    // Whether it paints and answers as a pop-up: with a menu, on the selected tab.
    bool ShowsMenu();

    bool hasMenu = false;

private:
    int menuDepth_ = 0;
    Timestamp menuStamp_{};
};

// One tab: gripper, close and lock buttons and its title, and whether it is
// the selected one.
class UI_TabItem : public UI_ControlView {
public:
    UI_TabItem(TabActionCallback callback, UI_TabWell* well, bool closeButtonEnabled, bool gripperEnabled);

    void SetSelected(bool selected);
    bool IsSelected() const { return selected_; }
    std::u16string GetTitle();
    void SetTitle(const std::u16string& title);
    // The title's width at the tab font; 0 when empty or not yet in a window.
    float MeasureTitle();

    UI_StaticImage* GetGripper();
    UI_PictureButton* GetCloseButton();
    UI_PictureButton* GetLockButton();
    UI_TabTextControl* GetTitleControl();
    bool IsLocked() const { return locked_; }
    bool IsLockShown() const { return lockShown_; }
    // Sends an action for this tab, with the rectangle when given.
    void SendForTab(TabItemAction action, const RectL* rect);

    bool HitTest(const PointT<float>& local) override;
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    void OnResized(const RectF& bounds) override;
    bool ShowsHoverFeedback(bool) override { return true; }
    void Draw(Drawbot& drawbot) override;

private:
    void send(TabItemAction action, const MouseEvent& event);

    // Placing a tab measures its title, and a well re-places every tab after
    // an inserted one, so the last measurement is kept for as long as the
    // title, the font and the drawing supplier stay the same.
    struct TitleMeasurement {
        zelui::drawbot::SupplierInterface* supplier = nullptr;
        std::wstring family;
        std::u16string title;
        float width = 0;
    };
    TitleMeasurement measured_;
    bool selected_ = false;
    bool lockShown_ = false;
    bool locked_ = false;
    UI_TabWell* well_;
    TabActionCallback callback_;
    bool closeButtonEnabled_;
    bool gripperEnabled_;
    ControlChangedHandlers::Handler closeHandler_;
    ControlChangedHandlers::Handler lockHandler_;
};

// Whole numbers in root-window units of a node's own bounds.
RectL RootRectOf(UI_Node& node);

// Holds the tab items in tab order; paints the selected one over the well's line.
class UI_TabsContainer : public UI_SubView {
public:
    UI_TabsContainer();
    void Draw(Drawbot& drawbot) override;
};

// The thin bar that scrolls the tabs: its thumb on the application background.
class UI_TabSlider : public UI_ScrollBar {
public:
    UI_TabSlider();
    void Draw(Drawbot& drawbot) override;
};

// The menu button at the well's right end; a second click within a tenth of a
// second is taken as part of the first.
class UI_TabWellFlyoutButton : public UI_PictureButton {
public:
    UI_TabWellFlyoutButton();
    static std::string PictureNameFor(int drawState);
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;

private:
    Timestamp clickStamp_{};
};

// The well's right end: the menu button and a gripper, on two tab shapes.
class UI_TabWellFlyout : public UI_SubView {
public:
    UI_TabWellFlyout(TabActionCallback callback);
    UI_TabWellFlyoutButton* GetButton();

    void OnResized(const RectF& bounds) override;
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    void Draw(Drawbot& drawbot) override;

private:
    TabActionCallback callback_;
};

// The strip of tabs of a tabbed panel: lays the tabs out left to right, scrolls
// them when they do not fit, and reports the user's doings to one callback.
class UI_TabWell : public UI_SubView {
public:
    static constexpr float kTabHeight = 21;
    static constexpr float kFlyoutWidth = 39;
    static constexpr float kSliderHeight = 6;

    UI_TabWell(TabActionCallback callback, bool showFlyout);

    CountedRef<UI_TabItem> InsertTab(int index, const std::u16string& title, bool closeButtonEnabled,
                                     bool gripperEnabled);
    // Reports the old and new selection with `offset` added to their indices.
    void SetSelectedTab(int index, int offset);
    int GetSelectedIndex() const { return selectedIndex_; }
    int GetTabCount();
    UI_TabItem* GetTabItem(int index);
    // The item's place among the tabs, or -1.
    int IndexOfTab(const UI_TabItem* item);
    UI_TabsContainer* GetTabsContainer();

    UI_TabWellFlyout* GetFlyout();
    UI_TabSlider* GetSlider();
    // Whether the tabs need more room than the well has, so the slider shows.
    bool Overflows() const { return overflows_; }
    void ScrollTo(float offset);
    void EnsureSelectedVisible();

    void OnResized(const RectF& bounds) override;
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    void Draw(Drawbot& drawbot) override;

    // Whether the well paints as inside a dialog (1) and with focus in its panel (2).
    int PaintFlags();
    void SendAction(TabItemAction action, int index, const RectL* rect);

private:
    void placeTabItem(UI_TabItem* item, int index);
    void layout();
    float tabsEnd();
    // The content scale that makes `strip` units fill the well's height.
    float stripScale(float strip);
    RectF contentBounds();
    void moveTabsToSlider();
    void onSliderInteraction(UI_InteractiveControlChangedMessage& message);
    void onFlyoutButton(UI_ControlChangedMessage& message);
    void drawGapToFlyout(Drawbot& drawbot, int flags);

    TabActionCallback callback_;
    float firstTabX_ = 0;
    int selectedIndex_ = -1;
    bool showFlyout_;
    bool overflows_ = false;
    InteractionHandlers::Handler sliderHandler_;
    ControlChangedHandlers::Handler flyoutHandler_;
};

// The tab shape: up the left edge, across the top, down the right, 0.5 inside.
void TabOutlinePath(zelui::drawbot::PathInterface& path, const RectF& rect, float topRadius,
                    float bottomRadius);
// The right edge of the last tab in the tabs container's units; 0 without tabs.
float LastTabRight(UI_TabWell& well);
// The well's background over `rect` with the well's flags: a gradient, or one
// colour inside a dialog.
void PaintWellBackground(Drawbot& drawbot, const RectF& rect, int flags);
// Paints one tab with the well's flags (1 inside a dialog, 2 focus in the panel).
void DrawTabShape(Drawbot& drawbot, const RectF& rect, bool selected, bool hovered, int flags);

}  // namespace zelui::ui
