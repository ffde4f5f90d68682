/*
 * Builds the record tables of one story in memory from a plain description, and reads a converted
 * story's text back for comparison. Each table is a list of fixed-size records, zeroed or filled
 * at known byte offsets. The tables refer to one another by TID, so the order in which they are
 * returned must follow the enum in the header.
 */
#include "StoryTesting.h"

#include "RecordFields.h"
#include "marvosa/MVStream.h"
#include "tsmodule/TS65ChildStory.h"

#include <algorithm>

namespace story_testing {

using namespace record_fields;
using structure_testing::Records;
using structure_testing::recordsOf;

namespace {

Records byteRecords(const std::string& text) {
    Records records;
    for (const char c : text) records.push_back({static_cast<uint8_t>(c)});
    return records;
}

// The length goes into the first two bytes of a zeroed record, so size must be at least 2.
Records lengthRecords(const std::vector<uint16_t>& lengths, uint32_t size) {
    Records records;
    for (const uint16_t length : lengths) {
        records.emplace_back(size, 0);
        setU16(records.back().data(), 0, length);
    }
    return records;
}

}  // namespace

std::vector<Records> tablesOf(const StoryTables& story) {
    Records stories = recordsOf(40, {[&](uint8_t* r) {
                                    setU16(r, 0, kHoles);
                                    setU16(r, 4, kText);
                                    setU16(r, 6, kCharacterRuns);
                                    setU16(r, 8, kParagraphRuns);
                                    // An empty table is named kNoTable here, yet its empty list is
                                    // still returned below, so that later tables keep their TIDs.
                                    setU16(r, 10, story.tabRuns.empty() ? kNoTable : uint16_t{kTabRuns});
                                    setU16(r, 12, story.inlineTable);
                                    setU16(r, 14, kNoTable);
                                    setU16(r, 16, story.subTexts.empty() ? kNoTable : uint16_t{kSubTexts});
                                    setU32(r, 36, story.rid);
                                }});
    Records holes;
    for (const uint32_t block : story.textBlocks) {
        holes.emplace_back(28, 0);
        setU32(holes.back().data(), 20, block);
    }
    Records subTexts;
    for (const auto& run : story.subTexts) {
        subTexts.emplace_back(64, 0);
        uint8_t* r = subTexts.back().data();
        setU16(r, 0, run.length);
        setU16(r, 2, run.kind);
        setU16(r, 4, run.count);
        // Characters start at byte 6 of 64, so a run holds at most 58 of them; the copy doesn't
        // check this.
        std::copy(run.characters.begin(), run.characters.end(), r + 6);
    }
    // Paragraphs without a style.
    Records paragraphs = lengthRecords(story.paragraphRuns, 92);
    for (auto& paragraph : paragraphs) setU32(paragraph.data(), 6, 0xFFFFFFFF);
    return {stories,
            byteRecords(story.text),
            lengthRecords(story.characterRuns, 38),
            paragraphs,
            holes,
            lengthRecords(story.tabRuns, 164),
            subTexts};
}

std::string streamText(TS65ChildStory& story) {
    Value* value = story.GetTextStream();
    if (value == nullptr) return "<none>";
    MVStream* stream = static_cast<ValueStream*>(value)->GetValue();
    // The stream is read after its wrapper is deleted, so it must not depend on the wrapper's
    // life.
    delete value;
    std::string text;
    char buffer[4096];
    while (const uint32_t read = stream->Read(buffer, sizeof buffer)) text.append(buffer, read);
    return text;
}

}  // namespace story_testing
