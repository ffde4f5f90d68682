// The stand-in's tables of the object model's interfaces, expanded from the SDK's lists.
#pragma once

#include "kiv/kiv_proc_list.h"
#include "kiv/kiv_zud.h"

namespace kivhost {

struct POSNumberList {
    KIV_PROC_LIST_MEMBERS(KIV_POS_NUMBER_PROCS)
};
struct DIZUzovadList {
    KIV_PROC_LIST_MEMBERS(KIV_DIZUZOVAD_PROCS)
};
struct RAZOzedoList {
    KIV_PROC_LIST_MEMBERS(KIV_RAZOZEDO_PROCS)
};
struct RIZAzodList {
    KIV_PROC_LIST_MEMBERS(KIV_RIZAZOD_PROCS)
};
struct VOREdivirList {
    KIV_PROC_LIST_MEMBERS(KIV_VOREDIVIR_PROCS)
};

}  // namespace kivhost
