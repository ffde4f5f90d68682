// The six interfaces of Vantry the plug-in binds by name, in binding order,
// expanded from the lists in the SDK header. The rows are the names Vantry
// registers them under: a row Vantry lacks leaves the whole table absent.
// Each list ends with an empty row that the binding loop does not read.
#pragma once

#include "kiv/kiv_vantry.h"
#include "kivclient/ProcRows.h"

namespace vividoc {

using kivclient::KIVProcRow;

struct ROVSWFNewPortRows {
    static constexpr const char* kName = "ROVSWFNewPortInterface";
    KIV_PROC_LIST_MEMBERS(ROV_SWF_NEW_PORT_PROCS)
};

struct VantryAnimationRows {
    static constexpr const char* kName = "VantryAnimationInterface";
    KIV_PROC_LIST_MEMBERS(VANTRY_ANIMATION_PROCS)
};

struct VantryFrameRows {
    static constexpr const char* kName = "VantryFrameInterface";
    KIV_PROC_LIST_MEMBERS(VANTRY_FRAME_PROCS)
};

struct VantryMovieClipRows {
    static constexpr const char* kName = "VantryMovieClipInterface";
    KIV_PROC_LIST_MEMBERS(VANTRY_MOVIE_CLIP_PROCS)
};

struct VantryObjectRows {
    static constexpr const char* kName = "VantryObjectInterface";
    KIV_PROC_LIST_MEMBERS(VANTRY_OBJECT_PROCS)
};

struct VantryButtonRows {
    static constexpr const char* kName = "VantryButtonInterface";
    KIV_PROC_LIST_MEMBERS(VANTRY_BUTTON_PROCS)
};

}  // namespace vividoc
