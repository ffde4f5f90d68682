// Every row Vantry offers, typed here from the interface tables rather than
// taken from the library, so a slip on either side shows as a difference.
#pragma once

#include <string>
#include <vector>

namespace vantry_testing {

struct OfferedRow {
    std::string interfaceName;
    std::string shortName;
    std::string fullName;
};

// The sixteen interfaces' rows in registration order.
const std::vector<OfferedRow>& offeredRows();

}  // namespace vantry_testing
