#include "canvas_controls/UI_TabWell.h"

#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_theme/Theme.h"

#include <cmath>

namespace zelui::ui {

namespace {
constexpr float kTitleSize = 11;
}

UI_TabItem::UI_TabItem(TabActionCallback callback, UI_TabWell* well, bool closeButtonEnabled,
                       bool gripperEnabled)
    : well_(well), callback_(std::move(callback)), closeButtonEnabled_(closeButtonEnabled),
      gripperEnabled_(gripperEnabled) {
    SetName("UI_TabItem");
}

void UI_TabItem::SetSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    Invalidate(nullptr);
}

float UI_TabItem::MeasureTitle() {
    if (title_.empty()) return 0.0f;
    zelui::drawbot::SupplierInterface* supplier = GetSupplier();
    if (!supplier) return 0.0f;
    const std::wstring& family = ThemeGetString(0);
    zelui::drawbot::FontP font(*supplier, family.c_str(), nullptr, kTitleSize);
    return font->MeasureWidth(reinterpret_cast<const wchar_t*>(title_.c_str()), static_cast<int>(title_.size()));
}

bool UI_TabItem::HitTest(const PointT<float>& local) {
    return UI_ControlView::HitTest(local) && local.x > 0;
}

void UI_TabItem::send(TabItemAction action, const MouseEvent& event) {
    if (!callback_ || !*callback_) return;
    const PointT<float> root = LocalToRootPoint(event.position);
    const RectL rect{static_cast<long>(std::lround(root.x)), static_cast<long>(std::lround(root.y)), 0, 0};
    const int index = well_ ? well_->IndexOfTab(this) : -1;
    // The callback may replace the well's tabs; keep this item alive meanwhile.
    CountedRef<UI_TabItem> keep(this);
    const TabActionCallback callback = callback_;
    (*callback)(action, index, &rect);
}

bool UI_TabItem::OnMouseEvent(UI_Node*, const MouseEvent& event) {
    if (event.kind != kMousePress) return false;
    if (event.buttons & kButtonLeft) {
        send(kTabClicked, event);
        return true;
    }
    if ((event.buttons & kButtonRight) && event.clickCount == 1) {
        send(kTabContextClicked, event);
        return true;
    }
    return false;
}

void UI_TabItem::Draw(Drawbot& drawbot) {
    const int flags = well_ ? well_->PaintFlags() : 0;
    RectF rect = GetBounds(false);
    rect.y += 1;
    rect.height -= 1;
    if (!selected_ && (flags & 2)) rect.height -= 1;
    DrawTabShape(drawbot, rect, selected_, IsHovered(true), flags);
    if (!title_.empty()) {
        // The theme has no alpha for text behind the front tab; half opacity stands in.
        const float alpha = selected_ ? 1.0f : 0.5f;
        ColorRGBA color = ThemeGetColor(kColor_StaticTextNormalText);
        color.alpha *= alpha;
        const RectF text{rect.x + (lockShown_ ? 25.0f : 10.0f) + 1, rect.y + 1, rect.width - 10, rect.height - 1};
        DrawLabelText(drawbot, text, title_.c_str(), color, ThemeGetString(0).c_str(), kTitleSize, 0, 0);
    }
    DrawChildren(drawbot);
}

}  // namespace zelui::ui
