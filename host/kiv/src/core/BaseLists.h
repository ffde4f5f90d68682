// The stand-in's tables of the library's own interfaces, expanded from the SDK's lists.
#pragma once

#include "kiv/kiv_base.h"
#include "kiv/kiv_proc_list.h"

namespace kivhost {

struct KIVStringList {
    KIV_PROC_LIST_MEMBERS(KIV_STRING_PROCS)
};
struct KIVMemoryList {
    KIV_PROC_LIST_MEMBERS(KIV_MEMORY_PROCS)
};
struct KIVErrorList {
    KIV_PROC_LIST_MEMBERS(KIV_ERROR_PROCS)
};
struct KIVContainerList {
    KIV_PROC_LIST_MEMBERS(KIV_CONTAINER_PROCS)
};
struct KIVSharedBuffList {
    KIV_PROC_LIST_MEMBERS(KIV_SHARED_BUFF_PROCS)
};

}  // namespace kivhost
