#pragma once

#include "ChunkCache.h"
#include "ExtentList.h"
#include "TSFileHeader.h"
#include "brkfs/ClassDescriptor.h"
#include "brkvm/FileSpec.h"

#include <cstdint>
#include <map>
#include <vector>

namespace brkfs {
struct TableHandle;
}

// An open storage file: its header first (clients and the chunk code read it
// by offset), then what only lives while the file is open.
struct FSContext {
    brkfs::TSFileHeader header;
    _FILESPEC* spec = nullptr;  // owned; the record the file is reached through
    std::vector<brkfs::ClassDescriptor> classes;
    brkfs::ExtentList extents;
    uint32_t memoryBudget = 0;
    uint32_t memoryUsed = 0;
    brkfs::ChunkCache cache{*this};
    std::vector<brkfs::TableHandle*> handles;    // checked out, newest first
    std::map<uint16_t, uint16_t> pinnedEntries;  // TID: the directory chunk its first handle pinned

    FSContext() = default;
    FSContext(const FSContext&) = delete;
    FSContext& operator=(const FSContext&) = delete;
    ~FSContext();

    // A working copy or a new file has no name of its own to keep it under.
    bool named() const { return (spec->flags & FS_FLAG_NO_NAME) == 0; }

    bool valid() const { return header.mark == brkfs::TSFileHeader::kNativeMark; }
    static bool valid(const FSContext* context) { return context && context->valid(); }
};
