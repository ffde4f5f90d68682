// The tips of the workflow: over a frame, the status of the managed story it
// shows (or why it cannot be edited); over the lock adornment, what a click
// on it would do.
#include "ScrivletIds.h"
#include "StatusTips.h"
#include "StoryStatus.h"
#include "WorkflowLookups.h"

#include "lintel/CTSUnknown.h"
#include "lintel/CommandData.h"
#include "lintel/IAssignments.h"
#include "lintel/IItemRelation.h"
#include "lintel/IScrivletBridge.h"
#include "lintel/ITextFrameUtils.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ITip.h"

using namespace scrivletlink;

namespace {

// A tip shows nothing without the workflow bridge: its utilities on the tip's
// class or on the host's utilities.
bool bridgePresent(ITSUnknown* boss) {
    // The object's own utilities are tried first, and the shared ones are queried only when it has
    // none.
    if (InterfacePtr<IScrivletBridgeUtils> own(boss, UseDefaultIID()); own) return true;
    return static_cast<bool>(queryUtils<IScrivletBridgeUtils>());
}

}  // namespace

class SVBridgeFrameTip final : public CTSUnknown<ITip> {
public:
    using CTSUnknown::CTSUnknown;

    TSString GetTipText(const TSPoint&) override {
        InterfacePtr<IItemRelation> relation(this, UseDefaultIID());
        IDataBase* database = GetDataBase(this);
        if (!relation || !database) return TSString();
        UIDRef object{database, database->GetUID(this)};
        const UID related = relation->GetRelatedUID();
        // Starts from the item under the tip and moves to its related item when that is a text
        // frame, so the story is looked up through the frame that shows it.
        if (const auto check = instantiate<ITextFrameCheck>(database, related); check) object.uid = related;
        const auto stories = queryUtils<IStoryRefUtils>();
        if (!stories) return TSString();
        const UIDRef story = stories->GetStoryRef(object);
        if (!bridgePresent(this)) return TSString();
        TSString text;
        if (isManaged(story)) {
            // The result is not needed: if there is no tip, text is still empty and an empty tip
            // is returned.
            storyTipText(story, &text);
            return text;
        }
        const auto assignments = instantiate<IAssignmentData>(database, database->GetRootUID());
        const auto utils = queryUtils<IAssignmentUtils>();
        // Reached for unmanaged stories only. The assignment data must exist on the document, but
        // its content is not read here; the answer comes from the utilities.
        if (assignments && utils && utils->IsDocumentInAssignment(UIDRef{database, database->GetRootUID()}))
            return Translated(tipkey::kNotInAssignment);
        return TSString();
    }
};

class SVBridgeTextLockTip final : public CTSUnknown<ITip> {
public:
    using CTSUnknown::CTSUnknown;

    TSString GetTipText(const TSPoint&) override {
        InterfacePtr<IUIDData> record(this, UseDefaultIID());
        if (!record) return TSString();
        const UIDRef story = record->Get();
        // A record that was never filled, or was filled without a story, gives an empty tip.
        if (!story.database || story.uid == kInvalidUID || !bridgePresent(this)) return TSString();
        const auto workflow = queryUtils<IStoryWorkflowUtils>();
        const auto links = queryUtils<ILinkUtils>();
        // The story state is essential to the tip, but the link utilities are not: without them
        // both link questions count as no and the key is chosen from the state alone.
        if (!workflow) return TSString();
        const std::int32_t state = workflow->GetStoryState(story, 0, 2);
        const bool editInPlace = links && links->StoryNeedsUpdate(story);
        const bool relink = links && links->StoryNeedsRelink(story);
        const char* key = lockTipKey(state, editInPlace, relink);
        // lockTipKey answers null when there is nothing to say for the combination, and the tip
        // stays empty.
        return key ? Translated(key) : TSString();
    }
};

REGISTER_IMPLEMENTATION(SVBridgeFrameTip, 0x18F0B, false);
REGISTER_IMPLEMENTATION(SVBridgeTextLockTip, 0x18F0A, false);
