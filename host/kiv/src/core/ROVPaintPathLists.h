// The stand-in's tables of the graphics manager's paint, dictionary and path
// interfaces, expanded from the SDK's lists.
#pragma once

#include "kiv/kiv_proc_list.h"
#include "kiv/kiv_rov.h"

namespace kivhost {

struct ROVNewPaintList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_NEW_PAINT_PROCS)
};
struct ROVPaintList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_PAINT_PROCS)
};
struct ROVNewDictionaryList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_NEW_DICTIONARY_PROCS)
};
struct OXMConstDictionaryList {
    KIV_PROC_LIST_MEMBERS(KIV_OXM_CONST_DICTIONARY_PROCS)
};
struct OXMDictionaryList {
    KIV_PROC_LIST_MEMBERS(KIV_OXM_DICTIONARY_PROCS)
};
struct ROVNewPathList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_NEW_PATH_PROCS)
};
struct ROVPathList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_PATH_PROCS)
};
struct ROVSharedBezierPathList {
    KIV_PROC_LIST_MEMBERS(KIV_ROV_SHARED_BEZIER_PATH_PROCS)
};

}  // namespace kivhost
