/*
 * Puts a text label in a column to the left of a control. make_label creates the node and sets
 * has_label, measure_with_label then widens the view's extents by the label's column, and
 * place_with_label splits the placed rectangle at the column's guide. The steps pass font size,
 * width and baseline on through the adapter's label fields, so a view is measured before it is
 * placed. Without a label, measuring still sets the baseline guide and placing gives the control
 * the whole rectangle.
 */
#include "canvas_binding/eve/EveAdapterBase.h"

#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_controls/UI_StaticText.h"
#include "canvas_drawbot/Handles.h"
#include "canvas_theme/Theme.h"

#include <algorithm>
#include <cmath>

namespace zeladameve {

namespace {

constexpr long kLabelHeight = 14;
constexpr long kLeastLabelWidth = 10;
constexpr float kLargestBaselineFontSize = 20.0f;

long ascent_of_theme_font(zelui::drawbot::SupplierInterface& supplier, float size) {
    zelui::drawbot::FontP font(supplier, zelui::ui::ThemeGetString(7).c_str(), nullptr, size);
    // Rounded up to a whole unit, so an ascent of 10.2 counts as 11.
    return static_cast<long>(std::ceil(font->GetAscent()));
}

// The label's text width at its own size, with the label's supplier when it
// has one (through its parent), else with the layout's.
float label_text_width(UI_EveNodeAdapterBase& adapter, zelui::ui::UI_StaticText& label) {
    if (label.GetSupplier()) return label.MeasureTextWidth();
    // With nothing to measure by, the width is 0; make_label then falls back on its least width,
    // while measure_with_label takes the 0 as it is.
    if (!adapter.supplier || adapter.label_text.empty()) return 0.0f;
    zelui::drawbot::FontP font(*adapter.supplier, zelui::ui::ThemeGetString(7).c_str(), nullptr,
                               label.GetFontSize());
    return font->MeasureWidth(adapter.label_text.c_str(), static_cast<std::int32_t>(adapter.label_text.size()));
}

// The unchecked cast relies on make_label having stored a UI_StaticText in label_node.
zelui::ui::UI_StaticText* label_of(UI_EveNodeAdapterBase& adapter) {
    return static_cast<zelui::ui::UI_StaticText*>(adapter.label_node.get());
}

}  // namespace

bool make_label(UI_EveNodeAdapterBase& adapter, UI_EveViewHolder& holder, const WidgetNode& position,
                const std::wstring& text) {
    // An empty text leaves the adapter untouched, so has_label keeps its value and no node is
    // made.
    if (text.empty()) return false;
    adapter.label_text = text;
    auto* label = new zelui::ui::UI_StaticText();
    adapter.label_node = zelui::ui::CountedRef<zelui::ui::UI_Node>(label);
    label->SetText(std::u16string(text.begin(), text.end()));
    // Comes before measuring because the label gets its supplier through its parent, and that
    // supplier is preferred for the text width.
    holder.attach_to_parent(label, position);
    const long width =
        std::max(kLeastLabelWidth, static_cast<long>(std::ceil(label_text_width(adapter, *label))));
    label->SetBounds({0, 0, static_cast<float>(width), static_cast<float>(kLabelHeight)});
    label->SetFontSize(adapter.label_font_size);
    label->SetVisible(true);
    adapter.label_width = width;
    adapter.label_height = kLabelHeight;
    // A view named "box" has its label registered as "box_label", beside the control's own entry.
    holder.register_node(adapter.identifier + L"_label", label);
    adapter.has_label = true;
    return true;
}

void measure_with_label(UI_EveNodeAdapterBase& adapter, tolvo::extents_t& extents, float font_size) {
    // Guides from an earlier measuring are dropped, so measuring again does not pile them up.
    extents.horizontal().guides.clear();
    extents.vertical().guides.clear();
    if (adapter.supplier) {
        // The theme's font size is capped at 20 here: a size of 24 gives the baseline of a 20
        // font.
        const long baseline =
            ascent_of_theme_font(*adapter.supplier, std::min(zelui::ui::ThemeGetFloat(7), kLargestBaselineFontSize));
        extents.vertical().guides.assign(1, baseline);
    }
    if (!adapter.has_label) return;
    zelui::ui::UI_StaticText* label = label_of(adapter);
    // The label takes its control's text size, so that the column it is
    // measured for is the column it draws in.
    adapter.label_font_size = font_size;
    if (label) label->SetFontSize(font_size);
    // Kept for place_label, which lines the label's baseline up with the view's.
    adapter.label_baseline = adapter.supplier ? ascent_of_theme_font(*adapter.supplier, adapter.label_font_size) : 0;
    adapter.label_height = kLabelHeight;
    adapter.label_width = static_cast<long>(std::ceil(label_text_width(adapter, *label)));
    // The label column joins the view at its first horizontal guide, so the
    // labels of a column line up.
    tolvo::extents_slice_t& horizontal = extents.horizontal();
    const long old_guide = horizontal.guides.empty() ? 0 : horizontal.guides.front();
    const long guide = std::max<long>(old_guide, adapter.label_width);
    const long beyond = std::max<long>(horizontal.length - old_guide, 0);
    // With no earlier guide, a control 100 wide and a label 34 wide give a guide of 34 and a
    // length of 134.
    horizontal.length = guide + beyond;
    horizontal.guides.assign(1, guide);
}

// Returns the width of the label column, which is 0 without a label. It is the guide chosen by the
// layout and may be wider than the label's own text.
long place_label(UI_EveNodeAdapterBase& adapter, const tolvo::place_data_t& place) {
    if (!adapter.has_label || !adapter.label_node) return 0;
    const tolvo::place_slice_t& horizontal = place.horizontal();
    const tolvo::place_slice_t& vertical = place.vertical();
    const long guide = horizontal.guides.empty() ? 0 : horizontal.guides.front();
    const long baseline = vertical.guides.empty() ? 0 : vertical.guides.front();
    const long left = std::max<long>(horizontal.position, 0);
    // Moves the label down by the difference of the baselines: a guide of 15 and a label baseline
    // of 12 put it 3 below the view's top. A negative position counts as 0.
    const long top = std::max<long>(vertical.position, 0) + baseline - adapter.label_baseline;
    adapter.label_node->SetBounds({static_cast<float>(left), static_cast<float>(top), static_cast<float>(guide),
                                   static_cast<float>(adapter.label_height)});
    return guide;
}

// Also moves the label. A view at 12 with length 200 and guide 60 puts the control at 72 with
// width 140.
zelui::ui::RectF place_with_label(UI_EveNodeAdapterBase& adapter, const tolvo::place_data_t& place) {
    const long label = place_label(adapter, place);
    return {static_cast<float>(std::max<long>(place.horizontal().position, 0) + label),
            static_cast<float>(std::max<long>(place.vertical().position, 0)),
            static_cast<float>(place.horizontal().length - label), static_cast<float>(place.vertical().length)};
}

}  // namespace zeladameve
