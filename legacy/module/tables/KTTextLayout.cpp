#include "kttables/KTTextLayout.h"

#include <algorithm>

namespace kttables {

namespace {

void appendCharacter(tsmodule::ModuleVector<uint8_t>& bytes, uint16_t character) {
    bytes.push_back(uint8_t(character));
    bytes.push_back(uint8_t(character >> 8));
}

}  // namespace

// A run entry's offset counts characters from the paragraph's start; the run
// before it ends on the byte before. Offsets past the paragraph or before the
// previous entry's are held to the paragraph, so no run ends before it starts
// or reaches into the next paragraph.
KTTextLayout layOutCellText(const KTCellText& text, const tsmodule::ModuleMap<uint32_t, KTFormat>& formats) {
    KTTextLayout layout;
    uint32_t position = 0;
    uint32_t runStart = 0;
    for (const KTParagraph& paragraph : text) {
        const uint32_t paragraphStart = position;
        for (uint16_t character : paragraph.characters) appendCharacter(layout.bytes, character);
        appendCharacter(layout.bytes, 0x000D);
        const uint32_t characters = static_cast<uint32_t>(paragraph.characters.size());

        KTParagraphSpan span;
        auto takeFormat = [&](uint32_t key) {
            if (const auto known = formats.find(key); known != formats.end()) span.format = known->second;
        };
        uint32_t previousOffset = 0;
        for (size_t entry = 1; entry < paragraph.runs.size(); ++entry) {
            const uint32_t offset = std::clamp(paragraph.runs[entry].offset, previousOffset, characters);
            previousOffset = offset;
            if (paragraphStart + 2 * offset <= runStart) continue;
            const uint32_t end = paragraphStart + 2 * offset - 1;
            layout.characterRuns.push_back({runStart, end, paragraph.runs[entry - 1].formatKey});
            takeFormat(paragraph.runs[entry - 1].formatKey);
            runStart = end + 1;
        }
        position += 2 * characters + 2;
        std::optional<uint32_t> lastKey;
        if (!paragraph.runs.empty()) lastKey = paragraph.runs.back().formatKey;
        if (lastKey) takeFormat(*lastKey);
        layout.characterRuns.push_back({runStart, position - 1, lastKey});
        runStart = position;

        span.start = paragraphStart;
        span.end = position - 1;
        layout.paragraphs.push_back(span);
    }
    return layout;
}

}  // namespace kttables
