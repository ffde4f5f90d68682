/*
 * Names the state rows and finds a row by typed text.
 */
#include "StateListSearch.h"

namespace knobwell {

TSString StateDisplayName(IButtonStateSuite* states, std::int32_t state) {
    switch (state) {
    case 0:
        return Translated("$$$/Panel/Normal");
    case 1:
        return Translated("$$$/Panel/Over");
    case 2:
        return Translated("$$$/Panel/Down");
    default:
        return states ? states->GetStateName(state) : TSString();
    }
}

std::int32_t SearchStateNames(const std::vector<std::wstring>& names, const std::wstring& typed) {
    const TSString wanted(typed.c_str());
    // Beginnings are tried over all rows first: "ro" finds "Rollover" in row 1 before "Arrow" in
    // row 0.
    for (std::size_t row = 0; row < names.size(); ++row) {
        const std::wstring start = names[row].substr(0, typed.size());
        if (TSString(start.c_str()).Compare(wanted, kFalse) == 0) return static_cast<std::int32_t>(row);
    }
    for (std::size_t row = 0; row < names.size(); ++row) {
        // Unlike the first pass, find compares case exactly: "RO" does not match inside "Arrow".
        const std::size_t at = names[row].find(typed);
        if (at != std::wstring::npos && at > 0) return static_cast<std::int32_t>(row);
    }
    return -1;
}

}  // namespace knobwell
