#pragma once

#include "ModelState.h"

#include <vector>

namespace model {

struct TextRange {
    std::int32_t start = 0, length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// The part of its story a text frame shows: its lines follow the lines of the
// story's frames before it. Nothing for a UID that is no text frame of a story.
bool frameRange(const ModelState& state, UID frame, TextRange& range);
std::vector<TextRange> frameLines(const ModelState& state, UID frame);
// The story's character runs inside the frame, cut at its lines.
struct FrameRun {
    TextRange range;
    std::size_t storyRun = 0;
};
std::vector<FrameRun> frameRuns(const ModelState& state, UID frame);
// The story's run (index into its runs) that holds the position, and where it starts.
bool runAt(const StoryRecord& story, std::int32_t index, std::size_t& run, std::int32_t& start);

}  // namespace model
