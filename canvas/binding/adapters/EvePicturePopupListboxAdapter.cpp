/*
 * Binds a pop-up list whose rows carry pictures to a cell value of any type. The constructor fills
 * the control's rows and item_values side by side, so a row's index is also the index of its
 * value. display looks a value up to find the row to select, and changed goes the other way, from
 * the selected row to the value it passes to the setter. The size asked for follows the picture
 * the control supplies, not the default width and height.
 */
#include "canvas_binding_adapters/eve/EvePicturePopupListboxAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_binding_adapters/eve/AdapterText.h"
#include "canvas_core/TextConversion.h"
#include "canvas_drawbot/DrawingResources.h"
#include "canvas_nodes/RectT.h"

#include <cmath>

namespace zeladameve {

namespace {

constexpr int kDefaultWidth = 60;
constexpr int kDefaultHeight = 20;
constexpr float kRoomX = 20.0f;
constexpr float kRoomY = 4.0f;
// What a missing picture counts as.
constexpr float kNoPictureWidth = 20.0f;
constexpr float kNoPictureHeight = 15.0f;

}  // namespace

UI_EvePicturePopupListboxAdapter::UI_EvePicturePopupListboxAdapter(const FactoryToken& token,
                                                                   const tolvo::dictionary_t& parameters,
                                                                   const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters), control(new zelui::controls::UI_PicturePopupListBox) {
    if (default_width == 0) default_width = kDefaultWidth;
    default_height = kDefaultHeight;
    tolvo::array_t elements;
    dictionary_get_array(parameters, tolvo::name_t("items"), elements);
    // Rows hold only a picture's name; the image is loaded through this adapter when the control
    // asks for it. The function keeps a pointer to the adapter, which must therefore still exist
    // whenever the control calls it.
    control->SetPictureSupplier([this](const std::u16string& name) {
        return load_adapter_image(*this, zelcore::utf16_to_utf8(std::wstring(name.begin(), name.end())));
    });
    control->SetDisplayBorderAlways();
    control->SetDrawDivider(true);
    UI_EveViewHolder& holder = *token.view_holder;
    holder.attach_to_parent(control.get(), parent);
    holder.register_node(identifier, control.get());
    control->PrepareListWindow();
    for (const tolvo::any_regular_t& element : elements) {
        const tolvo::dictionary_t& entry = element.cast<tolvo::dictionary_t>();
        tolvo::any_regular_t value;
        dictionary_get_value(entry, tolvo::name_t("value"), value);
        // Stored even when the entry has no value, so that item_values keeps one element for each
        // row and later indices do not shift.
        item_values.push_back(value);
        std::string item_name;
        std::string image;
        dictionary_get_std_string(entry, tolvo::name_t("name"), item_name);
        dictionary_get_std_string(entry, tolvo::name_t("image"), image);
        const std::wstring picture = zelcore::utf8_to_utf16(image);
        control->AddPictureRow(localized_text(item_name), std::u16string(picture.begin(), picture.end()));
    }
    control->SetWantsFocus(wants_focus);
    control->SetName(zelcore::utf16_to_utf8(identifier));
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
    // Selected before the change handler is added, so this starting choice does not reach changed
    // or the setter.
    control->GetList()->SelectItemAtIndex(0, true);
    changed_handler = make_shared_handler<zelui::ui::UI_ControlChangedMessage, zelui::ui::UI_ControlChangedMessage>(
        this, &UI_EvePicturePopupListboxAdapter::changed);
    control->AddChangedHandler(changed_handler);
    control->SetVisible(true);
    if (set_as_focused) holder.set_focus_node(control.get());
    make_view_label(*this, holder, parent, true);
}

void UI_EvePicturePopupListboxAdapter::display(const tolvo::any_regular_t& value) {
    if (value == last_value) return;
    last_value = value;
    // A value that matches no row selects the first one, though last_value still holds the value
    // asked for. Where several rows share a value, the first of them is chosen.
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < item_values.size(); ++i)
        if (item_values[i] == value) {
            chosen = i;
            break;
        }
    control->GetList()->SelectItemAtIndex(chosen, true);
    control->Invalidate(nullptr);
}

void UI_EvePicturePopupListboxAdapter::changed(zelui::ui::UI_ControlChangedMessage&) {
    const std::set<unsigned> selection = control->GetList()->GetSelection();
    // The set is ordered, so its first element is the lowest selected row. An empty selection or a
    // row without a stored value leaves both last_value and the cell untouched.
    if (selection.empty() || *selection.begin() >= item_values.size()) return;
    last_value = item_values[*selection.begin()];
    if (setter) setter(last_value);
}

void UI_EvePicturePopupListboxAdapter::measure(tolvo::extents_t& extents) {
    float width = kNoPictureWidth;
    float height = kNoPictureHeight;
    if (zelui::drawbot::ImageInterface* picture = control->RequestPicture()) {
        width = static_cast<float>(picture->GetWidth());
        height = static_cast<float>(picture->GetHeight());
    }
    // With no picture this gives 20 + 20 = 40 wide and 15 + 4 = 19 high; a picture of 32 by 32
    // gives 52 by 36. Rounding up keeps a fractional size from being cut.
    extents.horizontal().length = static_cast<long>(std::ceil(width + kRoomX));
    extents.vertical().length = static_cast<long>(std::ceil(height + kRoomY));
    measure_with_label(*this, extents, control->GetFontSize());
}

void UI_EvePicturePopupListboxAdapter::place(const tolvo::place_data_t& place) {
    control->SetBounds(place_with_label(*this, place));
}

}  // namespace zeladameve
