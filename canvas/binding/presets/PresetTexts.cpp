/*
 * Resolves a text key in two steps: a string in the localization set wins, otherwise the built-in
 * table answers. An entry of another type counts as missing, so a malformed set falls back to the
 * default, while an empty string in the set is returned as it is.
 */
#include "canvas_presets/PresetTexts.h"

#include <cstring>
#include <utility>

namespace zeladameve {

namespace {

struct DefaultText {
    const char* key;
    const char* text;
};

// The keys must match those passed to text() exactly. A key that is in neither the set nor this
// table raises no error and shows up as an empty text.
constexpr DefaultText kDefaults[] = {
    {"category_popup_name", "Category:"},
    {"preset_popup_name", "Preset:"},
    {"category_popup_alt_text", "Select a category of presets from the list"},
    {"preset_popup_alt_text", "Select a preset from the list to populate the dialog"},
    {"menu_item_add_preset", "Add Preset..."},
    {"menu_item_append_preset", "Append Presets..."},
    {"menu_item_delete_preset", "Delete Preset..."},
    {"custom_category_name", "Custom"},
    {"user_presets_category_name", "User_Presets"},
    {"top_folder_name", "Tolvo"},
    {"file_extension", ".presets"},
    {"add_dialog_name", "Add A Preset"},
    {"add_dialog_group_name", "Include in Preset"},
    {"add_dialog_message", "Values not included in the saved preset will default to their last used value."},
    {"add_subdialog_default_preset_name", "My Preset"},
    {"add_subdialog_ok_button_alt_text", "Save a preset with the selected settings"},
    {"add_subdialog_cancel_button_alt_text", "Do not save a preset"},
    {"subdialog_ok_button_name", "OK"},
    {"subdialog_cancel_button_name", "Cancel"},
    {"delete_dialog_name", "Delete A Preset"},
    {"delete_dialog_message",
     "Please select a preset you would like to delete. This operation cannot be undone."},
    {"delete_subdialog_ok_button_alt_text", "Delete the selected preset"},
    {"delete_subdialog_cancel_button_alt_text", "Do not delete a preset"},
    {"user_preset_list_empty_warning", "The user preset list is empty."},
};

}  // namespace

PresetTexts::PresetTexts(tolvo::dictionary_t localization_set) : set_(std::move(localization_set)) {}

// Uses the same condition as text(), so it is true exactly when text() would answer from the set.
// A key that has only a default gives false.
bool PresetTexts::has(const char* key) const {
    const auto found = set_.find(tolvo::name_t(key));
    return found != set_.end() && found->second.is_type<tolvo::string_t>();
}

std::string PresetTexts::text(const char* key) const {
    const auto found = set_.find(tolvo::name_t(key));
    if (found != set_.end() && found->second.is_type<tolvo::string_t>())
        return found->second.cast<tolvo::string_t>().str();
    for (const DefaultText& entry : kDefaults) {
        // Compares the characters, not the pointers, so a key need not be the same literal as the
        // one in the table.
        if (std::strcmp(entry.key, key) == 0) return entry.text;
    }
    return std::string();
}

}  // namespace zeladameve
