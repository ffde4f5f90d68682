// Six interfaces the library offers and the export plug-in binds by name, in
// binding order, expanded from the lists in the SDK header: the library's
// registration tables and the plug-in's bound tables both come from them, so
// a row the library lacks leaves the plug-in's whole table absent rather than
// unnoticed. Each list ends with an empty row that the binding loop does not read.
#pragma once

#include "kiv/kiv_vantry.h"
#include "kivclient/ProcRows.h"

namespace kivclient {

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

}  // namespace kivclient
