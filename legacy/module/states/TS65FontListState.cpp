/*
 * Makes the font list from the records of the font table. Init counts the records, and
 * CreateElement copies each wanted one into a font element. Every font made is mapped from its
 * table and record index to its element, and those with the by-name flag also enter the font-name
 * map, through which they can be found by name.
 */
#include "tsmodule/TS65FontListState.h"

#include "RecordFields.h"
#include "marvosa/MVString.h"
#include "tsmodule/ChildElements.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/RecordCopy.h"
#include "tsmodule/RecordText.h"
#include "tsmodule/TS65Font.h"
#include "tsmodule/TS65Support.h"

#include <new>

using record_fields::u16;

namespace {

constexpr uint32_t kFlags = 86;
constexpr uint16_t kUsed = 1u << 5;
constexpr uint16_t kByName = 1u << 6;

}  // namespace

void TS65FontListState::Init(uint16_t tid) {
    AssertThat(fInitialized == 0, "Init() called twice");
    RequireParameter(tid != kNoTable, "Invalid TID passed in for the font list");
    BeginInit(tid);
    CountRecords("GetNumRecords() failed for retrieving the number of Font records");
}

Element* TS65FontListState::CreateElement() {
    RequireInit();
    auto* list = new (std::nothrow) MVGFontList;
    ThrowIfNull(list, "Failed to make the font list");
    try {
        for (uint32_t rix = 0; rix < fCount; ++rix) {
            const uint8_t* record = ReadRecord(rix, "GetRecord() failed for retrieving the Font record");
            if (record == nullptr) continue;
            const uint16_t flags = u16(record, kFlags);
            // Either flag keeps a font. With 0x20 alone it is listed and mapped by record only;
            // with 0x40 it also enters the name map.
            if ((flags & (kUsed | kByName)) == 0) continue;
            tsmodule::OwnedBytes copy = tsmodule::CopyBytes(record, TS65Font::kRecordSize, "Failed to copy a font");
            // The name is cut in the copy before it is read and before the font is made, so the
            // element and the name map agree on it.
            tsmodule::CutFontName(copy.get());
            const CMVString name = tsmodule::RecordText(copy.get(), TS65Font::kNameSize);
            auto* font = new (std::nothrow) TS65Font(copy.get());
            // The font takes over the bytes only if it was made; otherwise the copy still owns and
            // frees them.
            if (font != nullptr) copy.release();
            tsmodule::AddNewChild(list, font, "Failed to make a font");
            const MVID_MVType identifier(font->GetID(), TS65Font::kElementType);
            TID_RIX key;
            key.tid = fTID;
            // This is the index in the table, not the place in the list, which falls behind once a
            // record is skipped.
            key.rix = rix;
            fSupport->AddRecordMapping(key, identifier);
            // The first font of a name keeps it; a composite font of the
            // name takes it over later.
            if ((flags & kByName) != 0) fSupport->AddFontName(&name, identifier, key);
        }
    } catch (...) {
        // Nobody else holds the unfinished list yet, so it is deleted here before the failure
        // passes on.
        delete list;
        throw;
    }
    return list;
}
