// Links: the file a placed item shows.
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "TextConversion.h"
#include "lintel/ILinks.h"

namespace model {
namespace {

class Link final : public ModelPart<ILink> {
public:
    using ModelPart::ModelPart;
    UID GetObjectUID() const override {
        const LinkRecord* link = record();
        return link && content()->item(link->item) ? link->item : kInvalidUID;
    }
    TSString GetFile() const override {
        return GetObjectUID() != kInvalidUID ? hostText(record()->file) : TSString();
    }

private:
    const LinkRecord* record() const { return content() ? findRecord(content()->links, uid()) : nullptr; }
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
};

}  // namespace

bool registerLinkParts() { return registerPart<Link>(kLinkImpl) && registerPart<LinkUtils>(kLinkUtilsImpl); }

}  // namespace model
