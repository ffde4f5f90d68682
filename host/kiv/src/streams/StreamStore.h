#pragma once

#include "kiv/kiv_types.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace kivhost {

// The bytes behind one or more streams: independent streams share a store.
class StreamStore {
public:
    virtual ~StreamStore() = default;
    virtual KIVInt32 size() const = 0;
    // Both move exactly count bytes at position or fail; a write may grow the store.
    virtual bool read(KIVInt32 position, void* buffer, KIVInt32 count) = 0;
    virtual bool write(KIVInt32 position, const void* buffer, KIVInt32 count) = 0;
};

class MemoryStore final : public StreamStore {
public:
    KIVInt32 size() const override { return static_cast<KIVInt32>(bytes_.size()); }
    bool read(KIVInt32 position, void* buffer, KIVInt32 count) override;
    bool write(KIVInt32 position, const void* buffer, KIVInt32 count) override;

private:
    std::vector<unsigned char> bytes_;
};

// A file opened through CreateFileW, closed with the last stream over it.
class FileStore final : public StreamStore {
public:
    // Null when the file cannot be opened in that mode (1 read, 2 create, 3 read and write).
    static std::shared_ptr<FileStore> open(const wchar_t* path, KIVInt32 mode);
    explicit FileStore(HANDLE file) : file_(file) {}
    ~FileStore() override { CloseHandle(file_); }
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    KIVInt32 size() const override;
    bool read(KIVInt32 position, void* buffer, KIVInt32 count) override;
    bool write(KIVInt32 position, const void* buffer, KIVInt32 count) override;

private:
    bool seek(KIVInt32 position);
    HANDLE file_;
};

}  // namespace kivhost
