#pragma once

#include <cstdint>
#include <vector>

#include "ClassDescriptor.h"
#include "ExtentList.h"
#include "TSFileHeader.h"
#include "brkvm/FileSpec.h"

// An open storage file: its header first (clients and the chunk code read it
// by offset), then what only lives while the file is open.
struct FSContext {
    brkfs::TSFileHeader header;
    _FILESPEC* spec = nullptr;  // owned; the record the file is reached through
    std::vector<brkfs::ClassDescriptor> classes;
    brkfs::ExtentList extents;
    uint32_t memoryBudget = 0;
    uint32_t memoryUsed = 0;

    FSContext() = default;
    FSContext(const FSContext&) = delete;
    FSContext& operator=(const FSContext&) = delete;
    ~FSContext() { delete spec; }

    bool valid() const { return header.mark == brkfs::TSFileHeader::kNativeMark; }
    static bool valid(const FSContext* context) { return context && context->valid(); }
};
