#pragma once

#include "pkg/Forward.h"

#include <cstdint>
#include <string>

namespace pkg {

// A file or directory of a package. Entries count their own references.
class IPkgEntry {
public:
    virtual bool Remove() = 0;
    virtual bool IsRemoved() = 0;
    virtual bool IsModified() = 0;
    // 0 stored or 8 deflate; anything else throws BadArgument.
    virtual void SetCompressionMethod(int method) = 0;
    virtual int GetCompressionMethod() = 0;
    virtual std::string GetName() = 0;
    virtual int GetUserValue() = 0;
    virtual IPackage* GetPackage() = 0;
    virtual void AddRef() = 0;
    virtual void Release() = 0;
    virtual int GetType() = 0;  // EntryType
    virtual IPkgFilePtr AsFile() = 0;
    virtual IPkgDirectoryPtr AsDirectory() = 0;
    virtual ~IPkgEntry() = default;
};

inline void intrusive_ptr_add_ref(IPkgEntry* entry) { entry->AddRef(); }
inline void intrusive_ptr_release(IPkgEntry* entry) { entry->Release(); }

// Stream modes of IPkgFile::GetStream.
enum StreamMode : int { kStreamRead = 1, kStreamWrite = 2 };

class IPkgFile : public virtual IPkgEntry {
public:
    // Opens an entry stream: mode 1 read, 2 write. Raw passes compressed bytes unchanged.
    virtual IPkgStreamPtr GetStream(int mode, bool raw = false) = 0;
    virtual uint32_t GetSize() = 0;
    virtual uint32_t GetCompressedSize() = 0;
    virtual uint64_t GetSize64() = 0;
    virtual uint64_t GetCompressedSize64() = 0;
    virtual void SetSize64(uint64_t size) = 0;
    virtual uint32_t GetCRC() = 0;
    virtual void SetCRC(uint32_t crc) = 0;
    virtual std::string ResolveReference(const std::string& reference) = 0;
    virtual std::string GetProperty(int key) = 0;
    virtual void SetProperty(int key, const std::string& value) = 0;
};

class IPkgDirectory : public virtual IPkgEntry {
public:
    virtual void Create() = 0;
};

class IPkgEntryIterator {
public:
    virtual ~IPkgEntryIterator() = default;
    virtual IPkgEntryPtr Current() = 0;
    virtual void Next() = 0;
    virtual bool HasCurrent() = 0;
};

}  // namespace pkg
