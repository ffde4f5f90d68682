#pragma once

#include "lintel/LintelAPI.h"
#include "lintel/ids.h"

#include <cstdint>

enum XferSeekOrigin : std::int32_t { kSeekFromStart = 0, kSeekFromCurrent = 1, kSeekFromEnd = 2 };

// Bytes a stream transfers to or from: a position, reads and writes that
// answer how many bytes they moved.
class LINTEL_API IXferBytes {
public:
    virtual ~IXferBytes();
    virtual std::uint32_t Read(void* buffer, std::uint32_t count) = 0;
    virtual std::uint32_t Write(const void* buffer, std::uint32_t count) = 0;
    // kFalse for a position before the start; a position past the end is allowed
    // for writing (the gap reads as zeros) and reads nothing.
    virtual bool16 Seek(std::int32_t offset, XferSeekOrigin origin) = 0;
    virtual std::uint32_t Tell() const = 0;
    virtual std::uint32_t Size() const = 0;
    virtual void Flush() = 0;
};

// Bytes in memory (from the host's allocator), grown as they are written.
class LINTEL_API CVirtualXferBytes : public IXferBytes {
public:
    CVirtualXferBytes();
    ~CVirtualXferBytes() override;
    CVirtualXferBytes(const CVirtualXferBytes&) = delete;
    CVirtualXferBytes& operator=(const CVirtualXferBytes&) = delete;

    std::uint32_t Read(void* buffer, std::uint32_t count) override;
    std::uint32_t Write(const void* buffer, std::uint32_t count) override;
    bool16 Seek(std::int32_t offset, XferSeekOrigin origin) override;
    std::uint32_t Tell() const override;
    std::uint32_t Size() const override;
    void Flush() override;
    const std::uint8_t* Data() const;

private:
    bool16 reserve(std::uint32_t size);

    std::uint8_t* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
    std::uint32_t position_ = 0;
};

class BVFile;

enum FileXferMode : std::int32_t {
    kFileXferRead = 0,   // an existing file
    kFileXferWrite = 1,  // created or emptied
    // An existing file written from its start, as a new temporary file is:
    // under Wine far quicker than emptying it, which the caller need not do.
    kFileXferWriteExisting = 2,
};

// Bytes of a file, opened sharing read, write and delete.
class LINTEL_API FileXferBytes : public IXferBytes {
public:
    FileXferBytes(const BVFile& file, FileXferMode mode);
    ~FileXferBytes() override;
    FileXferBytes(const FileXferBytes&) = delete;
    FileXferBytes& operator=(const FileXferBytes&) = delete;

    bool16 IsOpen() const;
    std::uint32_t Read(void* buffer, std::uint32_t count) override;
    std::uint32_t Write(const void* buffer, std::uint32_t count) override;
    bool16 Seek(std::int32_t offset, XferSeekOrigin origin) override;
    std::uint32_t Tell() const override;
    std::uint32_t Size() const override;
    void Flush() override;
    void Close();

private:
    void* handle_;
};
