/*
 * Fills and serialises sound info records: a leading byte of flags decides which optional fields
 * follow, in the fixed order in point, out point, loops, envelope.
 */
#include "swf/TagSoundInfo.h"

#include "FieldValue.h"
#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"

namespace swf {

void TagSoundEnvelope::AddTo(TagSoundInfo& info) const {
    ReportingOutOfMemory(&info, [&] {
        ReserveOneMore(info.envelope);
        info.envelope.push_back(*this);
    });
    // Without this flag, Write would leave out the stored points.
    info.infoFlags |= TagSoundInfo::kHasEnvelope;
}

void TagSoundEnvelope::Write(SwfBitWriter& writer) {
    writer.WriteU32(position);
    writer.WriteU16(leftLevel);
    writer.WriteU16(rightLevel);
}

void TagSoundInfo::Write(SwfBitWriter& writer) {
    writer.BeginBits();
    writer.WriteBits(4, syncFlags);
    writer.WriteBits(4, infoFlags);
    writer.FlushBits();
    if (infoFlags & kHasInPoint) writer.WriteU32(inPoint);
    if (infoFlags & kHasOutPoint) writer.WriteU32(outPoint);
    if (infoFlags & kHasLoops) {
        // The range check has to come before the cast, which would turn 65536 into 0.
        writer.WriteU16(static_cast<uint16_t>(CheckedUnsigned(
            static_cast<double>(loopCount), 16, "A loop count does not fit its 16-bit field.", this)));
    }
    if (infoFlags & kHasEnvelope) {
        // The count precedes the points; 256 of them would wrap to a count of 0.
        writer.WriteByte(static_cast<uint8_t>(CheckedUnsigned(
            static_cast<double>(envelope.size()), 8, "A sound envelope holds at most 255 points.", this)));
        for (auto& point : envelope) point.Write(writer);
    }
}

}  // namespace swf
