#pragma once

#include "pkg/Forward.h"

#include <zlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace pkg::zip {

// Moves an entry's bytes between a stream and a region of a file: stored as they are, or through
// raw deflate (writing) and raw inflate (reading) in 4096-byte pieces.
class ZipByteCodec {
public:
    ZipByteCodec(IPkgFSFilePtr file, uint64_t start, uint64_t end, int method, bool writing);
    ~ZipByteCodec();
    ZipByteCodec(const ZipByteCodec&) = delete;
    ZipByteCodec& operator=(const ZipByteCodec&) = delete;

    // Returns the bytes taken; fewer than given only when deflate failed.
    size_t Write(const char* data, size_t count);
    // Returns the bytes produced; 0 at the end of the data.
    size_t Read(char* data, size_t count);
    // Ends the codec, flushing the rest of a deflate stream; throws CloseFailed on failure.
    void Finish();

    // Keeps up to `limit` bytes of output in memory before the file sees any of them; the first
    // write that would pass the limit, or ReleaseHeld, calls `beforeFirstWrite` and writes them.
    void HoldOutput(size_t limit, std::function<void()> beforeFirstWrite);
    bool Holding() const { return holding_; }
    void ReleaseHeld();

    int Method() const { return method_; }
    uint64_t Start() const { return start_; }
    uint64_t Current() const { return current_; }
    void SetCurrent(uint64_t offset) { current_ = offset; }
    uint64_t BytesWritten() const { return current_ - start_; }
    const IPkgFSFilePtr& File() const { return file_; }

private:
    void PositionFile();
    void WriteOut(const uint8_t* data, size_t count);
    size_t ReadStored(char* data, size_t count);
    size_t ReadInflated(char* data, size_t count);
    bool DeflatePending(int flush);

    IPkgFSFilePtr file_;
    uint64_t start_ = 0;
    uint64_t current_ = 0;
    uint64_t end_ = 0;
    int method_ = 0;
    bool writing_ = false;
    z_stream* inflater_ = nullptr;
    z_stream* deflater_ = nullptr;
    int lastResult_ = Z_OK;
    bool inputGiven_ = false;
    bool streamEnded_ = false;
    std::array<uint8_t, 4096> buffer_{};
    bool holding_ = false;
    size_t holdLimit_ = 0;
    std::vector<uint8_t> held_;
    std::function<void()> beforeFirstWrite_;
};

}  // namespace pkg::zip
