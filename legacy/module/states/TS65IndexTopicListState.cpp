/*
 * Builds the index topics from a table in which a topic is a run of consecutive records, its first
 * record giving the length of the run. Init counts the topic records and also appends the
 * cross-reference records to the index marker entries in the support. CreateElement then walks the
 * groups, gathers the texts of each into one topic, and maps the topic to the keys of all its
 * records. A missing or unopened topic table gives no element, while a failed read during the walk
 * raises.
 */
#include "tsmodule/TS65IndexTopicListState.h"

#include "RecordFields.h"
#include "tsmodule/ChildElements.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/TS65IndexTopic.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TableCursor.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

using namespace record_fields;

namespace {

constexpr uint16_t kNoTable = 0xFFFF;
constexpr uint32_t kCrossReferenceTable = 34;

// The topic record.
constexpr uint32_t kTopicSize = 62;
constexpr uint32_t kFlags = 0;
constexpr uint32_t kGroupSize = 2;
// The text field runs up to the key: 58 - 6 = 52 bytes. The key's four bytes then end the record
// at 62.
constexpr uint32_t kText = 6;
constexpr uint32_t kTopic = 58;
constexpr uint16_t kNotAGroupStart = 0x0001;
// A mask of three bits, any of which puts the text among the flagged ones.
constexpr uint16_t kFlaggedText = 0x000E;

constexpr char kNoElement[] = "Failed to make the index topics";
constexpr char kFailedTopicRead[] = "Failed to retrieve the index topic record";

}  // namespace

TS65IndexTopicListState::~TS65IndexTopicListState() {
    if (fSupport != nullptr) ReleaseTS65Support();
}

void TS65IndexTopicListState::Init(uint16_t tid) {
    AssertThat(fInitialized == 0, "Init() called twice");
    fInitialized = 1;
    // Having no table is allowed: fReady stays false, and CreateElement returns null.
    if (tid == kNoTable) return;
    fSupport = AcquireTS65Support();
    ThrowIfNull(fSupport, "NULL pointer returned from TS65Support!");
    fReady = true;
    fTID = tid;
    TableCursor topics;
    if (topics.Open(fSupport->GetFSInterfaceToTS65File(), tid) != 0) {
        // Remembered and not raised, so CreateElement gives no element; the cross references are
        // not added in this case.
        fFailed = true;
        return;
    }
    fCount = topics.GetCount();
    topics.Close();
    AddCrossReferences();
}

// The entries already there stay first; the list is stored back whole.
void TS65IndexTopicListState::AddCrossReferences() {
    TableCursor references;
    if (references.Open(fSupport->GetFSInterfaceToTS65File(), fSupport->GetPublicationWord(kCrossReferenceTable)) !=
        0)
        return;
    tsmodule::ModuleVector<tsmodule::IndexMarkerEntry> entries(fSupport->GetIndexMarkerEntries());
    for (uint32_t at = 0; at < references.GetCount(); ++at) {
        tsmodule::IndexMarkerEntry entry{};
        // A record that cannot be copied is left out, and the rest are still added.
        if (references.CopyOf(at, entry.bytes, tsmodule::IndexMarkerEntry::kSize)) entries.push_back(entry);
    }
    references.Close();
    fSupport->SetIndexMarkerEntries(entries);
}

Element* TS65IndexTopicListState::CreateElement() {
    if (!fReady || fFailed) return nullptr;
    tsmodule::ElementHold<TS65IndexTopicList> list(new (std::nothrow) TS65IndexTopicList);
    ThrowIfNull(list.get(), kNoElement);
    TableCursor topics;
    // Unlike in Init, a failure here raises, since the table could be opened before.
    if (topics.Open(fSupport->GetFSInterfaceToTS65File(), fTID) != 0) throw TS65FailedRead(kFailedTopicRead);
    // The table may have shrunk since Init counted it.
    const uint32_t count = std::min(fCount, topics.GetCount());
    uint8_t record[kTopicSize];
    // The step is in the body, because a group moves the walk on by its whole length.
    for (uint32_t at = 0; at < count;) {
        if (!topics.CopyOf(at, record, kTopicSize)) throw TS65FailedRead(kFailedTopicRead);
        const int16_t size = s16(record, kGroupSize);
        // A group of no records would hold the walk at its first record.
        if ((u16(record, kFlags) & kNotAGroupStart) != 0 || size <= 0) {
            ++at;
            continue;
        }
        // A group may claim more records than remain: at 8 with size 5 and count 10, min(5, 2)
        // gives an end of 10.
        const uint32_t end = at + std::min<uint32_t>(static_cast<uint32_t>(size), count - at);
        TS65IndexTopic::Texts flagged, texts;
        tsmodule::ModuleVector<uint32_t> keys;
        // Starts with the group's first record again, as that one carries a text and a key too.
        // The buffer is overwritten, which is why the size was taken out before.
        for (uint32_t member = at; member < end; ++member) {
            if (!topics.CopyOf(member, record, kTopicSize)) throw TS65FailedRead(kFailedTopicRead);
            const char* text = reinterpret_cast<const char*>(record + kText);
            // The length is bounded because a text that fills all 52 bytes has no closing zero.
            tsmodule::ModuleString copy(text, strnlen(text, kTopic - kText));
            ((u16(record, kFlags) & kFlaggedText) != 0 ? flagged : texts).push_back(std::move(copy));
            keys.push_back(u32(record, kTopic));
        }
        auto* topic = tsmodule::AddNewChild(
            list.get(), new (std::nothrow) TS65IndexTopic(std::move(flagged), std::move(texts)), kNoElement);
        // The keys had to be collected first, as the topic has its ID only once it is made.
        for (const uint32_t key : keys) fSupport->AddIndexTopicMapping(topic->GetID(), key);
        at = end;
    }
    return list.release();
}
