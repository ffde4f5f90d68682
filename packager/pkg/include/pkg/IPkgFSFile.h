#pragma once

#include "pkg/Forward.h"

#include <cstddef>
#include <cstdint>

namespace pkg {

// Capability bits of an open file.
enum FileCapability : int { kCanRead = 1, kCanWrite = 2, kCanSeek = 4, kCanTruncate = 8, kCanFlush = 16 };

// Seek origins.
enum SeekOrigin : int { kSeekSet = 0, kSeekCur = 1, kSeekEnd = 2 };

class IPkgFSFileCommon {
public:
    virtual ~IPkgFSFileCommon() = default;
    virtual int GetOpenMode() const = 0;
    virtual void Close() = 0;
    // Returns the bytes read; fewer than asked only at the end of the file.
    virtual size_t Read(void* buffer, size_t count) = 0;
    // Writes exactly count bytes or throws.
    virtual void Write(const void* buffer, size_t count) = 0;
    virtual void Seek(int64_t offset, int origin) = 0;
    virtual int64_t Tell() = 0;
    virtual void Flush() = 0;
    virtual void Truncate(int64_t size) = 0;
    virtual int GetCapabilities() const = 0;
    bool IsSeekable() const { return (GetCapabilities() & kCanSeek) != 0; }
};

class IPkgFSFile : public IPkgFSFileCommon {
public:
    virtual IPkgFileSystem* GetFileSystem() const = 0;
    virtual IPkgFSFileNamePtr GetFileName() const = 0;
};

}  // namespace pkg
