#pragma once

#include "canvas_values/DictionaryT.h"

#include <optional>
#include <string>
#include <vector>

namespace zeladameve {

// A category's "items", empty when it has none.
tolvo::array_t category_presets(const tolvo::dictionary_t& category);

// The presets of a category that get a pop-up item, in item order: item i
// stands for preset indexes[i]. Presets with an empty name get no item, so
// items and preset positions differ after one.
std::vector<std::size_t> preset_item_indexes(const tolvo::dictionary_t& category);

// The item that stands for the preset, or none.
std::optional<std::size_t> item_of_preset(const std::vector<std::size_t>& indexes, std::size_t preset);

// "Custom", a separator, the additional categories and a separator after
// them when there are any, then the user categories.
tolvo::array_t shown_categories(const std::string& custom_name, const tolvo::array_t& additional,
                                const tolvo::array_t& user);

struct preset_match_t {
    std::size_t category;
    std::size_t preset;
};

// The preset whose every entry the values hold, the one with the most entries
// and the first among equals; a preset with an empty "value" never matches.
std::optional<preset_match_t> find_matching_preset(const tolvo::array_t& categories,
                                                   const tolvo::dictionary_t& values);

}  // namespace zeladameve
