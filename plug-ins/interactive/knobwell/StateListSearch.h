#pragma once

// What a state row is called, and the state list's type-to-find.
#include "lintel/IFormFields.h"
#include "lintel/TSString.h"

#include <cstdint>
#include <string>
#include <vector>

namespace knobwell {

// The fixed, bracketed names of the normal, rollover and click states; the
// suite's name for any other (none without the suite).
TSString StateDisplayName(IButtonStateSuite* states, std::int32_t state);

// The row whose name begins with the typed text, case aside; failing that,
// the first whose name holds it after its first character; -1 for none.
std::int32_t SearchStateNames(const std::vector<std::wstring>& names, const std::wstring& typed);

}  // namespace knobwell
