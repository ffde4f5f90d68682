/*
 * Answers index settings from the publication record, each from a fixed offset. Most getters pass
 * their offset to a shared text or flag reader; the format code and flag 5 need their own rule and
 * read the record directly through a SupportUse local.
 */
#include "tsmodule/TS65Index.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/PublicationFields.h"
#include "tsmodule/SupportUse.h"

using namespace publication_fields;
using namespace record_fields;

namespace {

constexpr uint32_t kFlag6 = 1330;
constexpr uint32_t kFlag1 = 1332;
constexpr uint32_t kFlag4 = 1334;
// The 32 bytes of text end at 1370, exactly where the format word begins, so the size cannot grow.
constexpr uint32_t kText = 1338;
constexpr uint32_t kTextSize = 32;
constexpr uint32_t kFormat = 1370;
// The six string fields lie eight bytes apart, but not in the order of their numbers.
constexpr uint32_t kString5 = 1372;
constexpr uint32_t kString3 = 1380;
constexpr uint32_t kString2 = 1388;
constexpr uint32_t kString6 = 1396;
constexpr uint32_t kString1 = 1404;
constexpr uint32_t kString4 = 1412;
constexpr uint32_t kFlag3Byte = 1423;
constexpr uint32_t kFlag2 = 2226;
constexpr uint32_t kFlag5 = 2228;

// Gives a bare pointer obtained through the caller's SupportUse, which is why callers keep that
// object in a local until they have read the word.
const uint8_t* publication(const tsmodule::SupportUse& support) { return support->GetPublicationRecord(); }

}  // namespace

Value* TS65Index::GetIndexString1() { return EscapedText(kString1); }
Value* TS65Index::GetIndexString2() { return EscapedText(kString2); }
Value* TS65Index::GetIndexString3() { return EscapedText(kString3); }
Value* TS65Index::GetIndexString4() { return EscapedText(kString4); }
Value* TS65Index::GetIndexString5() { return EscapedText(kString5); }
Value* TS65Index::GetIndexString6() { return EscapedText(kString6); }

// Stored formats 1 and 2 are answered as 836 and 867; any other value, negative ones included,
// gives null.
Value* TS65Index::GetIndexFormatCode() {
    tsmodule::SupportUse support;
    switch (s16(publication(support), kFormat)) {
    case 1: return ValueUtil::CreateValueInteger32(836);
    case 2: return ValueUtil::CreateValueInteger32(867);
    default: return nullptr;
    }
}

Value* TS65Index::GetIndexFlag1() { return WordFlag(kFlag1); }
Value* TS65Index::GetIndexFlag2() { return WordFlag(kFlag2); }
Value* TS65Index::GetIndexFlag3() { return ByteBit(kFlag3Byte, 0x01); }
Value* TS65Index::GetIndexFlag4() { return WordFlag(kFlag4); }
// The sense is inverted: a stored 0 answers 1, and any other word answers 0.
Value* TS65Index::GetIndexFlag5() {
    tsmodule::SupportUse support;
    return ValueUtil::CreateValueBool16(u16(publication(support), kFlag5) == 0 ? 1 : 0);
}
Value* TS65Index::GetIndexFlag6() { return WordFlag(kFlag6); }

Value* TS65Index::GetIndexText() { return PlainText(kText, kTextSize); }
