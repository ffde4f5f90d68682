#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tolvo {
inline namespace version_1 {

// Bytes of the text being read, from first to last; never copied.
using token_range_t = std::pair<const char*, const char*>;

// Same length and same bytes.
bool token_range_equal(const token_range_t& x, const token_range_t& y) noexcept;
// Shorter first; ranges of one length by their first differing byte, unsigned.
bool token_range_less(const token_range_t& x, const token_range_t& y) noexcept;

// An element's attributes: name and value ranges ordered by name.
struct attribute_table_t {
    std::vector<std::pair<token_range_t, token_range_t>> entries;
};
using attribute_set_t = std::shared_ptr<attribute_table_t>;

// Stores value under name, replacing an earlier value; a table that others
// hold too is copied first, so they keep what they saw.
void keyed_table_set(attribute_set_t& table, const token_range_t& name, const token_range_t& value);
// The value stored under name, or null when there is none.
const token_range_t* keyed_table_find(const attribute_set_t& table, const token_range_t& name);

// The one empty table that elements without attributes share.
attribute_set_t shared_table_acquire();
void shared_table_release(attribute_set_t& table) noexcept;

// The UTF-8 text a reference ("&name;", "&#65;", "&#x41;") stands for; empty
// for an unknown name, code point 0 or a reference of neither form.
std::string decode_reference(const token_range_t& reference);

}  // namespace version_1
}  // namespace tolvo
