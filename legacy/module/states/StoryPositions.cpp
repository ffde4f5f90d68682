#include "tsmodule/StoryPositions.h"

#include "RecordFields.h"
#include "tsmodule/TableCursor.h"

#include <array>

using namespace record_fields;

namespace story_positions {

namespace {

constexpr uint32_t kSubTables = 10;
constexpr uint32_t kBlockTable = 0;
constexpr uint32_t kBlockDetails = 1;
constexpr uint32_t kMarkerTable = 7;
constexpr uint16_t kNoTable = 0xFFFF;
constexpr uint32_t kBlockLength = 0;
constexpr uint32_t kMarkerLength = 0;
constexpr uint32_t kMarkerKind = 3;
constexpr uint32_t kMarkerKey = 24;
// The marker record that closes a source run.
constexpr uint8_t kRunEnd = 8;

// The characters a story's block spans, when it can be placed.
struct Block {
    int64_t end;
};

// One cursor per sub-table the story record names, opened together and closed
// together: a walker that cannot open them all opens none.
class StoryWalker {
public:
    StoryWalker(FSINTF* file, uint16_t storyTable, uint32_t story) : fStory(story) {
        TableCursor stories;
        if (stories.Open(file, storyTable) != 0) return;
        const uint8_t* record = stories.ReadByRID(story);
        if (record == nullptr) return;
        std::array<uint16_t, kSubTables> tids{};
        for (uint32_t at = 0; at < kSubTables; ++at) tids[at] = u16(record, at * 2);
        stories.Close();
        for (uint32_t at = 0; at < kSubTables; ++at) {
            if (tids[at] == kNoTable) continue;
            if (fCursors[at].Open(file, tids[at]) != 0) {
                for (auto& cursor : fCursors) cursor.Close();
                return;
            }
        }
        fReady = true;
    }

    bool HasMarkers() const { return fReady && fCursors[kMarkerTable].IsOpen(); }
    TableCursor& Markers() { return fCursors[kMarkerTable]; }

    // Fails when the block or detail table is missing, the story has no block,
    // or a record on the way cannot be read.
    std::optional<Block> PlaceBlock() {
        TableCursor& blocks = fCursors[kBlockTable];
        TableCursor& details = fCursors[kBlockDetails];
        if (!blocks.IsOpen() || !details.IsOpen()) return std::nullopt;
        const uint32_t index = blocks.IndexOf(fStory);
        if (index == TableCursor::kNoIndex || index >= blocks.GetCount()) return std::nullopt;
        int64_t end = 0;
        for (uint32_t at = 0; at <= index; ++at) {
            const uint8_t* block = blocks.Read(at);
            if (block == nullptr) return std::nullopt;
            end += u16(block, kBlockLength);
        }
        if (details.GetCount() > 0 && details.First() == nullptr) return std::nullopt;
        return Block{end};
    }

private:
    uint32_t fStory;
    bool fReady = false;
    std::array<TableCursor, kSubTables> fCursors;
};

struct Marker {
    uint16_t length;
    uint8_t kind;
    uint32_t key;
};

// The marker record at an index; none past the end or on a failed read,
// which ends the walk rather than reading the record before it again.
std::optional<Marker> markerAt(TableCursor& markers, uint32_t index) {
    const uint8_t* record = markers.Read(index);
    if (record == nullptr) return std::nullopt;
    return Marker{u16(record, kMarkerLength), u8(record, kMarkerKind), u32(record, kMarkerKey)};
}

int32_t clamp(int64_t value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace

std::optional<int32_t> anchorPosition(FSINTF* file, uint16_t storyTable, uint32_t story, uint32_t marker) {
    StoryWalker walker(file, storyTable, story);
    if (!walker.HasMarkers()) return std::nullopt;
    const std::optional<Block> block = walker.PlaceBlock();
    if (!block) return std::nullopt;
    int64_t sum = 0;
    for (uint32_t at = 0;; ++at) {
        const std::optional<Marker> record = markerAt(walker.Markers(), at);
        if (!record) return std::nullopt;
        if (record->key == marker || sum > block->end) return clamp(sum + record->length);
        sum += record->length;
    }
}

std::optional<Range> sourceRange(FSINTF* file, uint16_t storyTable, uint32_t story, uint32_t marker) {
    StoryWalker walker(file, storyTable, story);
    if (!walker.HasMarkers()) return std::nullopt;
    const std::optional<Block> block = walker.PlaceBlock();
    TableCursor& markers = walker.Markers();
    int64_t sum = 0;
    uint32_t at = 0;
    for (;; ++at) {
        const std::optional<Marker> record = markerAt(markers, at);
        if (!record) return std::nullopt;
        if (block && sum > block->end) return std::nullopt;
        sum += record->length;
        if (record->key == marker) break;
    }
    int64_t end = sum;
    if (!block) {
        if (const std::optional<Marker> next = markerAt(markers, at + 1)) end += next->length;
        return Range{clamp(sum), clamp(end)};
    }
    while (const std::optional<Marker> next = markerAt(markers, ++at)) {
        end += next->length;
        if (next->kind == kRunEnd) break;
    }
    return Range{clamp(sum), clamp(end)};
}

}  // namespace story_positions
