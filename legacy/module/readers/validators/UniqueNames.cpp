/*
 * Makes a record's name field unique within one pass, rewriting it in place with the record index
 * when it is empty, unterminated or already taken.
 */
#include "UniqueNames.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

tsmodule::ModuleString fieldOf(const uint8_t* name, uint32_t length) {
    return tsmodule::ModuleString(reinterpret_cast<const char*>(name), length);
}

}  // namespace

bool make_unique_name(NameSet& names, uint8_t* record, uint32_t offset, uint32_t length, RIX rix) {
    if (length == 0) return false;
    uint8_t* name = record + offset;
    if (name[0] != 0 && name[length - 1] == 0 && names.insert(fieldOf(name, length)).second) return false;

    name[length - 1] = 0;
    // A RIX is unsigned; written signed, a huge one would start with a minus.
    char text[16];
    const int written = std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(rix));
    const std::string_view digits(text, std::min<size_t>(static_cast<size_t>(written), length - 1));
    const size_t used = std::strlen(reinterpret_cast<const char*>(name));
    // With a 64-byte field, 63 letters and index 1, cut is min(63, 64 - 1 - 1) = 62: the digit
    // replaces the last letter and the terminator stays at 63.
    const size_t cut = std::min(used, length - 1 - digits.size());
    std::memcpy(name + cut, digits.data(), digits.size());
    name[cut + digits.size()] = 0;
    names.insert(fieldOf(name, length));
    return true;
}
