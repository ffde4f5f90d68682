/*
 * Compares byte ranges, keeps attribute tables sorted by them and decodes character references to
 * UTF-8. A table stores pointers into the parsed text, not copies of it, so that text must outlive
 * the table. Tables are shared by reference count and copied before a change, which lets one empty
 * table serve every holder.
 */
#include "canvas_xml_lex/TokenRange.h"

#include "NamedReferences.h"

#include <algorithm>
#include <cstring>

namespace tolvo {
inline namespace version_1 {

bool token_range_equal(const token_range_t& x, const token_range_t& y) noexcept {
    const auto n = x.second - x.first;
    return n == y.second - y.first && std::memcmp(x.first, y.first, static_cast<std::size_t>(n)) == 0;
}

// Length decides first, so "b" comes before "ab"; bytes are compared, as unsigned values, just
// between ranges of equal length.
bool token_range_less(const token_range_t& x, const token_range_t& y) noexcept {
    const auto nx = x.second - x.first, ny = y.second - y.first;
    if (nx != ny) return nx < ny;
    return std::memcmp(x.first, y.first, static_cast<std::size_t>(nx)) < 0;
}

namespace {

// Finds the first entry not less than the name: its own entry if there is one, otherwise the place
// to insert it. The entries must already be in token_range_less order.
template <typename Table>
auto find_entry(Table& table, const token_range_t& name) {
    return std::lower_bound(
        table.entries.begin(), table.entries.end(), name,
        [](const auto& entry, const token_range_t& key) { return token_range_less(entry.first, key); });
}

}  // namespace

void keyed_table_set(attribute_set_t& table, const token_range_t& name, const token_range_t& value) {
    // A null handle gets a new table and a shared one is cloned. This precedes the search because
    // the iterator must belong to the table that is changed.
    if (!table || table.use_count() > 1) {
        table = table ? std::make_shared<attribute_table_t>(*table) : std::make_shared<attribute_table_t>();
    }
    auto found = find_entry(*table, name);
    // The search may stop at a greater name, hence the equality test. A repeated name overwrites
    // its value, so a name has one entry.
    if (found != table->entries.end() && token_range_equal(found->first, name))
        found->second = value;
    else
        table->entries.insert(found, {name, value});
}

const token_range_t* keyed_table_find(const attribute_set_t& table, const token_range_t& name) {
    if (!table) return nullptr;
    auto found = find_entry(*table, name);
    if (found == table->entries.end() || !token_range_equal(found->first, name)) return nullptr;
    // Points into the table, so it must not be used after the table is gone.
    return &found->second;
}

attribute_set_t shared_table_acquire() {
    // The static handle keeps its own reference, so a caller's handle is at least the second and
    // keyed_table_set copies instead of filling the common table.
    static const attribute_set_t empty = std::make_shared<attribute_table_t>();
    return empty;
}

void shared_table_release(attribute_set_t& table) noexcept { table.reset(); }

namespace {

// Up to six bytes, for code points up to 0x7FFFFFFF.
std::string utf8_of(std::uint32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        return out;
    }
    int count = c < 0x800 ? 2 : c < 0x10000 ? 3 : c < 0x200000 ? 4 : c < 0x4000000 ? 5 : 6;
    static const unsigned char leads[] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    out.resize(static_cast<std::size_t>(count));
    // Fills from the last byte back, six bits at a time; what remains goes into the lead byte.
    // 0x20AC takes three bytes: AC, then 82, then E0 | 2 = E2.
    for (int i = count - 1; i > 0; --i, c >>= 6)
        out[static_cast<std::size_t>(i)] = static_cast<char>(0x80 | (c & 0x3F));
    out[0] = static_cast<char>(leads[count] | c);
    return out;
}

// Digits in the base up to the end; 0 when there are none, others, or too many.
std::uint32_t number_of(const char* first, const char* last, unsigned base) {
    std::uint64_t value = 0;
    bool any = false;
    for (; first != last; ++first, any = true) {
        const char d = *first;
        unsigned digit;
        if (d >= '0' && d <= '9')
            digit = unsigned(d - '0');
        else if (base == 16 && d >= 'a' && d <= 'f')
            digit = unsigned(d - 'a' + 10);
        else if (base == 16 && d >= 'A' && d <= 'F')
            digit = unsigned(d - 'A' + 10);
        else
            return 0;
        value = value * base + digit;
        // Checking after each digit also keeps the 64-bit product from overflowing, however long
        // the text.
        if (value > 0x7FFFFFFF) return 0;
    }
    return any ? static_cast<std::uint32_t>(value) : 0;
}

}  // namespace

std::string decode_reference(const token_range_t& reference) {
    const char* first = reference.first;
    const char* last = reference.second;
    if (first == last || *first != '&') return std::string();
    ++first;
    // The semicolon may be missing, as in a reference cut off by the end of the text.
    if (first != last && last[-1] == ';') --last;
    std::uint32_t code_point;
    if (first != last && *first == '#') {
        ++first;
        const bool hex = first != last && *first == 'x';
        code_point = number_of(first + (hex ? 1 : 0), last, hex ? 16 : 10);
    } else {
        code_point = named_reference_code_point(std::string(first, last));
    }
    // Zero stands for every failure, so "&#0;" gives an empty string just as an unknown name does.
    return code_point ? utf8_of(code_point) : std::string();
}

}  // namespace version_1
}  // namespace tolvo
