// The object model ZUD: numbers, strings, arrays, dictionaries and the rows every object answers.
// Rows in binding order, expanded from the lists in the SDK header; each list
// ends with an empty row that the binding loops do not read.
#pragma once

#include "kiv/kiv_zud.h"
#include "kivclient/ProcRows.h"

namespace kivclient {

struct POSNumberRows {
    static constexpr const char* kName = "POSNumberInterface";
    KIV_PROC_LIST_MEMBERS(KIV_POS_NUMBER_PROCS)
};

struct DIZUzovadRows {
    static constexpr const char* kName = "DIZUzovadInterface";
    KIV_PROC_LIST_MEMBERS(KIV_DIZUZOVAD_PROCS)
};

struct RAZOzedoRows {
    static constexpr const char* kName = "RAZOzedoInterface";
    KIV_PROC_LIST_MEMBERS(KIV_RAZOZEDO_PROCS)
};

struct RIZAzodRows {
    static constexpr const char* kName = "RIZAzodInterface";
    KIV_PROC_LIST_MEMBERS(KIV_RIZAZOD_PROCS)
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct VOREdivirRows {
    static constexpr const char* kName = "VOREdivirInterface";
    KIV_PROC_LIST_MEMBERS(KIV_VOREDIVIR_PROCS)
};

}  // namespace kivclient
