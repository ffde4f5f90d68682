/*
 * Builds and runs a preset chooser: a category popup, a preset popup and a flyout button for
 * adding, appending and deleting the user's presets. Picking a preset sends its value to
 * apply_function; in the other direction, select_matching_preset takes a set of values and moves
 * the popups to the preset that fits. The flags applying and selecting keep these two directions
 * from setting each other off. An edit of the user's presets changes user_categories, saves them
 * and then calls rebuild_popups, which reads the file back.
 */
#include "canvas_presets/EvePresetAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/HandleDialog.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_binding_adapters/eve/AdapterText.h"
#include "canvas_core/TextConversion.h"
#include "canvas_presets/PresetChoice.h"
#include "canvas_presets/PresetFile.h"
#include "canvas_presets/PresetSources.h"
#include "canvas_theme/Theme.h"
#include "canvas_utility/OS_Menu.h"
#include "canvas_windows/OpenFileDialog.h"
#include "canvas_windows/WindowMenus.h"

#include <cmath>
#include <sstream>

namespace zeladameve {

using tolvo::any_regular_t;
using tolvo::array_t;
using tolvo::dictionary_t;
using tolvo::name_t;
using zelui::ui::RectF;

namespace {

const name_t kItems("items");
const name_t kName("name");
const name_t kValue("value");
// The cell in which a preset dialog returns its result: the new preset's name for add_preset, the
// chosen preset's position for delete_preset.
const name_t kPresetName("preset__name__");
const name_t kCancel("cancel");

constexpr float kRowHeight = 20.0f;
constexpr float kPopupWidth = 100.0f;

// Wraps a member function as a shared handler for a control. The lambda keeps a bare adapter
// pointer, so the handler must not be called once the adapter is gone.
template <typename Adapter>
ButtonChangedHandler changed_handler(Adapter* adapter, void (Adapter::*member)(zelui::ui::UI_ControlChangedMessage&)) {
    return std::make_shared<std::function<void(zelui::ui::UI_ControlChangedMessage&)>>(
        [adapter, member](zelui::ui::UI_ControlChangedMessage& message) { (adapter->*member)(message); });
}

std::string string_entry(const dictionary_t& dictionary, name_t key) {
    return tolvo::get_value(dictionary, key).cast<tolvo::string_t>().str();
}

dictionary_t user_category(const std::string& name) {
    dictionary_t category;
    category[kName] = any_regular_t(name);
    category[kItems] = any_regular_t(array_t());
    return category;
}

}  // namespace

UI_EvePresetAdapter::UI_EvePresetAdapter(const FactoryToken& token, const dictionary_t& parameters,
                                         const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters),
      sub_view(new zelui::ui::UI_SubView),
      category_popup(new zelui::ui::UI_Popup(0)),
      preset_popup(new zelui::ui::UI_Popup(0)),
      flyout_button(new zelui::ui::UI_PictureButton),
      category_label(new zelui::ui::UI_StaticText),
      preset_label(new zelui::ui::UI_StaticText) {
    UI_EveViewHolder& holder = *token.view_holder;
    parent_node = holder.parent_node.get();
    tolvo::get_value(parameters, name_t("localization_set"), localization_set);
    dictionary_get_std_string(parameters, name_t("domain"), domain);
    dictionary_get_array(parameters, name_t("bind"), bind_items);
    dictionary_get_std_string(parameters, name_t("name"), name_string_);
    // Needs localization_set, and shown_text below needs these texts, so this order matters.
    texts_ = PresetTexts(localization_set);
    default_width = 50;

    for (zelui::ui::UI_Node* child : {static_cast<zelui::ui::UI_Node*>(category_label.get()),
                                      static_cast<zelui::ui::UI_Node*>(category_popup.get()),
                                      static_cast<zelui::ui::UI_Node*>(flyout_button.get()),
                                      static_cast<zelui::ui::UI_Node*>(preset_label.get()),
                                      static_cast<zelui::ui::UI_Node*>(preset_popup.get())})
        sub_view->AddChild(child);
    category_popup->SetWantsFocus(wants_focus);
    preset_popup->SetWantsFocus(wants_focus);
    flyout_button->SetWantsFocus(wants_focus);
    flyout_button->SetDisplayBorderNever(true);
    picture_handler_ = picture_supply_handler([this](zelui::ui::UI_PictureSupplyMessage& message) {
        // A light theme adds _D to either name, giving KW4_flyout_over_D for the second picture.
        // The theme is asked on each request, so a theme change needs no new handler.
        std::string image = (message.drawState & 2) ? "KW4_flyout_over" : "KW4_flyout";
        if (zelui::ui::ThemeIsLight()) image += "_D";
        message.picture = load_adapter_image(*this, image);
    });
    flyout_button->SetPictureSupplyHandler(picture_handler_);

    const std::u16string category_text = shown_text("category_popup_name");
    const std::u16string preset_text = shown_text("preset_popup_name");
    category_label->SetText(category_text);
    preset_label->SetText(preset_text);
    const zelui::ui::FontSpec font = theme_font(label_font_size);
    // The wider text sets the width of both labels, so the popups line up: texts of 41.2 and 37.5
    // give 42.
    label_width_px = static_cast<int>(std::max(std::ceil(measured_text_width(supplier, font, category_text)),
                                               std::ceil(measured_text_width(supplier, font, preset_text))));
    // With a label width of 42 the popups span 52 to 152 and the button 162 to 178, which is also
    // the view's width. The second row runs from 30 to 50, the view's height.
    const float w = static_cast<float>(label_width_px);
    category_label->SetBounds(RectF{0, 0, w, kRowHeight});
    category_popup->SetBounds(RectF{w + 10, 0, kPopupWidth, kRowHeight});
    flyout_button->SetBounds(RectF{w + 120, 3, 16, 14});
    preset_label->SetBounds(RectF{0, 30, w, kRowHeight});
    preset_popup->SetBounds(RectF{w + 10, 30, kPopupWidth, kRowHeight});
    sub_view->SetBounds(RectF{0, 0, w + 136, 50});
    sub_view->SetName(zelcore::utf16_to_utf8(identifier));
    category_popup->SetToolTip(shown_text("category_popup_alt_text"));
    preset_popup->SetToolTip(shown_text("preset_popup_alt_text"));

    flyout_handler_ = changed_handler(this, &UI_EvePresetAdapter::flyout_changed);
    flyout_button->AddChangedHandler(flyout_handler_);
    category_handler_ = changed_handler(this, &UI_EvePresetAdapter::category_changed);
    category_popup->AddChangedHandler(category_handler_);
    preset_handler_ = changed_handler(this, &UI_EvePresetAdapter::preset_changed);
    preset_popup->AddChangedHandler(preset_handler_);
    for (zelui::ui::UI_Node* node : {static_cast<zelui::ui::UI_Node*>(category_label.get()),
                                     static_cast<zelui::ui::UI_Node*>(category_popup.get()),
                                     static_cast<zelui::ui::UI_Node*>(flyout_button.get()),
                                     static_cast<zelui::ui::UI_Node*>(preset_label.get()),
                                     static_cast<zelui::ui::UI_Node*>(preset_popup.get())})
        node->SetVisible(true);
    finish_construction(*this, holder, *sub_view, parent);
}

std::u16string UI_EvePresetAdapter::shown_text(const char* key) const { return localized_text(texts_.text(key)); }

void UI_EvePresetAdapter::measure(tolvo::extents_t& extents) {
    const RectF bounds = sub_view->GetBounds(false);
    extents.horizontal().length = static_cast<long>(std::ceil(bounds.width));
    extents.vertical().length = static_cast<long>(std::ceil(bounds.height));
}

void UI_EvePresetAdapter::place(const tolvo::place_data_t& place) {
    // Only the position comes from the layout; the size set in the constructor is kept, so the
    // lengths in place are ignored.
    const RectF bounds = sub_view->GetBounds(false);
    sub_view->SetBounds(RectF{static_cast<float>(place.horizontal().position),
                              static_cast<float>(place.vertical().position), bounds.width, bounds.height});
}

// Loading and saving both take their path from here. The domain is the one part localized in this
// method, after its conversion to UTF-16.
std::wstring UI_EvePresetAdapter::user_preset_file() const {
    std::wstring localized_domain = zelcore::utf8_to_utf16(domain);
    localize_text_in_place(localized_domain);
    const std::string extension = texts_.text("file_extension");
    return user_preset_file_path(zelcore::utf8_to_utf16(texts_.text("top_folder_name")), localized_domain,
                                 zelcore::utf8_to_utf16(name_string_), zelcore::utf8_to_utf16(extension));
}

// Replaces user_categories with what the file holds, dropping changes not yet saved. An empty
// result gets one category without presets, so user_categories[0] exists after this call, as
// add_preset needs.
void UI_EvePresetAdapter::load_user_categories() {
    user_categories = read_user_preset_file(user_preset_file());
    if (user_categories.empty())
        user_categories.push_back(any_regular_t(user_category(texts_.text("user_presets_category_name"))));
}

void UI_EvePresetAdapter::save_user_categories() { save_user_preset_file(user_preset_file(), user_categories); }

// Reads the user's file again, so callers must save their edits first or lose them. Entries are
// added in the order of shown, which makes a category popup index an index into shown as well.
void UI_EvePresetAdapter::rebuild_popups() {
    load_user_categories();
    shown = shown_categories(texts_.text("custom_category_name"), additional_categories, user_categories);
    category_popup->RemoveAllItems();
    for (const any_regular_t& category : shown)
        category_popup->AddItem(localized_text(string_entry(category.cast<dictionary_t>(), kName)));
    // The user cannot pick entry 0; select_matching_preset selects it from code when no preset
    // fits.
    category_popup->DisableItem(0);
    category_popup->SetSelectedIndex(current_category);
    fill_preset_popup();
}

// Lists the current category's presets and keeps preset_items in step with the popup: with
// preset_items {0, 2}, popup entry 1 is the preset at position 2. A category index outside shown
// leaves both empty, and apply_selected_preset then finds nothing to apply.
void UI_EvePresetAdapter::fill_preset_popup() {
    preset_popup->RemoveAllItems();
    preset_items.clear();
    if (current_category < 0 || static_cast<std::size_t>(current_category) >= shown.size()) return;
    const dictionary_t& category = shown[current_category].cast<dictionary_t>();
    preset_items = preset_item_indexes(category);
    const array_t presets = category_presets(category);
    for (std::size_t index : preset_items)
        preset_popup->AddItem(localized_text(string_entry(presets[index].cast<dictionary_t>(), kName)));
    // An index left over from a longer list, or the -1 set when nothing matched, falls back to the
    // first entry.
    if (current_preset < 0 || static_cast<std::size_t>(current_preset) >= preset_items.size()) current_preset = 0;
    preset_popup->SetSelectedIndex(current_preset);
}

void UI_EvePresetAdapter::set_additional_categories(const array_t& categories) {
    if (categories == additional_categories) return;
    additional_categories = categories;
    rebuild_popups();
}

void UI_EvePresetAdapter::category_changed(zelui::ui::UI_ControlChangedMessage&) {
    const int selected = category_popup->GetSelectedIndex();
    if (selected == current_category) return;
    // A new category starts at its first preset, which is applied at once. Both indexes must be
    // set before fill_preset_popup, which reads them.
    current_preset = 0;
    current_category = selected;
    fill_preset_popup();
    apply_selected_preset();
}

void UI_EvePresetAdapter::preset_changed(zelui::ui::UI_ControlChangedMessage&) { apply_selected_preset(); }

void UI_EvePresetAdapter::apply_selected_preset() {
    // The popups are being moved to follow values already in place, so nothing is applied.
    if (selecting) return;
    current_preset = preset_popup->GetSelectedIndex();
    if (current_preset < 0 || static_cast<std::size_t>(current_preset) >= preset_items.size()) return;
    if (!apply_function) return;
    const array_t presets = category_presets(shown[current_category].cast<dictionary_t>());
    const dictionary_t& preset = presets[preset_items[current_preset]].cast<dictionary_t>();
    const auto found = preset.find(kValue);
    // A preset without a value entry is applied as an empty dictionary.
    const any_regular_t value = found == preset.end() ? any_regular_t(dictionary_t()) : found->second;
    // While this is set, select_matching_preset returns at once, so values reported back during
    // the call do not move the popups. It is cleared on an exception too, or later matches would
    // be ignored.
    applying = true;
    try {
        apply_function(value);
    } catch (...) {
        applying = false;
        throw;
    }
    applying = false;
}

void UI_EvePresetAdapter::select_matching_preset(const dictionary_t& values) {
    if (applying) return;
    const std::optional<preset_match_t> match = find_matching_preset(shown, values);
    if (match) {
        // The match gives a position in the category, while the popup needs an entry number: with
        // listed positions {0, 2}, position 2 is entry 1. A preset the popup does not list is
        // treated as no match.
        const std::optional<std::size_t> item = item_of_preset(
            preset_item_indexes(shown[match->category].cast<dictionary_t>()), match->preset);
        if (item) {
            selecting = true;
            category_popup->SetSelectedIndex(static_cast<int>(match->category));
            current_category = static_cast<int>(match->category);
            fill_preset_popup();
            // Set after the refill, which works with the old current_preset and may reset it to 0.
            current_preset = static_cast<int>(*item);
            preset_popup->SetSelectedIndex(current_preset);
            selecting = false;
            return;
        }
    }
    preset_popup->SetSelectedIndex(current_preset);
    category_popup->SetSelectedIndex(0);
    current_preset = -1;
}

void UI_EvePresetAdapter::flyout_changed(zelui::ui::UI_ControlChangedMessage&) {
    // The button is disabled while a choice is carried out, so a change message arriving during a
    // dialog does not start a second one.
    if (flyout_button->IsDisabled()) return;
    zelui::ui::CountedRef<zelui::utility::OS_Menu> menu = zelui::utility::CreateOSMenu();
    menu->AppendItem(shown_text("menu_item_add_preset"), 1, nullptr);
    menu->AppendItem(shown_text("menu_item_append_preset"), 2, nullptr);
    menu->AppendItem(shown_text("menu_item_delete_preset"), 3, nullptr);
    const RectF bounds = flyout_button->GetBounds(false);
    const unsigned choice =
        zelui::ui::ShowContextMenu(menu.get(), flyout_button.get(), {bounds.width / 2, bounds.height / 2});
    if (choice == 0) return;
    flyout_button->SetDisabled(true);
    try {
        // add_preset calls current_values_function without testing it, so the test is made here.
        if (choice == 1 && current_values_function) add_preset();
        if (choice == 2) append_presets();
        if (choice == 3) delete_preset();
    } catch (...) {
        // Without this, a failed dialog or file operation would leave the button disabled and
        // later clicks ignored.
        flyout_button->SetDisabled(false);
        throw;
    }
    flyout_button->SetDisabled(false);
}

namespace {

dialog_outcome_t run_preset_dialog(const dialog_sources_t& sources, UI_EvePresetAdapter& adapter) {
    std::istringstream layout(sources.layout), sheet(sources.sheet);
    return handle_dialog({}, {}, show_always, layout, sheet, [](name_t, const any_regular_t&) { return true; },
                         L"", adapter.supplier, adapter.parent_node);
}

}  // namespace

void UI_EvePresetAdapter::add_preset() {
    // Read before the dialog opens, so the preset gets the values from the moment the user chose
    // to add it.
    const dictionary_t values = tolvo::get_value(current_values_function(), kValue).cast<dictionary_t>();
    const dialog_outcome_t outcome = run_preset_dialog(add_preset_sources(bind_items, texts_), *this);
    if (outcome.terminating_action == kCancel) return;
    dictionary_t value;
    // Keeps the cells the user ticked that also have a current value. With values {red: 10, green:
    // 20} and a result of red true, green false, the preset's value is {red: 10}.
    for (const auto& [cell, included] : outcome.command) {
        if (cell == kPresetName || !included.is_type<bool>() || !included.cast<bool>()) continue;
        const auto found = values.find(cell);
        if (found != values.end()) value[cell] = found->second;
    }
    dictionary_t preset;
    preset[kName] = tolvo::get_value(outcome.command, kPresetName);
    preset[kValue] = any_regular_t(value);
    if (user_categories.empty()) load_user_categories();
    // first and items are copies, so the new preset counts only once both are written back, items
    // into first and first into user_categories.
    dictionary_t first = user_categories[0].cast<dictionary_t>();
    array_t items = category_presets(first);
    items.push_back(any_regular_t(preset));
    first[kItems] = any_regular_t(items);
    user_categories[0] = any_regular_t(first);
    save_user_categories();
    rebuild_popups();
}

void UI_EvePresetAdapter::append_presets() {
    // The dialog takes the type without the file name's dot, and the user's
    // own file type when the set names none.
    std::string type = texts_.text("file_extension");
    if (!type.empty() && type[0] == '.') type.erase(0, 1);
    const std::u16string chosen = zelui::ui::ShowOpenFileDialog(type, parent_node);
    // A cancelled dialog changes nothing.
    if (chosen.empty()) return;
    // The chosen file is read as a list of categories, like the user's own. They go behind those
    // already there, so the first category, the one add_preset and delete_preset edit, keeps its
    // place.
    const array_t read = read_user_preset_file(std::wstring(chosen.begin(), chosen.end()));
    user_categories.insert(user_categories.end(), read.begin(), read.end());
    save_user_categories();
    rebuild_popups();
}

array_t UI_EvePresetAdapter::first_user_presets() const {
    return user_categories.empty() ? array_t() : category_presets(user_categories[0].cast<dictionary_t>());
}

void UI_EvePresetAdapter::delete_preset() {
    const array_t presets = first_user_presets();
    if (presets.empty()) {
        run_preset_dialog(empty_list_sources(texts_), *this);
        return;
    }
    // Offered by name in preset order, nameless ones included, so the chosen
    // number is the preset's own position.
    std::vector<std::string> names;
    for (const any_regular_t& preset : presets) names.push_back(string_entry(preset.cast<dictionary_t>(), kName));
    const dialog_outcome_t outcome = run_preset_dialog(delete_preset_sources(names, texts_), *this);
    if (outcome.terminating_action == kCancel) return;
    double chosen = 0;
    tolvo::get_value(outcome.command, kPresetName).cast(chosen);
    const long k = static_cast<long>(chosen);
    // Only a position in the offered list passes: 0 to 2 for three presets.
    if (k < 0 || static_cast<std::size_t>(k) >= presets.size()) return;
    dictionary_t first = user_categories[0].cast<dictionary_t>();
    array_t items = presets;
    items.erase(items.begin() + k);
    first[kItems] = any_regular_t(items);
    user_categories[0] = any_regular_t(first);
    if (static_cast<int>(shown.size()) == current_category + 1 && k < current_preset) --current_preset;
    save_user_categories();
    rebuild_popups();
}

// Acts on the sub view that holds the labels, popups and button, not on each control.
void set_preset_enabled(UI_EvePresetAdapter* adapter, bool enabled) { adapter->sub_view->SetDisabled(!enabled); }

}  // namespace zeladameve
