#pragma once

#include "tsreader/ReaderTypes.h"

#include <array>
#include <cstdint>

// What the recovery reader knows of a table class without reading the document.
struct TableClassTraits {
    bool endsWithRID = false;        // the last four bytes of a record are its RID
    bool indexedByClass = false;     // FindTableOfClass finds tables of the class
    uint32_t defaultRecordSize = 0;  // of a synthetic table of the class
};

inline constexpr uint8_t kFirstTableClass = 4;
inline constexpr uint8_t kLastTableClass = 53;

// The traits of classes 4 to 53. A damaged document may report any other
// class: such a table has no RIDs, is not indexed and has no default size.
const TableClassTraits& table_class_traits(uint8_t tableClass);
bool isKnownTableClass(uint8_t tableClass);

// The classes whose tables the validation pass visits, in this order: the
// publication first, layers second, stories before the classes that depend on
// them. The class-0 entries at the end have no validator and do nothing.
extern const std::array<uint8_t, 54> validation_order;

// A class whose validator is told of each validated record of its parent class.
struct ValidatorDependent {
    uint8_t parentClass;
    uint8_t dependentClass;
};

// In the order the dependents are told of a validated parent record; a fixed
// table, so that the pass takes no memory for it.
extern const std::array<ValidatorDependent, 4> validator_dependents;
