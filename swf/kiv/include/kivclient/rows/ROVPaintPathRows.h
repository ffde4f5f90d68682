// The graphics manager: paints, dictionaries, paths and shared Bezier paths.
// Rows in binding order, expanded from the lists in the SDK header; each list
// ends with an empty row that the binding loops do not read.
#pragma once

#include "kiv/kiv_rov.h"
#include "kivclient/ProcRows.h"

namespace kivclient {

struct ROVNewPaintRows {
    static constexpr const char* kName = "ROVNewPaintInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_NEW_PAINT_PROCS)
};

struct ROVPaintRows {
    static constexpr const char* kName = "ROVPaintInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_PAINT_PROCS)
};

struct ROVNewDictionaryRows {
    static constexpr const char* kName = "ROVNewDictionaryInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_NEW_DICTIONARY_PROCS)
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct OXMConstDictionaryRows {
    static constexpr const char* kName = "OXMConstDictionaryInterface";
    KIV_PROC_LIST_MEMBERS(KIV_OXM_CONST_DICTIONARY_PROCS)
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct OXMDictionaryRows {
    static constexpr const char* kName = "OXMDictionaryInterface";
    KIV_PROC_LIST_MEMBERS(KIV_OXM_DICTIONARY_PROCS)
};

struct ROVNewPathRows {
    static constexpr const char* kName = "ROVNewPathInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_NEW_PATH_PROCS)
};

struct ROVPathRows {
    static constexpr const char* kName = "ROVPathInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_PATH_PROCS)
};

struct ROVSharedBezierPathRows {
    static constexpr const char* kName = "ROVSharedBezierPathInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_SHARED_BEZIER_PATH_PROCS)
};

}  // namespace kivclient
