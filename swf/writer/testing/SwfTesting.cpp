/*
 * Helpers that build small inputs for the writer tests and capture what the writer produces as
 * plain byte vectors. Expected bytes come from hex or bit text; actual ones come from running a
 * callback, a tag or a whole movie against an in-memory sink. TestShape and closedClip supply
 * minimal characters, and FailingStream provokes write errors at a chosen size.
 */
#include "SwfTesting.h"

#include "swf/OSWFByteStream.h"
#include "swf/OStreamBuffer.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfMovieClip.h"
#include "swf/SwfRect.h"
#include "swf/TagWriting.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace swf::testing {
namespace {

// An empty shape body: id, bounds, no fill or line styles, 0 fill and line bits, end record.
class EmptyShapeTag : public SwfDefinitionTag {
public:
    void Write(SwfBitWriter& writer) override {
        writer.WriteU16(characterId);
        SwfRect bounds;
        bounds.bitCount = 2;
        bounds.Write(writer);
        writer.WriteByte(0);  // fill styles
        writer.WriteByte(0);  // line styles
        writer.WriteByte(0);  // fill and line index bits
        writer.WriteByte(0);  // end of shape
    }
};

}  // namespace

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes hexBytes(const std::string& hex) {
    Bytes bytes;
    std::string digits;
    for (char c : hex) {
        if (!std::isspace(static_cast<unsigned char>(c))) digits += c;
    }
    // Digits are paired after the spaces are gone, so "4 6" is one byte, and an odd last digit is
    // left out.
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

Bytes bitBytes(const std::string& bits) {
    Bytes bytes;
    // Starting at 8, as if a byte were full, makes the first bit open a new byte and lets empty
    // text give no bytes.
    int used = 8;
    for (char c : bits) {
        if (c != '0' && c != '1') continue;
        if (used == 8) {
            bytes.push_back(0);
            used = 0;
        }
        // Bits fill from the high end: "101" becomes 0xA0.
        if (c == '1') bytes.back() |= static_cast<uint8_t>(0x80 >> used);
        ++used;
    }
    return bytes;
}

Bytes writtenBits(const std::function<void(SwfBitWriter&)>& write) {
    OStreamBuffer sink;
    SwfBitWriter writer{&sink};
    write(writer);
    // Bits of an unfinished byte reach the sink only on a flush, so this must come before the
    // bytes are read.
    writer.FlushBits();
    return sink.Bytes();
}

Bytes tagBytes(SwfTag& tag) {
    // The header holds the body's length and goes out first, so the tag has to be measured before
    // it is written.
    MeasureTag(tag);
    OStreamBuffer sink;
    SwfBitWriter writer{&sink};
    WriteTag(writer, tag);
    return sink.Bytes();
}

void TestShape::EndDefinition() {
    // A repeated call does nothing, so the definition tag is added only once.
    if (state != Open) return;
    auto tag = std::make_unique<EmptyShapeTag>();
    tag->code = 2;
    tag->name = "DefineShape";
    AddDefinitionTag(std::move(tag));
    state = Closed;
}

SwfMovieClip* closedClip(SwfAnimation& movie) {
    SwfMovieClip* clip = movie.NewMovieClip();
    clip->BeginDefinition();
    clip->NewFrame();
    clip->EndDefinition();
    return clip;
}

void FailingStream::Write(const void* data, uint32_t size) {
    // The test comes before the write, so a refused block leaves nothing behind. With a limit of
    // 10 and 8 bytes written, 2 more pass and 3 throw.
    if (Mark() + size > limit_) throw StreamError("the test stream is full");
    MemoryStream::Write(data, size);
}

Bytes finishedMovie(SwfAnimation& movie, bool compress) {
    OSWFByteStream sink(MemoryStream::Maker());
    // Shared with the sink, so the bytes can still be read here after Finish.
    auto output = std::make_shared<MemoryStream>();
    sink.AttachStream(output);
    movie.WriteSwf(sink, static_cast<uint8_t>(movie.swfVersion));
    if (!sink.Finish(compress)) throw std::runtime_error("Finish failed");
    return output->Bytes();
}

Bytes writtenMovie(SwfAnimation& movie) {
    OStreamBuffer sink;
    movie.WriteSwf(sink, static_cast<uint8_t>(movie.swfVersion));
    return sink.Bytes();
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    // Binary mode keeps Windows from expanding 0x0A bytes into line ends.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace swf::testing
