/*
 * Joins a row of tabs with a stack of pages, where a tab and its page share the same index. Tab
 * actions arrive through handler_ in OnTabItemAction, which selects and focuses on a click and
 * shows or hides a page when its tab is reported as selected or deselected. OnResized computes
 * contentFrame_, from which the tab row, the page area and the painted frame are all derived.
 */
#include "canvas_controls/UI_TabContainer.h"

#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_controls/UI_TextButton.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_theme/Theme.h"

#include <algorithm>

namespace zelui::ui {

UI_TabView::UI_TabView() { SetName("UI_TabView"); }

UI_TabViewContainer::UI_TabViewContainer() { SetName("UI_TabViewContainer"); }

UI_TabContainer::UI_TabContainer() {
    SetName("UI_TabContainer");
    // The lambda holds a bare this, so the handler must not be called once the container is gone.
    handler_ = std::make_shared<TabActionFunction>(
        [this](TabItemAction action, int index, const RectL* rect) { OnTabItemAction(action, index, rect); });
    CountedRef<UI_TabWell> well(new UI_TabWell(handler_, false));
    // The order of the two AddChild calls matters: the getters find the tab well as child 0 and
    // the page container as child 1.
    AddChild(well.get());
    well->SetVisible(true);
    CountedRef<UI_TabViewContainer> pages(new UI_TabViewContainer);
    AddChild(pages.get());
    pages->SetVisible(true);
}

UI_TabWell* UI_TabContainer::GetTabWell() { return CheckedNodeCast<UI_TabWell>(GetChild(0).get()); }

UI_TabViewContainer* UI_TabContainer::GetTabViewContainer() {
    return CheckedNodeCast<UI_TabViewContainer>(GetChild(1).get());
}

int UI_TabContainer::GetTabCount() {
    UI_TabViewContainer* pages = GetTabViewContainer();
    return pages ? pages->ChildCount() : 0;
}

// Gives null for an index out of range and also for a child that is not a UI_TabView, so callers
// have to check.
UI_TabView* UI_TabContainer::GetTabView(int index) {
    if (index < 0 || index >= GetTabCount()) return nullptr;
    return dynamic_cast<UI_TabView*>(GetTabViewContainer()->GetChild(index).get());
}

RectF UI_TabContainer::GetTabWellRect() {
    RectF rect = contentFrame_;
    rect.height = UI_TabWell::kTabHeight;
    return rect;
}

RectF UI_TabContainer::GetPageRect() {
    const float top = contentFrame_.y + UI_TabWell::kTabHeight;
    return {contentFrame_.x, top, contentFrame_.width, contentFrame_.y + contentFrame_.height - top};
}

void UI_TabContainer::InsertTab(UI_TabView* view, int index) {
    if (!view) return;
    // Removing the view from its old parent may drop the last other reference, so this one keeps
    // it alive until it has been inserted.
    CountedRef<UI_TabView> keep(view);
    // A page lives in one container only.
    if (UI_Node* parent = view->GetParentNode()) parent->RemoveChild(view);
    const RectF page = GetPageRect();
    // A negative index inserts at the front and one that is too large appends: with three tabs, 9
    // becomes 3.
    index = std::clamp(index, 0, GetTabCount());
    // The page goes in before its tab, so an action sent for the new index can already find its
    // page.
    GetTabViewContainer()->InsertChildAt(index, view);
    GetTabWell()->InsertTab(index, view->title, view->ShowsCloseButton(), view->ShowsGripper());
    // Page bounds are relative to the page container, hence the origin at 0, 0.
    view->SetBounds({0, 0, page.width, page.height});
    SetSelectedTab(index);
    FocusSelectedTab(view);
}

void UI_TabContainer::SetSelectedTab(int index) { GetTabWell()->SetSelectedTab(index, 0); }

void UI_TabContainer::OnTabItemAction(TabItemAction action, int index, const RectL*) {
    // Selecting or focusing can run other code that lets go of the container, so it is held until
    // the action is done.
    CountedRef<UI_TabContainer> keep(this);
    switch (action) {
    case kTabClicked:
        // Page visibility is not touched on a click; it changes only in the selected and
        // deselected cases below.
        SetSelectedTab(index);
        FocusSelectedTab(GetTabView(index));
        break;
    case kTabSelected:
    case kTabDeselected:
        if (UI_TabView* view = GetTabView(index)) view->SetVisible(action == kTabSelected);
        break;
    default:
        break;
    }
}

// Leaves the focus where it is when it already lies inside the page, so clicking the tab does not
// pull it out of a field there. Otherwise the page takes it. A null view only causes the repaint.
void UI_TabContainer::FocusSelectedTab(UI_TabView* view) {
    if (view) {
        UI_NodeManager* manager = UI_NodeManager::Get();
        UI_Node* focus = manager ? manager->FocusNode() : nullptr;
        bool keeps = false;
        if (focus) {
            const std::vector<UI_Node*> path = focus->GetAncestorPath();
            keeps = std::find(path.begin(), path.end(), view) != path.end();
            if (!keeps) {
                UI_TabView* nearest = nullptr;
                for (UI_Node* node = focus; node && !nearest; node = node->GetParentNode())
                    nearest = dynamic_cast<UI_TabView*>(node);
                keeps = nearest == view;
            }
        }
        if (!keeps) view->TakeFocus();
    }
    // Draw picks the frame colour by focus, so the frame has to be repainted.
    Invalidate(nullptr);
}

void UI_TabContainer::OnResized(const RectF& bounds) {
    UI_SubView::OnResized(bounds);
    layoutBounds_ = bounds;
    // Leaves one pixel at the left, right and bottom for the frame: bounds of 200 by 100 at 0, 0
    // give a frame of 198 by 99 at 1, 0. The lower limit of 0 keeps tiny bounds from producing
    // negative sizes.
    contentFrame_ = {bounds.x + 1, bounds.y, std::max(0.0f, bounds.width - 2), std::max(0.0f, bounds.height - 1)};
    GetTabWell()->SetBounds(GetTabWellRect());
    const RectF page = GetPageRect();
    UI_TabViewContainer* pages = GetTabViewContainer();
    pages->SetBounds(page);
    // Hidden pages are resized as well, so they already fit when their tab is selected.
    for (const auto& child : pages->Children())
        if (dynamic_cast<UI_TabView*>(child.get())) child->SetBounds({0, 0, page.width, page.height});
}

void UI_TabContainer::Draw(Drawbot& drawbot) {
    UI_TabWell* well = GetTabWell();
    const bool inDialog = FindEnclosingDialog(well) != nullptr;
    // Inside a dialog the focused colour is not used, even when the container has the focus.
    const ColorID stroke = HasFocus(false) && !inDialog ? kColor_TabFocusedStroke : kColor_TabNormalStroke;
    if (!layoutBounds_.IsEmpty()) {
        const ColorRGBA color = ThemeGetColor(stroke);
        const RectF& b = layoutBounds_;
        const float top = well->GetBounds(false).height - 1;
        const float bottom = b.y + b.height;
        FillRectColor({b.x, top, 1, bottom - top}, drawbot, color);
        // With bounds of 200 by 100 at 0, 0 this line stands at x 198 and reaches down through row
        // 99. The bottom line covers x 0 to 197 in that row, so the two meet at the corner without
        // overlapping.
        FillRectColor({contentFrame_.x + contentFrame_.width - 1, top, 1, bottom - top}, drawbot, color);
        // The last row of the bounds: one further down would lie outside them.
        FillRectColor({b.x, contentFrame_.y + contentFrame_.height, b.width - 2, 1}, drawbot, color);
    }
    // Clipping starts only after the frame is painted, because the left and bottom lines lie
    // outside contentFrame_.
    SurfaceStateScope state(drawbot);
    ClipToRect(drawbot, contentFrame_);
    DrawChildren(drawbot);
}

}  // namespace zelui::ui
