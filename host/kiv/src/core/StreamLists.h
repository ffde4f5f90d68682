// The stand-in's tables of the stream factory and the stream and data-store
// method tables, expanded from the SDK's lists.
#pragma once

#include "kiv/kiv_proc_list.h"
#include "kiv/kiv_streams.h"

namespace kivhost {

struct KIVStreamFactoryList {
    KIV_PROC_LIST_MEMBERS(KIV_STREAM_FACTORY_PROCS)
};
struct KIVDataStoreList {
    KIV_PROC_LIST_MEMBERS(KIV_DATA_STORE_PROCS)
};
struct KIVSizedDataStoreList {
    KIV_PROC_LIST_MEMBERS(KIV_SIZED_DATA_STORE_PROCS)
};
struct KIVDataBlockStreamList {
    KIV_PROC_LIST_MEMBERS(KIV_DATA_BLOCK_STREAM_PROCS)
};
struct KIVSimpleStreamList {
    KIV_PROC_LIST_MEMBERS(KIV_SIMPLE_STREAM_PROCS)
};
struct KIVRewindableStreamList {
    KIV_PROC_LIST_MEMBERS(KIV_REWINDABLE_STREAM_PROCS)
};
struct KIVPositionableStreamList {
    KIV_PROC_LIST_MEMBERS(KIV_POSITIONABLE_STREAM_PROCS)
};

}  // namespace kivhost
