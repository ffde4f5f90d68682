/*
 * Brings the adornments on the page items of some stories into line with the requested mode. A
 * reading step first sorts the items into lists, then up to three commands run on those lists
 * inside one command sequence, and last the icons are redrawn if asked. A failing command does not
 * stop the pass: its error code is cleared and the next command still runs.
 */
#include "AdornmentUpdatePass.h"

#include "ScrivletIds.h"
#include "WorkflowLookups.h"

#include "lintel/CmdUtils.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IAdornments.h"
#include "lintel/IHierarchy.h"
#include "lintel/ISelection.h"

#include <unordered_set>

namespace scrivletlink {

namespace {

const ClassID kLockAdornment{kLockAdornmentClass};

// adorned holds the items that had the lock adornment before the commands ran, so an item that is
// in add is not in adorned, while in Remove mode the same items fill both remove and adorned.
struct PassLists {
    std::vector<UID> add, remove, host, adorned;
};

// Changes nothing in the document. Items already in the wanted state go into neither add nor
// remove, so repeating a pass asks for no needless change.
PassLists collect(IDataBase* database, const std::vector<UID>& stories, PassMode mode) {
    PassLists lists;
    std::unordered_set<std::uint32_t> seen, hostSeen;
    for (UID story : stories) {
        for (UID item : storyPageItems(database, story)) {
            // An item reached a second time is skipped, or it would stand twice in a command's
            // list.
            if (!seen.insert(item.Get()).second) continue;
            const bool adorned = hasAdornment(database, item, kLockAdornment);
            if (adorned) lists.adorned.push_back(item);
            if (mode == PassMode::Add && !adorned) lists.add.push_back(item);
            if (mode == PassMode::Remove && adorned) lists.remove.push_back(item);
            const UID holder = hostAdornmentHolder(database, item);
            // Different items may lead to the same holder. hostSeen lets each holder through once,
            // and it is then listed only if it really carries the host's adornment.
            if (holder != kInvalidUID && hostSeen.insert(holder.Get()).second &&
                hasAdornment(database, holder, kHostAdornmentBoss, kAdornmentDrawOrderMask))
                lists.host.push_back(holder);
        }
    }
    return lists;
}

// The adorned items' icons are drawn again in the front view when it shows the document.
void redrawAdorned(IDataBase* database, const std::vector<UID>& adorned) {
    const auto layout = queryUtils<ILayoutUtils>();
    if (!layout || adorned.empty()) return;
    InterfacePtr<ITSUnknown> front(layout->QueryFrontDocument());
    // The front view can only draw items of its own document, so a pass over a background document
    // ends here.
    if (!front || GetDataBase(front.get()) != database) return;
    InterfacePtr<ITSUnknown> view(layout->QueryFrontView());
    InterfacePtr<ILayoutViewGraphics> graphics(view, UseDefaultIID());
    InterfacePtr<IViewGraphicsData> data(graphics ? graphics->QueryGraphicsData() : nullptr);
    if (!data) return;
    for (UID item : adorned) {
        const auto list = instantiate<IAdornmentList>(database, item);
        const auto shape = instantiate<ITransform>(database, item);
        if (!list || !shape) continue;
        for (std::int32_t i = 0; i < list->CountAdornments(); ++i) {
            // The list is read afresh after the commands, so an adornment that Remove mode has
            // taken off is no longer found and not invalidated.
            if (list->GetAdornmentClass(i) != kLockAdornment) continue;
            InterfacePtr<IAdornmentShape> adornment(list->QueryAdornment(i));
            if (adornment)
                adornment->Invalidate(shape.get(), kLockAdornmentDrawOrder, data.get(), kLockAdornment,
                                      static_cast<std::int32_t>(kDrawAdornmentsFlag));
        }
    }
}

}  // namespace

// Does nothing for a null database, an empty story list, or a document whose workflow flag is set;
// callers rely on the first two and pass on what they found unchecked.
void updateAdornments(IDataBase* database, const std::vector<UID>& stories, PassMode mode, bool redraw) {
    if (!database || stories.empty()) return;
    if (const auto flag = instantiate<IDocumentWorkflowFlag>(database, database->GetRootUID()); flag && flag->Get())
        return;
    PassLists lists = collect(database, stories, mode);
    {
        // The scope closes before the redraw, so only the three commands belong to the sequence.
        CmdSequenceScope sequence;
        if (runAdornmentCommand(kAddAdornmentCmdBoss, kLockAdornment, database, lists.add, false) != kSuccess) {
            // Items the adornment could not go on end up without it.
            TSSetGlobalErrorCode(kSuccess);
            // In Add mode remove is empty until now, so the next command gets just the items whose
            // add failed. The code is cleared first so that this command does not start with an
            // error set.
            lists.remove.insert(lists.remove.end(), lists.add.begin(), lists.add.end());
        }
        if (runAdornmentCommand(kRemoveAdornmentCmdBoss, kLockAdornment, database, lists.remove, false) != kSuccess)
            TSSetGlobalErrorCode(kSuccess);
        if (runAdornmentCommand(kRemoveAdornmentCmdBoss, kHostAdornmentBoss, database, lists.host, false) != kSuccess)
            TSSetGlobalErrorCode(kSuccess);
    }
    if (redraw) redrawAdorned(database, lists.adorned);
    // The pass runs inside another's command, which a code left here would roll back.
    TSSetGlobalErrorCode(kSuccess);
}

}  // namespace scrivletlink
