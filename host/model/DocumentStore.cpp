/*
 * Keeps a document's content as a list of versions and an index to the current one. Reads go to
 * the current version; edit() first copies it if it has been kept. ReadWrite streams the index
 * alone and marks that version as kept, so going back to an earlier state means selecting its
 * version again. begin() starts over from a description, whose items are indexed by described UID.
 * Layer colours lie outside the versions and are checked against the database instead.
 */
#include "DocumentStore.h"

#include "LayerColors.h"
#include "ModelPart.h"
#include "lintel/CreateObject.h"
#include "lintel/ITSStream.h"

namespace model {
namespace {

// Stores pointers into the vectors, so the items must not be moved or resized afterwards. Of two
// items with the same UID the later one wins.
void indexItems(const std::vector<hostdoc::Item>& items,
                std::map<std::uint32_t, const hostdoc::Item*>& index) {
    for (const hostdoc::Item& item : items) {
        index[item.uid] = &item;
        indexItems(item.children, index);
    }
}

}  // namespace

DocumentStore* storeOf(IDataBase* database) {
    if (!database) return nullptr;
    ITSUnknown* store = database->Instantiate(kRootUID, kDocumentStoreIID);
    if (!store) return nullptr;
    store->Release();  // the database holds the root
    // Goes through IDocumentStore, the interface asked for, so that the cast down to DocumentStore
    // starts from the right base.
    return static_cast<DocumentStore*>(static_cast<IDocumentStore*>(store));
}

// Starts with one empty version, so versions_[current_] is valid even before begin().
DocumentStore::DocumentStore(ITSUnknown* boss) : CTSUnknown(boss) {
    versions_.push_back({std::make_shared<ModelState>()});
}

ModelState& DocumentStore::edit() {
    PreDirty();
    // With version 0 kept, the first edit appends a copy as version 1 and later edits reuse it
    // until it is kept too.
    if (versions_[current_].kept) {
        versions_.push_back({std::make_shared<ModelState>(state())});
        current_ = versions_.size() - 1;
    }
    return *versions_[current_].state;
}

void DocumentStore::begin(hostdoc::Document description) {
    auto first = std::make_shared<ModelState>();
    first->name = description.name;
    first->file = description.file;
    first->blendSpace = description.blendSpace;
    versions_ = {{std::move(first)}};
    current_ = 0;
    description_ = std::move(description);
    describedItems_.clear();
    // Must follow the move, since the index points into description_ itself.
    for (const hostdoc::Page& page : description_.pages) indexItems(page.items, describedItems_);
}

const hostdoc::Item* DocumentStore::describedItem(std::uint32_t described) const {
    const auto found = describedItems_.find(described);
    return found == describedItems_.end() ? nullptr : found->second;
}

void DocumentStore::ReadWrite(ITSStream* stream, ImplementationID) {
    auto version = static_cast<std::int32_t>(current_);
    stream->XferInt32(version);
    // An index without a version is ignored and the current one stays.
    if (version < 0 || static_cast<std::size_t>(version) >= versions_.size()) return;
    current_ = static_cast<std::size_t>(version);
    versions_[current_].kept = true;
}

UID DocumentStore::layerColor(std::int32_t index) {
    if (index < 0 || index >= kLayerColorCount) return kInvalidUID;
    IDataBase* database = GetDataBase(Boss());
    if (!database) return kInvalidUID;
    const auto made = layerColors_.find(index);
    // If an undo removed the colour, a new one is made. The old UID keeps its value in
    // layerColorValues_, so a redo finds it again.
    if (made != layerColors_.end() && database->IsValidUID(made->second)) return made->second;
    const InterfacePtr<ITSUnknown> color(CreateObject(database, kColorBoss, kBossIID));
    if (!color) return kInvalidUID;
    const UID uid = database->GetUID(color.get());
    layerColors_[index] = uid;
    layerColorValues_[uid] = kLayerColors[index].rgb;
    return uid;
}

const std::uint32_t* DocumentStore::colorValue(UID color) const {
    if (const std::uint32_t* own = findRecord(state().colors, color)) return own;
    // One an undo took away is no colour until a redo brings it back.
    IDataBase* database = GetDataBase(Boss());
    const auto found = layerColorValues_.find(color);
    if (found == layerColorValues_.end() || !database || !database->IsValidUID(color)) return nullptr;
    return &found->second;
}

UID DocumentStore::built(std::uint32_t described) const {
    const auto found = built_.find(described);
    return found == built_.end() ? kInvalidUID : found->second;
}

// A button with no recorded state gives the caller's initial one.
std::int32_t DocumentStore::activeState(UID button, std::int32_t initial) const {
    const auto found = activeStates_.find(button);
    return found == activeStates_.end() ? initial : found->second;
}

}  // namespace model
