/*
 * Builds a small popup for picking one of three tab stop kinds and handles the pointer in it. The
 * popup wraps an inner view in a host container; the view turns the pointer's x into a kind,
 * highlights that third and, on a left click, hands the kind to the ruler and closes the popup.
 */
#include "canvas_controls/UI_JustifySelectionPopup.h"

#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_controls/UI_TabStop.h"
#include "canvas_theme/Theme.h"
#include "canvas_windows/OS_ViewContainer.h"

namespace zelui::ui {

namespace {
// One marker position for each kind, indexed by kind in Draw.
constexpr float kGlyphX[] = {8, 24, 40};
}

UI_InnerJustifySelectionView::UI_InnerJustifySelectionView(UI_TabStop* ruler, UI_JustifySelectionPopup* popup)
    : ruler_(ruler), popup_(popup) {
    SetName("UI_InnerJustifySelectionView");
}

bool UI_InnerJustifySelectionView::OnMouseEvent(UI_Node*, const MouseEvent& event) {
    const int kind = KindAt(event.position.x);
    if (event.kind == kMouseMove || event.kind == kMouseHoverUpdate) {
        // Repaints only when the pointer enters another third.
        if (kind != highlightKind) {
            highlightKind = kind;
            Invalidate(nullptr);
        }
    } else if (event.kind == kMousePress && (event.buttons & kButtonLeft) && event.clickCount == 1) {
        // Closing the popup may drop the last other reference to this view while its handler still
        // runs.
        CountedRef<UI_InnerJustifySelectionView> keep(this);
        if (ruler_) {
            // The ruler gets the kind before it hides the popup; without a ruler the popup only
            // hides itself.
            ruler_->SetHoveredStopKind(kind);
            ruler_->HideJustifyPopup();
        } else if (popup_) {
            popup_->SetVisible(false);
        }
    }
    return true;
}

void UI_InnerJustifySelectionView::Draw(Drawbot& drawbot) {
    const RectF b = GetBounds(false);
    FillRectColor(b, drawbot, ThemeGetColor(kColor_TabContent));
    // The highlight covers a third of the width, so kind 2 starts at two thirds.
    FillRectColor({highlightKind * kWidth / 3, 0, kWidth / 3, b.height}, drawbot,
                  ThemeGetColor(kColor_ListBoxContentSelected));
    for (int kind = 0; kind < 3; ++kind) DrawTabStopMarker(drawbot, kind, kGlyphX[kind], 3, kind == highlightKind);
}

UI_JustifySelectionPopup::UI_JustifySelectionPopup(UI_TabStop* ruler, zelui::drawbot::SupplierInterface* supplier)
    : OS_PopupWindow(supplier) {
    SetName("UI_JustifySelectionPopup");
    const RectF size{0, 0, UI_InnerJustifySelectionView::kWidth, UI_InnerJustifySelectionView::kHeight};
    CountedRef<OS_ViewContainer> host(new OS_ViewContainer(false));
    host->SetBounds(size);
    host->SetVisible(true);
    view_ = CountedRef<UI_InnerJustifySelectionView>(new UI_InnerJustifySelectionView(ruler, this));
    view_->SetBounds(size);
    view_->SetVisible(true);
    host->AddChild(view_.get());
    AddChild(host.get());
}

}  // namespace zelui::ui
