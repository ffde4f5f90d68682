/*
 * Hands out ASCII instance names for one export, recording each in used_ through handOut. The
 * document's button names are reserved at construction, before any name is generated.
 */
#include "vividoc_interactivity/InstanceNames.h"

#include "vividoc_interactivity/InstanceName.h"

namespace vividoc {

InstanceNames::InstanceNames(const std::vector<std::u16string>& documentNames) {
    // Reserved in converted form because that is what gets compared; names differing only in
    // non-ASCII characters can fall together.
    for (const std::u16string& name : documentNames) reserved_.insert(AsciiInstanceName(name));
}

std::string InstanceNames::Own(std::u16string_view name) {
    const std::string ascii = AsciiInstanceName(name);
    // The name is the button's own, so only an earlier item can have taken it.
    if (!used_.count(ascii)) return handOut(ascii);
    // Suffixes start at 2, so a second Play becomes Play_2, or Play_3 if Play_2 is taken.
    for (std::uint32_t suffix = 2;; ++suffix) {
        std::string candidate = ascii + "_" + std::to_string(suffix);
        if (!taken(candidate)) return handOut(std::move(candidate));
    }
}

std::string InstanceNames::Generated(const std::string& prefix, std::uint32_t& number) {
    while (taken(prefix + std::to_string(number))) ++number;
    // The caller's number stays at the value just used, not one past it; the next call starts its
    // search there.
    return handOut(prefix + std::to_string(number));
}

std::string InstanceNames::handOut(std::string name) {
    used_.insert(name);
    return name;
}

}  // namespace vividoc
