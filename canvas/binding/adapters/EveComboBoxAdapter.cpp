/*
 * Binds an editable pop-up to a string cell. The constructor sets up the control, its items, the
 * change handler and the label; display brings a cell value to the control, and changed sends the
 * user's choice to the setter. Both share last_value, which stops equal values from being shown or
 * sent twice. Entry i of the control is items[i], so the two lists must be filled together, as
 * set_items does.
 */
#include "canvas_binding_adapters/eve/EveComboBoxAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_binding_adapters/eve/AdapterText.h"
#include "canvas_core/TextConversion.h"
#include "canvas_nodes/RectT.h"
#include "canvas_theme/Theme.h"

#include <cmath>

namespace zeladameve {

namespace {

constexpr int kDefaultWidth = 60;
constexpr int kDefaultHeight = 20;
constexpr int kEditable = 1;

}  // namespace

UI_EveComboBoxAdapter::UI_EveComboBoxAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                             const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters), control(new zelui::ui::UI_Popup(kEditable)) {
    // A width of 0 counts as not given and becomes 60. The height takes no such test: 20 replaces
    // whatever the base class set.
    if (default_width == 0) default_width = kDefaultWidth;
    default_height = kDefaultHeight;
    const float font_size = zelui::ui::ThemeGetFloat(7);
    bool show_border = true;
    get_bool_parameter(parameters, tolvo::name_t("show_border"), show_border);
    if (!show_border) control->SetDisplayBorderNever();
    control->SetBounds(zelcore::geom::ToFloatRect({0, 0, default_width, default_height}));
    control->SetWantsFocus(wants_focus);
    control->SetSuppressFocusDrawing(!wants_focus);
    control->SetName(zelcore::utf16_to_utf8(identifier));
    control->SetTextTruncation(read_text_truncation(parameters));
    control->SetTextAlignment(read_text_alignment_name(parameters));
    control->SetFontSize(font_size);
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
    tolvo::array_t elements;
    // Filled before the change handler is attached, so selecting entry 0 in set_items cannot reach
    // changed during construction.
    if (dictionary_get_array(parameters, tolvo::name_t("items"), elements)) set_items(elements);
    changed_handler = make_shared_handler<zelui::ui::UI_ControlChangedMessage, zelui::ui::UI_ControlChangedMessage>(
        this, &UI_EveComboBoxAdapter::changed);
    control->AddChangedHandler(changed_handler);
    UI_EveViewHolder& holder = *token.view_holder;
    // True lets a combo box without label text use its name as the label.
    make_view_label(*this, holder, parent, true);
    finish_construction(*this, holder, *control, parent);
}

void UI_EveComboBoxAdapter::set_items(const tolvo::array_t& elements) {
    // Built aside first: if an element is not a dictionary the cast throws, and the old items and
    // the control's entries are still in step.
    std::vector<combo_item_t> made;
    for (const tolvo::any_regular_t& element : elements) {
        const tolvo::dictionary_t& entry = element.cast<tolvo::dictionary_t>();
        combo_item_t item;
        dictionary_get_std_string(entry, tolvo::name_t("name"), item.name);
        dictionary_get_std_string(entry, tolvo::name_t("value"), item.value);
        made.push_back(std::move(item));
    }
    items = std::move(made);
    control->RemoveAllItems();
    for (const combo_item_t& item : items) control->AddItem(localized_text(item.name));
    control->SetSelectedIndex(0);
}

void UI_EveComboBoxAdapter::display(const std::string& value) {
    if (value == last_value) return;
    // Stored before the control is touched. A change notice raised by the selection below then
    // finds an equal value in changed and sends nothing back to the cell.
    last_value = value;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].value == value) {
            control->SetSelectedIndex(static_cast<int>(i));
            return;
        }
    // No item has this value, so it is shown as free text. When several items share a value, the
    // loop above has stopped at the first.
    const std::wstring wide = zelcore::utf8_to_utf16(value);
    control->SetText(std::u16string(wide.begin(), wide.end()));
}

void UI_EveComboBoxAdapter::changed(zelui::ui::UI_ControlChangedMessage&) {
    const int index = control->GetSelectedIndex();
    // An index outside the items, such as -1, means typed text, which is sent as UTF-8. Otherwise
    // the item's value is sent: choosing Letter sends letter if that is its value.
    const std::string value = index < 0 || static_cast<std::size_t>(index) >= items.size()
                                  ? control_text_utf8(control->GetText())
                                  : items[static_cast<std::size_t>(index)].value;
    if (value == last_value) return;
    last_value = value;
    if (setter) setter(value);
}

void UI_EveComboBoxAdapter::measure(tolvo::extents_t& extents) {
    const float theme_size = zelui::ui::ThemeGetFloat(7);
    // The theme's size is read again at each measuring, so a size changed since construction is
    // taken up before the items are measured.
    if (control->GetFontSize() != theme_size) control->SetFontSize(theme_size);
    // Without a supplier the text cannot be measured; the lengths stay as the caller passed them,
    // and the label is still accounted for below.
    if (supplier) {
        const auto [width, height] =
            zelui::ui::UI_Popup::MeasureItems(control->GetItems(), *supplier, theme_size, 0.0f, true);
        extents.horizontal().length = static_cast<long>(std::ceil(width));
        extents.vertical().length = static_cast<long>(std::ceil(height));
    }
    measure_with_label(*this, extents, control->GetFontSize());
}

void UI_EveComboBoxAdapter::place(const tolvo::place_data_t& place) {
    control->SetBounds(place_with_label(*this, place));
}

}  // namespace zeladameve
