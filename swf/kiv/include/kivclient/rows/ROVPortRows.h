// The graphics manager: ports, graphics-state ports, raster and display-list ports.
// Rows in binding order, each table expanded from its list in the SDK header;
// each list ends with an empty row that the binding loops do not read.
#pragma once

#include "kiv/kiv_rov.h"
#include "kivclient/ProcRows.h"

#include <iterator>

namespace kivclient {

// A method table, bound per object; kName is the interface the host's objects carry.
struct ROVPortRows {
    static constexpr const char* kName = "ROVPortInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_PORT_PROCS)
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct ROVGStatePortRows {
    static constexpr const char* kName = "ROVGStatePortInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_GSTATE_PORT_PROCS)
};

struct ROVNewRasterPortRows {
    static constexpr const char* kName = "ROVNewRasterPortInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_NEW_RASTER_PORT_PROCS)
};

struct ROVRasterPortRows {
    static constexpr const char* kName = "ROVRasterPortInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_RASTER_PORT_PROCS)
};

struct ROVDisplayListPortRows {
    static constexpr const char* kName = "ROVDisplayListPortInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_DISPLAY_LIST_PORT_PROCS)
};

}  // namespace kivclient
