/*
 * Holds, as one constant table, the rules for record fields that must name another table, and
 * answers questions about them. A validator looks a rule up by record class and offset, asks
 * whether it applies to the record at hand, and then whether the class of the named table is
 * accepted. The table is never changed, so references and spans into it stay valid for the whole
 * run.
 */
#include "CheckedFields.h"

#include "RecordFields.h"
#include "tsreader/ReaderTypes.h"

#include <algorithm>
#include <cstdlib>

namespace {

using enum TableRepair;
using enum FillRule;
using enum FieldCondition;

constexpr uint8_t kGraphicsClass = 14;

// Values left off a row default to no fill and an unconditional check. The row for class 16 at 316
// accepts only a table of class 36, and is skipped while the field holds 0xFFFF.
constexpr CheckedField kFields[] = {
    {24, 2, {5}, FindOrMake, DefaultPage},
    {24, 4, {47}, FindOrMake, ChangeOnly},
    {24, 6, {26}, FindOrMake},
    {24, 8, {19}, FindOrMake, FaceName},
    {24, 10, {16}, FindOrMake},
    {24, 12, {25}, ReuseOrMake},
    {24, 14, {20}, FindOrMake},
    {24, 16, {21}, FindOrMake, Colours},
    {24, 20, {46}, FindOrMake, EmptyRecords},
    {24, 32, {31}, FindOrMake},
    {24, 34, {32}, FindOrMake},
    {24, 44, {40}, FindOrMake},
    {24, 2444, {49}, FindOrMake, Layer},
    {24, 2458, {25}, ReuseOrMake},
    {5, 2, {25}, ReuseOrMake},
    {47, 38, {25}, ReuseOrMake},
    {16, 316, {36}, ReuseOrMake, None, WhenSet},
    {16, 312, {kGraphicsClass, 29, 15}, Graphics, None, WhenSet},
    {25, 26, {17}, ReuseOrMake},
    {25, 48, {kGraphicsClass, 29, 15}, Graphics, None, GraphicKinds},
    {25, 46, {17}, ReuseOrMake, None, KindTwelve},
};

}  // namespace

std::span<const CheckedField> checked_fields() { return kFields; }

const CheckedField& checked_field(uint8_t recordClass, uint16_t offset) {
    const auto found = std::find_if(std::begin(kFields), std::end(kFields), [&](const CheckedField& field) {
        return field.recordClass == recordClass && field.offset == offset;
    });
    // A validator asking for a field the table lacks is a fault of this library.
    if (found == std::end(kFields)) std::abort();
    return *found;
}

// These thresholds must agree with fill_default_records, which does the adding; a threshold says
// when a rule acts, not how many records it adds.
uint32_t fill_threshold(FillRule rule) {
    switch (rule) {
    case DefaultPage:
    case FaceName:
    case Layer:
        return 1;
    case ChangeOnly:
        return 2;
    case Colours:
        return 4;
    case EmptyRecords:
        return 8;
    case None:
        break;
    }
    return 0;
}

bool accepts(const CheckedField& field, uint8_t tableClass) {
    // Unused places in `classes` are 0, so without the first test a table of class 0 would match a
    // row such as {5}, stored as 5, 0, 0.
    return tableClass != 0 &&
           std::find(field.classes.begin(), field.classes.end(), tableClass) != field.classes.end();
}

bool applies(const CheckedField& field, const uint8_t* record) {
    // Byte 0 is read whatever the condition, so the record must not be empty. Only class 25 rows
    // go on to use it as a kind.
    const uint8_t kind = record[0];
    switch (field.condition) {
    case Always:
        return true;
    case WhenSet:
        return record_fields::u16(record, field.offset) != kNoTID;
    case GraphicKinds:
        return kind == 2 || (kind >= 6 && kind <= 11) || kind == 15;
    case KindTwelve:
        return kind == 12;
    }
    return false;
}
