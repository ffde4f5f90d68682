/*
 * Links a story to the frames its text runs through, keeping the frame list moved in at
 * construction.
 */
#include "tsmodule/TS65TextFlow.h"

#include "marvosa/ValueUtil.h"

#include <utility>

TS65TextFlow::TS65TextFlow(uint32_t parentStory, tsmodule::ModuleVector<MVID_MVType> frames)
    : Element(kElementType), fParentStory(parentStory), fFrames(std::move(frames)) {}

Value* TS65TextFlow::GetStory() { return ValueUtil::CreateValueMVID(fParentStory, MVGParentStory::kElementType); }

Value* TS65TextFlow::GetTextFrameList() {
    ValueIdRefList* list = ValueUtil::CreateValueIdRefList();
    if (list == nullptr) return nullptr;
    // The list keeps the order of fFrames; without frames it comes back empty, not null.
    for (const MVID_MVType& frame : fFrames) list->Add(frame.id, frame.mvType);
    return list;
}
