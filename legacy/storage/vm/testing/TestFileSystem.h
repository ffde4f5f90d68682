/*
 * Keeps files in memory so that file system calls can be observed without a disk. The tables made
 * from TestFileSystem share the same files and differ in the counter they raise, which shows a
 * test which of them was reached. resetTestFileSystems empties the files and sets the counters
 * back to zero, so that one test does not see what another left.
 */
#pragma once

#include "brkvm/BRKVM32CJK.h"

#include <string.h>

#include <map>
#include <string>

namespace vm_testing {

// A file system for the tests: files are strings kept by name, and each
// procedure table counts the calls that reached it.
inline std::map<std::string, std::string> files;
// Indexed by the template argument, so Table has to be 0 or 1. createSpec, openCreate, open and
// read raise it.
inline int callsOfTable[2];
inline int readsOfFiles = 0;
inline int writesOfFiles = 0;
inline uint32_t createSpecArgument = 0;

// Looking up an unknown name creates an empty file under it.
inline std::string& fileOf(_FILESPEC* spec) { return files[spec->path]; }

template <int Table>
struct TestFileSystem {
    // Fetches one 32-bit argument, so the caller has to pass one.
    static uint16_t createSpec(_FILESPEC*, va_list arguments) {
        ++callsOfTable[Table];
        createSpecArgument = va_arg(arguments, uint32_t);
        return brkvm::toCode(brkvm::VMError::None);
    }
    static uint16_t openCreate(_FILESPEC* spec) {
        ++callsOfTable[Table];
        fileOf(spec).clear();
        return brkvm::toCode(brkvm::VMError::None);
    }
    static uint16_t open(_FILESPEC* spec, uint16_t) {
        ++callsOfTable[Table];
        // Counting does not add an entry, so a failed open leaves no file behind.
        return files.count(spec->path) ? brkvm::toCode(brkvm::VMError::None)
                                       : brkvm::toCode(brkvm::VMError::OpenFailed);
    }
    static uint16_t remove(_FILESPEC* spec) {
        files.erase(spec->path);
        return brkvm::toCode(brkvm::VMError::Other);  // ignored by the file manager
    }
    static uint16_t close(_FILESPEC*) { return brkvm::toCode(brkvm::VMError::Other); }
    static uint16_t read(_FILESPEC* spec, uint32_t offset, uint16_t count, void* buffer) {
        ++callsOfTable[Table];
        ++readsOfFiles;
        const std::string& bytes = fileOf(spec);
        // A read beyond the end copies nothing: with ten bytes, offset 8 and count 4 report
        // EndOfFile. The call has been counted by then.
        if (offset + count > bytes.size()) return brkvm::toCode(brkvm::VMError::EndOfFile);
        memcpy(buffer, bytes.data() + offset, count);
        return brkvm::toCode(brkvm::VMError::None);
    }
    static uint16_t write(_FILESPEC* spec, uint32_t offset, uint16_t count, const void* buffer) {
        ++writesOfFiles;
        std::string& bytes = fileOf(spec);
        // Writing does not extend a file; setEOF has to make room first.
        if (offset + count > bytes.size()) return brkvm::toCode(brkvm::VMError::EndOfFile);
        memcpy(bytes.data() + offset, buffer, count);
        return brkvm::toCode(brkvm::VMError::None);
    }
    static uint16_t flush(_FILESPEC*) { return brkvm::toCode(brkvm::VMError::None); }
    static uint16_t setEOF(_FILESPEC* spec, uint32_t size) {
        // Growing fills the new bytes with zeros, shrinking cuts the end off.
        fileOf(spec).resize(size, '\0');
        return brkvm::toCode(brkvm::VMError::None);
    }
    static uint32_t getEOF(_FILESPEC* spec) { return static_cast<uint32_t>(fileOf(spec).size()); }
    // Returns 1 for equal names and 0 otherwise, not an error code.
    static uint16_t sameFile(_FILESPEC* a, _FILESPEC* b) { return strcmp(a->path, b->path) == 0; }

    // The entries are matched by position, so their order has to follow the members of
    // FMFileSystemProcs.
    static constexpr FMFileSystemProcs procs = {createSpec, openCreate, open,   remove, close,   read,
                                                write,      flush,      setEOF, getEOF, sameFile};
};

inline void resetTestFileSystems() {
    files.clear();
    callsOfTable[0] = callsOfTable[1] = 0;
    readsOfFiles = writesOfFiles = 0;
}

}  // namespace vm_testing
