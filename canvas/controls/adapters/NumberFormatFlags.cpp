/*
 * Spells a 16-bit set of number format flags as one boolean property per flag and gathers it back.
 * One table drives the writing, the reading and the name list, so the three stay in step and a new
 * flag needs one new row.
 */
#include "canvas_adapters/AdapterValues.h"

#include "canvas_core/proplist/PropList.h"

#include <array>

namespace zelui::ui {

namespace {

struct FormatFlagKey {
    const char* key;
    std::uint16_t bit;  // 0: written as false, ignored when read
};

// Flags 0x14 write true for formatNoTrailingZeros and formatAlwaysSign and false for the rest,
// then read back as 0x14. A bit with no row, such as 0x40, is not written and so is lost.
constexpr std::array<FormatFlagKey, 7> kFormatFlagKeys{{
    {"formatNormal", 0},
    {"formatNoLocalization", 0x01},
    {"formatLeadingSpaces", 0x02},
    {"formatNoTrailingZeros", 0x04},
    {"formatUseSeparator", 0x08},
    {"formatAlwaysSign", 0x10},
    {"formatPadSign", 0x20},
}};

}  // namespace

void WriteNumberFormatFlags(zelcore::proplist::PropList& list, std::uint16_t flags) {
    for (const FormatFlagKey& entry : kFormatFlagKeys) list.SetValue(entry.key, entry.bit != 0 && (flags & entry.bit) != 0);
}

std::uint16_t ReadNumberFormatFlags(const zelcore::proplist::PropList& list) {
    std::uint16_t flags = 0;
    for (const FormatFlagKey& entry : kFormatFlagKeys) {
        bool set = false;
        if (list.GetValue(entry.key, set) && set) flags |= entry.bit;
    }
    return flags;
}

const std::vector<std::u16string>& NumberFormatFlagNames() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<std::u16string> names = [] {
        std::list<std::u16string> listed;
        for (const FormatFlagKey& entry : kFormatFlagKeys) AppendPropertyNames(listed, {entry.key});
        return std::vector<std::u16string>(listed.begin(), listed.end());
    }();
    return names;
}

}  // namespace zelui::ui
