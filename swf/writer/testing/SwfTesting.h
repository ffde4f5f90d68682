#pragma once

#include "swf/PositionableStream.h"
#include "swf/SwfCharacter.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace swf {
class SwfAnimation;
}

namespace swf::testing {

using Bytes = std::vector<uint8_t>;

// Bytes from hex text; spaces are ignored ("46 57 53").
Bytes hexBytes(const std::string& hex);
// Bytes from a string of '0' and '1', padded with zero bits to whole bytes; spaces are ignored.
Bytes bitBytes(const std::string& bits);

// A character of the tests: its definition is an empty DefineShape, which real parsers accept.
class TestShape : public SwfCharacter {
public:
    using SwfCharacter::SwfCharacter;
    void EndDefinition() override;
};

// A memory stream that raises once `limit` bytes have been written to it.
class FailingStream : public PositionableStream {
public:
    explicit FailingStream(uint32_t limit) : limit_(limit) {}
    uint32_t Read(void* buffer, uint32_t size) override;
    void Write(const void* data, uint32_t size) override;
    int64_t Mark() override { return position_; }
    void Seek(int64_t position, SeekOrigin origin) override;

private:
    uint32_t limit_;
    Bytes bytes_;
    size_t position_ = 0;
};

// The movie as WriteSwf and Finish make it, through memory streams.
Bytes finishedMovie(SwfAnimation& movie, bool compress);
// The movie's bytes as WriteSwf writes them into a plain buffer.
Bytes writtenMovie(SwfAnimation& movie);

void writeFile(const std::filesystem::path& path, const Bytes& bytes);

}  // namespace swf::testing
