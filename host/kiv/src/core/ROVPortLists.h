// The stand-in's tables of the graphics manager's port interfaces that have
// lists, expanded from the SDK's lists.
#pragma once

#include "kiv/kiv_proc_list.h"
#include "kiv/kiv_rov.h"

namespace kivhost {

struct ROVPortList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_PORT_PROCS)
};
struct ROVNewRasterPortList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_NEW_RASTER_PORT_PROCS)
};
struct ROVRasterPortList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_RASTER_PORT_PROCS)
};
struct ROVGStatePortList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_GSTATE_PORT_PROCS)
};
struct ROVDisplayListPortList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_DISPLAY_LIST_PORT_PROCS)
};

}  // namespace kivhost
