#include "tsmodule/TS65Index.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ConversionUtilities.h"
#include "tsmodule/RecordText.h"
#include "tsmodule/SupportUse.h"

#include <cstring>

using namespace record_fields;

namespace {

constexpr uint32_t kFlag6 = 1330;
constexpr uint32_t kFlag1 = 1332;
constexpr uint32_t kFlag4 = 1334;
constexpr uint32_t kText = 1338;
constexpr uint32_t kTextSize = 32;
constexpr uint32_t kFormat = 1370;
constexpr uint32_t kString5 = 1372;
constexpr uint32_t kString3 = 1380;
constexpr uint32_t kString2 = 1388;
constexpr uint32_t kString6 = 1396;
constexpr uint32_t kString1 = 1404;
constexpr uint32_t kString4 = 1412;
constexpr uint32_t kFlag3Byte = 1423;
constexpr uint32_t kFlag2 = 2226;
constexpr uint32_t kFlag5 = 2228;

constexpr uint32_t kEscapedSize = 8;
constexpr int32_t kDecodedScript = 0;

const uint8_t* publication(const tsmodule::SupportUse& support) { return support->GetPublicationRecord(); }

// An 8-byte caret-escaped field, decoded to at most 7 characters. The field
// need not end in a zero byte: the decoder reads a terminated copy.
Value* escapedText(uint32_t offset) {
    tsmodule::SupportUse support;
    char field[kEscapedSize + 1] = {};
    std::memcpy(field, publication(support) + offset, kEscapedSize);
    char decoded[kEscapedSize] = {};
    DecodeCaretEscapes(field, decoded, kEscapedSize);
    return ValueUtil::CreateValueString(CMVString(decoded, kDecodedScript));
}

Value* flag(uint32_t offset) {
    tsmodule::SupportUse support;
    return ValueUtil::CreateValueBool16(u16(publication(support), offset) != 0 ? 1 : 0);
}

}  // namespace

Value* TS65Index::GetIndexString1() { return escapedText(kString1); }
Value* TS65Index::GetIndexString2() { return escapedText(kString2); }
Value* TS65Index::GetIndexString3() { return escapedText(kString3); }
Value* TS65Index::GetIndexString4() { return escapedText(kString4); }
Value* TS65Index::GetIndexString5() { return escapedText(kString5); }
Value* TS65Index::GetIndexString6() { return escapedText(kString6); }

Value* TS65Index::GetIndexFormatCode() {
    tsmodule::SupportUse support;
    switch (s16(publication(support), kFormat)) {
    case 1: return ValueUtil::CreateValueInteger32(836);
    case 2: return ValueUtil::CreateValueInteger32(867);
    default: return nullptr;
    }
}

Value* TS65Index::GetIndexFlag1() { return flag(kFlag1); }
Value* TS65Index::GetIndexFlag2() { return flag(kFlag2); }
Value* TS65Index::GetIndexFlag3() {
    tsmodule::SupportUse support;
    return ValueUtil::CreateValueBool16(u8(publication(support), kFlag3Byte) & 1u);
}
Value* TS65Index::GetIndexFlag4() { return flag(kFlag4); }
Value* TS65Index::GetIndexFlag5() {
    tsmodule::SupportUse support;
    return ValueUtil::CreateValueBool16(u16(publication(support), kFlag5) == 0 ? 1 : 0);
}
Value* TS65Index::GetIndexFlag6() { return flag(kFlag6); }

Value* TS65Index::GetIndexText() {
    tsmodule::SupportUse support;
    return ValueUtil::CreateValueString(tsmodule::RecordText(publication(support) + kText, kTextSize));
}
