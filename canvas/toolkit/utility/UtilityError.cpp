/*
 * Pairs each utility error with its message and forwards it to the central error reporting under
 * the utility category.
 */
#include "canvas_utility/UtilityError.h"

#include "canvas_core/ReportError.h"

#include <iterator>
#include <utility>

namespace zelui::utility {

namespace {

constexpr std::pair<UtilityError, const char*> kTexts[] = {
    {UtilityError::UnableToAccessResource,
     "$$$/zel/utility/Error/ResourceUtils/UnableToAccessResource=Unable to access resource."},
    {UtilityError::InvalidTypeConversion,
     "$$$/zel/utility/Error/InvalidTypeConversion=Invalid type conversion."},
    {UtilityError::InvalidMenuOperation,
     "$$$/zel/utility/Error/MenuUtils/InvalidMenuOperation=Invalid menu operation."},
};
// Raise the count together with the table when an error is added.
static_assert(std::size(kTexts) == 3);

}  // namespace

// The enum value itself is the reported code. An error without a table entry reports nothing.
void reportUtilityError(UtilityError error, bool flag) {
    for (const auto& [code, text] : kTexts)
        if (code == error)
            zelcore::config::report_error(text, zelcore::config::kCategoryUtility, static_cast<int>(code),
                                          flag);
}

}  // namespace zelui::utility
