/*
 * Answers hyphenation settings from the paragraph record held in fRecords, translating stored
 * codes into the framework's enum numbers. Each getter fetches the record afresh and answers null
 * when there is none, so null means unknown rather than off.
 */
#include "tsmodule/TS65HyphenationAttributes.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ParagraphRecord.h"

using namespace paragraph_record;
using record_fields::s16;
using record_fields::u16;
using record_fields::u8;

namespace {

constexpr int32_t kRecordUnits = 10;
constexpr uint8_t kLastLanguage = 45;
// The language the framework takes for a code it does not know.
constexpr int32_t kOtherLanguage = 45;

// The stored codes are 1, 2 and 4, not a plain sequence; code 4 maps to 0, and any code outside
// the three, 0 included, maps to 5.
int32_t hyphenationType(uint8_t code) {
    switch (code) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 4:
        return 0;
    default:
        return 5;
    }
}

// The strong bit is tested first, so it wins when both bits are set.
int32_t kinsokuShori(uint16_t flags) {
    if ((flags & kKinsokuStrong) != 0) return 2;
    return (flags & kKinsokuWeak) != 0 ? 1 : 0;
}

}  // namespace

// A stored limit of 0 means no limit, so null here has two causes: no record, or no limit.
// GetConsecutiveHyphensUnlimited tells them apart, answering 1 for a zero limit and null for a
// missing record.
Value* TS65HyphenationAttributes::GetConsecutiveHyphens() {
    const uint8_t* record = fRecords.get();
    if (record == nullptr || u8(record, kHyphenLimit) == 0) return nullptr;
    return ValueUtil::CreateValueInteger16(u8(record, kHyphenLimit));
}

Value* TS65HyphenationAttributes::GetConsecutiveHyphensUnlimited() {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    return ValueUtil::CreateValueBool16(u8(record, kHyphenLimit) == 0 ? 1 : 0);
}

Value* TS65HyphenationAttributes::GetDictionaryLanguage() {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    const uint8_t code = u8(record, kDictionaryLanguage);
    // Stored languages count from 1 and the enum from 0: 1 becomes 0 and 45 becomes 44. Both 0 and
    // codes above 45 become 45, which no known code can produce.
    return ValueUtil::CreateValueDictionaryLanguageEnum(code >= 1 && code <= kLastLanguage ? code - 1
                                                                                           : kOtherLanguage);
}

Value* TS65HyphenationAttributes::GetHyphenationType() {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    return ValueUtil::CreateValueHyphenationTypeEnum(hyphenationType(u8(record, kHyphenationMethod)));
}

Value* TS65HyphenationAttributes::GetOnOff() {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    return ValueUtil::CreateValueBool16((u8(record, kFlags) & kHyphenation) != 0 ? 1 : 0);
}

Value* TS65HyphenationAttributes::GetZone() {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    // The zone is read as a signed word and widened, so a negative one keeps its sign.
    return ValueUtil::CreateValueLength(kRecordUnits, int32_t{s16(record, kHyphenationZone)});
}

Value* TS65HyphenationAttributes::GetKinsokuShori() {
    const uint8_t* record = fRecords.get();
    if (record == nullptr) return nullptr;
    return ValueUtil::CreateValueKinsokuShoriEnum(kinsokuShori(u16(record, kCJKFlags)));
}
