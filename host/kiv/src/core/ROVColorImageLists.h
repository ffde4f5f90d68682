// The stand-in's tables of the graphics manager's colour, function and image
// interfaces, expanded from the SDK's lists.
#pragma once

#include "kiv/kiv_proc_list.h"
#include "kiv/kiv_rov.h"

namespace kivhost {

struct ROVNewColorSpaceList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_NEW_COLOR_SPACE_PROCS)
};
struct ROVColorSpaceList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_COLOR_SPACE_PROCS)
};
struct ROVFunctionList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_FUNCTION_PROCS)
};
struct ROVNewImageList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_NEW_IMAGE_PROCS)
};
struct ROVImageList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_IMAGE_PROCS)
};
struct ROVVirtualImageTileList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_VIRTUAL_IMAGE_TILE_PROCS)
};
struct ROVVirtualImageIteratorList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_VIRTUAL_IMAGE_ITERATOR_PROCS)
};
struct ROVOPIList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_OPI_PROCS)
};

}  // namespace kivhost
