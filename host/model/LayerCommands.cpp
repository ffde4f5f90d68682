// The host's layer commands: new, duplicate, move, the layer's switches,
// name and colour, delete, merge, make active, moving items to a layer and
// duplicating items onto a layer. Each is one step the host can undo; the document's subject tells
// under kLayerListIID (kActiveLayerIID for the active layer) what changed, the
// command as the changer, its item list naming the layers it changed and its
// ILayerListChanges splitting them into added, deleted and modified ones.
#include "FrameChanges.h"
#include "LayerColors.h"
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "SpreadLayers.h"
#include "TextConversion.h"
#include "lintel/CommandData.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommand.h"
#include "lintel/ICommandState.h"
#include "lintel/ICopyCmdData.h"
#include "lintel/ILayers.h"
#include "lintel/ISubject.h"
#include "lintel/SessionPreferences.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace model {
namespace {

// Holds one list of layers for each kind of change. The kind is used directly as the index into
// layers_, so the constants from kLayersAdded to kLayersModified must stay consecutive and within
// 0 to 2. An unknown kind reads as empty and adding to it does nothing.
class LayerListChanges final : public CTSUnknown<ILayerListChanges> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t GetCount(std::int32_t kind) const override {
        return known(kind) ? static_cast<std::int32_t>(layers_[kind].size()) : 0;
    }
    // GetCount gives 0 for an unknown kind, so the index test fails before layers_ is touched. A
    // bad kind and a bad index both answer kInvalidUID.
    UID GetLayer(std::int32_t kind, std::int32_t index) const override {
        return index >= 0 && index < GetCount(kind) ? layers_[kind][static_cast<std::size_t>(index)] : kInvalidUID;
    }
    void Add(std::int32_t kind, UID layer) override {
        if (known(kind)) layers_[kind].push_back(layer);
    }
    void Clear() override {
        for (auto& layers : layers_) layers.clear();
    }

private:
    static bool known(std::int32_t kind) { return kind >= kLayersAdded && kind <= kLayersModified; }
    std::vector<UID> layers_[3];
};

class CopyCmdData final : public CTSUnknown<ICopyCmdData> {
public:
    using CTSUnknown::CTSUnknown;
    // Copies the UIDs, so the caller's list may go away afterwards. The receiver is kept as a
    // plain pointer without a reference and must still be alive when duplicateItems hands it the
    // copies. The last argument is ignored.
    void Set(ICommand* receiver, const UIDList& items, const UIDRef& parent, std::int32_t) override {
        receiver_ = receiver;
        database_ = items.database;
        items_.assign(items.items, items.items + items.Length());
        parent_ = parent;
    }
    ICommand* GetReceiver() const override { return receiver_; }
    IDataBase* GetDataBase() const override { return database_; }
    const std::vector<UID>& GetItems() const override { return items_; }
    UIDRef GetParent() const override { return parent_; }

private:
    ICommand* receiver_ = nullptr;
    IDataBase* database_ = nullptr;
    std::vector<UID> items_;
    UIDRef parent_;
};

class NewLayerData final : public CTSUnknown<INewLayerData> {
public:
    using CTSUnknown::CTSUnknown;
    const LayerSettings& Get() const override { return settings_; }
    void Set(const LayerSettings& settings) override { settings_ = settings; }

private:
    LayerSettings settings_;
};

// Erases the first match only. The result tells whether the UID was listed; removeItem has no use
// for it, since an item that is not in a list needs no removal from it.
bool removeFrom(std::vector<UID>& list, UID uid) {
    const auto at = std::find(list.begin(), list.end(), uid);
    if (at == list.end()) return false;
    list.erase(at);
    return true;
}

// The text frames among an item and everything inside it.
void collectTextFrames(const ModelState& state, UID uid, std::vector<UID>& frames) {
    // Frames are listed parent before child. The walk reads the item records, so it has to run
    // before removeItem erases them.
    const ItemRecord* item = state.item(uid);
    if (!item) return;
    if (item->item.kind == hostdoc::ItemKind::TextFrame) frames.push_back(uid);
    for (const UID child : item->children) collectTextFrames(state, child, frames);
}

// Takes an item and everything inside it out of the document.
void removeItem(ModelState& state, UID uid) {
    // An item that is already gone ends the call quietly, which also ends the recursion for a
    // child without a record.
    const ItemRecord* found = state.item(uid);
    if (!found) return;
    const ItemRecord record = *found;  // the map changes below
    for (const UID child : record.children) removeItem(state, child);
    // The count comes first because indexing the map with an unknown story would create an empty
    // one. The story itself stays; it only loses this frame.
    if (state.stories.count(record.story)) removeFrom(state.stories[record.story].frames, uid);
    // Erasing invalidates the iterator, so the loop continues from the one erase returns and steps
    // forward itself only when the link is kept.
    for (auto link = state.links.begin(); link != state.links.end();)
        link = link->second.item == uid ? state.links.erase(link) : std::next(link);
    for (const auto& [event, actions] : record.actions)
        for (const UID action : actions) state.actions.erase(action);
    // Only an item directly on a page is in a page's list. A nested one is listed in its parent's
    // record, which the recursion erases after its children.
    if (state.pages.count(record.parent)) removeFrom(state.pages[record.parent].items, uid);
    state.items.erase(uid);
}

// One class serves all the layer command bosses. Do picks the handler by the class of its boss,
// the handler edits the state through store_ and leaves the layers it touched in changed_, and
// DoNotify reads changed_ to tell the observers. A handler reports failure only through the global
// error code, so whoever calls one has to look there.
class LayerCommand final : public Command {
public:
    using Command::Command;

    void DoCommand() override {
        Command::DoCommand();
        // Read after the base class has run the whole command. After a failure done_ is false, and
        // LayerCommandState beside it goes on answering that the command is pending.
        done_ = TSGetGlobalErrorCode() == kSuccess;
    }
    bool done() const { return done_; }

protected:
    void Do() override {
        InterfacePtr<IBoss> boss(Boss(), kBossIID);
        store_ = storeOf(GetTarget());
        if (!boss || !store_) return fail();
        command_ = boss->GetClass();
        // These five come before the common path because their items are not simply a list of
        // layers to change: a new layer has none, a move or copy of items deals in page items, and
        // duplicate and setActive have their own rules for which layer they take.
        if (command_ == kNewLayerCmdBoss) return newLayer();
        if (command_ == kDuplicateLayerCmdBoss) return duplicate();
        if (command_ == kSetActiveLayerCmdBoss) return setActive();
        if (command_ == kMoveItemsToLayerCmdBoss) return moveItems();
        if (command_ == kDuplicateCmdBoss) return duplicateItems();
        std::vector<UID> layers;
        for (std::int32_t i = 0; i < GetItemCount(); ++i) layers.push_back(GetItem(i));
        // Inside a new-layer sequence a command without layers means the new one.
        if (layers.empty() && store_->state().layer(store_->state().lastNewLayer))
            layers.push_back(store_->state().lastNewLayer);
        // Every layer is checked before a handler changes anything. The handlers below rely on
        // this and look the records up without testing them again.
        for (const UID layer : layers) {
            if (!store_->state().layer(layer)) return fail();
        }
        if (layers.empty()) return fail();
        // The default for the handlers below: all the layers named count as changed. The handlers
        // dispatched earlier never get here and have to fill changed_ themselves if observers are
        // to hear of them.
        changed_ = layers;
        // switchOf gives a null member pointer for a command that is no switch, and the tests then
        // go on.
        if (bool LayerRecord::*field = switchOf(command_)) return setSwitch(layers, field);
        if (command_ == kSetLayerNameCmdBoss) return rename(layers);
        if (command_ == kSetLayerColorCmdBoss) return recolor(layers);
        if (command_ == kDeleteLayerCmdBoss) return remove(layers);
        if (command_ == kMoveLayerCmdBoss) return move(layers);
        if (command_ == kMergeLayersCmdBoss) return merge(layers);
        fail();
    }

    void DoNotify() override {
        // Empty when the command had nothing to tell, as when setActive is asked for the layer
        // that is active already.
        if (changed_.empty()) return;
        InterfacePtr<ISubject> subject(
            static_cast<ISubject*>(GetTarget()->Instantiate(kRootUID, kSubjectIID)));
        if (!subject) return;
        // A move of items keeps them as its items: whoever moved them selects them after.
        if (command_ != kMoveItemsToLayerCmdBoss) SetItemList(changed_.data(), static_cast<std::int32_t>(changed_.size()));
        // Must come before ModelChange: observers are handed this command as the changer and read
        // the item list and the split lists from it.
        tellChanges();
        subject->ModelChange(kLayersChangedMessage, command_ == kSetActiveLayerCmdBoss ? kActiveLayerIID : kLayerListIID,
                             this);
        // Filled by remove alone. The frames are told in a second message, after the layers', with
        // a changer of their own because this command's item list names layers.
        if (!deletedFrames_.empty()) {
            framesChanger_ = makeDeletedFramesChanger(GetTarget(), deletedFrames_);
            tellFrameChange(GetTarget(), kTextFramesDeletedMessage, framesChanger_.get());
        }
    }

    TSString CreateName() override { return TSString(L"Layers"); }

private:
    void fail() { TSSetGlobalErrorCode(kFailure); }

    // Observers that read the layers a change names need not read the rest.
    void tellChanges() {
        InterfacePtr<ILayerListChanges> changes(Boss(), kLayerListChangesIID);
        if (!changes) return;
        // The lists are emptied first, so that telling a second time does not add to what the
        // first time left.
        changes->Clear();
        const auto tell = [&](std::int32_t kind, auto first, auto last) {
            for (; first != last; ++first) changes->Add(kind, *first);
        };
        if (command_ == kNewLayerCmdBoss) return tell(kLayersAdded, changed_.begin(), changed_.end());
        if (command_ == kDuplicateLayerCmdBoss) {  // (source, copy)
            // Relies on duplicate leaving exactly the source and then the copy in changed_. For
            // {4, 9}, layer 4 is told as modified and layer 9 as added.
            tell(kLayersModified, changed_.begin(), changed_.begin() + 1);
            return tell(kLayersAdded, changed_.begin() + 1, changed_.end());
        }
        if (command_ == kDeleteLayerCmdBoss) return tell(kLayersDeleted, changed_.begin(), changed_.end());
        // A moved layer leaves its place and takes another.
        if (command_ == kMoveLayerCmdBoss) tell(kLayersDeleted, changed_.begin(), changed_.end());
        // A moved layer is told twice: moving layer 7 puts 7 under deleted and again under added,
        // and leaves modified empty.
        tell(command_ == kMoveLayerCmdBoss ? kLayersAdded : kLayersModified, changed_.begin(), changed_.end());
    }

    void newLayer() {
        InterfacePtr<INewLayerData> data(Boss(), kNewLayerDataIID);
        if (!data) return fail();
        // The result can be dropped, since makeLayer has set the error code itself when it fails.
        makeLayer(data->Get());
    }

    // The layer made, or kInvalidUID when it could not be.
    UID makeLayer(LayerSettings settings) {
        IDataBase* database = GetTarget();
        InterfacePtr<ILayerList> list(static_cast<ILayerList*>(database->Instantiate(kRootUID, kLayerListIID)));
        if (!list) return fail(), kInvalidUID;
        // With three layers in the document the first try is "Layer 4"; if that is taken, "Layer
        // 5" follows, and so on. A name is free when MakeUniqueName hands it back unchanged.
        if (settings.name.IsEmpty()) {
            std::int32_t number = static_cast<std::int32_t>(store_->state().layers.size()) + 1;
            TSString name;
            do {
                name = TSString(L"Layer ");
                name.AppendNumber(number++);
            } while (utf16Of(list->MakeUniqueName(name)) != utf16Of(name));
            settings.name = name;
        } else if (utf16Of(list->MakeUniqueName(settings.name)) != utf16Of(settings.name)) {
            return fail(), kInvalidUID;  // two layers of one name could not be told apart
        }
        // Both objects are made before the state is edited, so failing to create either leaves the
        // layer and colour tables as they were. Each layer gets a colour object of its own, which
        // recolor and remove depend on.
        InterfacePtr<ITSUnknown> layerBoss(CreateObject(database, kLayerBoss, kBossIID));
        InterfacePtr<ITSUnknown> colorBoss(CreateObject(database, kColorBoss, kBossIID));
        if (!layerBoss || !colorBoss) return fail(), kInvalidUID;
        const UID layer = database->GetUID(layerBoss.get()), color = database->GetUID(colorBoss.get());
        ModelState& state = store_->edit();
        // The count is taken before the new layer goes into the table. With 12 layers there, 12 %
        // 10 gives index 2, which is Green.
        state.colors[color] =
            settings.hasColor ? settings.color : kLayerColors[nextLayerColorIndex(state.layers.size())].rgb;
        // The values go in by position, and most are plain bools: reordering the fields of
        // LayerRecord would swap switches here without an error from the compiler.
        state.layers.set(layer, {utf16Of(settings.name), settings.visible != kFalse,
                                 settings.locked != kFalse, settings.printable != kFalse,
                                 settings.guidesShown != kFalse, settings.guidesLocked != kFalse, true, color,
                                 settings.wrapSuppressedWhenHidden != kFalse});
        // The order runs bottom first, so a new layer lands on top.
        state.layerOrder.push_back(layer);
        if (!addSpreadLayers(state, database, state.spreadOrder, {layer})) return fail(), kInvalidUID;
        // Lets later commands in a sequence name no layer and still reach this one, through Do's
        // fallback and through setActive.
        state.lastNewLayer = layer;
        changed_ = {layer};
        return layer;
    }

    // A new layer with the data's settings (a free name made from the
    // source's when none is given) holding copies of the source's page items.
    void duplicate() {
        InterfacePtr<INewLayerData> data(Boss(), kNewLayerDataIID);
        const UID source = GetItem(0);
        const LayerRecord* record = store_->state().layer(source);
        // Takes exactly one layer, and it must be a user layer. There is no fallback to the last
        // new layer here.
        if (!data || GetItemCount() != 1 || !record || !record->user) return fail();
        LayerSettings settings = data->Get();
        if (settings.name.IsEmpty()) {
            InterfacePtr<ILayerList> list(
                static_cast<ILayerList*>(GetTarget()->Instantiate(kRootUID, kLayerListIID)));
            if (!list) return fail();
            settings.name = list->MakeUniqueName(hostText(record->name));
        }
        // Adds to the layer table, so the record pointer taken above is not used past this point.
        const UID copy = makeLayer(settings);
        if (copy == kInvalidUID) return;
        // Collected before copying, because the copies are appended to the same page lists this
        // loop walks. A page holding 5 and 6 from the source ends as 5, 6, 7, 8, with the copies
        // in the order of their originals.
        std::vector<std::pair<UID, UID>> pageItems;  // (page, item) in page order
        for (const auto& [uid, page] : store_->state().pages) {
            for (const UID item : page.items) {
                if (store_->state().item(item)->layer == source) pageItems.push_back({uid, item});
            }
        }
        for (const auto& [page, item] : pageItems) {
            // Here an item that cannot be copied is passed over and the rest go on; duplicateItems
            // fails on the same item.
            if (!copyable(item)) continue;
            const UID made = copyItem(item, page, copy);
            if (made == kInvalidUID) return fail();
            // copyItem sets the copy's parent but does not list it on the page. That is left to
            // the caller, here and in duplicateItems.
            store_->edit().pages[page].items.push_back(made);
        }
        // Replaces the single layer makeLayer left there. The source has to come first, because
        // tellChanges splits the two by position.
        changed_ = {source, copy};
    }

    // Text, links, actions and hyperlinks belong to one frame each; items that
    // have them, or hold one that does, stay on the source layer alone.
    bool copyable(UID uid) const {
        const ItemRecord* item = store_->state().item(uid);
        // The test goes down through the children, so a group with one text frame deep inside is
        // refused as a whole rather than copied without it.
        if (!item || item->story != kInvalidUID || item->link != kInvalidUID ||
            item->hyperlinkSource != kInvalidUID || !item->actions.empty())
            return false;
        return std::all_of(item->children.begin(), item->children.end(), [&](UID child) { return copyable(child); });
    }

    // Makes a new object of the same class, copies the record and then the children, each with the
    // new object as its parent. It returns kInvalidUID without setting the error code, so the
    // callers do that.
    UID copyItem(UID uid, UID parent, UID layer) {
        IDataBase* database = GetTarget();
        InterfacePtr<IBoss> boss(static_cast<IBoss*>(database->Instantiate(uid, kBossIID)));
        if (!boss) return kInvalidUID;
        InterfacePtr<ITSUnknown> made(CreateObject(database, boss->GetClass(), kBossIID));
        if (!made) return kInvalidUID;
        const UID copy = database->GetUID(made.get());
        // A copy, not a reference: the recursion and the last step add to the item table, and the
        // original must stay as it is.
        ItemRecord record = *store_->state().item(uid);
        record.parent = parent;
        // Only an item directly on a page carries a layer. For a nested one the parent is another
        // item, so it gets kInvalidUID and goes wherever its outermost parent goes.
        record.layer = store_->state().page(parent) ? layer : kInvalidUID;
        const std::vector<UID> children = std::move(record.children);
        record.children.clear();
        for (const UID child : children) {
            const UID childCopy = copyItem(child, copy, layer);
            if (childCopy == kInvalidUID) return kInvalidUID;
            record.children.push_back(childCopy);
        }
        // Stored last, when the UIDs of all the children's copies are known.
        store_->edit().items[copy] = std::move(record);
        return copy;
    }

    void setActive() {
        UID layer = GetItemCount() > 0 ? GetItem(0) : store_->state().lastNewLayer;
        const LayerRecord* record = store_->state().layer(layer);
        if (!record || !record->user) return fail();
        // Returns before edit() and leaves changed_ empty, so choosing the active layer again
        // changes nothing and tells nobody.
        if (store_->state().activeLayer == layer) return;
        store_->edit().activeLayer = layer;
        changed_ = {layer};
    }

    // Maps a command to the field it sets, which lets setSwitch serve all six. A new switch needs
    // a line here and a place in the list of switch commands in registerLayerCommands.
    static bool LayerRecord::*switchOf(ClassID command) {
        if (command == kShowLayerCmdBoss) return &LayerRecord::visible;
        if (command == kLockLayerCmdBoss) return &LayerRecord::locked;
        if (command == kShowGuidesCmdBoss) return &LayerRecord::guidesShown;
        if (command == kLockGuidesCmdBoss) return &LayerRecord::guidesLocked;
        if (command == kPrintLayerCmdBoss) return &LayerRecord::printable;
        if (command == kSuppressWrapWhenHiddenCmdBoss) return &LayerRecord::wrapSuppressedWhenHidden;
        return nullptr;
    }

    void setSwitch(const std::vector<UID>& layers, bool LayerRecord::*field) {
        InterfacePtr<IBoolData> yes(Boss(), kBoolDataIID);
        if (!yes) return fail();
        ModelState& state = store_->edit();
        const bool on = yes->Get() != kFalse;
        for (const UID layer : layers)
            state.layers.change(layer, [&](LayerRecord& record) { record.*field = on; });
    }

    // One layer at a time: two layers of one name could not be told apart.
    void rename(const std::vector<UID>& layers) {
        InterfacePtr<IStringData> data(Boss(), kStringDataIID);
        if (!data || layers.size() != 1) return fail();
        const std::u16string name = utf16Of(data->Get());
        if (name.empty()) return fail();
        ModelState& state = store_->edit();
        for (const auto& [uid, layer] : state.layers) {
            // The layer itself is skipped, so giving it the name it already has succeeds. Names
            // are compared exactly, upper and lower case apart.
            if (uid != layers.front() && layer.name == name) return fail();
        }
        state.layers.change(layers.front(), [&](LayerRecord& record) { record.name = name; });
    }

    // Each layer keeps its own colour object; the value is what changes.
    void recolor(const std::vector<UID>& layers) {
        InterfacePtr<IUIDData> data(Boss(), kUIDDataIID);
        if (!data) return fail();
        const std::uint32_t* color = store_->colorValue(data->Get().uid);
        if (!color) return fail();
        // Read out before the writes, since the pointer leads into the state that is about to
        // change; the colour named may be that of one of these layers.
        const std::uint32_t value = *color;
        ModelState& state = store_->edit();
        for (const UID layer : layers) state.colors[state.layers.lookup(layer)->color] = value;
    }

    // Page items onto the layer of the data; the layers they leave change too.
    // Naming no items, it moves the copies the last duplicate made, which
    // become its items.
    void moveItems() {
        InterfacePtr<IUIDData> data(Boss(), kUIDDataIID);
        const UID target = data ? data->Get().uid : kInvalidUID;
        // lastCopies is what duplicateItems left. Setting it as this command's item list lets the
        // loops below treat both cases alike.
        if (GetItemCount() == 0) SetItemList(store_->state().lastCopies.data(),
                                             static_cast<std::int32_t>(store_->state().lastCopies.size()));
        if (!store_->state().layer(target) || GetItemCount() == 0) return fail();
        // A set, so each layer is told once: moving items from layers 3, 3 and 5 to layer 8 gives
        // 3, 5 and 8.
        std::set<UID> changed{target};
        for (std::int32_t i = 0; i < GetItemCount(); ++i) {
            const ItemRecord* item = store_->state().item(GetItem(i));
            // Only items directly on a page can be moved, as nested ones follow their parent. This
            // pass checks them all and notes the layers they leave before the second pass changes
            // any.
            if (!item || !store_->state().page(item->parent)) return fail();
            changed.insert(item->layer);
        }
        ModelState& state = store_->edit();
        for (std::int32_t i = 0; i < GetItemCount(); ++i) state.items[GetItem(i)].layer = target;
        // The copies are used up: a second move that names no items finds none and fails.
        state.lastCopies.clear();
        changed_.assign(changed.begin(), changed.end());
    }

    // Copies of page items, on their pages, onto the document layer of the
    // spread layer the data names; the receiver's item list gets the copies.
    // Items that cannot be copied (text, links, actions) fail the command.
    void duplicateItems() {
        InterfacePtr<ICopyCmdData> data(Boss(), ICopyCmdData::kDefaultIID);
        if (!data || data->GetItems().empty()) return fail();
        const UIDRef parent = data->GetParent();
        InterfacePtr<ISpreadLayer> part(
            parent.database ? static_cast<ISpreadLayer*>(parent.database->Instantiate(parent.uid, kSpreadLayerIID))
                            : nullptr);
        // Page items go to a layer's part for items; its part for guides takes none.
        const UID layer = part && part->IsGuideLayer() == kFalse ? part->GetDocLayerUID() : kInvalidUID;
        // kInvalidUID is no layer, so this one test also catches a missing parent, a parent that
        // is no spread layer, and the part for guides.
        if (!store_->state().layer(layer)) return fail();
        std::vector<UID> copies;
        for (const UID item : data->GetItems()) {
            const ItemRecord* record = store_->state().item(item);
            if (!record || !store_->state().page(record->parent) || !copyable(item)) return fail();
            // Taken out of the record now, because copyItem adds to the item table and the record
            // pointer is not read after that.
            const UID page = record->parent;
            const UID made = copyItem(item, page, layer);
            if (made == kInvalidUID) return fail();
            store_->edit().pages[page].items.push_back(made);
            copies.push_back(made);
        }
        store_->edit().lastCopies = copies;
        if (ICommand* receiver = data->GetReceiver())
            receiver->SetItemList(copies.data(), static_cast<std::int32_t>(copies.size()));
    }

    // Never the last user layer: a document keeps one to draw on.
    void remove(const std::vector<UID>& layers) {
        const ModelState& before = store_->state();
        // As a set, a layer named twice counts once in the check below.
        const std::set<UID> doomed(layers.begin(), layers.end());
        std::size_t users = 0, doomedUsers = 0;
        for (const auto& [uid, layer] : before.layers) {
            users += layer.user;
            if (doomed.count(uid)) {
                if (!layer.user) return fail();
                ++doomedUsers;
            }
        }
        // With three user layers, deleting two passes and deleting three fails. Nothing has been
        // edited up to here.
        if (doomedUsers >= users) return fail();
        ModelState& state = store_->edit();
        // The active layer and its place are read while it is still listed; after the loop below
        // its place could not be found.
        const UID active = state.activeLayer;
        const std::int32_t activeAt = state.layerOrder.indexOf(active);
        const auto index = activeAt < 0 ? state.layerOrder.size() : static_cast<std::size_t>(activeAt);
        // Collected first because removeItem erases from the map being walked. Only items directly
        // on a page are taken, as the nested ones go with them.
        std::vector<UID> items;
        for (const auto& [uid, item] : state.items) {
            if (state.page(item.parent) && doomed.count(item.layer)) items.push_back(uid);
        }
        // A loop of its own, finished before the first removal, since it needs the records.
        // DoNotify tells the observers about these frames later.
        for (const UID item : items) collectTextFrames(state, item, deletedFrames_);
        for (const UID item : items) removeItem(state, item);
        for (const UID layer : doomed) {
            // The colour goes before the layer because its UID is known only from the layer's
            // record.
            state.colors.erase(state.layers.lookup(layer)->color);
            state.layers.erase(layer);
            state.layerOrder.remove(layer);
            dropSpreadLayers(state, layer);
        }
        if (doomed.count(active)) state.activeLayer = nextActive(state, index);
    }

    // The user layer below the place the active one had (the next row of the
    // panel), else the nearest above.
    static UID nextActive(const ModelState& state, std::size_t index) {
        // The order has become shorter since the place was read, hence the min. With 10, 11, 12,
        // 13 listed and only 12 deleted, index is 2, the loop starts at place 1 and finds 11.
        for (std::size_t i = std::min(index, state.layerOrder.size()); i-- > 0;) {
            if (state.layer(state.layerOrder[i])->user) return state.layerOrder[i];
        }
        for (std::size_t i = index; i < state.layerOrder.size(); ++i) {
            if (state.layer(state.layerOrder[i])->user) return state.layerOrder[i];
        }
        return kInvalidUID;
    }

    // The layers, in their order, go directly under the one the data names;
    // with none named, to the top.
    void move(const std::vector<UID>& layers) {
        InterfacePtr<IUIDData> under(Boss(), kUIDDataIID);
        if (!under) return fail();
        const UID anchor = under->Get().uid;
        // An anchor that is itself being moved is refused: it would be out of the list when its
        // place is looked up. kInvalidUID passes, and insertUnder takes an unlisted anchor to mean
        // the top.
        if ((anchor != kInvalidUID && !store_->state().layer(anchor)) ||
            std::find(layers.begin(), layers.end(), anchor) != layers.end())
            return fail();
        ModelState& state = store_->edit();
        // All the layers come out first, so the anchor's place is looked up in the shortened list.
        // Moving 4 under 2 in 1, 2, 3, 4 gives 1, 2, 3 and then, inserting at place 1, 1, 4, 2, 3.
        for (const UID layer : layers) state.layerOrder.remove(layer);
        state.layerOrder.insertUnder(anchor, layers);
    }

    // (destination, merged): the merged layer's items go to the destination.
    void merge(const std::vector<UID>& layers) {
        if (layers.size() != 2 || layers[0] == layers[1]) return fail();
        ModelState& state = store_->edit();
        std::vector<UID> moved;
        for (const auto& [uid, item] : state.items) {
            if (state.page(item.parent) && item.layer == layers[1]) moved.push_back(uid);
        }
        // Only the items' layer changes. Their pages and their order there stay, and the merged
        // layer itself remains in the document without page items.
        for (const UID uid : moved) state.items[uid].layer = layers[0];
    }

    DocumentStore* store_ = nullptr;
    ClassID command_;
    // The layers DoNotify tells about; empty means no message. For a duplicate the order carries
    // meaning: source, then copy.
    std::vector<UID> changed_;
    bool done_ = false;
    // The text frames a deletion took along, and the changer that names them
    // to the document's observers (held until they have heard).
    std::vector<UID> deletedFrames_;
    InterfacePtr<ICommand> framesChanger_;
};

// Pending until the layer command beside it on its boss is done.
class LayerCommandState final : public CTSUnknown<ICommandState> {
public:
    using CTSUnknown::CTSUnknown;
    // The cast holds only because registerLayerCommands puts this part on bosses whose command is
    // a LayerCommand. On a boss with another command class it would be undefined behaviour.
    // Without a command the answer is pending.
    bool16 IsPending() const override {
        const InterfacePtr<ICommand> command(Boss(), kCommandIID);
        return command && static_cast<const LayerCommand*>(command.get())->done() ? kFalse : kTrue;
    }
};

// Lives on the session workspace, so one setting serves every document. It is off until a command
// turns it on.
class LayerPreferences final : public CTSUnknown<ILayerPreferences> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 GetPasteRemembersLayers() const override { return remembers_; }
    void SetPasteRemembersLayers(bool16 remembers) override { remembers_ = remembers != kFalse; }

private:
    bool remembers_ = false;
};

// A session preference: no document's undo step holds it.
class PasteRemembersLayersCommand final : public Command {
public:
    explicit PasteRemembersLayersCommand(ITSUnknown* boss) : Command(boss) { SetUndoability(kNoUndo); }

protected:
    void Do() override {
        InterfacePtr<IBoolData> yes(Boss(), kBoolDataIID);
        InterfacePtr<ILayerPreferences> preferences(QuerySessionPreferences<ILayerPreferences>());
        if (!yes || !preferences) return TSSetGlobalErrorCode(kFailure);
        preferences->SetPasteRemembersLayers(yes->Get());
    }
    TSString CreateName() override { return TSString(L"Paste Remembers Layers"); }
};

}  // namespace

// Registers the implementations first and then defines the classes built from them. The first
// failure ends the work and returns false, leaving whatever was registered before it in place.
bool registerLayerCommands() {
    if (!registerPart<NewLayerData>(kNewLayerDataImpl) || !registerPart<LayerListChanges>(kLayerListChangesImpl) || !registerPart<LayerCommand>(kLayerCommandImpl) ||
        !registerPart<LayerPreferences>(kLayerPreferencesImpl) ||
        !registerPart<PasteRemembersLayersCommand>(kPasteRemembersLayersCmdImpl) ||
        !registerPart<CopyCmdData>(kCopyCmdDataImpl) ||
        !registerPart<LayerCommandState>(kLayerCommandStateImpl) || !registerDeletedFramesChanger())
        return false;
    // The parts shared by the layer commands: tellChanges needs the change lists on its own boss,
    // and the state part needs the command beside it.
    const PairList command{{kCommandIID, kLayerCommandImpl},
                           {kLayerListChangesIID, kLayerListChangesImpl},
                           {kCommandStateIID, kLayerCommandStateImpl}};
    // Works on a copy, so the shared list stays as it is for the next command.
    const auto with = [&](TSIID data, ImplementationID implementation) {
        PairList list = command;
        list.push_back({data, implementation});
        return list;
    };
    // The data part has to match what the command's handler asks its boss for; a handler that does
    // not find its data fails the command.
    const PairList yesNo = with(kBoolDataIID, kBoolDataImpl);
    const PairList withUID = with(kUIDDataIID, kUIDDataImpl);
    const PairList withSettings = with(kNewLayerDataIID, kNewLayerDataImpl);
    for (const ClassID switchCommand : {kShowLayerCmdBoss, kLockLayerCmdBoss, kShowGuidesCmdBoss, kLockGuidesCmdBoss,
                                        kPrintLayerCmdBoss, kSuppressWrapWhenHiddenCmdBoss}) {
        if (!defineClass(switchCommand, yesNo)) return false;
    }
    // Delete, merge and make active need nothing beyond their item list, so they take the shared
    // parts alone. The paste preference command is no LayerCommand and gets neither the change
    // lists nor the state part.
    return defineClass(kNewLayerCmdBoss, withSettings) && defineClass(kDuplicateLayerCmdBoss, withSettings) &&
           defineClass(kMoveLayerCmdBoss, withUID) && defineClass(kMoveItemsToLayerCmdBoss, withUID) &&
           defineClass(kSetLayerColorCmdBoss, withUID) &&
           defineClass(kDuplicateCmdBoss, with(ICopyCmdData::kDefaultIID, kCopyCmdDataImpl)) &&
           defineClass(kSetLayerNameCmdBoss, with(kStringDataIID, kStringDataImpl)) &&
           defineClass(kPasteRemembersLayersCmdBoss,
                       {{kCommandIID, kPasteRemembersLayersCmdImpl}, {kBoolDataIID, kBoolDataImpl}}) &&
           defineClass(kSessionWorkspaceBoss, {{kLayerPreferencesIID, kLayerPreferencesImpl}}) &&
           defineClass(kDeleteLayerCmdBoss, command) && defineClass(kMergeLayersCmdBoss, command) &&
           defineClass(kSetActiveLayerCmdBoss, command);
}

}  // namespace model
