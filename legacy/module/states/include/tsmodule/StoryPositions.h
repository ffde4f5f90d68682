#pragma once

#include <cstdint>
#include <optional>

class FSINTF;

// Text positions of the markers in a story's marker table, found for one
// lookup over cursors that are all closed again before it answers. The
// story's block (its record in the block table) bounds the walk when it can
// be placed; without it the walk runs until the marker is found.
namespace story_positions {

struct Range {
    int32_t begin;
    int32_t end;
};

// Where a destination marker lies: past the marker, or past the record at
// which the walk left the story's block; none when the story or its marker
// table cannot be opened, the block cannot be placed, or the walk finds
// neither.
std::optional<int32_t> anchorPosition(FSINTF* file, uint16_t storyTable, uint32_t story, uint32_t marker);

// The run a source marker opens: from past the marker through the record that
// closes the run (the next record when the block cannot be placed); none when
// no record carries the marker or the marker lies past the block.
std::optional<Range> sourceRange(FSINTF* file, uint16_t storyTable, uint32_t story, uint32_t marker);

}  // namespace story_positions
