#pragma once

#include "testing/ArchiveWalk.h"

#include <string>
#include <vector>

namespace adapters_testing {

// A widget tree the module carries as an archive document, and how it is built.
struct ArchiveDialog {
    std::string resourceName;
    void (*build)(AdaptedTree& tree);
};

// The paged dialog, the progress dialog and the tab-stop dialog, in that order.
const std::vector<ArchiveDialog>& ModuleArchiveDialogs();

}  // namespace adapters_testing
