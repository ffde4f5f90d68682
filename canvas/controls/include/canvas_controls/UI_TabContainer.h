#pragma once

#include "canvas_controls/UI_TabWell.h"
#include "canvas_nodes/UI_SubView.h"

#include <string>

namespace zelui::ui {

// One page of a tabbed panel; its title is read when it is added.
class UI_TabView : public UI_SubView {
public:
    UI_TabView();
    virtual bool ShowsCloseButton() { return false; }
    virtual bool ShowsGripper() { return false; }

    std::u16string title;
};

// Holds the pages in tab order.
class UI_TabViewContainer : public UI_SubView {
public:
    UI_TabViewContainer();
};

// A tabbed panel: a strip of tabs above the one visible page, kept in step
// through the well's actions.
class UI_TabContainer : public UI_SubView {
public:
    UI_TabContainer();

    virtual void InsertTab(UI_TabView* view, int index);
    virtual void AddTab(UI_TabView* view) { InsertTab(view, GetTabCount()); }
    // Switches pages through the well's deselect and select actions.
    virtual void SetSelectedTab(int index);
    virtual RectF GetTabWellRect();
    virtual RectF GetPageRect();
    virtual int GetTabCount();

    void Draw(Drawbot& drawbot) override;
    void OnResized(const RectF& bounds) override;
    bool RedrawsOnFocusChange(bool) override { return !IsDisabled(); }

    UI_TabWell* GetTabWell();
    UI_TabViewContainer* GetTabViewContainer();
    UI_TabView* GetTabView(int index);
    void OnTabItemAction(TabItemAction action, int index, const RectL* rect);
    void FocusSelectedTab(UI_TabView* view);

private:
    TabActionCallback handler_;
    RectF layoutBounds_;
    RectF contentFrame_;
};

}  // namespace zelui::ui
