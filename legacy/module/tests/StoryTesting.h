#pragma once

#include "StructureTesting.h"

#include <cstdint>
#include <string>
#include <vector>

class TS65ChildStory;

// One story held in memory, its tables from TID 1 on.
namespace story_testing {

enum : uint16_t { kStories = 1, kText, kCharacterRuns, kParagraphRuns, kHoles, kTabRuns, kSubTexts };
constexpr uint16_t kNoTable = 0xFFFF;

struct StoryTables {
    std::string text;
    std::vector<uint16_t> characterRuns;
    std::vector<uint16_t> paragraphRuns;
    std::vector<uint32_t> textBlocks;
    std::vector<uint16_t> tabRuns;  // no tab table when empty
    uint32_t rid = 0x51;
    uint16_t inlineTable = kNoTable;
    struct SubText {
        uint16_t length, kind, count;
        std::string characters;
    };
    std::vector<SubText> subTexts;  // no sub-text table when empty
};

// The story table and the story's own tables, in the order of the TIDs.
std::vector<structure_testing::Records> tablesOf(const StoryTables& story);

// The child story's text, "<none>" without a stream.
std::string streamText(TS65ChildStory& story);

}  // namespace story_testing
