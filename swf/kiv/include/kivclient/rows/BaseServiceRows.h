// KIV base services: the stream factory and the method tables of streams and data stores.
// Rows in binding order; each list ends with an empty row that the binding
// loops do not read.
#pragma once

#include "kivclient/ProcRows.h"

#include <iterator>

namespace kivclient {

struct KIVStreamFactoryRows {
    static constexpr const char* kName = "KIVStreamFactoryInterface";
    enum Slot : int {
        NewPositionableMemoryStream,
        NewPositionableBufferStream,
        NewPositionableFileStream,
        NewClientSimpleStream,
        NewClientRewindableStream,
        NewClientPositionableStream
    };
    static constexpr KIVProcRow kRows[] = {
        {"NewPositionableMemoryStream", "KIVNewPositionableMemoryStreamProc"},
        {"NewPositionableBufferStream", "KIVNewPositionableBufferStreamProc"},
        {"NewPositionableFileStream", "KIVNewPositionableFileStreamProc"},
        {"NewClientSimpleStream", "KIVNewClientSimpleStreamProc"},
        {"NewClientRewindableStream", "KIVNewClientRewindableStreamProc"},
        {"NewClientPositionableStream", "KIVNewClientPositionableStreamProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 6);
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct KIVDataStoreRows {
    static constexpr const char* kName = "KIVDataStoreInterface";
    enum Slot : int { GetBlock };
    static constexpr KIVProcRow kRows[] = {
        {"GetBlock", "KIVDataStoreGetBlockProcV2"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 1);
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct KIVSizedDataStoreRows {
    static constexpr const char* kName = "KIVSizedDataStoreInterface";
    enum Slot : int { GetSize };
    static constexpr KIVProcRow kRows[] = {
        {"GetSize", "KIVSizedDataStoreGetSizeProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 1);
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct KIVDataBlockStreamRows {
    static constexpr const char* kName = "KIVDataBlockStreamInterface";
    enum Slot : int { GetNextBlock, Rewind };
    static constexpr KIVProcRow kRows[] = {
        {"GetNextBlock", "KIVDataBlockStreamGetNextBlockProc"},
        {"Rewind", "KIVDataBlockStreamRewindProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 2);
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct KIVSimpleStreamRows {
    static constexpr const char* kName = "KIVSimpleStreamInterface";
    enum Slot : int { Read, Write };
    static constexpr KIVProcRow kRows[] = {
        {"Read", "KIVSimpleStreamReadProc"},
        {"Write", "KIVSimpleStreamWriteProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 2);
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct KIVRewindableStreamRows {
    static constexpr const char* kName = "KIVRewindableStreamInterface";
    enum Slot : int { CreateIndependentlyRewindableStream, Rewind };
    static constexpr KIVProcRow kRows[] = {
        {"CreateIndependentlyRewindableStream", "KIVRewindableStreamCreateIndependentlyRewindableStreamProc"},
        {"Rewind", "KIVRewindableStreamRewindProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 2);
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct KIVPositionableStreamRows {
    static constexpr const char* kName = "KIVPositionableStreamInterface";
    enum Slot : int { CreateIndependentlyPositionableStream, Mark, Seek };
    static constexpr KIVProcRow kRows[] = {
        {"CreateIndependentlyPositionableStream",
         "KIVPositionableStreamCreateIndependentlyPositionableStreamProc"},
        {"Mark", "KIVPositionableStreamMarkProc"},
        {"Seek", "KIVPositionableStreamSeekProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 3);
};

}  // namespace kivclient
