#pragma once

#include <array>
#include <cstdint>
#include <span>

// How a table reference that names no table of an expected class is repaired.
enum class TableRepair : uint8_t {
    FindOrMake,   // another table of the class, else a new one
    ReuseOrMake,  // a new table under the field's own TID where it can, else the next free one
    Graphics,     // as ReuseOrMake with class 14, always a change; an empty table is one too
};

// What a table of too few records gets once it is the one a field names.
enum class FillRule : uint8_t {
    None,
    DefaultPage,   // fewer than 1: the default page and its drawing-object table
    ChangeOnly,    // fewer than 2: a change, nothing added
    FaceName,      // fewer than 1: the default face name
    Colours,       // fewer than 4: the default colours the table lacks
    EmptyRecords,  // fewer than 8: eight zero records when it has none
    Layer,         // fewer than 1: the default layer
};

// Which records of the class the field is checked in.
enum class FieldCondition : uint8_t {
    Always,
    WhenSet,       // only when the field is not 0xFFFF
    GraphicKinds,  // drawing objects of kinds 2, 6 to 11 and 15
    KindTwelve,    // drawing objects of kind 12
};

// A u16 TID field that must name a table of one of `classes` (0 ends the list).
struct CheckedField {
    uint8_t recordClass = 0;
    uint16_t offset = 0;
    std::array<uint8_t, 3> classes{};
    TableRepair repair = TableRepair::FindOrMake;
    FillRule fill = FillRule::None;
    FieldCondition condition = FieldCondition::Always;
};

std::span<const CheckedField> checked_fields();
// The entry of the class and offset; the table holds every field a validator checks.
const CheckedField& checked_field(uint8_t recordClass, uint16_t offset);
// The record count below which a fill rule acts; 0 for none.
uint32_t fill_threshold(FillRule rule);
bool accepts(const CheckedField& field, uint8_t tableClass);
// Whether the record's kind or value asks for the check at all.
bool applies(const CheckedField& field, const uint8_t* record);
