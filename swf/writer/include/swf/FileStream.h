#pragma once

#include "swf/PositionableStream.h"

#include <filesystem>

namespace swf {

// A positionable stream over a file, created (or emptied) when the stream is made.
class FileStream : public PositionableStream {
public:
    explicit FileStream(const std::filesystem::path& path);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    uint32_t Read(void* buffer, uint32_t size) override;
    void Write(const void* data, uint32_t size) override;
    int64_t Mark() override;
    void Seek(int64_t position, SeekOrigin origin) override;

    // Makes a scratch file in the temp folder that is removed when the stream closes.
    static StreamMaker TemporaryMaker();

private:
    explicit FileStream(void* handle) : handle_(handle) {}
    void* handle_;
};

}  // namespace swf
