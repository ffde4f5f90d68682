/*
 * Describes one tab stop from its packed entry, returning null from each getter when there is no
 * entry. Position and alignment come from the entry itself, but the leader is only an index into a
 * table in the publication record.
 */
#include "tsmodule/TS65Tab.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ParagraphRecord.h"
#include "tsmodule/RecordText.h"
#include "tsmodule/SupportUse.h"

using namespace tab_entry;

namespace {

// The publication's leaders, two characters each.
constexpr uint32_t kLeaders = 2360;
constexpr uint32_t kLeaderSize = 2;
constexpr int32_t kRecordUnits = 10;

// Codes 1 and 2 change places, 3 becomes 4, and the rest give 0.
int32_t tabAlignment(uint8_t code) {
    switch (code) {
    case 1:
        return 2;
    case 2:
        return 1;
    case 3:
        return 4;
    default:
        return 0;
    }
}

}  // namespace

Value* TS65Tab::GetLeader() {
    if (!fEntry) return nullptr;
    const uint32_t index = fEntry.get()[kLeader];
    // Leader 3, for example, starts at 2360 + 2 * 3 = 2366.
    const uint32_t at = kLeaders + kLeaderSize * index;
    // The index reaches past the record, whose leaders end with it.
    if (at + kLeaderSize > TS65Support::kPublicationRecordSize) return nullptr;
    tsmodule::SupportUse support;
    const uint8_t* leader = support->GetPublicationRecord() + at;
    // A blank in the first slot stands for no leader; a blank in a later slot is still returned as
    // text.
    if (index == 0 && leader[0] == ' ') return nullptr;
    return ValueUtil::CreateValueString(tsmodule::RecordText(leader, kLeaderSize));
}

Value* TS65Tab::GetPosition() {
    if (!fEntry) return nullptr;
    return ValueUtil::CreateValueLength(kRecordUnits, int32_t{record_fields::s16(fEntry.get(), kPosition)});
}

Value* TS65Tab::GetAlignment() {
    if (!fEntry) return nullptr;
    return ValueUtil::CreateValueTabAlignmentEnum(tabAlignment(fEntry.get()[kAlignment]));
}
