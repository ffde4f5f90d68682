#pragma once

#include "tsmodule/MapKeys.h"
#include "tsmodule/TS65Support.h"

#include <cstdint>

namespace tsmodule {

// The element made from a record of a publication table, by the publication
// word naming the table; none for a document without that table or a record
// that made no element.
inline uint32_t MappedIdentifier(TS65Support& support, uint32_t tableWord, uint32_t rix) {
    TID_RIX key;
    key.tid = support.GetPublicationWord(tableWord);
    key.rix = rix;
    MVID_MVType identifier;
    if (key.IsValid()) support.FindMappingByRIX(key, identifier);
    return identifier.id;
}

// The publication's words naming the font and colour tables.
inline constexpr uint32_t kFontTableWord = 8;
inline constexpr uint32_t kColorTableWord = 16;
inline constexpr uint32_t kParagraphStyleTableWord = 14;

}  // namespace tsmodule
