#pragma once

#include "StructureTesting.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A document of paragraph styles, paragraph runs, tab runs and sub-text runs
// held in memory, its tables from TID 1 on.
namespace paragraph_testing {

enum : uint16_t { kStyles = 1, kParagraphs, kColors, kTabRuns, kSubTexts, kCharacters, kFonts };
constexpr uint32_t kNoRID = 0xFFFFFFFF;

using Fill = std::function<void(uint8_t*)>;

// The publication naming the tables above.
std::vector<uint8_t> publicationRecord();
// A paragraph record of a run of `length` characters and the style `rid`.
std::vector<uint8_t> paragraphRecord(uint16_t length, uint32_t styleRID, const Fill& fill = {});
// A style record found by `rid`, with no based-on or next style.
std::vector<uint8_t> styleRecord(uint32_t rid, const std::string& name, const Fill& fill = {});
// A sub-text record of a kind, `used` at byte 4.
std::vector<uint8_t> subTextRecord(uint16_t length, uint16_t kind, uint16_t used, const Fill& fill = {});
// A character record of a run of `length` characters at a type size.
std::vector<uint8_t> characterRecord(uint16_t length, uint16_t size);
// A tab-run record of `count` tabs.
std::vector<uint8_t> tabRunRecord(uint16_t length, uint8_t count);

struct Tables {
    structure_testing::Records styles, paragraphs, colors, tabRuns, subTexts, characters, fonts;
    std::vector<structure_testing::Records> all() const {
        return {styles, paragraphs, colors, tabRuns, subTexts, characters, fonts};
    }
};

}  // namespace paragraph_testing
