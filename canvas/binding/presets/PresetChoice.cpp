/*
 * Works out what a preset chooser shows and which preset fits the model. Categories are
 * dictionaries with a name and a list of items, and a preset is a dictionary with a name and a
 * value. Presets without a name get no pop-up item, so item numbers and preset indexes have to be
 * translated in both directions.
 */
#include "canvas_presets/PresetChoice.h"

#include "canvas_binding/eve/ViewParameters.h"

#include <algorithm>

namespace zeladameve {

using tolvo::any_regular_t;
using tolvo::array_t;
using tolvo::dictionary_t;
using tolvo::name_t;

namespace {

const name_t kItems("items");
const name_t kName("name");
const name_t kValue("value");

// Makes a category without presets. With an empty name it serves as a separator in the shown list.
dictionary_t category(const std::string& name) {
    dictionary_t made;
    made[kName] = any_regular_t(name);
    made[kItems] = any_regular_t(array_t());
    return made;
}

}  // namespace

// A category without an items entry counts as empty, but an entry that is no array throws.
array_t category_presets(const dictionary_t& category) {
    const auto found = category.find(kItems);
    return found == category.end() ? array_t() : found->second.cast<array_t>();
}

std::vector<std::size_t> preset_item_indexes(const dictionary_t& category) {
    std::vector<std::size_t> indexes;
    const array_t presets = category_presets(category);
    for (std::size_t i = 0; i != presets.size(); ++i) {
        if (tolvo::get_value(presets[i].cast<dictionary_t>(), kName).cast<tolvo::string_t>().size() != 0)
            indexes.push_back(i);
    }
    return indexes;
}

// Returns nothing for a nameless preset, which has no item.
std::optional<std::size_t> item_of_preset(const std::vector<std::size_t>& indexes, std::size_t preset) {
    const auto found = std::find(indexes.begin(), indexes.end(), preset);
    if (found == indexes.end()) return std::nullopt;
    return static_cast<std::size_t>(found - indexes.begin());
}

array_t shown_categories(const std::string& custom_name, const array_t& additional, const array_t& user) {
    array_t shown;
    shown.push_back(any_regular_t(category(custom_name)));
    shown.push_back(any_regular_t(category("")));
    shown.insert(shown.end(), additional.begin(), additional.end());
    // The second separator is left out when there is nothing for it to divide.
    if (!additional.empty()) shown.push_back(any_regular_t(category("")));
    shown.insert(shown.end(), user.begin(), user.end());
    return shown;
}

// The returned category index counts separators too, since it refers to the list exactly as passed
// in.
std::optional<preset_match_t> find_matching_preset(const array_t& categories, const dictionary_t& values) {
    std::optional<preset_match_t> best;
    std::size_t most = 0;
    for (std::size_t c = 0; c != categories.size(); ++c) {
        const array_t presets = category_presets(categories[c].cast<dictionary_t>());
        for (std::size_t p = 0; p != presets.size(); ++p) {
            const dictionary_t& preset = presets[p].cast<dictionary_t>();
            const auto found = preset.find(kValue);
            if (found == preset.end()) continue;
            const dictionary_t& wanted = found->second.cast<dictionary_t>();
            if (wanted.empty() || dictionary_differs(wanted, values) || !dictionary_matches(wanted, values)) continue;
            // Strictly greater, so of two matches with equally many entries the earlier one wins.
            if (wanted.size() > most) {
                most = wanted.size();
                best = preset_match_t{c, p};
            }
        }
    }
    return best;
}

}  // namespace zeladameve
