/*
 * Builds and serializes a button tag's two lists, the characters shown and the actions run. New
 * records go through one helper that appends to an owning list and returns a reference, which
 * stays good while the list grows because the list holds pointers. Writing walks each list in
 * insertion order.
 */
#include "swf/TagButtonRecords.h"

#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfException.h"

namespace swf {
namespace {

constexpr uint32_t kSizeFieldBytes = 2;

// Appends a new record to an owning list; the list is unchanged when memory runs out.
template <typename Record, typename List, typename... Args>
Record& appendNew(List& list, const void* source, Args&&... args) {
    return ReportingOutOfMemory(source, [&]() -> Record& {
        ReserveOneMore(list);
        list.push_back(std::make_unique<Record>(std::forward<Args>(args)...));
        return *list.back();
    });
}

}  // namespace

void TagButtonRecord::Write(SwfBitWriter& writer) {
    writer.WriteByte(stateFlags);
    writer.WriteU16(characterId);
    writer.WriteU16(depth);
    matrix.Write(writer);
    colorTransform.Write(writer);
}

TagButtonRecord& TagButtonCharacterList::NewRecord(uint8_t stateFlags) {
    return appendNew<TagButtonRecord>(records, this, forButton2, stateFlags);
}

void TagButtonCharacterList::Write(SwfBitWriter& writer) {
    for (const auto& record : records) record->Write(writer);
    writer.WriteByte(0);  // character end flag
}

void TagButtonAction::Write(SwfBitWriter& writer) {
    writer.WriteU16(conditions);
    actions.Write(writer);
}

TagButtonAction& TagButtonActionList::NewAction() { return appendNew<TagButtonAction>(actions, this); }

void TagButtonActionList::Write(SwfBitWriter& writer) {
    for (size_t i = 0; i < actions.size(); ++i) {
        TagButtonAction& action = *actions[i];
        if (i + 1 == actions.size()) {
            // A size of 0 marks the last action, so its length is not limited by the field.
            writer.WriteU16(0);
        } else {
            // The size comes before the body, so the action is first written to a writer without a
            // sink to count its bytes.
            SwfBitWriter counter;
            action.Write(counter);
            // The field counts its own two bytes: a 10-byte action is stated as 12, and 65533
            // bytes give the largest value, 65535.
            if (counter.byteCount > UINT16_MAX - kSizeFieldBytes) {
                throw SwfException(SwfErrorCode::LimitExceeded,
                                   "A button action other than the last is at most 65533 bytes long.", this);
            }
            writer.WriteU16(static_cast<uint16_t>(kSizeFieldBytes + counter.byteCount));
        }
        action.Write(writer);
    }
}

}  // namespace swf
