#pragma once

#include "kttables/KTRecords.h"
#include "tsmodule/ModuleContainers.h"
#include "tsmodule/ModuleMemory.h"

#include <cstdint>

namespace kttables {

class KTStreamReader;

// A record 75 completed by the record 46 after it, keyed by the 46's record
// index minus 1.
struct KTColourEntry {
    uint32_t key = 0;
    KTColourDefinition definition;
    KTColourValues values;
};

struct KTTint {
    uint16_t tint = 0;
    uint32_t baseColourKey = 0;
};

struct KTFontEntry {
    char name[kFontNameSize + 1] = {};
    uint32_t script = 0;
};

enum class KTGridlineDirection { None, Horizontal, Vertical };

// The definitions of one table object, gathered by the first pass over its
// stream. Every map keeps the first entry made for a key.
class KTObjectReader : public tsmodule::ModuleAllocated {
public:
    // The first pass: the header, every top-level record it counts (or as
    // many as the stream holds), then the font table. Leaves the reader at
    // the start of record 27 for the second pass; false when the stream has
    // no such record, or not even a header.
    [[nodiscard]] bool readDefinitions(KTStreamReader& reader);

    tsmodule::ModuleMap<uint32_t, KTFormat> formats;
    tsmodule::ModuleMap<uint32_t, KTCellFormat> cellFormats;
    // Keyed by record index, strokes of weight 0 all by 0.
    tsmodule::ModuleMap<uint32_t, KTStrokeRecord> strokes;
    tsmodule::ModuleMap<uint32_t, KTTint> tints;
    // The colours that become elements, in file order (tints and the table
    // editor's default background left out).
    tsmodule::ModuleVector<KTColourEntry> colours;
    // Stroke keys, indexed from 1 by the cells' gridline numbers.
    tsmodule::ModuleVector<uint32_t> horizontalGridlines;
    tsmodule::ModuleVector<uint32_t> verticalGridlines;
    tsmodule::ModuleVector<KTFontEntry> fonts;
    uint32_t recordCount = 0;
    uint32_t columns = 0;
    uint32_t rows = 0;
    uint32_t columnExtra = 0;
    uint32_t rowExtra = 0;
    // Where the second pass starts.
    bool hasColumnExtra = false;
    uint32_t secondPassStart = 0;

private:
    // False when the stream ended inside the record.
    bool readRecord(KTStreamReader& reader, const KTRecordHeader& header, uint32_t& index,
                    KTRecordHeader& pending, bool& hasPending);
    bool readDerivedFormat(KTStreamReader& reader, const KTRecordHeader& header, uint32_t index,
                           KTRecordHeader& next, bool& nextIsPending);
    bool readGridlineAssignment(KTStreamReader& reader);
    void readFontTable(KTStreamReader& reader);

    KTGridlineDirection direction_ = KTGridlineDirection::None;
    uint32_t gridlineStroke_ = 0;
    bool hasColourDefinition_ = false;
    KTColourDefinition colourDefinition_;
};

}  // namespace kttables
