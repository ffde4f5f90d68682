// The adornment utilities the bridge calls to put the lock adornment on the
// page items of a story's frames and take it off again.
#include "ScrivletIds.h"
#include "WorkflowLookups.h"

#include "lintel/CTSUnknown.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IItemRelation.h"
#include "lintel/ITLAdornmentUtils.h"
#include "lintel/ITextModel.h"
#include "shell/RegisterImplementation.h"

#include <algorithm>

using namespace scrivletlink;

namespace {

const ClassID kLockAdornment{kLockAdornmentClass};

// Copies the list without its invalid entries, so the commands below receive real items only.
std::vector<UID> listed(const UIDList& items) {
    std::vector<UID> uids;
    for (std::int32_t i = 0; i < items.Length(); ++i)
        if (items.At(i) != kInvalidUID) uids.push_back(items.At(i));
    return uids;
}

// The page items of the frames of the story whose frame list (its text model) is given.
std::vector<UID> framePageItems(ITSUnknown* storyFrames, IDataBase** database) {
    *database = storyFrames ? GetDataBase(storyFrames) : nullptr;
    InterfacePtr<ITextModel> text(storyFrames, UseDefaultIID());
    if (!text || !*database) return {};
    std::vector<UID> items;
    for (std::int32_t i = 0, count = text->GetFrameCount(); i < count; ++i) {
        // Frames without a page item are left out, so the result can be shorter than the frame
        // count, or empty.
        const UID item = FindFramePageItem(*database, text->GetNthFrameUID(i));
        if (item != kInvalidUID) items.push_back(item);
    }
    return items;
}

}  // namespace

class SVBridgeAdornmentUtils final : public CTSUnknown<ITLAdornmentUtils> {
public:
    using CTSUnknown::CTSUnknown;

    // Passes the items on as given. AddToStoryFrames differs in first dropping the items that
    // already carry the adornment.
    void AddToItems(const UIDList& items) override { add(items.database, listed(items)); }

    void AddToStoryFrames(ITSUnknown* storyFrames) override {
        IDataBase* database = nullptr;
        std::vector<UID> items = framePageItems(storyFrames, &database);
        // Runs from the back because erasing shifts the entries behind the erased one. With three
        // items and the middle one adorned, index 2 is kept, 1 is erased and 0 is still in its
        // place; a forward loop would skip the entry that moved up.
        for (auto at = items.size(); at-- > 0;)
            if (hasAdornment(database, items[at], kLockAdornment)) items.erase(items.begin() + static_cast<long>(at));
        if (!items.empty()) add(database, items);
    }

    void RemoveFromItems(const UIDList& items) override {
        runAdornmentCommand(kRemoveAdornmentCmdBoss, kLockAdornment, items.database, listed(items), true);
    }

    void RemoveFromStoryFrames(ITSUnknown* storyFrames) override {
        IDataBase* database = nullptr;
        const std::vector<UID> items = framePageItems(storyFrames, &database);
        // A story without placed frames runs no command.
        if (!items.empty()) runAdornmentCommand(kRemoveAdornmentCmdBoss, kLockAdornment, database, items, true);
    }

    bool16 IsStoryAdorned(IDataBase* database, UID story) override {
        // A UID that is a text model is judged by its first frame alone, which stands for the
        // whole story. Any other UID is taken as a page item and tested itself.
        if (const auto text = instantiate<ITextModel>(database, story); text) {
            const UID first = text->GetFrameCount() > 0 ? text->GetNthFrameUID(0) : kInvalidUID;
            return first != kInvalidUID && firstFrameAdorned(database, first) ? kTrue : kFalse;
        }
        return hasAdornment(database, story, kLockAdornment) ? kTrue : kFalse;
    }

    bool16 IsFrameListAdorned(ITSUnknown* storyFrames) override {
        IDataBase* database = storyFrames ? GetDataBase(storyFrames) : nullptr;
        InterfacePtr<ITextModel> text(storyFrames, UseDefaultIID());
        // The count is checked first because frame 0 is asked for next. A story with no frames
        // counts as not adorned.
        if (!text || !database || text->GetFrameCount() <= 0) return kFalse;
        return firstFrameAdorned(database, text->GetNthFrameUID(0)) ? kTrue : kFalse;
    }

private:
    static bool firstFrameAdorned(IDataBase* database, UID frame) {
        const UID item = FindFramePageItem(database, frame);
        return item != kInvalidUID && hasAdornment(database, item, kLockAdornment);
    }

    static void add(IDataBase* database, const std::vector<UID>& items) {
        if (items.empty()) return;
        // On success nothing more is needed. On failure the error code is cleared first, and only
        // then are the same items handed to removeHostAdornment, since work started under a
        // standing error would not run.
        if (runAdornmentCommand(kAddAdornmentCmdBoss, kLockAdornment, database, items, true) == kSuccess) return;
        // The failed command left its code; the host would run nothing more while it stands.
        TSSetGlobalErrorCode(kSuccess);
        removeHostAdornment(database, items);
    }
};

REGISTER_IMPLEMENTATION(SVBridgeAdornmentUtils, 0x18F0D, false);
