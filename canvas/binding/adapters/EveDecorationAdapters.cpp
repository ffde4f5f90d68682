/*
 * Adapts four decorative views, which take parameters and a place but send no value: a group box,
 * a divider, a static image and a text crawl. Their constructors read the parameters, attach the
 * control to the parent and end by naming and registering it under the adapter's identifier.
 * Afterwards measure reports the wanted size and place sets the bounds with room for a label. The
 * group box does more in measure: it also cuts the gap in its frame and creates or updates the
 * header text there.
 */
#include "canvas_binding_adapters/eve/EveDecorationAdapters.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_binding_adapters/eve/AdapterMeasure.h"
#include "canvas_binding_adapters/eve/AdapterText.h"
#include "canvas_core/TextConversion.h"
#include "canvas_nodes/RectT.h"

#include <cmath>

namespace zeladameve {

namespace {

constexpr float kDefaultTopInset = 6.0f;
constexpr float kHeaderFontSize = 11.0f;
constexpr float kHeaderLeft = 4.0f;
constexpr float kHeaderHeight = 15.0f;
constexpr float kHeaderTextShift = 5.0f;
constexpr float kHeaderRoom = 8.0f;
constexpr float kHeaderGapRoom = 10.0f;
constexpr float kDisabledImageFactor = 0.5f;

// Last step of the constructors here, after the control is attached and has its bounds. The name
// and the registration both use the identifier, once as UTF-8 and once as it is.
void name_and_register(const UI_EveNodeAdapterBase& adapter, UI_EveViewHolder& holder, zelui::ui::UI_Node& control) {
    control.SetName(zelcore::utf16_to_utf8(adapter.identifier));
    control.SetVisible(true);
    holder.register_node(adapter.identifier, &control);
}

float float_parameter(const tolvo::dictionary_t& parameters, const char* key, float fallback) {
    // Starts as the fallback, which stands when the dictionary has no such key: a divider without
    // minLength gets 2.
    double value = fallback;
    dictionary_get_double(parameters, tolvo::name_t(key), value);
    return static_cast<float>(value);
}

}  // namespace

UI_EveGroupBoxAdapter::UI_EveGroupBoxAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                             const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters), control(new zelui::ui::UI_OutlineBox) {
    std::string type;
    dictionary_get_std_string(parameters, tolvo::name_t("headerType"), type);
    // Widened byte by byte, which is exact for ASCII and enough for the comparison with
    // static_text in measure.
    header_type = std::u16string(type.begin(), type.end());
    // In the four frames 0 means not given; measure tests for it before using them.
    dictionary_get_int(parameters, tolvo::name_t("topFrame"), top_frame);
    dictionary_get_int(parameters, tolvo::name_t("bottomFrame"), bottom_frame);
    dictionary_get_int(parameters, tolvo::name_t("leftFrame"), left_frame);
    dictionary_get_int(parameters, tolvo::name_t("rightFrame"), right_frame);
    inset_left = float_parameter(parameters, "insetLeft", 0.0f);
    inset_top = float_parameter(parameters, "insetTop", 0.0f);
    // A given 0 cannot be told from a missing value here, so both become 6. The other three insets
    // keep their 0.
    if (inset_top == 0.0f) inset_top = kDefaultTopInset;
    inset_right = float_parameter(parameters, "insetRight", 0.0f);
    inset_bottom = float_parameter(parameters, "insetBottom", 0.0f);
    control->insetLeft = inset_left;
    control->insetTop = inset_top;
    control->insetRight = inset_right;
    control->insetBottom = inset_bottom;
    UI_EveViewHolder& holder = *token.view_holder;
    holder.attach_to_parent(control.get(), parent);
    control->SetBounds(zelcore::geom::ToFloatRect({0, 0, default_width, default_height}));
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
    name_and_register(*this, holder, *control);
}

// Takes the larger of the default width and the header's needs, and derives the top border from
// the header's height. It also changes the control, setting the gap and the header text, so it
// must run before the header can be seen. With an empty name it does neither and reports the
// defaults.
void UI_EveGroupBoxAdapter::measure(tolvo::extents_t& extents) {
    float width = static_cast<float>(default_width);
    float height = static_cast<float>(default_height);
    long header_height = 0;
    const std::u16string text = localized_text(name);
    if (!text.empty()) {
        const zelui::ui::FontSpec font = theme_font(kHeaderFontSize);
        const float text_width = measured_text_width(supplier, font, text);
        // Wrapped at the text's own width plus 10, which leaves 10 units to spare beyond the
        // measured line.
        header_height = wrapped_text_height(supplier, font, text, text_width + kHeaderGapRoom);
        // With a default width of 100, a text of 80 needs 88 and the box stays at 100; a text of
        // 96.5 needs 104.5 and the box becomes 105.
        width = default_width > text_width + kHeaderRoom ? static_cast<float>(default_width)
                                                         : std::ceil(text_width + kHeaderRoom);
        // The inner cast drops the fraction, so a text width of 40.6 gives a gap of 50.
        const zelui::ui::RectF gap{kHeaderLeft, 0.0f, static_cast<float>(static_cast<int>(text_width + kHeaderGapRoom)),
                                   kHeaderHeight};
        control->SetGapRect(gap);
        // Other header types get the gap but no text of their own.
        if (header_type.empty() || header_type == u"static_text") {
            // Measuring can happen many times, so the text view is made and added as a child on
            // the first pass only. Later passes just set its text and bounds; without this test
            // the box would gain a child on each one.
            if (!header) {
                header = zelui::ui::CountedRef<zelui::ui::UI_StaticText>(new zelui::ui::UI_StaticText);
                header->SetVisible(true);
                control->AddChild(header.get());
            }
            header->SetText(text);
            // Same size as the gap but 5 further right, so the text starts at 4 + 5 = 9.
            header->SetBounds({gap.x + kHeaderTextShift, gap.y, gap.width, gap.height});
        }
    }
    tolvo::extents_slice_t& across = extents.horizontal();
    tolvo::extents_slice_t& down = extents.vertical();
    // A left, right or bottom frame of 0 leaves the border the caller passed in. The top border is
    // written in every case: the given frame, else the header's height, else 0.
    if (left_frame != 0) across.border.first = left_frame;
    if (right_frame != 0) across.border.second = right_frame;
    down.border.first = top_frame != 0 ? top_frame : header_height;
    if (bottom_frame != 0) down.border.second = bottom_frame;
    across.length = static_cast<long>(std::ceil(width));
    down.length = static_cast<long>(std::ceil(height));
}

void UI_EveGroupBoxAdapter::place(const tolvo::place_data_t& place) { control->SetBounds(place_with_label(*this, place)); }

UI_EveDividerAdapter::UI_EveDividerAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                           const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters), control(new zelui::ui::UI_Divider) {
    tolvo::name_t orientation;
    dictionary_get_name(parameters, tolvo::name_t("orientation"), orientation);
    const float length = float_parameter(parameters, "minLength", 2.0f);
    const float thickness = float_parameter(parameters, "minThickness", 2.0f);
    // Any other name, or none, makes the divider horizontal.
    vertical = orientation == tolvo::name_t("vertical");
    UI_EveViewHolder& holder = *token.view_holder;
    holder.attach_to_parent(control.get(), parent);
    // The length runs along the divider and the thickness across it: length 20 and thickness 2
    // give 2 by 20 when vertical and 20 by 2 otherwise.
    control->SetBounds(vertical ? zelui::ui::RectF{0, 0, thickness, length} : zelui::ui::RectF{0, 0, length, thickness});
    name_and_register(*this, holder, *control);
}

// Reports the bounds that were set last, by the constructor or by place, with no label taken into
// account.
void UI_EveDividerAdapter::measure(tolvo::extents_t& extents) { measure_bounds_only(*control, extents); }

void UI_EveDividerAdapter::place(const tolvo::place_data_t& place) { control->SetBounds(place_with_label(*this, place)); }

UI_EveStaticImageAdapter::UI_EveStaticImageAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                                   const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters), control(new zelui::ui::UI_StaticImage) {
    get_bool_parameter(parameters, tolvo::name_t("display_disable"), display_disabled);
    picture_handler = picture_supply_handler();
    control->SetPictureSupplyHandler(picture_handler);
    // Applied once here; display_disabled is not looked at again in measure or place.
    if (display_disabled) control->SetImageOpacity(kDisabledImageFactor);
    UI_EveViewHolder& holder = *token.view_holder;
    holder.attach_to_parent(control.get(), parent);
    control->SetBounds(zelcore::geom::ToFloatRect({0, 0, default_width, default_height}));
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
    name_and_register(*this, holder, *control);
}

void UI_EveStaticImageAdapter::measure(tolvo::extents_t& extents) {
    // The size comes from the picture and not from the default width and height, which serve just
    // for the first bounds. Without a picture it is empty.
    const zelcore::geom::RectT<int> bounds = control->GetImageBounds();
    extents.horizontal().length = bounds.width;
    extents.vertical().length = bounds.height;
    measure_with_label(*this, extents, 11.0f);
}

void UI_EveStaticImageAdapter::place(const tolvo::place_data_t& place) {
    control->SetBounds(place_with_label(*this, place));
}

UI_EveTextCrawlAdapter::UI_EveTextCrawlAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                               const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters), control(new zelui::ui::UI_TextCrawl) {
    std::string crawl_text;
    dictionary_get_std_string(parameters, tolvo::name_t("text"), crawl_text);
    // Converted from UTF-8 but not localized, unlike the group box's name, so the text appears as
    // the parameters give it.
    const std::wstring wide = zelcore::utf8_to_utf16(crawl_text);
    control->SetText(std::u16string(wide.begin(), wide.end()).c_str());
    // This and the settings below are handed to the control as 0 when their parameters are
    // missing.
    control->SetFontSize(float_parameter(parameters, "font_size", 0.0f));
    control->SetLineSpacing(float_parameter(parameters, "lineSpacing", 0.0f));
    control->SetCrawlRate(float_parameter(parameters, "crawlRatePPS", 0.0f));
    control->SetFadeInOutDistance(float_parameter(parameters, "fadeInOutDist", 0.0f));
    control->SetInitialOffset(float_parameter(parameters, "initialOffset", 0.0f));
    control->SetPauseBeforeStart(float_parameter(parameters, "pauseBeforeStart", 0.0f));
    control->SetPauseBeforeRestart(float_parameter(parameters, "pauseBeforeRestart", 0.0f));
    UI_EveViewHolder& holder = *token.view_holder;
    holder.attach_to_parent(control.get(), parent);
    control->SetBounds(zelcore::geom::ToFloatRect({0, 0, default_width, default_height}));
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
    name_and_register(*this, holder, *control);
}

void UI_EveTextCrawlAdapter::measure(tolvo::extents_t& extents) { measure_control_bounds(*this, *control, extents); }

void UI_EveTextCrawlAdapter::place(const tolvo::place_data_t& place) {
    control->SetBounds(place_with_label(*this, place));
}

}  // namespace zeladameve
