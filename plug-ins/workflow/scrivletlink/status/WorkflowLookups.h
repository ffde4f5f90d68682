#pragma once

// What the status display asks of the workflow model and the layout, shared by
// the utilities, the adornment, the tips and the updater: a story's link and
// lock information, the page items that show a story, and adornment checks.
#include "lintel/IAdornments.h"
#include "lintel/IDataBase.h"
#include "lintel/ILinks.h"
#include "lintel/IWorkflow.h"
#include "lintel/InterfacePtr.h"
#include "lintel/TSString.h"

#include <cstdint>
#include <vector>

namespace scrivletlink {

// A utility interface of the host's utilities class; null when absent.
ITSUnknown* UtilsBossQuery(TSIID iid);
template <class I>
InterfacePtr<I> queryUtils() {
    return InterfacePtr<I>(static_cast<I*>(UtilsBossQuery(I::kDefaultIID)));
}

// An interface of an object of a database; null for an invalid UID.
template <class I>
InterfacePtr<I> instantiate(IDataBase* database, UID uid, TSIID iid = I::kDefaultIID) {
    if (!database || uid == kInvalidUID || !database->IsValidUID(uid)) return InterfacePtr<I>();
    return InterfacePtr<I>(static_cast<I*>(database->Instantiate(uid, iid)));
}

// A managed story's link and the resource that names its file.
struct StoryLink {
    IDataBase* database = nullptr;
    UID link = kInvalidUID;
    UID resource = kInvalidUID;
    InterfacePtr<ILink> linkObject;
};
// False when the story has no database, its document no links manager, or the
// story no link or resource.
bool findStoryLink(const UIDRef& story, StoryLink* found);

// The resource's lock information, lock state and owner record (any may be null).
struct StoryLock {
    InterfacePtr<ILockInfo> info;
    InterfacePtr<ILockState> state;
    InterfacePtr<ILockOwner> owner;
};
StoryLock storyLock(const StoryLink& link);

bool isManaged(const UIDRef& story);

// Every managed story of a document, in the order the workflow lists them.
std::vector<UID> managedStories(IDataBase* document);

// The page items that show a story: for a story, the page item of each of its
// frames (each once); for anything else the UID itself.
std::vector<UID> storyPageItems(IDataBase* database, UID story);

// Whether the item's adornment list holds the class at a draw order in the mask.
bool hasAdornment(IDataBase* database, UID item, ClassID adornment, std::uint32_t drawOrderMask = 0xFFF);

// Runs the add or remove adornment command for the class on the items
// (undoable or not); answers the global error code it left.
ErrorCode runAdornmentCommand(ClassID command, ClassID adornment, IDataBase* database, const std::vector<UID>& items,
                              bool undoable);

// The item whose host workflow adornment goes with this item: the item itself
// when it holds no content but is a frame of its own, else the content's
// object when that is a text frame. kInvalidUID for neither.
UID hostAdornmentHolder(IDataBase* database, UID item);

// Takes the host's own workflow adornment off the items that carry it (each
// once); answers true when that command failed.
bool removeHostAdornment(IDataBase* database, const std::vector<UID>& items);

// The session's current user name.
TSString currentUserName();

}  // namespace scrivletlink
