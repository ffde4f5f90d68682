// The graphics manager: colour spaces, functions, images and their virtual tiles.
// Rows in binding order, expanded from the lists in the SDK header; each list
// ends with an empty row that the binding loops do not read.
#pragma once

#include "kiv/kiv_rov.h"
#include "kivclient/ProcRows.h"

namespace kivclient {

struct ROVNewColorSpaceRows {
    static constexpr const char* kName = "ROVNewColorSpaceInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_NEW_COLOR_SPACE_PROCS)
};

struct ROVColorSpaceRows {
    static constexpr const char* kName = "ROVColorSpaceInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_COLOR_SPACE_PROCS)
};

struct ROVFunctionRows {
    static constexpr const char* kName = "ROVFunctionInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_FUNCTION_PROCS)
};

struct ROVNewImageRows {
    static constexpr const char* kName = "ROVNewImageInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_NEW_IMAGE_PROCS)
};

struct ROVImageRows {
    static constexpr const char* kName = "ROVImageInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_IMAGE_PROCS)
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct ROVVirtualImageTileRows {
    static constexpr const char* kName = "ROVVirtualImageTileInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_VIRTUAL_IMAGE_TILE_PROCS)
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct ROVVirtualImageIteratorRows {
    static constexpr const char* kName = "ROVVirtualImageIteratorInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_VIRTUAL_IMAGE_ITERATOR_PROCS)
};

struct ROVOPIRows {
    static constexpr const char* kName = "ROVOPIInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_OPI_PROCS)
};

}  // namespace kivclient
