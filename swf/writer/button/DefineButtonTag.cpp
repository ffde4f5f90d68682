/*
 * Writes a button tag's body and lists the characters its records show. The offset to the actions
 * comes before the records, so both parts are first written into a counting writer to learn their
 * lengths.
 */
#include "swf/DefineButtonTag.h"

#include "swf/SwfBitWriter.h"
#include "swf/SwfException.h"

namespace swf {
namespace {

constexpr uint32_t kOffsetFieldBytes = 2;

uint32_t measured(SwfSerializeable& record) {
    SwfBitWriter counter;
    record.Write(counter);
    return counter.byteCount;
}

}  // namespace

void DefineButtonTag::Write(SwfBitWriter& writer) {
    writer.WriteU16(characterId);
    writer.WriteByte(flags);
    if (measured(conditionActions) == 0) {
        writer.WriteU16(0);
    } else {
        const uint32_t recordBytes = measured(characters);
        // 65533 record bytes, their end byte included, plus the field's own 2 give 65535, the
        // largest offset that fits.
        if (recordBytes > UINT16_MAX - kOffsetFieldBytes) {
            throw SwfException(SwfErrorCode::LimitExceeded,
                               "The records of a button with actions are at most 65533 bytes long.", this);
        }
        writer.WriteU16(static_cast<uint16_t>(kOffsetFieldBytes + recordBytes));
    }
    characters.Write(writer);
    conditionActions.Write(writer);
}

void DefineButtonTag::AddReferencedIds(std::vector<uint16_t>& ids) const {
    // An id shown in several states is listed once per record.
    for (const auto& record : characters.records) ids.push_back(record->characterId);
}

}  // namespace swf
