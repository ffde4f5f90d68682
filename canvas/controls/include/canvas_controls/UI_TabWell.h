#pragma once

#include "canvas_nodes/UI_SubView.h"
#include "canvas_controls/UI_ControlView.h"
#include "canvas_controls/UI_ScrollBar.h"

#include <functional>
#include <cstdint>
#include <memory>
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

// One tab: its title, and whether it is the selected one.
class UI_TabItem : public UI_ControlView {
public:
    UI_TabItem(TabActionCallback callback, UI_TabWell* well, bool closeButtonEnabled, bool gripperEnabled);

    void SetSelected(bool selected);
    bool IsSelected() const { return selected_; }
    const std::u16string& GetTitle() const { return title_; }
    void SetTitle(const std::u16string& title) { title_ = title; }
    // The title's width at the tab font; 0 when empty or not yet in a window.
    float MeasureTitle();

    bool HitTest(const PointT<float>& local) override;
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    bool ShowsHoverFeedback(bool) override { return true; }
    void Draw(Drawbot& drawbot) override;

private:
    void send(TabItemAction action, const MouseEvent& event);

    bool selected_ = false;
    bool lockShown_ = false;
    UI_TabWell* well_;
    TabActionCallback callback_;
    bool closeButtonEnabled_;
    bool gripperEnabled_;
    std::u16string title_;
};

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

    TabActionCallback callback_;
    float firstTabX_ = 0;
    int selectedIndex_ = -1;
    bool showFlyout_;
    bool overflows_ = false;
    InteractionHandlers::Handler sliderHandler_;
};

// The tab shape: up the left edge, across the top, down the right, 0.5 inside.
void TabOutlinePath(zelui::drawbot::PathInterface& path, const RectF& rect, float topRadius,
                    float bottomRadius);
// Paints one tab with the well's flags (1 inside a dialog, 2 focus in the panel).
void DrawTabShape(Drawbot& drawbot, const RectF& rect, bool selected, bool hovered, int flags);

}  // namespace zelui::ui
