#pragma once

#include "canvas_binding/eve/AdapterValueTypes.h"
#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_controls/UI_PictureButton.h"
#include "canvas_controls/UI_Popup.h"
#include "canvas_controls/UI_StaticText.h"
#include "canvas_nodes/UI_SubView.h"
#include "canvas_presets/PresetTexts.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zeladameve {

// The preset chooser: a category pop-up, a preset pop-up and a flyout button
// whose menu adds, appends and deletes the user's own presets.
class UI_EvePresetAdapter : public UI_EveNodeAdapterBase {
public:
    using apply_function_t = std::function<void(const tolvo::any_regular_t&)>;
    using values_function_t = std::function<tolvo::dictionary_t()>;

    UI_EvePresetAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters, const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    // The model's values: selects the preset that matches them.
    void display(const tolvo::any_regular_t& value) { select_matching_preset(value.cast<tolvo::dictionary_t>()); }

    void rebuild_popups();
    void select_matching_preset(const tolvo::dictionary_t& values);
    // The additional categories from their cell; a new list rebuilds the pop-ups.
    void set_additional_categories(const tolvo::array_t& categories);

    // The flyout menu's commands.
    void add_preset();
    void append_presets();
    void delete_preset();

    // The user's preset file; empty until the pop-ups were first built.
    std::wstring user_preset_file() const;

    apply_function_t apply_function;
    values_function_t current_values_function;
    zelui::ui::CountedRef<zelui::ui::UI_SubView> sub_view;
    zelui::ui::CountedRef<zelui::ui::UI_Popup> category_popup;
    zelui::ui::CountedRef<zelui::ui::UI_Popup> preset_popup;
    zelui::ui::CountedRef<zelui::ui::UI_PictureButton> flyout_button;
    zelui::ui::CountedRef<zelui::ui::UI_StaticText> category_label;
    zelui::ui::CountedRef<zelui::ui::UI_StaticText> preset_label;
    int label_width_px = 0;
    tolvo::dictionary_t localization_set;
    std::string domain;
    tolvo::array_t bind_items;
    tolvo::array_t additional_categories;
    tolvo::array_t user_categories;
    tolvo::array_t shown;
    bool applying = false;
    bool selecting = false;
    int current_category = 2;
    int current_preset = 0;
    zelui::ui::UI_Node* parent_node = nullptr;
    // Item i of the preset pop-up stands for preset preset_items[i] of the
    // current category.
    std::vector<std::size_t> preset_items;

private:
    void fill_preset_popup();
    void category_changed(zelui::ui::UI_ControlChangedMessage& message);
    void preset_changed(zelui::ui::UI_ControlChangedMessage& message);
    void flyout_changed(zelui::ui::UI_ControlChangedMessage& message);
    void apply_selected_preset();
    void load_user_categories();
    void save_user_categories();
    tolvo::array_t first_user_presets() const;
    std::u16string shown_text(const char* key) const;

    PresetTexts texts_;
    std::string name_string_;
    ButtonChangedHandler category_handler_;
    ButtonChangedHandler preset_handler_;
    ButtonChangedHandler flyout_handler_;
    zelui::ui::PictureSupplyHandler picture_handler_;
};

// Enables and disables the chooser with its output cell's state.
void set_preset_enabled(UI_EvePresetAdapter* adapter, bool enabled);

// The additional-presets cell's view of a chooser.
struct additional_presets_view_t {
    UI_EvePresetAdapter* adapter;
    void display(const tolvo::any_regular_t& value) { adapter->set_additional_categories(value.cast<tolvo::array_t>()); }
};

}  // namespace zeladameve
