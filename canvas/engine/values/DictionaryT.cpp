/*
 * Looks up a key that is expected to be present: both overloads return a reference to the stored
 * value, and an absent key throws std::out_of_range with the key's text instead of being inserted.
 */
#include "canvas_values/DictionaryT.h"

#include "canvas_values/EngineErrors.h"

#include <stdexcept>
#include <string>

namespace tolvo {
inline namespace version_1 {

namespace {
[[noreturn]] void throw_key_not_found(name_t key) {
    throw std::out_of_range(std::string(error_text::dictionary_key_prefix) + key.c_str() +
                            error_text::dictionary_key_suffix);
}
}  // namespace

const any_regular_t& get_value(const dictionary_t& d, name_t key) {
    auto found = d.find(key);
    if (found == d.end()) throw_key_not_found(key);
    return found->second;
}

// Inserting or erasing can move entries between nodes, so do not keep the reference across either.
any_regular_t& get_value(dictionary_t& d, name_t key) {
    auto found = d.find(key);
    if (found == d.end()) throw_key_not_found(key);
    return found->second;
}

}  // namespace version_1
}  // namespace tolvo
