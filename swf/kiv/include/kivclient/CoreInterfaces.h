#pragma once

#include "kiv/kiv_base.h"
#include "kivclient/ProcRows.h"

namespace kivclient {

// The core interfaces every client binds, each expanded from its list in the
// SDK header. Each row list ends with an empty row that the binding loops do
// not read; kRowCount leaves it out.

struct KIVStringRows {
    static constexpr const char* kName = "KIVStringInterface";
    KIV_PROC_LIST_MEMBERS(KIV_STRING_PROCS)
};

struct KIVMemoryRows {
    static constexpr const char* kName = "KIVMemoryInterface";
    KIV_PROC_LIST_MEMBERS(KIV_MEMORY_PROCS)
};

struct KIVErrorRows {
    static constexpr const char* kName = "KIVErrorInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ERROR_PROCS)
};

struct KIVContainerRows {
    static constexpr const char* kName = "KIVContainerInterface";
    KIV_PROC_LIST_MEMBERS(KIV_CONTAINER_PROCS)
};

struct KIVSharedBuffRows {
    static constexpr const char* kName = "KIVSharedBuffInterface";
    KIV_PROC_LIST_MEMBERS(KIV_SHARED_BUFF_PROCS)
};

}  // namespace kivclient
