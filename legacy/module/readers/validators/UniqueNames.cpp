#include "UniqueNames.h"

#include <algorithm>
#include <cstring>

namespace {

std::string fieldOf(const uint8_t* name, uint32_t length) {
    return std::string(reinterpret_cast<const char*>(name), length);
}

}  // namespace

bool make_unique_name(NameSet& names, uint8_t* record, uint32_t offset, uint32_t length, RIX rix) {
    if (length == 0) return false;
    uint8_t* name = record + offset;
    if (name[0] != 0 && name[length - 1] == 0 && names.insert(fieldOf(name, length)).second) return false;

    name[length - 1] = 0;
    // A RIX is unsigned; written signed, a huge one would start with a minus.
    std::string digits = std::to_string(rix);
    digits.resize(std::min<size_t>(digits.size(), length - 1));
    const size_t used = std::strlen(reinterpret_cast<const char*>(name));
    const size_t cut = std::min(used, length - 1 - digits.size());
    std::memcpy(name + cut, digits.data(), digits.size());
    name[cut + digits.size()] = 0;
    names.insert(fieldOf(name, length));
    return true;
}
