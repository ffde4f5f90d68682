/*
 * Lays out and paints a strip of tabs with a flyout area at its right end and a slider above it
 * for when the tabs do not fit. InsertTab places the items side by side, then layout sets the
 * scale, judges overflow and positions the three children. The slider's low value is the scroll
 * offset: the tabs container sits at minus that value, so code that changes the slider must move
 * the container too. Changes of selectedIndex_ are reported through the callback, which may itself
 * change the tabs.
 */
#include "canvas_controls/UI_TabWell.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_controls/UI_TextButton.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace zelui::ui {

namespace {

// Whole units outward: left and top down, right and bottom up.
RectF snappedOutward(const RectF& r) {
    const RectL whole = zelcore::geom::ToLongRect(r, zelcore::geom::RectRounding::Outward);
    return {static_cast<float>(whole.x), static_cast<float>(whole.y), static_cast<float>(whole.width),
            static_cast<float>(whole.height)};
}

float rightOf(UI_Node* node) {
    const RectF b = node->GetBounds(true);
    return b.x + b.width;
}

}  // namespace

UI_TabsContainer::UI_TabsContainer() { SetName("UI_TabsContainer"); }

// Paints the unselected tabs, then the line along the bottom, then the selected tab, so that the
// line runs under it. One selected tab is expected: of several, only the last would be painted.
void UI_TabsContainer::Draw(Drawbot& drawbot) {
    auto* well = dynamic_cast<UI_TabWell*>(GetParentNode());
    UI_Node* selected = nullptr;
    for (const auto& child : Children()) {
        auto* item = dynamic_cast<UI_TabItem*>(child.get());
        if (item && item->IsSelected()) {
            selected = item;
            continue;
        }
        DrawChild(child.get(), drawbot);
    }
    const int flags = well ? well->PaintFlags() : 0;
    const RectF b = GetBounds(false);
    const ColorID line = (flags & 2) && !(flags & 1) ? kColor_TabFocusedStroke : kColor_TabNormalStroke;
    FillRectColor({b.x, b.y + b.height - 2, b.width, 2}, drawbot, ThemeGetColor(line));
    if (selected) DrawChild(selected, drawbot);
}

// The order of the AddChild calls matters: the getters find the container, the flyout and the
// slider at indices 0, 1 and 2. callback_ is passed on because the parameter has been moved from.
UI_TabWell::UI_TabWell(TabActionCallback callback, bool showFlyout)
    : callback_(std::move(callback)), showFlyout_(showFlyout) {
    SetName("UI_TabWell");
    CountedRef<UI_TabsContainer> tabs(new UI_TabsContainer);
    AddChild(tabs.get());
    tabs->SetVisible(true);
    CountedRef<UI_TabWellFlyout> flyout(new UI_TabWellFlyout(callback_));
    AddChild(flyout.get());
    flyout->SetVisible(showFlyout_);
    flyoutHandler_ = std::make_shared<ControlChangedHandlers::Function>(
        [this](UI_ControlChangedMessage& m) { onFlyoutButton(m); });
    flyout->GetButton()->AddChangedHandler(flyoutHandler_);
    CountedRef<UI_TabSlider> slider(new UI_TabSlider);
    AddChild(slider.get());
    sliderHandler_ = std::make_shared<InteractionHandlers::Function>(
        [this](UI_InteractiveControlChangedMessage& m) { onSliderInteraction(m); });
    slider->AddInteractionHandler(sliderHandler_);
    // Laying out holds and lets go of the well, which has no holder yet.
    setNeverDelete(true);
    layout();
    setNeverDelete(false);
}

int UI_TabWell::GetTabCount() { return GetTabsContainer()->ChildCount(); }

UI_TabsContainer* UI_TabWell::GetTabsContainer() { return CheckedNodeCast<UI_TabsContainer>(GetChild(0).get()); }

UI_TabItem* UI_TabWell::GetTabItem(int index) {
    return CheckedNodeCast<UI_TabItem>(GetTabsContainer()->GetChild(index).get());
}

int UI_TabWell::IndexOfTab(const UI_TabItem* item) {
    UI_TabsContainer* tabs = GetTabsContainer();
    const auto found = tabs->FindChild(item);
    if (found == tabs->Children().end()) return -1;
    return static_cast<int>(std::distance(tabs->Children().begin(), found));
}

void UI_TabWell::SendAction(TabItemAction action, int index, const RectL* rect) {
    if (!callback_ || !*callback_) return;
    const TabActionCallback callback = callback_;
    (*callback)(action, index, rect);
}

// Inserts at the clamped index and keeps the same tab selected. With tab 2 selected, an insertion
// at 1 first deselects it, reported as 2 + 1 = 3, then inserts, then selects index 3. The first
// tab of an empty well becomes the selected one.
CountedRef<UI_TabItem> UI_TabWell::InsertTab(int index, const std::u16string& title, bool closeButtonEnabled,
                                             bool gripperEnabled) {
    CountedRef<UI_TabItem> item(new UI_TabItem(callback_, this, closeButtonEnabled, gripperEnabled));
    item->SetTitle(title);
    const int count = GetTabCount();
    index = std::clamp(index, 0, count);
    const int previous = selectedIndex_;
    const bool shifts = previous >= index && previous < count;
    // The old tab is reported under the index it has after the insertion.
    if (shifts) SetSelectedTab(-1, 1);
    GetTabsContainer()->InsertChildAt(index, item.get());
    if (shifts) SetSelectedTab(previous + 1, 0);
    // Each tab starts after its left neighbour, so they are placed from left to right. count dates
    // from before the insertion and is thus the last index now.
    for (int i = index; i <= count; ++i) placeTabItem(GetTabItem(i), i);
    layout();
    if (GetTabCount() == 1) {
        SetSelectedTab(0, 0);
        EnsureSelectedVisible();
    }
    item->SetVisible(true);
    return item;
}

// offset changes just the reported index, not the stored one, and an index of -1 selects nothing.
// The old tab is reported while it is still selected; the new one is reported after selectedIndex_
// and its own flag are set.
void UI_TabWell::SetSelectedTab(int index, int offset) {
    if (index == selectedIndex_) return;
    const int count = GetTabCount();
    if (selectedIndex_ >= 0 && selectedIndex_ < count) {
        SendAction(kTabDeselected, selectedIndex_ + offset, nullptr);
        // The callback may have changed the tabs.
        if (selectedIndex_ < GetTabCount()) GetTabItem(selectedIndex_)->SetSelected(false);
    }
    selectedIndex_ = index;
    if (index >= 0 && index < GetTabCount()) {
        GetTabItem(index)->SetSelected(true);
        SendAction(kTabSelected, index + offset, nullptr);
        EnsureSelectedVisible();
    }
}

// The fixed parts add up to 25 for a tab without lock and menu. With a title 40.5 wide and a start
// at 76, the tab runs to 141.5, snapped to 142, and the next one starts at 143.
void UI_TabWell::placeTabItem(UI_TabItem* item, int index) {
    const float x = index == 0 ? firstTabX_ : rightOf(GetTabItem(index - 1)) + 1;
    const float width = (item->IsLockShown() ? 15.0f : 0.0f) + 10 + 13 + item->MeasureTitle() +
                        (item->GetTitleControl()->hasMenu ? 35.0f : 2.0f);
    item->SetBounds(snappedOutward({x, 0, width, kTabHeight}));
}

UI_TabWellFlyout* UI_TabWell::GetFlyout() { return CheckedNodeCast<UI_TabWellFlyout>(GetChild(1).get()); }

UI_TabSlider* UI_TabWell::GetSlider() { return CheckedNodeCast<UI_TabSlider>(GetChild(2).get()); }

void UI_TabWell::onFlyoutButton(UI_ControlChangedMessage&) {
    if (selectedIndex_ < 0 || selectedIndex_ >= GetTabCount()) return;
    const RectL rect = RootRectOf(*GetFlyout()->GetButton());
    SendAction(kTabFlyoutButtonClicked, selectedIndex_, &rect);
}

RectL RootRectOf(UI_Node& node) {
    const RectF local = node.GetBounds(false);
    const PointT<float> from = node.LocalToRootPoint({local.x, local.y});
    const PointT<float> to = node.LocalToRootPoint({local.x + local.width, local.y + local.height});
    return {std::lround(from.x), std::lround(from.y), std::lround(to.x - from.x), std::lround(to.y - from.y)};
}

float LastTabRight(UI_TabWell& well) {
    const int count = well.GetTabCount();
    return count == 0 ? 0.0f : rightOf(well.GetTabItem(count - 1));
}

float UI_TabWell::tabsEnd() { return LastTabRight(*this); }

float UI_TabWell::stripScale(float strip) {
    const float height = GetBounds(false).height;
    const float scale = height / strip;
    return scale > 0 && std::isfinite(scale) ? scale : 1.0f;
}

// The order matters: the overflow state and the scale come first, then the slider, whose low value
// places the container, and last EnsureSelectedVisible, which reads the slider and the overflow
// state.
void UI_TabWell::layout() {
    const RectF local = GetBounds(false);
    const int count = GetTabCount();
    // The flyout's room is kept whether or not the flyout shows.
    const float total = count == 0 ? 0.0f : tabsEnd() + kFlyoutWidth;
    // The strip (and the bar above it while the tabs overflow) fills the height;
    // whether they overflow is judged at the strip's own scale.
    const bool overflows = local.width / stripScale(kTabHeight) < total;
    // Room for the slider makes the scale smaller. Were the strip 20 and the slider 5 high, a well
    // of 500 by 50 would go from scale 2.5 and width 200 to scale 2 and width 250. A total of 230
    // then overflows by the first width but not by the second, so the offset's upper limit below
    // must be kept from going negative.
    const float scale = stripScale(kTabHeight + (overflows ? kSliderHeight : 0.0f));
    overflows_ = overflows;
    SetContentTransform(ScaleOffsetMatrix(0, 0, scale, scale));
    const float width = local.width / scale;
    UI_TabsContainer* tabs = GetTabsContainer();
    UI_TabSlider* slider = GetSlider();
    float top = 0;
    if (overflows) {
        const float offset = std::clamp(slider->GetLow(), 0.0f, std::max(0.0f, total - width));
        slider->SetBounds({0, 0, width, kSliderHeight});
        slider->SetRange(0, total);
        slider->SetValues(offset, offset + width);
        slider->SetVisible(true);
        top = kSliderHeight;
    } else {
        // An empty range puts the low value back to 0, so no old offset is left for the next
        // overflow.
        slider->SetRange(0, 0);
        slider->SetValues(0, 0);
        slider->SetVisible(false);
    }
    const float bottom = count == 0 ? 0.0f : GetTabItem(count - 1)->GetBounds(true).height;
    tabs->SetBounds({overflows ? -slider->GetLow() : 0.0f, top, total, bottom});
    const float height = local.height / scale;
    GetFlyout()->SetBounds({width - kFlyoutWidth, top, kFlyoutWidth, height - top});
    EnsureSelectedVisible();
    Invalidate(nullptr);
}


RectF UI_TabWell::contentBounds() {
    // The well's own bounds in the units its content is laid out in.
    const RectF local = GetBounds(false);
    const float scale = GetContentTransform().scaleX;
    if (!(scale > 0) || !std::isfinite(scale)) return local;
    return {0, 0, local.width / scale, local.height / scale};
}

void UI_TabWell::OnResized(const RectF& bounds) {
    UI_SubView::OnResized(bounds);
    layout();
}

// Does nothing while the tabs fit. The offset is limited so that the visible length stays inside
// the slider's range; std::max covers a length greater than that range.
void UI_TabWell::ScrollTo(float offset) {
    UI_TabSlider* slider = GetSlider();
    if (!Overflows()) return;
    const float length = slider->GetHigh() - slider->GetLow();
    offset = std::clamp(offset, slider->GetMinimum(), std::max(slider->GetMinimum(), slider->GetMaximum() - length));
    slider->SetValues(offset, offset + length);
    slider->Invalidate(nullptr);
    moveTabsToSlider();
}

// A low value of 30 puts the container at -30, so a tab at 40 inside it shows at 10.
void UI_TabWell::moveTabsToSlider() {
    UI_TabsContainer* tabs = GetTabsContainer();
    RectF b = tabs->GetBounds(true);
    b.x = -GetSlider()->GetLow();
    tabs->SetBounds(b);
    Invalidate(nullptr);
}

// Moves the slider's window and keeps its length. For a window from 100 to 300 and a tab from 250
// to 350, start becomes 150 + kFlyoutWidth, so the tab ends where the flyout begins. If neither
// edge of the tab lies outside the window, nothing moves.
void UI_TabWell::EnsureSelectedVisible() {
    if (selectedIndex_ < 0 || selectedIndex_ >= GetTabCount() || !Overflows()) return;
    UI_TabSlider* slider = GetSlider();
    const float low = slider->GetLow(), high = slider->GetHigh(), length = high - low;
    const RectF tab = GetTabItem(selectedIndex_)->GetBounds(true);
    const float x = tab.x, r = tab.x + tab.width;
    float start = low;
    bool moved = false;
    if (high < r) {
        start = r + kFlyoutWidth - length;
        // A tab wider than the window shows its start.
        if (start > x) start = x;
        moved = true;
    }
    // Tested last, so a hidden left edge wins over a hidden right edge.
    if (low > x) {
        start = x + 1;
        moved = true;
    }
    if (!moved) return;
    float end = start + length;
    if (end > slider->GetMaximum()) {
        start -= end - slider->GetMaximum();
        end = slider->GetMaximum();
    } else if (start < slider->GetMinimum()) {
        end += slider->GetMinimum() - start;
        start = slider->GetMinimum();
    }
    slider->SetValues(start, end);
    slider->Invalidate(nullptr);
    moveTabsToSlider();
}

void UI_TabWell::onSliderInteraction(UI_InteractiveControlChangedMessage& message) {
    if (message.kind == kInteractionUpdate) moveTabsToSlider();
}

// Moves the selection by the wheel steps and stops at the ends: from index 1 of four tabs, 5 steps
// give 6, clamped to 3. The sum is taken in long long so that it cannot overflow. Without a
// selection the wheel is still consumed.
bool UI_TabWell::OnMouseEvent(UI_Node*, const MouseEvent& event) {
    if (event.wheelSteps == 0) return false;
    const int count = GetTabCount();
    if (selectedIndex_ < 0 || selectedIndex_ >= count) return true;
    const long long wanted = static_cast<long long>(selectedIndex_) + event.wheelSteps;
    SetSelectedTab(static_cast<int>(std::clamp<long long>(wanted, 0, count - 1)), 0);
    // SetSelectedTab returns early when the index stays the same, so a selected tab scrolled out
    // of sight is brought back here.
    EnsureSelectedVisible();
    return true;
}

// Flag 1 means the well is inside a dialog, flag 2 that its parent has the focus. For the colour
// of the bottom line, flag 1 overrides flag 2.
int UI_TabWell::PaintFlags() {
    int flags = 0;
    if (FindEnclosingDialog(this)) flags |= 1;
    if (UI_Node* parent = GetParentNode(); parent && parent->HasFocus(false)) flags |= 2;
    return flags;
}

// A gradient needs a supplier that can draw one and two different colours. In a dialog both ends
// take the same colour, so the fill is flat.
void PaintWellBackground(Drawbot& drawbot, const RectF& rect, int flags) {
    const bool inDialog = (flags & 1) != 0;
    const ColorRGBA top = ThemeGetColor(inDialog ? kColor_TabBackground : kColor_TabWellStartGradient);
    const ColorRGBA bottom = ThemeGetColor(inDialog ? kColor_TabBackground : kColor_TabWellEndGradient);
    const bool differ =
        top.red != bottom.red || top.green != bottom.green || top.blue != bottom.blue || top.alpha != bottom.alpha;
    if (drawbot.GetSupplier()->SupportsLinearShader() && differ) {
        zelui::drawbot::PathP path(*drawbot.GetSupplier());
        AddRectToPath(*path, rect);
        FillPathTwoStopGradient(*path, drawbot, {0, rect.y}, {0, rect.y + rect.height}, top, bottom);
    } else {
        FillRectColor(rect, drawbot, bottom);
    }
}

// Fills the space between the last tab and the flyout. With the last tab ending at 200 and the
// flyout starting at 300, the clip runs from 201 to 302 and the shape to 304, so the shape's right
// edge is cut off.
void UI_TabWell::drawGapToFlyout(Drawbot& drawbot, int flags) {
    UI_TabWellFlyout* flyout = GetFlyout();
    if ((flags & 1) || !flyout->IsVisible()) return;
    const float last = tabsEnd();
    const RectF content = contentBounds();
    const float flyoutX = flyout->GetBounds(true).x;
    if (!(last < flyoutX)) return;
    SurfaceStateScope state(drawbot);
    ClipToRect(drawbot, {last + 1, content.y, flyoutX + 2 - (last + 1), content.height - 1});
    DrawTabShape(drawbot, {last + 1, content.y, flyoutX + 4 - (last + 1), content.height}, false, false, flags);
}

void UI_TabWell::Draw(Drawbot& drawbot) {
    const int flags = PaintFlags();
    const bool inDialog = (flags & 1) != 0;
    const RectF content = contentBounds();
    {
        // The scope ends before DrawChildren, so the scale set here holds for the well's own
        // painting only.
        SurfaceStateScope state(drawbot);
        const ScaleOffsetMatrix scale = GetContentTransform();
        drawbot.GetSurface()->ConcatTransform(zelcore::geom::Matrix3x3::FromScaleOffset(scale));
        PaintWellBackground(drawbot, content, flags);
        const ColorID line = (flags & 2) && !inDialog ? kColor_TabFocusedStroke : kColor_TabNormalStroke;
        FillRectColor({content.x, content.y + content.height - 2, content.width + (inDialog ? 2.0f : 0.0f), 2},
                      drawbot, ThemeGetColor(line));
        drawGapToFlyout(drawbot, flags);
    }
    DrawChildren(drawbot);
}

UI_TabSlider::UI_TabSlider() : UI_ScrollBar(ScrollBarHorizontal | ScrollBarNoArrows) { SetName("UI_TabSlider"); }

void UI_TabSlider::Draw(Drawbot& drawbot) {
    FillRectColor(GetBounds(false), drawbot, ThemeGetColor(kColor_AppBackground));
    DrawChildren(drawbot);
}

}  // namespace zelui::ui
