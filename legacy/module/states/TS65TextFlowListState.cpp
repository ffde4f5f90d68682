#include "tsmodule/TS65TextFlowListState.h"

#include "tsmodule/ChildElements.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/MapKeys.h"
#include "tsmodule/ModuleContainers.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TS65TextFlow.h"

#include <new>
#include <utility>

namespace {

// A run of frames of one story; only two or more frames make a flow.
struct Group {
    uint32_t parentStory = TS65Support::kNoIdentifier;
    tsmodule::ModuleVector<MVID_MVType> frames;
};

// The frame element a filled entry names; false for an entry no frame was
// found for, or one whose frame cannot be found again.
bool FrameOf(const tsmodule::StoryMapping& entry, FSINTF& file, TS65Support& support, MVID_MVType& frame) {
    if (entry.drawingObjectTID == TS65TableListState::kNoTable || entry.drawingObjectRID == kNoRecord) return false;
    RecordAddress address;
    address.tid = entry.drawingObjectTID;
    address.rid = entry.drawingObjectRID;
    if (file.TranslateID(address) != 0) return false;
    TID_RIX key;
    key.tid = address.tid;
    key.rix = address.rix;
    return key.IsValid() && support.FindMappingByRIX(key, frame) != 0;
}

}  // namespace

void TS65TextFlowListState::Init() { BeginInit(kNoTable); }

Element* TS65TextFlowListState::CreateElement() {
    RequireInit();
    auto* list = new (std::nothrow) MVGTextFlowList;
    ThrowIfNull(list, "Failed to make the text flow list");
    try {
        Group group;
        const auto close = [&] {
            if (group.frames.size() >= 2)
                tsmodule::AddNewChild(list, new (std::nothrow) TS65TextFlow(group.parentStory, std::move(group.frames)),
                                      "Failed to make a text flow");
            group = Group{};
        };
        tsmodule::StoryMapping entry{};
        for (uint32_t index = 0; fSupport->GetStoryMapping(index, entry); ++index) {
            MVID_MVType frame;
            // A block without its frame breaks the chain it stood in.
            if (!FrameOf(entry, *fFile, *fSupport, frame)) {
                close();
                continue;
            }
            if (!group.frames.empty() && group.parentStory != entry.parentStory) close();
            group.parentStory = entry.parentStory;
            group.frames.push_back(frame);
        }
        close();
    } catch (...) {
        delete list;
        throw;
    }
    return list;
}
