#pragma once

#include "swf/MemoryStream.h"
#include "swf/SwfCharacter.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace swf {
class SwfAnimation;
class SwfMovieClip;
class SwfTag;
struct SwfBitWriter;
}  // namespace swf

namespace swf::testing {

using Bytes = std::vector<uint8_t>;

// The bytes of `a` followed by those of `b`.
Bytes operator+(Bytes a, const Bytes& b);

// Bytes from hex text; spaces are ignored ("46 57 53").
Bytes hexBytes(const std::string& hex);
// Bytes from a string of '0' and '1', padded with zero bits to whole bytes; spaces are ignored.
Bytes bitBytes(const std::string& bits);

// What `write` puts into a writer over a buffer, the last byte padded with zero bits.
Bytes writtenBits(const std::function<void(SwfBitWriter&)>& write);
// Header and body of a tag, as the movie writes it.
Bytes tagBytes(SwfTag& tag);

// A character of the tests: its definition is an empty DefineShape, which real parsers accept.
class TestShape : public SwfCharacter {
public:
    using SwfCharacter::SwfCharacter;
    void EndDefinition() override;
};

// A closed movie clip of the movie with one empty frame.
SwfMovieClip* closedClip(SwfAnimation& movie);

// A memory stream that raises once `limit` bytes have been written to it.
class FailingStream : public MemoryStream {
public:
    explicit FailingStream(uint32_t limit) : limit_(limit) {}
    void Write(const void* data, uint32_t size) override;

private:
    uint32_t limit_;
};

// The movie as WriteSwf and Finish make it, through memory streams.
Bytes finishedMovie(SwfAnimation& movie, bool compress);
// The movie's bytes as WriteSwf writes them into a plain buffer.
Bytes writtenMovie(SwfAnimation& movie);

void writeFile(const std::filesystem::path& path, const Bytes& bytes);

}  // namespace swf::testing
