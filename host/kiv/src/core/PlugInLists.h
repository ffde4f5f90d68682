// The stand-in's tables of the interfaces only the export plug-in binds,
// expanded from the SDK's lists.
#pragma once

#include "kiv/kiv_plugin.h"
#include "kiv/kiv_proc_list.h"

namespace kivhost {

// Turns each procedure list into a struct of its own and adds nothing to it, so a row is added or
// changed in the list, not here. Structs of this kind serve as the List parameter of ListedRow and
// ListedTable, which check registered rows against them during the build.
struct KIVProgressList {
    KIV_PROC_LIST_MEMBERS(KIV_PROGRESS_PROCS)
};
struct ROVNewColorProfileList {
    KIV_PROC_LIST_MEMBERS(KIV_NEW_COLOR_PROFILE_PROCS)
};
struct ROVColorProfileList {
    KIV_PROC_LIST_MEMBERS(KIV_COLOR_PROFILE_PROCS)
};
struct ROVFlatteningPortList {
    KIV_PROC_LIST_MEMBERS(KIV_FLATTENING_PORT_PROCS)
};
struct ROVNewGStatePortList {
    KIV_PROC_LIST_MEMBERS(KIV_NEW_GSTATE_PORT_PROCS)
};
struct ROVNewEPSClientList {
    KIV_PROC_LIST_MEMBERS(KIV_NEW_EPS_CLIENT_PROCS)
};
struct ROVEPSContainerList {
    KIV_PROC_LIST_MEMBERS(KIV_EPS_CONTAINER_PROCS)
};
struct GPLineUtilsList {
    KIV_PROC_LIST_MEMBERS(KIV_GPLINE_UTILS_PROCS)
};
struct GPLineSegmentList {
    KIV_PROC_LIST_MEMBERS(KIV_GPLINE_SEGMENT_PROCS)
};
struct WURList {
    KIV_PROC_LIST_MEMBERS(KIV_WUR_PROCS)
};

}  // namespace kivhost
