/*
 * Converts one story record into a child story element and the states for its run lists. Init()
 * copies the record and reads the run lengths, and CreateElement() uses them to build the text,
 * register the story's mappings and inline graphics, and add links, anchors and index entries.
 * Replacing marker bytes can change the text's length, in which case the stored run lengths change
 * with it. CreateElement() therefore has to run before NextChildState(), which passes those
 * lengths to the run lists.
 */
#include "tsmodule/TS65StoryState.h"

#include "RecordFields.h"
#include "marvosa/MVXferBytes.h"
#include "tsmodule/CharacterRecord.h"
#include "tsmodule/ChildElements.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/ModuleMemory.h"
#include "tsmodule/StartedState.h"
#include "tsmodule/StoryIndexEntries.h"
#include "tsmodule/StoryText.h"
#include "tsmodule/SubTextRecord.h"
#include "tsmodule/TS65CharacterRunStates.h"
#include "tsmodule/TS65ChildStory.h"
#include "tsmodule/TS65HyperlinkStates.h"
#include "tsmodule/TS65ParagraphRunStates.h"
#include "tsmodule/TS65SubTextStates.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TS65TabRunStates.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace record_fields;

namespace {

// The story record's tables and identifier.
constexpr uint32_t kHoleTable = 0;
// These are byte offsets into the copied story record, where each table is named by a 16-bit TID.
constexpr uint32_t kTextTable = 4;
constexpr uint32_t kCharacterRunTable = 6;
constexpr uint32_t kParagraphRunTable = 8;
constexpr uint32_t kTabRunTable = 10;
constexpr uint32_t kInlineGraphicTable = 12;
constexpr uint32_t kIndexMarkerTable = 14;
constexpr uint32_t kSubTextTable = 16;
constexpr uint32_t kStoryRID = 36;

constexpr uint32_t kSubTextKind = 2;
constexpr uint16_t kTCYKind = 2;
constexpr uint32_t kTCYCount = 4;
constexpr uint32_t kTCYCharacters = 6;
// The characters end before the record's other fields.
constexpr uint32_t kTCYCharactersEnd = 46;
// Compared with bytes of the converted text, so it is looked for after ConvertStoryBytes() has
// run.
constexpr uint8_t kTCYMarker = 20;
constexpr uint32_t kHoleTextBlock = 20;

constexpr char kRunReadFailure[] = "GetRecord() failed for retrieving the character run record";
constexpr char kCharacterCountFailure[] = "Unable to read the number of character runs in the story";

// A run table the record names; 0 and 0xFFFF both mean none.
bool Names(uint16_t tid) { return tid != 0 && tid != TS65TableListState::kNoTable; }

// The index of the run, by stored lengths, whose end first reaches `position`
// (counted from 1); the count when no run does.
template <class Lengths>
size_t RunReaching(const Lengths& lengths, uint64_t position) {
    // With lengths 5 and 3, position 5 gives run 0, position 6 gives run 1, and position 9 gives
    // 2, which is the count. The sum is 64 bits wide so that many long runs cannot wrap it.
    uint64_t end = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        end += lengths[i];
        if (end >= position) return i;
    }
    return lengths.size();
}

void Grow(tsmodule::ModuleVector<uint32_t>& lengths, size_t index, int32_t growth) {
    // RunReaching() answers with the count when no run holds the position, and such an index is
    // passed over here.
    if (index >= lengths.size()) return;
    // Worked out in signed 64 bits so that shrinking an empty run stops at 0: length 0 with growth
    // -1 stays 0 instead of wrapping to a huge length.
    const int64_t grown = int64_t{lengths[index]} + growth;
    lengths[index] = grown < 0 ? 0 : static_cast<uint32_t>(grown);
}

}  // namespace

void TS65StoryState::Init(uint16_t tid, uint32_t rix, uint32_t parent) {
    BeginInit(tid);
    RequireParameter(tid != kNoTable, "Invalid TID!");
    RequireParameter(rix != kNoRecord, "Invalid RIX!");
    fRIX = rix;
    fParent = parent;
    const uint8_t* record = ReadRecord(rix, "GetRecord() failed to retrieve the story record");
    ThrowIfReadFailed(record == nullptr ? 0xFFFF : 0, "GetRecord() failed to retrieve the story record");
    // TableOf() reads from this copy, so it has to be filled before any of the counts and run
    // lists below.
    std::memcpy(fRecord, record, kRecordSize);

    // The text table holds one record per character, so its record count is the length of the
    // story.
    const uint32_t characters = CountOf(TableOf(kTextTable), kCharacterCountFailure);
    ReadCharacterRuns(characters);
    ReadParagraphRuns();
    // Tab and sub-text tables are optional and are skipped when not named. The character and
    // paragraph tables are read without that test, so a failed count there stops Init().
    if (Names(TableOf(kTabRunTable))) ReadTabRuns(characters);
    if (Names(TableOf(kSubTextTable))) ReadSubTextRuns();
}

uint16_t TS65StoryState::TableOf(uint32_t offset) const { return u16(fRecord, offset); }

uint32_t TS65StoryState::CountOf(uint16_t tid, const char* failure) {
    RecordAddress address;
    address.tid = tid;
    uint32_t count = 0;
    ThrowIfReadFailed(fFile->GetNumRecords(address, count), failure);
    return count;
}

const uint8_t* TS65StoryState::RecordOf(uint16_t tid, uint32_t rix, const char* failure) {
    uint16_t status = 0;
    const uint8_t* record = ReadRecordOf(tid, rix, status);
    // A table too short for its own count yields no record.
    ThrowIfReadFailed(record == nullptr ? (status != 0 ? status : 0xFFFF) : 0, failure);
    return record;
}

void TS65StoryState::ReadCharacterRuns(uint32_t characters) {
    const uint16_t tid = TableOf(kCharacterRunTable);
    const uint32_t count = CountOf(tid, kCharacterCountFailure);
    const bool japanese = fSupport->GetJapaneseFlag() != 0;
    uint64_t sum = 0;
    for (uint32_t rix = 0; rix < count; ++rix) {
        const uint8_t* run = RecordOf(tid, rix, kRunReadFailure);
        const uint32_t start = static_cast<uint32_t>(sum);
        const uint32_t length = u16(run, 0);
        // A run that passes the text ends with it; later ones are never read.
        fCharacterRuns.push_back(std::min(length, characters - start));
        // The last run of the table is left out, so a drop cap start has another run after it.
        if (character_record::MayBeDropCap(run, japanese) && rix + 1 < count) fDropCapStarts.push_back(start);
        sum += length;
        if (sum > characters) break;
    }
}

void TS65StoryState::ReadParagraphRuns() {
    const uint16_t tid = TableOf(kParagraphRunTable);
    const uint32_t count = CountOf(tid, "Unable to read the number of paragraph runs in the story");
    // Kept as stored: the paragraph runs answer for their own lengths.
    for (uint32_t rix = 0; rix < count; ++rix)
        fParagraphRuns.push_back(u16(RecordOf(tid, rix, kRunReadFailure), 0));
}

void TS65StoryState::ReadTabRuns(uint32_t characters) {
    const uint16_t tid = TableOf(kTabRunTable);
    const uint32_t count = CountOf(tid, "Unable to read the number of tab runs in the story");
    uint64_t sum = 0;
    for (uint32_t rix = 0; rix < count; ++rix) {
        const uint32_t length = u16(RecordOf(tid, rix, kRunReadFailure), 0);
        const uint32_t start = static_cast<uint32_t>(sum);
        // Cut to the text in the same way as the character runs, with the same guarantee that the
        // subtraction stays at or above 0.
        fTabRuns.push_back(std::min(length, characters - start));
        sum += length;
        if (sum > characters) break;
    }
}

void TS65StoryState::ReadSubTextRuns() {
    const uint16_t tid = TableOf(kSubTextTable);
    const uint32_t count = CountOf(tid, "Unable to read the number of rubi runs in the story");
    for (uint32_t rix = 0; rix < count; ++rix) {
        const uint8_t* run = RecordOf(tid, rix, kRunReadFailure);
        // Both lists grow together, so one index gives the length and the kind of the same record.
        // ProcessStoryText() relies on this, and also uses that index as the record index.
        fSubTextRuns.push_back(u16(run, 0));
        fSubTextKinds.push_back(u16(run, kSubTextKind));
    }
}

Element* TS65StoryState::CreateElement() {
    RequireInit();
    MVMemXferBytes* text = ReadText();
    auto* story = new (std::nothrow) TS65ChildStory(text);
    // No story exists to take the text over when the allocation failed, so it is freed here before
    // ThrowIfNull() throws.
    if (story == nullptr) delete text;
    ThrowIfNull(story, "Failed to make the child story");
    try {
        AddStoryToMappingTable();
        AddStoryChildren(*story);
        // Uses the inline positions that ReadText() collected, so it cannot come before the text
        // is read.
        AddInlineGraphic();
    } catch (...) {
        delete story;
        throw;
    }
    return story;
}

MVMemXferBytes* TS65StoryState::ReadText() {
    const uint16_t tid = TableOf(kTextTable);
    const uint32_t count = CountOf(tid, "Unable to read the number of characters in the story");
    // An empty story has no text object, and the child story is made with null.
    if (count == 0) return nullptr;
    struct Buffer {
        uint8_t* bytes;
        // The destructor releases the buffer on the normal return and also when a read or a later
        // step throws.
        ~Buffer() { tsmodule::freeBlock(bytes); }
    } buffer{static_cast<uint8_t*>(
        tsmodule::allocateOrThrow(count, "Allocation failed when allocating buffer to read in the story"))};
    // Conversion appends to this list chunk by chunk, so positions from an earlier call must not
    // remain in it.
    fInlinePositions.clear();
    for (uint32_t first = 0; first < count; first += kTextChunk) {
        // The last chunk takes what is left, so the copy below ends exactly at the end of the
        // buffer.
        const uint32_t chunk = std::min(kTextChunk, count - first);
        RecordAddress address;
        address.tid = tid;
        address.rix = first;
        void* read = nullptr;
        ThrowIfReadFailed(fFile->GetRecords(address, chunk, read), "Unable to read the text");
        std::memcpy(buffer.bytes + first, read, chunk);
        // Each read hands over a block of its own, which is released once its bytes are in the
        // buffer.
        tsmodule::freeBlock(read);
        // Converts the chunk in place. The chunk's offset goes along so that positions can be
        // counted from the start of the story and not of the chunk.
        tsmodule::ConvertStoryBytes(buffer.bytes + first, chunk, first, fInlinePositions);
    }
    // Has to come before ProcessStoryText(), while the text still has its stored length and the
    // paragraph runs and drop cap starts still match it.
    tsmodule::ApplyDropCapTabRule(buffer.bytes, count, fParagraphRuns, fDropCapStarts);
    const tsmodule::ModuleVector<uint8_t> story = ProcessStoryText(buffer.bytes, count);
    return TS65ChildStory::HoldText(story.data(), static_cast<uint32_t>(story.size()),
                                    "Failed to hold the story text");
}

// In a Japanese document a marker byte followed by a TCY run stands for the
// run's upright characters. The text grows by what each replacement adds, and
// so do the runs that hold it, so that the run lists walk the final text.
tsmodule::ModuleVector<uint8_t> TS65StoryState::ProcessStoryText(const uint8_t* converted, uint32_t count) {
    tsmodule::ModuleVector<uint8_t> text;
    if (fSupport->GetJapaneseFlag() == 0 || fSubTextRuns.empty()) {
        text.assign(converted, converted + count);
        return text;
    }
    struct Replacement {
        size_t subText, paragraph, tab, character;
        int32_t growth;
    };
    tsmodule::ModuleVector<Replacement> replacements;
    uint32_t copied = 0;
    uint64_t runStart = 0;
    // Going through the text by character run gives the run index for each marker directly. Bytes
    // beyond the last run are not searched and are copied unchanged after the loop.
    for (size_t run = 0; run < fCharacterRuns.size(); runStart += fCharacterRuns[run++]) {
        const uint64_t runEnd = std::min<uint64_t>(runStart + fCharacterRuns[run], count);
        for (uint64_t p = runStart; p < runEnd; ++p) {
            if (converted[p] != kTCYMarker) continue;
            // RunReaching() counts positions from 1 while p counts from 0, hence p + 1.
            const size_t subText = RunReaching(fSubTextRuns, p + 1);
            if (subText >= fSubTextRuns.size() || fSubTextKinds[subText] != kTCYKind) continue;
            const uint8_t* record =
                RecordOf(TableOf(kSubTextTable), static_cast<uint32_t>(subText), kRunReadFailure);
            // The record has room for 46 - 6 = 40 characters, so a stored count of 50 is cut to 40
            // and the copy stays inside the field.
            const uint32_t characters =
                std::min<uint32_t>(u16(record, kTCYCount), kTCYCharactersEnd - kTCYCharacters);
            // Copies the bytes since the previous replacement, then the upright characters. Moving
            // copied to p + 1 drops the marker itself.
            text.insert(text.end(), converted + copied, converted + p);
            text.insert(text.end(), record + kTCYCharacters, record + kTCYCharacters + characters);
            copied = static_cast<uint32_t>(p + 1);
            // The marker gives up its own byte, so 3 characters add 2 to the text, 1 character
            // adds nothing, and a count of 0 shortens the text by 1.
            replacements.push_back({subText, RunReaching(fParagraphRuns, p + 1), RunReaching(fTabRuns, p + 1),
                                    run, static_cast<int32_t>(characters) - 1});
        }
    }
    text.insert(text.end(), converted + copied, converted + count);
    // The run lengths change only after the search is over. The loop above compares them with
    // positions in the text before replacement, so growing a run midway would shift the lookups
    // for later markers.
    for (const Replacement& r : replacements) {
        Grow(fParagraphRuns, r.paragraph, r.growth);
        Grow(fSubTextRuns, r.subText, r.growth);
        Grow(fTabRuns, r.tab, r.growth);
        Grow(fCharacterRuns, r.character, r.growth);
    }
    return text;
}

void TS65StoryState::AddStoryToMappingTable() {
    AssertThat(fInitialized, "Init() not called!");
    const uint16_t tid = TableOf(kHoleTable);
    const uint32_t count =
        CountOf(tid, "GetNumRecords() failed to retrieve the number of hole records belonging to a story");
    for (uint32_t rix = 0; rix < count; ++rix) {
        const uint8_t* hole = RecordOf(tid, rix, "GetRecord() failed to retrieve hole record!");
        tsmodule::StoryMapping entry;
        entry.parentStory = fParent;
        entry.story = u32(fRecord, kStoryRID);
        entry.textBlock = u32(hole, kHoleTextBlock);
        // A story's mapping has no drawing object, so both of its fields carry their "none"
        // values. One entry is added per hole, all with the same story and parent.
        entry.drawingObjectTID = kNoTable;
        entry.drawingObjectRID = kNoRecord;
        ThrowIfFalse(fSupport->AddStoryMapping(entry), "Failed to add a story mapping");
    }
}

// The story's text sources, anchors and index entries.
void TS65StoryState::AddStoryChildren(Element& story) {
    const uint32_t rid = u32(fRecord, kStoryRID);
    TS65HyperlinkSourceListState sources(rid, fParent);
    sources.Init();
    tsmodule::AddNewChild(&story, sources.CreateElement(), "Failed to make the hyperlink sources");
    TS65HyperlinkAnchorListState anchors;
    anchors.Init();
    // A story may have no text anchors, and then no child is added. The sources and the index
    // entries are added without such a test.
    if (Element* made = anchors.CreateTextAnchors(rid, fParent))
        tsmodule::AddNewChild(&story, made, "Failed to make the text anchors");
    tsmodule::AddNewChild(&story, MakeStoryIndexEntries(*fSupport, rid, TableOf(kIndexMarkerTable)),
                          "Failed to make the index entries");
}

TS65State* TS65StoryState::NextChildState() {
    RequireInit();
    enum Child : uint32_t {
        kCharacterRuns,
        kParagraphRuns,
        kTabRuns,
        kRubiRuns,
        kTCYRuns,
        kKentenRuns,
        kDone
    };
    const uint16_t subTexts = TableOf(kSubTextTable);
    // Rubi, TCY and kenten runs share one table. Each list goes over the whole table and keeps the
    // records of its own kind.
    const auto subTextList = [&](uint16_t kind) -> TS65State* {
        if (subTexts == kNoTable) return nullptr;
        return StartedState<TS65SubTextListState>(subTexts, fSubTextRuns, TableOf(kCharacterRunTable),
                                                  fCharacterRuns, kind);
    };
    // A list that does not exist moves the loop on to the next one, so null is returned only when
    // all the lists have been gone through.
    while (fNextChild < kDone) {
        TS65State* child = nullptr;
        switch (fNextChild++) {
        case kCharacterRuns:
            return StartedState<TS65CharacterRunListState>(TableOf(kCharacterRunTable), fCharacterRuns);
        case kParagraphRuns:
            return StartedState<TS65ParagraphRunListState>(TableOf(kParagraphRunTable), fParagraphRuns);
        case kTabRuns:
            if (Names(TableOf(kTabRunTable)))
                return StartedState<TS65TabRunListState>(TableOf(kTabRunTable), fTabRuns);
            break;
        case kRubiRuns:
            child = subTextList(sub_text_record::kRubi);
            break;
        case kTCYRuns:
            child = subTextList(sub_text_record::kTCY);
            break;
        case kKentenRuns:
            child = subTextList(sub_text_record::kKenten);
            break;
        default:
            break;
        }
        if (child != nullptr) return child;
    }
    return nullptr;
}

void TS65StoryState::AddInlineGraphic() {
    const auto tid = static_cast<int16_t>(TableOf(kInlineGraphicTable));
    // The table word 0xFFFF reads as -1 when signed and means no table. A story whose text held no
    // inline positions registers nothing either.
    if (tid == -1 || fInlinePositions.empty()) return;
    ThrowIfFalse(fSupport->AddInlineGraphic(static_cast<uint16_t>(tid), fParent, fInlinePositions),
                 "Failed to register the story's inline graphics");
}
