/*
 * Reads single fields of the publication record and wraps them as framework values. Each function
 * takes a SupportUse, finds the bytes at a given offset and keeps nothing between calls. The
 * caller must pass an offset, and for PlainText a size, that stays inside the record.
 */
#include "tsmodule/PublicationFields.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ConversionUtilities.h"
#include "tsmodule/RecordText.h"
#include "tsmodule/SupportUse.h"

#include <cstring>

using namespace record_fields;

namespace publication_fields {

namespace {

constexpr uint32_t kEscapedSize = 8;
constexpr int32_t kDecodedScript = 0;
constexpr uint32_t kTOCFormat = 1288;

}  // namespace

// The field need not end in a zero byte: the decoder reads a terminated copy.
Value* EscapedText(uint32_t offset) {
    tsmodule::SupportUse support;
    char field[kEscapedSize + 1] = {};
    std::memcpy(field, support->GetPublicationRecord() + offset, kEscapedSize);
    char decoded[kEscapedSize] = {};
    DecodeCaretEscapes(field, decoded, kEscapedSize);
    return ValueUtil::CreateValueString(CMVString(decoded, kDecodedScript));
}

Value* PlainText(uint32_t offset, uint32_t size) {
    tsmodule::SupportUse support;
    return ValueUtil::CreateValueString(tsmodule::RecordText(support->GetPublicationRecord() + offset, size));
}

Value* WordFlag(uint32_t offset) {
    tsmodule::SupportUse support;
    return ValueUtil::CreateValueBool16(u16(support->GetPublicationRecord(), offset) != 0 ? 1 : 0);
}

Value* ByteBit(uint32_t offset, uint8_t mask) {
    tsmodule::SupportUse support;
    // The mask may hold several bits; one of them being set is enough for a true value.
    return ValueUtil::CreateValueBool16((u8(support->GetPublicationRecord(), offset) & mask) != 0 ? 1 : 0);
}

Value* TOCFormat() {
    tsmodule::SupportUse support;
    const int16_t code = s16(support->GetPublicationRecord(), kTOCFormat);
    // Stored 0 stays 0 and stored 1 becomes 2; every other code, negative ones included, becomes
    // 1.
    return ValueUtil::CreateValueTOCFormatEnum(code == 0 ? 0 : code == 1 ? 2 : 1);
}

}  // namespace publication_fields
