/*
 * Shows a value as draggable-looking text with an optional label, and limits the pointer to the
 * value itself. ComputeHotTextLayout measures the texts anew on each call, so hit testing, cursor
 * choice and ideal size follow the current text, font and bounds without a cache to keep valid.
 * Drawing passes the same inputs to DrawHotText.
 */
#include "canvas_controls/UI_HotText.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_theme/Theme.h"

namespace zelui::ui {

namespace {

constexpr std::size_t kMeasuringFamilyString = 0;

}  // namespace

UI_HotText::UI_HotText() { SetName("UI_HotText"); }

void UI_HotText::SetFontSize(float size) { SetFloatAndInvalidate(*this, fontSize_, size); }

void UI_HotText::SetFontStyle(const std::u16string& style) { SetTextAndInvalidate(*this, fontStyle_, style); }

void UI_HotText::SetValueText(const std::u16string& text) { SetTextAndInvalidate(*this, valueText_, text); }

void UI_HotText::SetTextLabel(const std::u16string& text) { SetTextAndInvalidate(*this, textLabel_, text); }

HotTextLayout UI_HotText::ComputeHotTextLayout() {
    // With no value text or no supplier the layout is empty; callers must cope with an empty value
    // rectangle.
    if (valueText_.empty()) return {};
    zelui::drawbot::SupplierInterface* supplier = GetSupplier();
    if (!supplier) return {};
    zelui::drawbot::FontP font(
        *supplier, ThemeGetString(kMeasuringFamilyString).c_str(),
        fontStyle_.empty() ? nullptr : reinterpret_cast<const wchar_t*>(fontStyle_.c_str()), fontSize_);
    return LayoutHotText(*font, GetBounds(false), textAlignment_, valueText_, textLabel_, fontSize_);
}

bool UI_HotText::HitTest(const PointT<float>& local) {
    if (!UI_InteractiveControlView::HitTest(local)) return false;
    const RectF value = ComputeHotTextLayout().value;
    // With no value rectangle to aim at, the whole area accepted by the base test is hit, so a
    // control without text can still be reached.
    if (value.IsEmpty()) return true;
    return value.Contains(local);
}

bool UI_HotText::AdjustCursor(UI_Node* target, const PointT<float>& local, std::uint8_t) {
    if (IsDisabled() || target != this) return false;
    // The cursor changes over the value and not over the label.
    if (!ComputeHotTextLayout().value.Contains(local)) return false;
    SetControlCursor(kScrubCursor);
    return true;
}

std::pair<float, float> UI_HotText::CalcIdealSize(Drawbot&) {
    const RectF content = ComputeHotTextLayout().content;
    // The content's left offset is part of the width: content at x 4 that is 50 wide needs 54. The
    // height stays as it is now.
    return {content.x + content.width, GetBounds(false).height};
}

void UI_HotText::Draw(Drawbot& drawbot) {
    if (!valueText_.empty())
        DrawHotText(drawbot, GetBounds(false), textAlignment_, GetDrawState(), valueText_, textLabel_,
                    fontSize_, fontStyle_);
    DrawChildren(drawbot);
}

}  // namespace zelui::ui
