#pragma once

#include "convert/ClassConversion.h"
#include "tsreader/ReaderTypes.h"

#include <cstdint>
#include <cstring>

// A converter of one source layout driven by its map of classes. `Layout`
// gives the map (kMap) and the last table class of the layout (kLastClass).
template <typename Layout>
class MapConverter {
public:
    // A class outside the map or above the layout's last, a source size other
    // than the map's, or a class the map marks as never converting (source
    // size 0), gives class 53 with record size 0.
    void ConvertTableInfo(uint8_t tableClass, uint32_t sourceSize, TableInfo& info,
                          uint32_t& recordSize) const {
        const ClassConversion* row = rowOf(tableClass);
        if (!row || row->sourceSize == 0 || row->sourceSize != sourceSize) {
            info.tableClass = kUnconvertibleClass;
            recordSize = 0;
            return;
        }
        info.tableClass = row->reportedClass();
        recordSize = row->canonicalSize;
    }

    // `count` source records of the class into canonical records (bytes, for a byte stream).
    void ConvertRecords(uint8_t tableClass, const void* source, uint32_t count, void* destination) const {
        const ClassConversion* row = rowOf(tableClass);
        if (!row || row->sourceSize == 0) return;
        const auto* from = static_cast<const uint8_t*>(source);
        auto* to = static_cast<uint8_t*>(destination);
        if (!row->convert) {
            std::memcpy(to, from, static_cast<size_t>(count) * row->sourceSize);
            return;
        }
        for (uint32_t i = 0; i < count; ++i)
            row->convert(from + i * row->sourceSize, to + i * row->canonicalSize);
    }

private:
    static const ClassConversion* rowOf(uint8_t tableClass) {
        if (tableClass > Layout::kLastClass) return nullptr;
        for (const ClassConversion& row : Layout::kMap)
            if (row.tableClass == tableClass) return &row;
        return nullptr;
    }
};
