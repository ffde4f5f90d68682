/*
 * Collects playback options and envelope points for a sound and copies them into a sound info
 * record, flagging the optional ones in use.
 */
#include "swf/SwfSoundObject.h"

#include "swf/OutOfMemory.h"

namespace swf {

void SwfSoundObject::AddEnvelopePoint(uint32_t position, uint16_t leftLevel, uint16_t rightLevel) {
    ReportingOutOfMemory(this, [&] {
        ReserveOneMore(envelope);
        envelope.emplace_back(position, leftLevel, rightLevel);
    });
}

void SwfSoundObject::FillSoundInfo(TagSoundInfo& info, uint8_t syncFlags) const {
    info.syncFlags = syncFlags;
    // Presence decides here, so an in point of 0 is still flagged; a loop count of 0 is not.
    if (inPoint) {
        info.infoFlags |= TagSoundInfo::kHasInPoint;
        info.inPoint = *inPoint;
    }
    if (outPoint) {
        info.infoFlags |= TagSoundInfo::kHasOutPoint;
        info.outPoint = *outPoint;
    }
    if (loopCount != 0) {
        info.infoFlags |= TagSoundInfo::kHasLoops;
        info.loopCount = loopCount;
    }
    for (const auto& point : envelope) point.AddTo(info);
}

}  // namespace swf
