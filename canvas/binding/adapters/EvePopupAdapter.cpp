/*
 * Binds a pop-up menu, with text or a picture as its face, to a cell value, and also serves as the
 * plain unit chooser of a number field. In the first use, set_items puts two disabled rows ahead
 * of the real ones, and the control's rows match items index for index; display and changed
 * translate between row and value through that match. In the second use the rows are unit names,
 * items is not filled, and the owner adds its own change handler. Both uses share measure and
 * place.
 */
#include "canvas_binding_adapters/eve/EvePopupAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding_adapters/eve/AdapterText.h"
#include "canvas_controls/UI_PicturePopup.h"
#include "canvas_core/TextConversion.h"
#include "canvas_drawbot/DrawingResources.h"
#include "canvas_nodes/RectT.h"

#include <cmath>

namespace zeladameve {

namespace {

constexpr int kTextWidth = 60;
constexpr int kPictureWidth = 20;
constexpr int kHeight = 20;
// The arrow strip and the frame around the picture.
constexpr float kPictureRoomX = 26.0f;
constexpr float kPictureRoomY = 6.0f;
// The custom entry and the blank one after it come before the real items.
constexpr int kLeadingItems = 2;

}  // namespace

UI_EvePopupAdapter::UI_EvePopupAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                       const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters) {
    bool show_border = true;
    // Whether the parameter was given matters as well as its value: when it is absent, neither
    // border branch runs and the control keeps its own border and divider settings.
    const bool border_given = get_bool_parameter(parameters, tolvo::name_t("show_border"), show_border);
    if (has_image) {
        if (default_width == 0) default_width = kPictureWidth;
        auto* picture = new zelui::ui::UI_PicturePopup;
        control = zelui::ui::CountedRef<zelui::ui::UI_Popup>(picture);
        picture_handler = picture_supply_handler();
        picture->SetPictureSupplyHandler(picture_handler);
        // Only an explicit true forces the border on a picture pop-up. A text pop-up given true is
        // left as it is made.
        if (border_given && show_border) {
            picture->SetDisplayBorderAlways();
            picture->SetDrawDivider(true);
        }
    } else {
        if (default_width == 0) default_width = kTextWidth;
        control = zelui::ui::CountedRef<zelui::ui::UI_Popup>(new zelui::ui::UI_Popup(0));
    }
    if (border_given && !show_border) {
        control->SetDisplayBorderNever();
        control->SetDrawDivider(false);
    }
    default_height = kHeight;
    control->SetBounds(zelcore::geom::ToFloatRect({0, 0, default_width, default_height}));
    control->SetWantsFocus(wants_focus);
    control->SetName(zelcore::utf16_to_utf8(identifier));
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
    // Must be read before set_items, which uses it as the text of the first row.
    dictionary_get_std_string(parameters, tolvo::name_t("custom_item_name"), custom_item_name);
    tolvo::array_t elements;
    // Without an items parameter the menu gets no rows at all, not even the two leading ones. The
    // change handler is added only afterwards, so the selection set_items makes does not reach
    // changed.
    if (dictionary_get_array(parameters, tolvo::name_t("items"), elements)) set_items(elements);
    changed_handler = make_shared_handler<zelui::ui::UI_ControlChangedMessage, zelui::ui::UI_ControlChangedMessage>(
        this, &UI_EvePopupAdapter::changed);
    control->AddChangedHandler(changed_handler);
    UI_EveViewHolder& holder = *token.view_holder;
    make_view_label(*this, holder, parent, true);
    finish_construction(*this, holder, *control, parent);
}

// Makes a text pop-up with one row per unit, in the order given and with no leading rows, so the
// selected index is directly the unit's index. It does not connect changed, which would find no
// values in items.
UI_EvePopupAdapter::UI_EvePopupAdapter(const FactoryToken& token, const std::vector<number_unit_t>& units,
                                       const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, tolvo::dictionary_t()), control(new zelui::ui::UI_Popup(0)) {
    default_width = kTextWidth;
    default_height = kHeight;
    control->SetBounds(zelcore::geom::ToFloatRect({0, 0, default_width, default_height}));
    control->SetWantsFocus(true);
    control->SetName(zelcore::utf16_to_utf8(identifier));
    for (const number_unit_t& unit : units) control->AddItem(localized_text(unit.name));
    control->SetSelectedIndex(0);
    finish_construction(*this, *token.view_holder, *control, parent);
}

// Replaces all rows and selects the first, without looking at last_value; a value shown earlier is
// not selected again here.
void UI_EvePopupAdapter::set_items(const tolvo::array_t& elements) {
    std::vector<popup_item_t> made{{custom_item_name, tolvo::any_regular_t(std::string())},
                                   {std::string(), tolvo::any_regular_t(std::string())}};
    for (const tolvo::any_regular_t& element : elements) {
        const tolvo::dictionary_t& entry = element.cast<tolvo::dictionary_t>();
        popup_item_t item;
        dictionary_get_std_string(entry, tolvo::name_t("name"), item.name);
        dictionary_get_value(entry, tolvo::name_t("value"), item.value);
        made.push_back(std::move(item));
    }
    // The new list is complete before the old one is replaced, so an exception while reading an
    // element leaves items and the control's rows as they were.
    items = std::move(made);
    control->RemoveAllItems();
    for (const popup_item_t& item : items) control->AddItem(localized_text(item.name));
    control->SetSelectedIndex(0);
    // The leading rows can be shown by display but not picked by the user. With three elements,
    // rows 0 and 1 are disabled and the real items are rows 2 to 4.
    for (int i = 0; i < kLeadingItems; ++i) control->DisableItem(i);
}

void UI_EvePopupAdapter::display(const tolvo::any_regular_t& value) {
    if (value == last_value) return;
    last_value = value;
    // Row 0, the custom entry, stands for any value not found among the real items. The search
    // starts past the leading rows, so their placeholder values are never compared.
    int chosen = 0;
    for (std::size_t i = kLeadingItems; i < items.size(); ++i)
        if (items[i].value == value) {
            chosen = static_cast<int>(i);
            break;
        }
    control->SetSelectedIndex(chosen);
}

void UI_EvePopupAdapter::changed(zelui::ui::UI_ControlChangedMessage&) {
    const int index = control->GetSelectedIndex();
    // No selection, or a row with no counterpart in items, changes nothing. The check also keeps
    // the cast to an unsigned index valid.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return;
    last_value = items[static_cast<std::size_t>(index)].value;
    if (setter) setter(last_value);
}

void UI_EvePopupAdapter::measure(tolvo::extents_t& extents) {
    float width = static_cast<float>(default_width);
    float height = static_cast<float>(default_height);
    // The control's actual type decides, so a pop-up made from units takes the text route. A
    // picture of 16 by 16 asks for 26 + 16 = 42 by 6 + 16 = 22; with no picture only the 26 by 6
    // of surrounding room remains.
    if (auto* picture = dynamic_cast<zelui::ui::UI_PicturePopup*>(control.get())) {
        default_width = 0;
        width = kPictureRoomX;
        height = kPictureRoomY;
        if (zelui::drawbot::ImageInterface* image = picture->RequestPicture()) {
            width += static_cast<float>(image->GetWidth());
            height += static_cast<float>(image->GetHeight());
        }
    } else if (supplier) {
        // The size comes from the control's rows, so it has to be measured again after set_items.
        // Without a supplier to measure text with, the default width and height stand.
        std::tie(width, height) = zelui::ui::UI_Popup::MeasureItems(control->GetItems(), *supplier,
                                                                     control->GetFontSize(), 0.0f, false);
    }
    extents.horizontal().length = static_cast<long>(std::ceil(width));
    extents.vertical().length = static_cast<long>(std::ceil(height));
    measure_with_label(*this, extents, control->GetFontSize());
}

void UI_EvePopupAdapter::place(const tolvo::place_data_t& place) { control->SetBounds(place_with_label(*this, place)); }

}  // namespace zeladameve
