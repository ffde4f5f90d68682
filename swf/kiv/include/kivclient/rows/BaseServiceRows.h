// KIV base services: the stream factory and the method tables of streams and data stores.
// Rows in binding order, expanded from the lists in the SDK header; each list
// ends with an empty row that the binding loops do not read.
#pragma once

#include "kiv/kiv_streams.h"
#include "kivclient/ProcRows.h"

namespace kivclient {

struct KIVStreamFactoryRows {
    static constexpr const char* kName = "KIVStreamFactoryInterface";
    KIV_PROC_LIST_MEMBERS(KIV_STREAM_FACTORY_PROCS)
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct KIVDataStoreRows {
    static constexpr const char* kName = "KIVDataStoreInterface";
    KIV_PROC_LIST_MEMBERS(KIV_DATA_STORE_PROCS)
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct KIVSizedDataStoreRows {
    static constexpr const char* kName = "KIVSizedDataStoreInterface";
    KIV_PROC_LIST_MEMBERS(KIV_SIZED_DATA_STORE_PROCS)
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct KIVDataBlockStreamRows {
    static constexpr const char* kName = "KIVDataBlockStreamInterface";
    KIV_PROC_LIST_MEMBERS(KIV_DATA_BLOCK_STREAM_PROCS)
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct KIVSimpleStreamRows {
    static constexpr const char* kName = "KIVSimpleStreamInterface";
    KIV_PROC_LIST_MEMBERS(KIV_SIMPLE_STREAM_PROCS)
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct KIVRewindableStreamRows {
    static constexpr const char* kName = "KIVRewindableStreamInterface";
    KIV_PROC_LIST_MEMBERS(KIV_REWINDABLE_STREAM_PROCS)
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct KIVPositionableStreamRows {
    static constexpr const char* kName = "KIVPositionableStreamInterface";
    KIV_PROC_LIST_MEMBERS(KIV_POSITIONABLE_STREAM_PROCS)
};

}  // namespace kivclient
