/*
 * Keeps a sound's sample bytes and writes the DefineSound body: the id, one packed format byte,
 * the sample count, then the bytes. The format values and the count are checked before the first
 * write, so a value that does not fit leaves the writer untouched.
 */
#include "swf/DefineSoundTag.h"

#include "FieldValue.h"
#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"

namespace swf {
namespace {

constexpr const char* kFormatTooWide = "A sound format value does not fit its field.";

}  // namespace

void DefineSoundTag::SetSampleData(const uint8_t* bytes, uint32_t size) {
    // The copy is complete before sampleData changes, so a failed allocation keeps the old
    // samples.
    std::vector<uint8_t> copy =
        ReportingOutOfMemory(this, [&] { return std::vector<uint8_t>(bytes, bytes + size); });
    sampleData = std::move(copy);
}

void DefineSoundTag::Write(SwfBitWriter& writer) {
    const uint32_t format = CheckedUnsigned(soundFormat, 4, kFormatTooWide, this);
    const uint32_t rate = CheckedUnsigned(soundRate, 2, kFormatTooWide, this);
    const uint32_t size = CheckedUnsigned(soundSize, 1, kFormatTooWide, this);
    const uint32_t type = CheckedUnsigned(soundType, 1, kFormatTooWide, this);
    const uint32_t count =
        CheckedUnsigned(static_cast<double>(sampleCount), 32, "A sample count does not fit its field.", this);
    writer.WriteU16(characterId);
    // The fields fill one byte from the top: format 3, rate 2, size 1 and type 0 give 0x3A.
    writer.BeginBits();
    writer.WriteBits(4, format);
    writer.WriteBits(2, rate);
    writer.WriteBits(1, size);
    writer.WriteBits(1, type);
    writer.FlushBits();
    writer.WriteU32(count);
    writer.WriteBytes(sampleData.data(), static_cast<uint32_t>(sampleData.size()));
}

}  // namespace swf
