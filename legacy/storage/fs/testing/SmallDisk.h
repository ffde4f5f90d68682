/*
 * Imitates a disk that can run full, through a procedure table for an installable file system. All
 * state is static and the file records are ignored, so every path means the same single file and a
 * test finds what the previous one left. room and writeBudget start at 0 and no procedure raises
 * them, so a test sets both before it can store anything.
 */
#pragma once

#include "brkvm/FileSystemProcs.h"
#include "brkvm/VMError.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace brkfs::test_files {

// Files of an installed file system in memory, with room for only so many
// bytes in all: a write or a size beyond it is a full disk.
struct SmallDisk {
    static inline std::vector<uint8_t> bytes;
    static inline bool exists = false;
    static inline uint32_t room = 0;
    static inline uint32_t writeBudget = 0;

    static uint16_t openCreate(_FILESPEC*) {
        bytes.clear();
        exists = true;
        return 0;
    }
    static uint16_t open(_FILESPEC*, uint16_t) {
        return exists ? 0 : brkvm::toCode(brkvm::VMError::OpenFailed);
    }
    static uint16_t remove(_FILESPEC*) {
        bytes.clear();
        exists = false;
        return 0;
    }
    static uint16_t close(_FILESPEC*) { return 0; }
    static uint16_t read(_FILESPEC*, uint32_t offset, uint16_t count, void* buffer) {
        if (offset + count > bytes.size()) return brkvm::toCode(brkvm::VMError::EndOfFile);
        std::memcpy(buffer, bytes.data() + offset, count);
        return 0;
    }
    static uint16_t write(_FILESPEC*, uint32_t offset, uint16_t count, const void* buffer) {
        // A budget of 100 takes a write of 60, refuses another 60 without spending anything, and
        // still takes 40.
        if (count > writeBudget) return brkvm::toCode(brkvm::VMError::DiskFull);
        writeBudget -= count;
        // Writes never grow the file; setEOF has to do that first.
        if (offset + count > bytes.size()) return brkvm::toCode(brkvm::VMError::EndOfFile);
        std::memcpy(bytes.data() + offset, buffer, count);
        return 0;
    }
    static uint16_t flush(_FILESPEC*) { return 0; }
    static uint16_t setEOF(_FILESPEC*, uint32_t size) {
        if (size > room) return brkvm::toCode(brkvm::VMError::DiskFull);
        bytes.resize(size);
        return 0;
    }
    static uint32_t getEOF(_FILESPEC*) { return static_cast<uint32_t>(bytes.size()); }

    // Slots are filled by position. openCreate, remove, close and flush share a signature, so
    // mixing them up would still compile.
    static constexpr FMFileSystemProcs kProcs = {nullptr, &openCreate, &open,   &remove, &close, &read,
                                                 &write,  &flush,      &setEOF, &getEOF, nullptr};
};

}  // namespace brkfs::test_files
