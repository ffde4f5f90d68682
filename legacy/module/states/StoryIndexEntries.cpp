/*
 * Builds the index entry list of one story. The index story gets its entries from the
 * cross-references, all at position 0; other stories get theirs from a marker table, placed by the
 * running sum of marker lengths. Both paths look up the topic, fill a reference's fields and let
 * addEntry attach them to the list, dropping records without a topic. A marker without a type of
 * its own takes an earlier one, so markers must be read in order.
 */
#include "tsmodule/StoryIndexEntries.h"

#include "RecordFields.h"
#include "tsmodule/ChildElements.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/TS65IndexEntry.h"
#include "tsmodule/TS65IndexEntryList.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TableCursor.h"

#include <new>
#include <optional>

using namespace record_fields;

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint16_t kNoTable = 0xFFFF;
constexpr uint32_t kIndexStory = 36;
constexpr char kNoElement[] = "Failed to make the index entries";

// The cross-reference record.
constexpr uint32_t kReferenceTopic = 0;
constexpr uint32_t kReferenceTarget = 4;
constexpr uint32_t kReferenceFlags = 8;

// The index marker record.
constexpr uint32_t kMarkerSize = 16;
constexpr uint32_t kMarkerLength = 0;
constexpr uint32_t kMarkerKind = 2;
constexpr uint32_t kMarkerCount = 4;
constexpr uint32_t kMarkerFlags = 6;
constexpr uint32_t kMarkerTopic = 8;
constexpr uint32_t kMarkerStyle = 12;
constexpr uint8_t kIndexMarker = 1;
constexpr uint32_t kFirstMarkerType = 1;

// The topic element of a topic key. Key 0 is no topic: the map's lookup
// refuses it by raising, which would cost the story every entry.
std::optional<uint32_t> topicOf(TS65Support& support, uint32_t key) {
    uint32_t element = kNone;
    if (key == 0 || !support.FindIndexTopic(key, element)) return std::nullopt;
    return element;
}

void options(TS65IndexReference::Fields& fields, uint32_t flags) {
    // Flags 0x05 give options 1, 0, 1.
    for (uint32_t bit = 0; bit < 3; ++bit) fields.options[bit] = (flags >> bit) & 1u;
}

// A cross-reference's type, by the first of flag bits 3 to 6 set.
uint32_t crossReferenceType(uint8_t flags) {
    if (flags & 0x08) return 10;
    if (flags & 0x10) return 12;
    if (flags & 0x20) return 13;
    if (flags & 0x40) return 14;
    return 0;
}

// A marker's type, by its flag bits 6, 5, 4, 7 and 3 in that order; none
// when it names none and takes the type of the marker before it.
std::optional<uint32_t> markerType(uint16_t flags) {
    // The order settles overlaps: 0x60 gives 2, because 0x40 is tested before 0x20.
    if (flags & 0x40) return 2;
    if (flags & 0x20) return TS65IndexReference::kStyleRange;
    if (flags & 0x10) return TS65IndexReference::kParagraphCount;
    if (flags & 0x80) return 0;
    if (flags & 0x08) return 1;
    return std::nullopt;
}

void addEntry(Element& list, uint32_t topic, int32_t position, const TS65IndexReference::Fields& fields) {
    // The hold keeps the entry owned while its reference is attached, and lets go when the entry
    // joins the list.
    tsmodule::ElementHold<TS65IndexEntry> entry(new (std::nothrow) TS65IndexEntry(topic, position));
    ThrowIfNull(entry.get(), kNoElement);
    tsmodule::AddNewChild(entry.get(), new (std::nothrow) TS65IndexReference(fields), kNoElement);
    tsmodule::AddNewChild(&list, entry.release(), kNoElement);
}

void addCrossReferences(TS65Support& support, Element& list) {
    for (const tsmodule::IndexMarkerEntry& entry : support.GetIndexMarkerEntries()) {
        const std::optional<uint32_t> topic = topicOf(support, u32(entry.bytes, kReferenceTopic));
        if (!topic) continue;
        const uint8_t flags = entry.bytes[kReferenceFlags];
        TS65IndexReference::Fields fields;
        fields.type = crossReferenceType(flags);
        // A target without a topic is stored as kNone and the entry stays, whereas a missing topic
        // of its own drops it.
        fields.value = topicOf(support, u32(entry.bytes, kReferenceTarget)).value_or(kNone);
        fields.crossReference = 1;
        options(fields, flags);
        addEntry(list, *topic, 0, fields);
    }
}

// No lower bound is needed, as the position only sums unsigned lengths.
int32_t clamp(int64_t value) { return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value); }

// A failed read ends the walk rather than looking at the record before it
// again.
void addMarkers(TS65Support& support, uint16_t markerTable, Element& list) {
    TableCursor markers;
    // A table that does not open leaves the list empty instead of raising.
    if (markers.Open(support.GetFSInterfaceToTS65File(), markerTable) != 0) return;
    int64_t position = 0;
    uint32_t previousType = kFirstMarkerType;
    uint8_t record[kMarkerSize];
    for (uint32_t at = 0; at < markers.GetCount() && markers.CopyOf(at, record, kMarkerSize); ++at) {
        // Added before the filters, so skipped records still move the position. Lengths 5 and 3
        // put an entry from the second record at 8, the end of its own length.
        position += u16(record, kMarkerLength);
        if (record[kMarkerKind] != kIndexMarker || record[kMarkerKind + 1] != kIndexMarker) continue;
        const std::optional<uint32_t> topic = topicOf(support, u32(record, kMarkerTopic));
        if (!topic) continue;
        const uint16_t flags = u16(record, kMarkerFlags);
        TS65IndexReference::Fields fields;
        // A first marker without type flags gets type 1; after one with 0x40, a marker with none
        // repeats type 2.
        fields.type = markerType(flags).value_or(previousType);
        options(fields, flags);
        fields.styleRID = u32(record, kMarkerStyle);
        fields.count = record[kMarkerCount];
        // Reached only by markers with a topic, so a dropped marker does not change the inherited
        // type.
        previousType = fields.type;
        addEntry(list, *topic, clamp(position), fields);
    }
}

}  // namespace

Element* MakeStoryIndexEntries(TS65Support& support, uint32_t storyRID, uint16_t markerTable) {
    tsmodule::ElementHold<TS65IndexEntryList> list(new (std::nothrow) TS65IndexEntryList);
    ThrowIfNull(list.get(), kNoElement);
    // The index story is tested first, so a marker table passed with it goes unread.
    if (storyRID == u32(support.GetPublicationRecord(), kIndexStory))
        addCrossReferences(support, *list);
    else if (markerTable != kNoTable)
        addMarkers(support, markerTable, *list);
    // Ownership goes to the caller, also when the list is empty.
    return list.release();
}
