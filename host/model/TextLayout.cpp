/*
 * Works out which stretch of its story a text frame shows by adding up line lengths. A frame
 * starts where the frames before it in the story's order end. frameLines builds on frameRange, and
 * frameRuns on frameLines and runAt, so their positions all count from the story's start. Nothing
 * is cached; each call walks the frames again.
 */
#include "TextLayout.h"

#include <algorithm>
#include <numeric>

namespace model {
namespace {

std::int32_t lineTotal(const ItemRecord& frame) {
    return std::accumulate(frame.item.lines.begin(), frame.item.lines.end(), 0);
}

}  // namespace

bool frameRange(const ModelState& state, UID frame, TextRange& range) {
    const ItemRecord* item = state.item(frame);
    const StoryRecord* story = item ? state.story(item->story) : nullptr;
    if (!story || item->item.kind != hostdoc::ItemKind::TextFrame) return false;
    // Cleared here because the loop adds to it. When the check above fails, the caller's range
    // stays untouched.
    range = {};
    for (const UID other : story->frames) {
        const ItemRecord* before = state.item(other);
        // A frame the state does not hold adds nothing to the start.
        if (!before) continue;
        if (other == frame) {
            range.length = lineTotal(*before);
            return true;
        }
        range.start += lineTotal(*before);
    }
    return false;
}

std::vector<TextRange> frameLines(const ModelState& state, UID frame) {
    TextRange range;
    if (!frameRange(state, frame, range)) return {};
    std::vector<TextRange> lines;
    std::int32_t start = range.start;
    for (const std::int32_t length : state.item(frame)->item.lines) {
        // After a frame of 12 units, lines of 5 and 4 become {12, 5} and {17, 4}.
        lines.push_back({start, length});
        start += length;
    }
    return lines;
}

bool runAt(const StoryRecord& story, std::int32_t index, std::size_t& run, std::int32_t& start) {
    start = 0;
    for (run = 0; run < story.runs.size(); ++run) {
        // With runs of 6 and 17, index 6 gives run 1 starting at 6. A negative index stops at the
        // first run with length and is refused here; run and start count only when the answer is
        // true.
        if (index < start + story.runs[run].length) return index >= 0;
        start += story.runs[run].length;
    }
    return false;
}

std::vector<FrameRun> frameRuns(const ModelState& state, UID frame) {
    std::vector<FrameRun> runs;
    const auto lines = frameLines(state, frame);
    if (lines.empty()) return runs;
    const StoryRecord& story = *state.story(state.item(frame)->story);
    for (const TextRange& line : lines) {
        std::int32_t position = line.start;
        while (position < line.start + line.length) {
            std::size_t run = 0;
            std::int32_t runStart = 0;
            // Lines that reach past the last run end the list early, with the pieces found so far.
            if (!runAt(story, position, run, runStart)) return runs;
            // The piece ends at the line's end or the run's end, whichever comes first. A line
            // from 4 to 10 over a run boundary at 6 gives {4, 2} and {6, 4}.
            const std::int32_t end = std::min(line.start + line.length, runStart + story.runs[run].length);
            runs.push_back({{position, end - position}, run});
            position = end;
        }
    }
    return runs;
}

}  // namespace model
