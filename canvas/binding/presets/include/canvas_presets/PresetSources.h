#pragma once

#include "canvas_presets/PresetTexts.h"
#include "canvas_values/DictionaryT.h"

#include <string>
#include <vector>

namespace zeladameve {

// The cell name the counter's value gives: base 26 with "a" to "z" as
// digits, least significant digit first (1 "b", 25 "z", 26 "ab").
std::string checkbox_cell_name(unsigned long count);
// The next name of the process-wide count, shared by every chooser.
std::string next_checkbox_cell_name();

// The text as a string literal between the quote: as it stands when it holds
// neither quote mark nor backslash, otherwise as the value formatter writes it,
// so that no text can end the literal and add cells or views.
std::string text_literal(const std::string& text, char quote);

struct dialog_sources_t {
    std::string sheet;
    std::string layout;
};

// The add dialog: a name cell and one checkbox per two-element bind item.
// Throws std::runtime_error for an item that is no array or names no cells.
dialog_sources_t add_preset_sources(const tolvo::array_t& bind_items, const PresetTexts& texts);
// The delete dialog, one pop-up item per preset name.
dialog_sources_t delete_preset_sources(const std::vector<std::string>& names, const PresetTexts& texts);
// The dialog that says there is nothing to delete.
dialog_sources_t empty_list_sources(const PresetTexts& texts);

}  // namespace zeladameve
