// A document's destination table (on its root) and its bookmarks: the
// destinations and bookmarks in the order the document made them.
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "TextConversion.h"
#include "lintel/IHyperlinks.h"

namespace model {
namespace {

template <class Map>
UID nthKey(const Map& map, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= map.size()) return kInvalidUID;
    auto at = map.begin();
    std::advance(at, index);
    return at->first;
}

// UIDs grow as objects are made, so the order of the records is the order of making.
class DestinationTable final : public ModelPart<IDestinationTable> {
public:
    using ModelPart::ModelPart;
    std::int32_t GetDestinationCount() const override {
        return content() ? static_cast<std::int32_t>(content()->destinations.size()) : 0;
    }
    UID GetNthDestination(std::int32_t index) const override {
        return content() ? nthKey(content()->destinations, index) : kInvalidUID;
    }
    std::int32_t GetBookmarkCount() const override {
        return content() ? static_cast<std::int32_t>(content()->bookmarks.size()) : 0;
    }
    UID GetNthBookmark(std::int32_t index) const override {
        return content() ? nthKey(content()->bookmarks, index) : kInvalidUID;
    }
};

class Bookmark final : public ModelPart<IBookmark> {
public:
    using ModelPart::ModelPart;
    TSString GetName() const override { return bookmark() ? hostText(bookmark()->name) : TSString(); }
    UID GetDestinationUID() const override { return bookmark() ? bookmark()->destination : kInvalidUID; }

private:
    const BookmarkRecord* bookmark() const {
        return content() ? findRecord(content()->bookmarks, uid()) : nullptr;
    }
};

}  // namespace

bool registerDestinationTableParts() {
    return registerPart<DestinationTable>(kDestinationTableImpl) && registerPart<Bookmark>(kBookmarkImpl) &&
           defineClass(kBookmarkBoss, {{kBookmarkIID, kBookmarkImpl}}) &&
           defineClass(kDocumentBoss, {{kDestinationTableIID, kDestinationTableImpl}});
}

}  // namespace model
