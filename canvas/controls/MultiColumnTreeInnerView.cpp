/*
 * Draws the opened rows of a multi-column tree, manages their disclosure triangles and turns mouse
 * input into clicks, drags, context menus and marquee selection. Positions are resolved through
 * IterateOpenedRows, and what a click means is left to the tree, which holds the selection. A left
 * press on empty space hands the mouse to a capture object that reselects rows on each move and
 * writes the marquee back into this view for Draw. Calls into the tree can run handlers that
 * release the view or the tree, so the mouse and triangle handlers hold counted references first.
 */
#include "IterateOpenedRows.h"
#include "ListKeys.h"
#include "canvas_controls/MessageFunctionAdapter.h"
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_controls/UI_DisclosureTriangleButton.h"
#include "canvas_controls/UI_MultiColumnTree.h"
#include "canvas_nodes/UI_NodeManager.h"

#include <algorithm>

namespace zelui::ui {

namespace {

const ColorRGBA kMarqueeFill{0.52f, 0.52f, 0.52f, 0.5f};
const ColorRGBA kMarqueeStroke{0.84f, 0.84f, 0.84f, 0.5f};
constexpr float kMarqueeRadius = 3.0f;
constexpr float kEdgeSlack = 2.0f;

// How far the visible span [start, start + length] moves so that [low, high]
// reaches it with the marquee's slack; never before 0.
float edgeScroll(float start, float length, float low, float high) {
    // With a span from 0 to 100, a marquee reaching 130 gives 28: the span then ends at 128, 2
    // short of it.
    if (high > start + length + kEdgeSlack) return high - (start + length) - kEdgeSlack;
    // With a span starting at 50, a low edge at 30 gives -20; one at -10 is first raised to 0 and
    // gives -50, so the start lands on 0.
    if (low < start + kEdgeSlack) return std::max(low, 0.0f) - start;
    return 0;
}

}  // namespace

CellView::CellView(MultiColumnTreeRow* row) : row(row) { SetName("CellView"); }

void CellView::Draw(Drawbot& drawbot) {
    SurfaceStateScope state(drawbot);
    ClipToRect(drawbot, GetBounds(false));
    DrawChildren(drawbot);
}

// Scrolls vertically just far enough to show the row. For a window from 100 to 300, a row starting
// at 80 gives dy 20, one ending at 310 gives -10, and a row fully inside gives 0.
void TreeScrollView::RevealRowRect(const RectF& r, bool updateNow) {
    const RectF w = GetVisibleContentRect();
    float dy = 0;
    if (r.y < w.y)
        dy = w.y - r.y;
    else if (r.y + r.height > w.y + w.height)
        dy = (w.y + w.height) - (r.y + r.height);
    ScrollBy({0, dy}, std::nullopt, std::nullopt, updateNow);
}

UI_MultiColumnTreeInnerView::UI_MultiColumnTreeInnerView(UI_MultiColumnTree* tree) : tree(tree) {
    SetName("UI_MultiColumnTreeInnerView");
}

// The handlers capture this view as a plain pointer. Emptying them here keeps a button that is
// still referenced elsewhere from calling into a destroyed view.
UI_MultiColumnTreeInnerView::~UI_MultiColumnTreeInnerView() {
    for (auto& [row, triangle] : triangles_)
        if (triangle.handler) *triangle.handler = nullptr;
}

UI_DisclosureTriangleButton* UI_MultiColumnTreeInnerView::TriangleOf(MultiColumnTreeRow* row) const {
    auto found = triangles_.find(row);
    return found == triangles_.end() ? nullptr : found->second.button.get();
}

void UI_MultiColumnTreeInnerView::Drop(Triangle& triangle) {
    if (triangle.handler) *triangle.handler = nullptr;
    if (triangle.button) RemoveChild(triangle.button.get());
}

void UI_MultiColumnTreeInnerView::RemoveTriangle(MultiColumnTreeRow* row) {
    auto found = triangles_.find(row);
    if (found == triangles_.end()) return;
    // The triangle whose click is being handled stays attached, hidden, until
    // that handling is over; a later pass drops it.
    if (found->second.button == togglingTriangle) {
        found->second.button->SetVisible(false);
        return;
    }
    Triangle triangle = found->second;
    triangles_.erase(found);
    Drop(triangle);
}

void UI_MultiColumnTreeInnerView::RemoveTriangles(bool keepToggling) {
    std::map<MultiColumnTreeRow*, Triangle> kept;
    std::map<MultiColumnTreeRow*, Triangle> all;
    // Swapped out so that triangles_ is empty while Drop runs and the loop cannot be upset by
    // changes to the map.
    all.swap(triangles_);
    for (auto& [row, triangle] : all) {
        if (keepToggling && triangle.button == togglingTriangle) {
            triangle.button->SetVisible(false);
            kept.emplace(row, triangle);
        } else {
            Drop(triangle);
        }
    }
    triangles_ = std::move(kept);
}

void UI_MultiColumnTreeInnerView::EnsureTriangle(MultiColumnTreeRow* row, const PointT<float>& at,
                                                 Drawbot& drawbot) {
    auto found = triangles_.find(row);
    if (found != triangles_.end()) {
        // A triangle already shown is left as it is: neither `at` nor row->open is applied to it
        // again.
        if (found->second.button->IsVisible()) return;
        // The one kept hidden through a toggle gives way to a fresh one.
        Triangle old = found->second;
        triangles_.erase(found);
        Drop(old);
    }
    CountedRef<UI_DisclosureTriangleButton> button(new UI_DisclosureTriangleButton);
    const auto [width, height] = button->CalcIdealSize(drawbot);
    button->SetBounds({at.x, at.y, width > 0 ? width : 16.0f, height > 0 ? height : 16.0f});
    AddChild(button.get());
    button->SetVisible(true);
    // The handler gets a plain pointer, since a counted one inside the button's own handler could
    // keep the button alive for good.
    UI_DisclosureTriangleButton* raw = button.get();
    auto handler = MessageFunctionAdapter<UI_ControlChangedMessage, UI_ControlChangedMessage>::Handler(
        [this, row, raw](UI_ControlChangedMessage*) { OnTriangleChanged(row, raw); });
    button->AddChangedHandler(handler);
    button->SetValue(row->open ? 1 : 0);
    triangles_[row] = Triangle{button, handler};
}

void UI_MultiColumnTreeInnerView::OnTriangleChanged(MultiColumnTreeRow* row, UI_DisclosureTriangleButton* triangle) {
    if (!tree) return;
    CountedRef<UI_MultiColumnTreeInnerView> keep(this);
    CountedRef<UI_MultiColumnTree> treeKeep(tree);
    TreeRowRef rowKeep(row);
    // OpenRow and CloseRow can lead to this row's triangle being removed. While this is set,
    // RemoveTriangle hides the button instead of dropping it, because Drop would empty the handler
    // that is running now.
    togglingTriangle = triangle;
    const bool opened = triangle->GetValue() == 1;
    if (opened)
        tree->OpenRow(row);
    else
        tree->CloseRow(row);
    // The tree is tested again since opening or closing may have detached it. The handler is
    // copied so that the call survives the member being replaced meanwhile.
    if (tree && tree->rowOpenedHandler) {
        const auto handler = tree->rowOpenedHandler;
        handler(row, opened);
    }
    togglingTriangle.reset();
}

void UI_MultiColumnTreeInnerView::Draw(Drawbot& drawbot) {
    if (tree) IterateOpenedRows::Draw(*tree, drawbot);
    DrawChildren(drawbot);
    if (!marqueeActive) return;
    FillRoundedRect({}, drawbot, marqueeRect, kMarqueeFill, kMarqueeRadius);
    StrokeRoundedRect({}, drawbot, marqueeRect, kMarqueeStroke, kMarqueeRadius, 3.0f);
}

bool UI_MultiColumnTreeInnerView::RequestContextMenu(const PointT<float>& point, UI_Node* node) {
    if (!tree || !scrollView) return false;
    MultiColumnTreeRow* row = IterateOpenedRows::FindRow(*tree, point);
    const RectF visible = scrollView->GetVisibleContentRect();
    const RectF scroll = scrollView->GetBounds(true);
    // Goes from content to tree coordinates: with y 250, the visible part starting at 200 and the
    // scroll view placed at 20, the menu goes to 70.
    const PointT<float> inTree{point.x - visible.x + scroll.x, point.y - visible.y + scroll.y};
    return tree->ShowContextMenu(row, inTree, node);
}

bool UI_MultiColumnTreeInnerView::OnMouseEvent(UI_Node* target, const MouseEvent& event) {
    if (!tree || HasTextEditAncestor(target)) return false;
    CountedRef<UI_MultiColumnTreeInnerView> keep(this);
    CountedRef<UI_MultiColumnTree> treeKeep(tree);
    if (event.kind == kMousePress && !tree->HasFocus(true)) tree->TakeFocus();
    if (!tree) return false;
    const PointT<float> point = event.position;
    // Comes before the selectable test, so a tree without selection still offers its menu.
    if (event.IsSingleClick(kButtonRight)) return RequestContextMenu(point, this);
    if (!tree->selectable) return false;
    if (event.IsSingleClick(kButtonLeft)) {
        if (MultiColumnTreeRow* row = IterateOpenedRows::FindRow(*tree, point)) {
            tree->ClickRow(row, event.modifiers);
            // Arms a drag: the next move while this is set may start one, and a release disarms
            // it.
            pressedOnRow = true;
            return true;
        }
        if (tree->allowEmptySelection && tree->clickClearsSelection) tree->DeselectAll(false);
        if (UI_NodeManager* manager = UI_NodeManager::Get()) {
            CountedRef<MarqueeSelectCapture> capture(new MarqueeSelectCapture(event, this));
            manager->StartCapture(capture.get());
        }
        return true;
    }
    if (event.IsLeftDoubleClickUp()) {
        tree->NotifyRowDoubleClicked(IterateOpenedRows::FindRow(*tree, point), point, event.modifiers);
        pressedOnRow = false;
        return true;
    }
    if (event.kind == kMouseRelease && (event.buttons & kButtonLeft) && event.clickCount == 1) {
        if (MultiColumnTreeRow* row = IterateOpenedRows::FindRow(*tree, point)) tree->ReleaseRow(row, event.modifiers);
        pressedOnRow = false;
        return true;
    }
    if (event.kind == kMouseMove && pressedOnRow) {
        pressedOnRow = false;
        if (tree->beginDragHandler) tree->BeginDrag(event);
        return true;
    }
    return false;
}

MarqueeSelectCapture::MarqueeSelectCapture(const MouseEvent& press, UI_MultiColumnTreeInnerView* innerView)
    : InputCapture(press, innerView) {}

UI_MultiColumnTreeInnerView* MarqueeSelectCapture::GetInnerView() {
    return dynamic_cast<UI_MultiColumnTreeInnerView*>(GetOwner().get());
}

// Only the marquee goes; the selection stays as the last move left it.
void MarqueeSelectCapture::OnEnd() {
    UI_MultiColumnTreeInnerView* view = GetInnerView();
    if (!view) return;
    view->marqueeRect = {0, 0, 0, 0};
    view->marqueeActive = false;
    view->Invalidate(nullptr);
}

bool MarqueeSelectCapture::OnMouseEvent(const MouseEvent& event) {
    if (event.kind != kMouseMove) return false;
    CountedRef<UI_MultiColumnTreeInnerView> view(GetInnerView());
    if (!view || !view->tree || !view->scrollView) return true;
    CountedRef<UI_MultiColumnTree> tree(view->tree);
    const PointT<float> a = InitialEvent().position, b = event.position;
    // Normalised for drags in any direction: from (50, 80) to (20, 100) gives x 20, y 80, width
    // 30, height 20.
    const RectF rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
    RectF visible = view->scrollView->GetVisibleContentRect();
    const float dx = edgeScroll(visible.x, visible.width, rect.x, rect.x + rect.width);
    const float dy = edgeScroll(visible.y, visible.height, rect.y, rect.y + rect.height);
    if (dx != 0 || dy != 0) {
        visible.x += dx;
        visible.y += dy;
        view->scrollView->RevealRect(visible, true);
    }
    view->marqueeRect = rect;
    view->marqueeActive = true;
    // A copy, because the selection is rebuilt from nothing below; `now` further down is a
    // reference to the live list.
    const TreeRowList previous = tree->SelectedRows();
    const TreeRowList touched = IterateOpenedRows::CollectRows(*tree, rect);
    tree->DeselectAll(true);
    // Without multiple selection each exclusive call replaces the one before, so the last touched
    // row remains.
    for (const TreeRowRef& row : touched) tree->SelectRow(row.get(), !tree->multipleSelection, true);
    const TreeRowList& now = tree->SelectedRows();
    auto contains = [](const TreeRowList& list, const TreeRowRef& row) {
        return std::find(list.begin(), list.end(), row) != list.end();
    };
    bool changed = false;
    // The first loop finds rows gained, the second rows lost. Going from rows 1, 2, 3 to rows 1,
    // 2, only the second reports a change.
    for (const TreeRowRef& row : touched) changed = changed || !contains(previous, row);
    for (const TreeRowRef& row : previous) changed = changed || !contains(now, row);
    if (changed) tree->NotifySelectionChanged(previous);
    view->Invalidate(nullptr);
    return true;
}

}  // namespace zelui::ui
