// The host's live counts as one comparable text, so a failed comparison shows
// which of them moved.
#pragma once

#include "kiv/inspect/kivhost.h"

#include <string>

namespace vividoc_testing {

inline std::string hostBalancesText() {
    KIVHostBalances b{};
    KIVHost_Test_Balances(&b);
    return "containers " + std::to_string(b.containers) + ", error references " +
           std::to_string(b.errorReferences) + ", buffers " + std::to_string(b.buffers) + ", blocks " +
           std::to_string(b.memoryBlocks) + ", floating " + std::to_string(b.floatingObjects) + ", atoms " +
           std::to_string(b.atomReferences);
}

}  // namespace vividoc_testing
