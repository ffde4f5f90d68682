#pragma once

namespace zelui::utility {

// The OS utilities' errors, reported in the utility category.
enum class UtilityError : int {
    UnableToAccessResource = 20,
    InvalidTypeConversion = 21,
    InvalidMenuOperation = 22,
};

// Reports through the installed error manager, which throws.
void reportUtilityError(UtilityError error, bool flag);

}  // namespace zelui::utility
