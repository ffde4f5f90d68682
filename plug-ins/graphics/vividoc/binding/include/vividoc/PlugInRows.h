// The host interfaces only the plug-in binds, in binding order, expanded from
// the lists in the SDK header. A row the host lacks leaves the whole table
// absent. Each list ends with an empty row that the binding loop does not read.
#pragma once

#include "kiv/kiv_plugin.h"
#include "kivclient/ProcRows.h"

namespace vividoc {

using kivclient::KIVProcRow;

struct KIVProgressRows {
    static constexpr const char* kName = "KIVProgressInterface";
    KIV_PROC_LIST_MEMBERS(KIV_PROGRESS_PROCS)
};

struct ROVNewColorProfileRows {
    static constexpr const char* kName = "ROVNewColorProfileInterface";
    KIV_PROC_LIST_MEMBERS(KIV_NEW_COLOR_PROFILE_PROCS)
};

struct ROVColorProfileRows {
    static constexpr const char* kName = "ROVColorProfileInterface";
    KIV_PROC_LIST_MEMBERS(KIV_COLOR_PROFILE_PROCS)
};

struct ROVFlatteningPortRows {
    static constexpr const char* kName = "ROVFlatteningPortInterface";
    KIV_PROC_LIST_MEMBERS(KIV_FLATTENING_PORT_PROCS)
};

struct ROVNewGStatePortRows {
    static constexpr const char* kName = "ROVNewGStatePortInterface";
    KIV_PROC_LIST_MEMBERS(KIV_NEW_GSTATE_PORT_PROCS)
};

struct ROVNewEPSClientRows {
    static constexpr const char* kName = "ROVNewEPSClientInterface";
    KIV_PROC_LIST_MEMBERS(KIV_NEW_EPS_CLIENT_PROCS)
};

struct ROVEPSContainerRows {
    static constexpr const char* kName = "ROVEPSContainerInterface";
    KIV_PROC_LIST_MEMBERS(KIV_EPS_CONTAINER_PROCS)
};

struct GPLineUtilsRows {
    static constexpr const char* kName = "GPLineUtilsInterface";
    KIV_PROC_LIST_MEMBERS(KIV_GPLINE_UTILS_PROCS)
};

struct GPLineSegmentRows {
    static constexpr const char* kName = "GPLineSegmentInterface";
    KIV_PROC_LIST_MEMBERS(KIV_GPLINE_SEGMENT_PROCS)
};

struct WURRows {
    static constexpr const char* kName = "WURInterface2";
    KIV_PROC_LIST_MEMBERS(KIV_WUR_PROCS)
};

}  // namespace vividoc
