/*
 * Walks the story table and gives one parent story per record, each with at most one child state
 * that reads the story itself. The list hands out record indexes in table order. A parent story
 * must create its element before its child is asked for, because the child is started with that
 * element's ID.
 */
#include "tsmodule/TS65StoryListStates.h"

#include "RecordFields.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/StartedState.h"
#include "tsmodule/TS65ParentStory.h"
#include "tsmodule/TS65StoryState.h"
#include "tsmodule/TS65Support.h"

#include <new>

namespace {

// The publication names the story its table of contents was made into.
constexpr uint32_t kTOCStoryRID = 40;

}  // namespace

void TS65StoryListState::Init(uint16_t tid) {
    BeginInit(tid);
    RequireParameter(tid != kNoTable, "Invalid TID passed in for the Story list");
    CountRecords("GetNumRecords() failed for retrieving the number of Story records");
}

Element* TS65StoryListState::CreateElement() {
    RequireInit();
    auto* list = new (std::nothrow) MVGStoryList;
    ThrowIfNull(list, "Failed to make the story list");
    return list;
}

TS65State* TS65StoryListState::NextChildState() {
    RequireInit();
    if (fNext >= fCount) return nullptr;
    return StartedState<TS65ParentStoryState>(fTID, fNext++);
}

void TS65ParentStoryState::Init(uint16_t tid, uint32_t rix) {
    BeginInit(tid);
    fRIX = rix;
}

Element* TS65ParentStoryState::CreateElement() {
    RequireInit();
    RecordAddress address;
    address.tid = fTID;
    address.rix = fRIX;
    ThrowIfReadFailed(fFile->TranslateID(address), "GetRecord() failed to retrieve the story record");
    // The publication record names stories by RID while the walk runs by record index, so the
    // index is translated before comparing. The matching story gets the table of contents style,
    // and the others get kNoIdentifier.
    const bool contents = address.rid == record_fields::u32(fSupport->GetPublicationRecord(), kTOCStoryRID);
    auto* story = new (std::nothrow)
        TS65ParentStory(contents ? fSupport->GetTOCStyleIdentifier() : TS65Support::kNoIdentifier);
    ThrowIfNull(story, "Failed to make the parent story");
    fParent = story->GetID();
    return story;
}

TS65State* TS65ParentStoryState::NextChildState() {
    RequireInit();
    if (fChildGiven) return nullptr;
    // Set before the attempt, so a story whose read failed gives null on later calls instead of
    // being read again. Exceptions other than TS65FailedRead still leave this method.
    fChildGiven = true;
    try {
        return StartedState<TS65StoryState>(fTID, fRIX, fParent);
    } catch (const TS65FailedRead&) {
        // A story that cannot be read costs its own text only; the walk goes
        // on with the next story.
        return nullptr;
    }
}
