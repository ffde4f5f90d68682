/*
 * Answers what the status display asks about stories by querying the host's interfaces: the link
 * and resource of a story, its lock record, the page items that show it and the adornments on
 * them. Most lookups go through instantiate and queryUtils, and a null result ends them early with
 * false, an empty list or an invalid UID. removeHostAdornment combines the layout helpers:
 * hostAdornmentHolder maps items to holders, hasAdornment filters these and runAdornmentCommand
 * changes them in one command.
 */
#include "WorkflowLookups.h"

#include "ScrivletIds.h"

#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/IItemRelation.h"
#include "lintel/ISession.h"
#include "lintel/ITextModel.h"
#include "lintel/IUserName.h"

#include <algorithm>

namespace scrivletlink {

ITSUnknown* UtilsBossQuery(TSIID iid) {
    return UtilsBoss::QueryUtils(iid);
}

bool findStoryLink(const UIDRef& story, StoryLink* found) {
    IDataBase* database = story.database;
    if (!database || story.uid == kInvalidUID) return false;
    // The manager is only tested for presence; a document whose root object has none is turned
    // away before FindLink is asked.
    const auto manager = instantiate<ILinkManager>(database, database->GetRootUID());
    const auto utils = queryUtils<ILinkUtils>();
    if (!manager || !utils) return false;
    const UID link = utils->FindLink(story);
    auto linkObject = instantiate<ILink>(database, link);
    if (!linkObject) return false;
    const UID resource = linkObject->GetResourceUID();
    if (resource == kInvalidUID || !database->IsValidUID(resource)) return false;
    // The result is written only after the last check, so a caller's StoryLink is unchanged when
    // the answer is false.
    found->database = database;
    found->link = link;
    found->resource = resource;
    found->linkObject = std::move(linkObject);
    return true;
}

StoryLock storyLock(const StoryLink& link) {
    StoryLock lock;
    lock.info = instantiate<ILockInfo>(link.database, link.resource);
    if (!lock.info) return lock;
    // State and owner are queried from the lock information object itself, hence the early return
    // without it. Either can be null on its own.
    lock.state = InterfacePtr<ILockState>(lock.info, UseDefaultIID());
    lock.owner = InterfacePtr<ILockOwner>(lock.info, UseDefaultIID());
    return lock;
}

bool isManaged(const UIDRef& story) {
    const auto utils = queryUtils<IWorkflowUtils>();
    return utils && story.database && utils->IsManaged(story);
}

std::vector<UID> storyPageItems(IDataBase* database, UID story) {
    std::vector<UID> items;
    const auto text = instantiate<ITextModel>(database, story);
    if (!text) {
        if (database && story != kInvalidUID && database->IsValidUID(story)) items.push_back(story);
        return items;
    }
    for (std::int32_t i = 0, count = text->GetFrameCount(); i < count; ++i) {
        const UID item = FindFramePageItem(database, text->GetNthFrameUID(i));
        // Frames can share a page item: frames on items 7, 7 and 9 give 7 and 9, in the order of
        // their first frame.
        if (item != kInvalidUID && std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    return items;
}

bool hasAdornment(IDataBase* database, UID item, ClassID adornment, std::uint32_t drawOrderMask) {
    const auto list = instantiate<IAdornmentList>(database, item);
    return list && list->HasAdornment(adornment, drawOrderMask);
}

ErrorCode runAdornmentCommand(ClassID commandClass, ClassID adornment, IDataBase* database,
                              const std::vector<UID>& items, bool undoable) {
    // Nothing to do counts as success, and no command is created or processed for it.
    if (items.empty()) return kSuccess;
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(commandClass));
    if (!command) return kFailure;
    if (InterfacePtr<IClassIDData> data(command, UseDefaultIID()); data) data->Set(adornment);
    command->SetTarget(database);
    command->SetItemList(items.data(), static_cast<std::int32_t>(items.size()));
    if (!undoable) command->SetUndoability(kNoUndo);
    return CmdUtils::ProcessCommand(command.get());
}

UID hostAdornmentHolder(IDataBase* database, UID item) {
    const auto relation = instantiate<IItemRelation>(database, item);
    if (!relation) return kInvalidUID;
    const UID related = relation->GetRelatedUID();
    if (related == kInvalidUID) return relation->IsFrame() ? item : kInvalidUID;
    return instantiate<ITextFrameCheck>(database, related) ? related : kInvalidUID;
}

bool removeHostAdornment(IDataBase* database, const std::vector<UID>& items) {
    std::vector<UID> holders;
    for (UID item : items) {
        const UID holder = hostAdornmentHolder(database, item);
        // Different items can lead to the same holder, which must go into the command only once.
        if (holder == kInvalidUID || std::find(holders.begin(), holders.end(), holder) != holders.end()) continue;
        if (hasAdornment(database, holder, kHostAdornmentBoss, kAdornmentDrawOrderMask)) holders.push_back(holder);
    }
    // Finding no adornment to remove is not a failure, so this answers false like a successful
    // command.
    if (holders.empty()) return false;
    return runAdornmentCommand(kRemoveAdornmentCmdBoss, kHostAdornmentBoss, database, holders, true) != kSuccess;
}

TSString currentUserName() {
    ISession* session = GetExecutionContextSession();
    if (!session) return TSString();
    InterfacePtr<IUserName> user(session, UseDefaultIID());
    return user ? user->GetName() : TSString();
}

std::vector<UID> managedStories(IDataBase* document) {
    const auto workflow = queryUtils<IWorkflowUtils>();
    if (!workflow || !document) return {};
    // The first call passes no buffer and only asks for the count; the second fills a buffer of
    // that size.
    const std::int32_t count = workflow->GetManagedStories(document, nullptr, 0);
    if (count <= 0) return {};
    std::vector<UID> stories(static_cast<std::size_t>(count));
    const std::int32_t written = workflow->GetManagedStories(document, stories.data(), count);
    // Keeps the size within what was really filled: with a count of 5, a second answer of 3 leaves
    // 3 stories, 7 leaves 5 and -1 leaves none.
    stories.resize(static_cast<std::size_t>(std::max(0, std::min(written, count))));
    return stories;
}

}  // namespace scrivletlink
