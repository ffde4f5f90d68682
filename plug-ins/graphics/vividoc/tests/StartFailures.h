#pragma once

// Binding hosts that lack something a client's start needs, made through the
// binding host's test API after its reset.
#include "kiv/inspect/kivhost.h"

#include <functional>
#include <utility>

namespace vividoc_testing {

inline const std::pair<const char*, std::function<void()>> kStartFailures[] = {
    {"no KIVIsMultiThreaded", [] { KIVHost_Test_HideBaseProc("KIVIsMultiThreaded"); }},
    {"no KIVUnregisterInterface", [] { KIVHost_Test_HideBaseProc("KIVUnregisterInterface"); }},
    {"a container row missing",
     [] { KIVHost_Test_RemoveRow("KIVContainerInterface", "KIVGetMethodV3Proc"); }},
    {"an error row missing", [] { KIVHost_Test_RemoveRow("KIVErrorInterface", "KIVErrorGetIDProc"); }},
    {"a string row missing", [] { KIVHost_Test_RemoveRow("KIVStringInterface", "KIVGetCStringProc"); }},
    {"a memory row missing", [] { KIVHost_Test_RemoveRow("KIVMemoryInterface", "KIVMemFreeProc"); }},
};

}  // namespace vividoc_testing
