#pragma once

#include "canvas_core/files/ByteStream.h"
#include "canvas_core/files/FilePath.h"

#include <cstdint>
#include <memory>

namespace zelcore::filesupport {

// A file opened for reading, shared with other readers. Opening a missing file
// throws file_not_found_exception, other failures io_error; a read that cannot
// deliver every byte asked for throws eof_error.
class IPlatformByteStream : public IByteStream {
public:
    explicit IPlatformByteStream(const FilePath& path);
    ~IPlatformByteStream() override;

    unsigned char ReadByte() override;
    void Read(void* buffer, std::uint32_t count) override;
    void Seek(std::uint64_t position) override;
    std::uint64_t Tell() override;
    std::uint64_t Size() override;

private:
    std::unique_ptr<FilePath> path_;
    void* handle_;
};

// The size of an open file; throws io_error when the system cannot tell.
std::uint64_t get_file_size(void* fileHandle);

}  // namespace zelcore::filesupport
