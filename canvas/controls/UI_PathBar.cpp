/*
 * Shows a path as a horizontal strip of items inside a scroller, with an ellipsis at either end
 * while that side has hidden content. Appending an item or resizing the bar runs layOut, which
 * sizes the scroller, brings the current atom into view and updates the ellipses. SetCurrentAtom
 * moves the latched state to another atom, marks the items again and scrolls to it. The atom with
 * an open menu is tracked separately, as it need not be the current one.
 */
#include "canvas_controls/UI_PathBar.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_controls/UI_WholePathPopup.h"
#include "canvas_theme/Theme.h"
#include "canvas_windows/OS_Window.h"

#include <algorithm>

namespace zelui::ui {

namespace {

constexpr char16_t kPlaceholderToolTip[] =
    u"tool tips are provided by UI_PathBar client - override virtual GetAtomToolTip()";

}  // namespace

UI_PathBar::UI_PathBar()
    : leadingEllipses_(new UI_PathEllipses), trailingEllipses_(new UI_PathEllipses),
      strip_(new UI_PlacardView(0, kStripThickness)) {
    stripScroller_ = CountedRef<UI_ScrollView>(new UI_ScrollView(kScrollPanMode | kScrollNoVerticalBar, strip_.get()));
    // The scroller sized its new content to itself; the strip keeps its thickness.
    strip_->SetBounds({0, 0, 0, kStripThickness});
    strip_->SetVisible(true);
    stripScroller_->SetVisible(true);
    AddChild(stripScroller_.get());
    scrollHandler_ = std::make_shared<InteractionHandlers::Function>(
        [this](UI_InteractiveControlChangedMessage& message) { onStripScrolled(message); });
    stripScroller_->AddInteractionHandler(scrollHandler_);
    for (UI_PathEllipses* ellipses : {leadingEllipses_.get(), trailingEllipses_.get()}) {
        ellipses->pathBar = this;
        ellipses->SetVisible(true);
        AddChild(ellipses);
    }
}

UI_PathBar::~UI_PathBar() {
    // The callback and the back pointers are cut first, so a scroller or ellipsis that outlives
    // the bar, or reacts while the pop-up closes, cannot reach it.
    if (scrollHandler_) *scrollHandler_ = nullptr;
    for (UI_PathEllipses* ellipses : {leadingEllipses_.get(), trailingEllipses_.get()}) ellipses->pathBar = nullptr;
    ClosePopup();
}

void UI_PathBar::CloseAtomMenu() {
    if (!menuAtom_) return;
    // The member is emptied before the repaint is requested, so the atom no longer counts as the
    // menu atom when it draws. The local reference keeps it alive until then.
    CountedRef<UI_PathAtomButton> atom = std::move(menuAtom_);
    menuAtom_ = CountedRef<UI_PathAtomButton>();
    atom->Invalidate(nullptr);
}

void UI_PathBar::SetMenuAtom(UI_PathAtomButton* atom) {
    if (atom == menuAtom_.get()) return;
    // Both the old and the new atom must repaint, since an atom draws itself hot while it is the
    // menu atom.
    if (menuAtom_) menuAtom_->Invalidate(nullptr);
    menuAtom_ = CountedRef<UI_PathAtomButton>(atom);
    if (atom) atom->Invalidate(nullptr);
}

std::u16string UI_PathBar::GetAtomToolTip(int, bool) {
    return showPlaceholderToolTips ? std::u16string(kPlaceholderToolTip) : std::u16string();
}

void UI_PathBar::Draw(Drawbot& drawbot) {
    const RectF b = GetBounds(false);
    const ColorRGBA& background = ThemeGetColor(kColor_TabBackground);
    // A fully transparent theme colour is not painted, which leaves whatever lies behind the bar
    // visible.
    if (background.alpha > 0) FillRectColor(b, drawbot, background);
    if (drawBottomDivider) {
        const float bottom = b.y + b.height;
        // The two lines straddle the bottom edge: with the bottom at 30 they cover 28.5 to 29.5
        // and 29.5 to 30.5. They run one unit past either side.
        FillRectColor({b.x - 1, bottom - 1.5f, b.width + 2, 1}, drawbot, ThemeGetColor(kColor_DividerLineStroke));
        FillRectColor({b.x - 1, bottom - 0.5f, b.width + 2, 1}, drawbot,
                      ThemeGetColor(kColor_DividerLineBevelStroke));
    }
    DrawChildren(drawbot);
}

std::pair<float, float> UI_PathBar::CalcIdealSize(Drawbot& drawbot) {
    // A throwaway atom with a single letter gives the natural height; it is never added to the
    // strip. The 4 added below matches the margin of 2 that layOut leaves above and below the
    // scroller.
    CountedRef<UI_PathAtomButton> measuring(
        new UI_PathAtomButton(actionHandler, this, 0, u"M", 0, false, false));
    const auto [width, height] = measuring->CalcIdealSize(drawbot);
    return {width, height + 4};
}

// The rectangle is not kept as the bar's bounds: they are in the parent's
// coordinates, and storing the local rectangle would move the bar to the parent's
// origin.
void UI_PathBar::OnResized(const RectF& bounds) { layOut(bounds); }

void UI_PathBar::layOut(const RectF& b) {
    const RectF stripBounds = strip_->GetBounds(true);
    stripScroller_->SetContentRect({0, 0, stripBounds.width, stripBounds.height});
    // The scroller is never wider than the strip and leaves room for both ellipses. If an ellipsis
    // were 10 wide, a bar of 200 would give a strip of 300 only 180, while a strip of 50 would get
    // its 50. A bar too narrow for the ellipses gives 0 rather than a negative width.
    const float width = std::max(0.0f, std::min(b.width - 2 * kEllipsisWidth, stripBounds.width));
    stripScroller_->SetBounds({b.x + kEllipsisWidth, b.y + 2, width, std::max(0.0f, b.height - 4)});
    stripScroller_->LayoutToBounds();
    RevealCurrentAtom();
    trailingEllipses_->SetBounds({b.x + b.width - kEllipsisWidth, b.y, kEllipsisWidth, b.height});
    leadingEllipses_->SetBounds({b.x, b.y, kEllipsisWidth, b.height});
    // Needed even after RevealCurrentAtom, which returns before updating the ellipses when no atom
    // is current.
    UpdateEllipses();
}

void UI_PathBar::AppendItem(UI_Node* item, float extent) {
    if (!item) return;
    // items_ keeps a reference of its own, and its order is the path order that MarkItems relies
    // on.
    items_.push_back(CountedRef<UI_Node>(item));
    strip_->AddView(item, extent);
    layOut(GetBounds(false));
}

void UI_PathBar::SetCurrentAtom(UI_PathAtomButton* atom) {
    // Changing button values may run other code, so the bar holds itself until the method ends.
    CountedRef<UI_PathBar> held(this);
    // The previous atom is released only when a different one takes over, so choosing the current
    // atom again does not switch it off and on. Passing null leaves no atom current.
    if (currentAtom_ && currentAtom_.get() != atom) {
        currentAtom_->SetValue(0);
        currentAtom_->SetSpringLoaded(true);
    }
    if (atom) {
        atom->SetValue(1);
        // The current atom stays down rather than springing back; the branch above restores the
        // spring when it stops being current.
        atom->SetSpringLoaded(false);
    }
    currentAtom_ = CountedRef<UI_PathAtomButton>(atom);
    if (!markingSuspended) MarkItems();
    RevealCurrentAtom();
}

void UI_PathBar::RevealCurrentAtom() {
    if (!currentAtom_) return;
    stripScroller_->RevealRect(currentAtom_->GetBounds(true), true);
    UpdateEllipses();
}

void UI_PathBar::UpdateEllipses() {
    UI_ScrollBar* bar = stripScroller_->GetHorizontalScrollBar();
    if (!bar) return;
    // An ellipsis shows while the visible range stops short of that end. With a range of 0 to 200
    // and 40 to 140 visible, both show; scrolled to 0, only the trailing one does.
    leadingEllipses_->SetVisible(bar->GetMinimum() < bar->GetLow());
    trailingEllipses_->SetVisible(bar->GetHigh() < bar->GetMaximum());
}

void UI_PathBar::onStripScrolled(UI_InteractiveControlChangedMessage& message) {
    if (message.kind == kInteractionUpdate) UpdateEllipses();
}

void UI_PathBar::MarkItems() {
    if (!markingEnabled) return;
    // The mark flips on reaching the current atom. With dimBeforeCurrent set and B current in A,
    // B, C, A is dimmed while B and C are not. Atoms are dimmed, arrows are disabled, and other
    // kinds of item are left alone.
    bool mark = dimBeforeCurrent;
    for (const CountedRef<UI_Node>& item : items_) {
        if (auto* atom = dynamic_cast<UI_PathAtomButton*>(item.get())) {
            if (atom == currentAtom_.get()) mark = !mark;
            atom->SetDimmed(mark);
        } else if (auto* arrow = dynamic_cast<UI_PathAtomArrow*>(item.get())) {
            arrow->SetDisabled(mark);
        }
    }
}

void UI_PathBar::ShowWholePathPopup() {
    // The pop-up paints with the supplier of the bar's window; a bar outside one has none.
    if (GetOpenPopup() || !OS_Window::WindowNodeOf(this)) return;
    // Activating the pop-up and moving the focus can run other code, so the bar is held until the
    // pop-up is registered.
    CountedRef<UI_PathBar> held(this);
    CountedRef<UI_WholePathPopup> popup(new UI_WholePathPopup(this));
    popup->SetVisible(true);
    popup->Activate();
    popup->TakeFocus();
    SetOpenPopup(popup.get());
}

}  // namespace zelui::ui
