#pragma once

#include "kttables/KTCellText.h"
#include "kttables/KTRecords.h"
#include "tsmodule/ModuleContainers.h"

#include <cstdint>
#include <optional>

namespace kttables {

// A run over the story's bytes, both ends included.
struct KTByteRun {
    uint32_t start = 0;
    uint32_t end = 0;
    // The run entry's format key; none for a paragraph without run entries.
    std::optional<uint32_t> formatKey;
};

struct KTParagraphSpan {
    uint32_t start = 0;
    uint32_t end = 0;
    // The last run of the paragraph whose format is known gives the paragraph
    // its format; one with none gets a zeroed format.
    KTFormat format;
};

// A cell's text as its story holds it: UTF-16LE, each paragraph ended by a
// carriage return, with its paragraph and character runs.
struct KTTextLayout {
    tsmodule::ModuleVector<uint8_t> bytes;
    tsmodule::ModuleVector<KTParagraphSpan> paragraphs;
    tsmodule::ModuleVector<KTByteRun> characterRuns;
};

KTTextLayout layOutCellText(const KTCellText& text, const tsmodule::ModuleMap<uint32_t, KTFormat>& formats);

}  // namespace kttables
