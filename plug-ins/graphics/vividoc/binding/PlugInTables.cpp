/*
 * Looks up the WUR table once and keeps it; a failed lookup is not kept, so the next call tries
 * again.
 */
#include "vividoc/PlugInTables.h"

namespace vividoc {

HostTable<WURRows>* GetWURInterface2() {
    static HostTable<WURRows>* cached = nullptr;
    if (cached == nullptr) cached = GetHostTable<WURRows>();
    return cached;
}

}  // namespace vividoc
