#pragma once

#include "tsmodule/ModuleContainers.h"
#include "tsmodule/ModuleMemory.h"

#include <cstdint>

namespace kttables {

class KTStreamReader;

struct KTTextRun {
    // Characters from the paragraph's start.
    uint32_t offset = 0;
    uint32_t formatKey = 0;
};

struct KTParagraph {
    tsmodule::ModuleVector<uint16_t> characters;
    tsmodule::ModuleVector<KTTextRun> runs;
};

using KTCellText = tsmodule::ModuleVector<KTParagraph>;

// The text sub-records after a cell record, up to the one of type 0 or the
// first without the sub-record signature, which is left unread. Paragraphs go
// into `text` when one is given and are skipped otherwise. False when the
// stream ended inside them; the paragraphs read so far are kept.
[[nodiscard]] bool readCellText(KTStreamReader& reader, KTCellText* text);

}  // namespace kttables
