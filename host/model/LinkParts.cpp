// Links: the file a placed item shows.
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "TextConversion.h"
#include "lintel/ILinks.h"

namespace model {
namespace {

const LinkRecord* liveLink(const ModelState& state, UID link) {
    const LinkRecord* found = findRecord(state.links, link);
    return found && state.item(found->item) ? found : nullptr;
}

// Every link to a file shares the resource of the file's first link, so
// the file is named by one UID however often it is placed.
UID resourceOf(const ModelState& state, UID link) {
    const LinkRecord* record = liveLink(state, link);
    if (!record) return kInvalidUID;
    for (const auto& [uid, other] : state.links) {
        if (other.file == record->file && state.item(other.item)) return uid;
    }
    return kInvalidUID;
}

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
};

class LinkUtils final : public CTSUnknown<ILinkUtils> {
public:
    using CTSUnknown::CTSUnknown;
    TSString GetLinkedFile(const UIDRef& item) const override {
        DocumentStore* store = storeOf(item.database);
        const ItemRecord* record = store ? store->state().item(item.uid) : nullptr;
        const LinkRecord* link = record ? findRecord(store->state().links, record->link) : nullptr;
        return link ? hostText(link->file) : TSString();
    }
    TSString GetResourceFile(const UIDRef& resource) const override {
        DocumentStore* store = storeOf(resource.database);
        if (!store || resourceOf(store->state(), resource.uid) != resource.uid) return TSString();
        return hostText(store->state().links.at(resource.uid).file);
    }
};

}  // namespace

bool registerLinkParts() { return registerPart<Link>(kLinkImpl) && registerPart<LinkUtils>(kLinkUtilsImpl); }

}  // namespace model
