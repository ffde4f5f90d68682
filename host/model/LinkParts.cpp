// Links: the file a placed item shows.
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "TextConversion.h"
#include "WorkflowModel.h"
#include "lintel/ILinks.h"
#include "lintel/inspect/WorkflowFiles.h"

namespace model {
namespace {

// A link of an item that lives, or of a story the workflow manages.
const LinkRecord* liveLink(const ModelState& state, UID link) {
    // A story's link takes its own path because storyLinkRecord decides whether it still counts,
    // while an item's link counts as long as its item is in the state. An unknown UID falls
    // through to null.
    const LinkRecord* found = findRecord(state.links, link);
    if (found && found->story) return storyLinkRecord(state, link);
    return found && state.item(found->item) ? found : nullptr;
}

// Every link to a file shares the resource of the file's first link, so
// the file is named by one UID however often it is placed.
UID resourceOf(const ModelState& state, UID link) {
    const LinkRecord* record = liveLink(state, link);
    if (!record) return kInvalidUID;
    if (record->story) return link;  // a story file belongs to one story
    // The first link in iteration order that names the same file and whose item still exists gives
    // the resource its UID. With links 5 and 8 on one file, both answer 5; once the item of 5 is
    // gone, 8 answers 8, so the UID can change after a deletion.
    for (const auto& [uid, other] : state.links) {
        if (!other.story && other.file == record->file && state.item(other.item)) return uid;
    }
    return kInvalidUID;
}

// Holds no link data: each getter looks its UID up again in the current state, so after the item
// is deleted the same object answers an invalid UID or an empty text.
class Link final : public ModelPart<ILink> {
public:
    using ModelPart::ModelPart;
    UID GetObjectUID() const override {
        const LinkRecord* link = content() ? liveLink(*content(), uid()) : nullptr;
        return link ? link->item : kInvalidUID;
    }
    TSString GetFile() const override {
        const LinkRecord* link = content() ? liveLink(*content(), uid()) : nullptr;
        return link ? hostText(link->file) : TSString();
    }
    UID GetResourceUID() const override { return content() ? resourceOf(*content(), uid()) : kInvalidUID; }
    // A link without a managed story, such as that of a placed image, counts as up to date, and so
    // does one whose document has no content.
    bool16 IsUpToDate() const override {
        const ModelState* state = content();
        const UID story = state ? storyOfLink(*state, uid()) : kInvalidUID;
        return story == kInvalidUID || storyUpToDate(*state, story);
    }
};

class LinkUtils final : public CTSUnknown<ILinkUtils> {
public:
    using CTSUnknown::CTSUnknown;
    TSString GetLinkedFile(const UIDRef& item) const override {
        DocumentStore* store = storeOf(item.database);
        const ItemRecord* record = store ? store->state().item(item.uid) : nullptr;
        // The plain lookup is enough here, since the item that owns the link was found just above.
        const LinkRecord* link = record ? findRecord(store->state().links, record->link) : nullptr;
        return link ? hostText(link->file) : TSString();
    }
    TSString GetResourceFile(const UIDRef& resource) const override {
        DocumentStore* store = storeOf(resource.database);
        // A link that shares the resource of an earlier one is turned away: if 5 stands for the
        // file of 5 and 8, asking for 8 gives an empty text.
        if (!store || resourceOf(store->state(), resource.uid) != resource.uid) return TSString();
        return hostText(store->state().links.at(resource.uid).file);
    }
    UID FindLink(const UIDRef& object) const override {
        DocumentStore* store = storeOf(object.database);
        if (!store) return kInvalidUID;
        const ModelState& state = store->state();
        // The object may be a story or a placed item, and managed stories are tried first. An
        // item's link is returned just when it passes liveLink.
        if (const WorkflowRecord* managed = managedRecord(state, object.uid)) return managed->link;
        const ItemRecord* record = state.item(object.uid);
        return record && liveLink(state, record->link) ? record->link : kInvalidUID;
    }
    bool16 StoryNeedsUpdate(const UIDRef& story) const override {
        DocumentStore* store = storeOf(story.database);
        return store && managedRecord(store->state(), story.uid) && !storyUpToDate(store->state(), story.uid);
    }
    bool16 StoryNeedsRelink(const UIDRef& story) const override {
        DocumentStore* store = storeOf(story.database);
        const WorkflowRecord* managed = store ? managedRecord(store->state(), story.uid) : nullptr;
        const LinkRecord* link = managed ? storyLinkRecord(store->state(), managed->link) : nullptr;
        // The disk is asked on each call, so a file that is moved or put back shows at once. An
        // unmanaged story needs no relink.
        return link && !workflow_files::fileExists(storyFileOf(*link));
    }
};

}  // namespace

bool registerLinkParts() { return registerPart<Link>(kLinkImpl) && registerPart<LinkUtils>(kLinkUtilsImpl); }

}  // namespace model
