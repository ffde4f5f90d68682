#pragma once

#include "pkg/IPkgFSFile.h"

#include <cstdio>

namespace pkg {

// An open C stream. The open flag stays set after a failed close so the destructor tries once more.
class BasePkgFSFile : public IPkgFSFile {
public:
    BasePkgFSFile(IPkgFileSystem* fileSystem, FILE* stream, int mode);
    ~BasePkgFSFile() override;
    BasePkgFSFile(const BasePkgFSFile&) = delete;
    BasePkgFSFile& operator=(const BasePkgFSFile&) = delete;

    int GetOpenMode() const override { return openMode_; }
    void Close() override;
    size_t Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    void Seek(int64_t offset, int origin) override;
    int64_t Tell() override;
    void Flush() override;
    void Truncate(int64_t size) override;
    int GetCapabilities() const override {
        return kCanRead | kCanWrite | kCanSeek | kCanTruncate | kCanFlush;
    }
    IPkgFileSystem* GetFileSystem() const override { return fileSystem_; }
    IPkgFSFileNamePtr GetFileName() const override { return fileName_; }

    // The C open string of a mode, or null for a mode the layer refuses.
    static const char* ModeString(int mode);

private:
    // The C library flushes and asks the system on every seek and tell; the file keeps its own
    // position so that seeking to where it already stands costs nothing.
    enum class LastOperation { None, Read, Write };
    void SwitchTo(LastOperation operation);
    void Unplaced() { positionKnown_ = sizeKnown_ = false; }

    IPkgFileSystem* fileSystem_ = nullptr;
    IPkgFSFileNamePtr fileName_;
    int64_t position_ = 0;
    bool positionKnown_ = true;  // every open mode starts at offset 0
    // Its length too, once known (a file it made empty, or one it sought the end of): seeking to
    // the end, which a writer does before every entry, then asks the system nothing.
    int64_t size_ = 0;
    bool sizeKnown_ = false;
    LastOperation lastOperation_ = LastOperation::None;
    int openMode_ = 0;
    FILE* stream_ = nullptr;
    bool open_ = true;
};

}  // namespace pkg
