// The document-building commands: a new document from a hostdoc description,
// then one command per object of it, each a step the host can undo, each
// telling the document's observers what joined it.
#include "ActionClasses.h"
#include "FrameChanges.h"
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "SpreadLayers.h"
#include "TextConversion.h"
#include "WorkflowModel.h"
#include "hostdoc/DocumentReader.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommand.h"
#include "lintel/HostSignals.h"
#include "lintel/IPathGeometry.h"
#include "lintel/ISubject.h"
#include "lintel/inspect/BuildCompletion.h"
#include "lintel/inspect/IBuildData.h"
#include "lintel/inspect/SignalControl.h"

#include <cstring>
#include <string>

namespace model {
namespace {

// Carries input and outcome between a building command and its caller: the caller sets a
// description or an object to build, and the command writes back the made UID or a failure
// message. One class serves all the building commands, so a given command uses just some of the
// fields; newDocument, for one, reads the description text and neither described_ nor parent_.
class BuildData final : public CTSUnknown<IBuildData> {
public:
    using CTSUnknown::CTSUnknown;
    void SetDescription(const char* utf8, std::int32_t length, const char* fileName) override {
        // A null pointer or a length of zero or less stores an empty description. The length
        // decides where the text ends, so it needs no terminating null.
        description_.assign(utf8 ? utf8 : "", utf8 && length > 0 ? static_cast<std::size_t>(length) : 0);
        fileName_ = fileName ? fileName : "";
    }
    void SetObject(std::uint32_t described, UID parent) override {
        described_ = described;
        parent_ = parent;
    }
    std::uint32_t GetDescribed() const override { return described_; }
    UID GetParent() const override { return parent_; }
    void SetResult(IDataBase* database, UID made) override {
        database_ = database;
        made_ = made;
    }
    IDataBase* GetDataBase() const override { return database_; }
    UID GetMade() const override { return made_; }
    std::int32_t GetFailure(char* buffer, std::int32_t capacity) const override {
        // Copies what fits, adds no terminator, and returns the full length whatever was copied.
        // For a 40-byte message and a capacity of 16, 16 bytes are copied and 40 is returned,
        // which shows the caller that the message was cut.
        if (buffer && capacity > 0)
            std::memcpy(buffer, message_.data(),
                        std::min(message_.size(), static_cast<std::size_t>(capacity)));
        return static_cast<std::int32_t>(message_.size());
    }
    void SetFailure(const char* utf8) override { message_ = utf8 ? utf8 : ""; }

    const std::string& description() const { return description_; }
    const std::string& fileName() const { return fileName_; }

private:
    std::string description_, fileName_, message_;
    std::uint32_t described_ = 0;
    UID parent_;
    IDataBase* database_ = nullptr;
    UID made_;
};

// Searches by the description's own uid, not by a UID of the document, and gives null when nothing
// matches. A match points into the list itself, so it holds only while that list stays unchanged.
template <class List>
const typename List::value_type* findDescribed(const List& list, std::uint32_t uid) {
    for (const auto& entry : list) {
        if (entry.uid == uid) return &entry;
    }
    return nullptr;
}

struct KindClasses {
    hostdoc::ItemKind kind;
    ClassID command, boss;
};
// One row ties a described kind to its command and to the boss it makes. Do picks the item command
// from here, newItem checks the kind against the row, and registerBuildCommands defines the
// commands from it, so a new kind needs no branch of its own in Do.
constexpr KindClasses kKindClasses[] = {
    {hostdoc::ItemKind::Rectangle, kNewRectangleCmdBoss, kRectangleBoss},
    {hostdoc::ItemKind::Path, kNewPathCmdBoss, kPathBoss},
    {hostdoc::ItemKind::Group, kNewGroupCmdBoss, kGroupBoss},
    {hostdoc::ItemKind::TextFrame, kNewTextFrameCmdBoss, kTextFrameBoss},
    {hostdoc::ItemKind::GraphicFrame, kNewGraphicFrameCmdBoss, kGraphicFrameClass},
    {hostdoc::ItemKind::Inline, kNewInlineCmdBoss, kInlineBoss},
    {hostdoc::ItemKind::TableFrame, kNewTableFrameCmdBoss, kTableFrameBoss},
    {hostdoc::ItemKind::Button, kNewButtonCmdBoss, kButtonBoss},
};

// Serves all the building commands, told apart by the class that Do reads from the boss. A builder
// for an object checks what the object refers to, makes it, writes its records through
// store_->edit() and ends in done, which lets DoNotify announce it. References go through
// store_->built, so order matters: the document first, spreads before their pages, pages and
// layers before the items on them, stories before the items and anchors that name them, anchors
// before their bookmarks.
class BuildCommand final : public Command {
public:
    explicit BuildCommand(ITSUnknown* boss) : Command(boss) {}

protected:
    void Do() override {
        InterfacePtr<IBoss> boss(Boss(), kBossIID);
        InterfacePtr<IBuildData> data(Boss(), kBuildDataIID);
        if (!boss || !data) return fail(nullptr, "a building command without its data");
        // The cast relies on registerBuildCommands, which pairs kBuildDataIID with BuildData on
        // these command classes.
        data_ = static_cast<BuildData*>(data.get());
        const ClassID command = boss->GetClass();
        // Branches off before GetTarget because the document's database does not exist yet;
        // newDocument sets database_ and store_ itself.
        if (command == kNewDocumentCmdBoss) return newDocument();
        database_ = GetTarget();
        store_ = storeOf(database_);
        if (!store_) return fail(data_, "no document to build in");
        if (command == kNewSpreadCmdBoss) return newSpread();
        if (command == kBuildLayerCmdBoss) return newLayer();
        if (command == kNewPageCmdBoss) return newPage();
        if (command == kNewStoryCmdBoss) return newStory();
        if (command == kNewHyperlinkCmdBoss) return newHyperlink();
        if (command == kNewAnchorCmdBoss) return newAnchor();
        if (command == kNewBookmarkCmdBoss) return newBookmark();
        if (command == kDocumentBuiltCmdBoss) return documentBuilt();
        for (const auto& kind : kKindClasses) {
            if (command == kind.command) return newItem(kind);
        }
        fail(data_, "not a building command");
    }

    void DoNotify() override {
        // Told without a command: the responders are to act now, not when
        // some enclosing open or building sequence ends.
        if (openedUnderWorkflow_) LintelRaiseHostSignal(kWorkflowDocumentSignal.Get(), nullptr, database_, nullptr, 0);
        // protocol_ is still unset after a failed build, and also after newDocument and
        // documentBuilt, which do not call done. None of these sends the created message.
        if (protocol_ == TSIID() || !database_) return;
        InterfacePtr<ISubject> subject(static_cast<ISubject*>(database_->Instantiate(kRootUID, kSubjectIID)));
        if (subject) subject->ModelChange(kObjectCreatedMessage, protocol_, this);
        // Whoever keeps track of a story's frames hears of the new one, named as this command's item.
        if (textFrame_ != kInvalidUID) {
            SetItemList(&textFrame_, 1);
            tellFrameChange(database_, kTextFramesMadeMessage, this);
        }
    }

    TSString CreateName() override { return TSString(L"Build"); }

private:
    // Null data means there is nowhere to keep the message, and the global error code is then the
    // only sign of the failure.
    void fail(BuildData* data, const std::string& message) {
        if (data) data->SetFailure(message.c_str());
        TSSetGlobalErrorCode(kFailure);
    }

    // Builders call this last, so a failure on the way leaves no made UID in the data and no
    // protocol to announce.
    void done(UID made, TSIID protocol) {
        data_->SetResult(database_, made);
        protocol_ = protocol;
    }

    // Gives kInvalidUID when CreateObject returns nothing, which callers test before they write a
    // record under the UID.
    UID make(ClassID bossClass) {
        InterfacePtr<ITSUnknown> boss(CreateObject(database_, bossClass, kBossIID));
        return boss ? database_->GetUID(boss.get()) : kInvalidUID;
    }

    // Each named object of the description as an object of `bossClass`, in the
    // description's order.
    template <class Names>
    bool makeMedia(const std::vector<hostdoc::Sound>& described, ClassID bossClass,
                   std::vector<UID> ModelState::*order, Names ModelState::*names) {
        // noteBuilt pairs the description's uid with the made one, which is how newItem later
        // finds the sound or movie an action names. The first object that cannot be made ends the
        // loop.
        for (const hostdoc::Sound& media : described) {
            const UID uid = make(bossClass);
            if (uid == kInvalidUID) return false;
            ModelState& state = store_->edit();
            (state.*names)[uid] = media.name;
            (state.*order).push_back(uid);
            store_->noteBuilt(media.uid, uid);
        }
        return true;
    }

    void newDocument() {
        SetUndoability(kNoUndo);
        hostdoc::Document description;
        hostdoc::DocumentError error;
        // The description is parsed before any database is made, so one with an error leaves no
        // empty document behind.
        if (!hostdoc::readDocument(data_->description(), data_->fileName(), description, error))
            return fail(data_, error.text());
        database_ = LintelNewDocumentDataBase(kDocumentBoss.Get());
        store_ = storeOf(database_);
        if (!store_) return fail(data_, "the document could not be made");
        // description is moved from here, which is why the code below reads it back through
        // store_->description().
        store_->begin(std::move(description));
        store_->keepDescriptionText(data_->description(), data_->fileName());
        store_->edit().workflowBusy = store_->description().workflow.busy;
        // Sounds and movies come with the document: actions of the buttons
        // built later name them.
        if (!makeMedia(store_->description().sounds, kSoundBoss, &ModelState::soundOrder, &ModelState::sounds) ||
            !makeMedia(store_->description().movies, kMovieBoss, &ModelState::movieOrder, &ModelState::movies))
            return fail(data_, "a sound or a movie could not be made");
        data_->SetResult(database_, kRootUID);
    }

    void newSpread() {
        // Zero asks for a spread the description does not list. It skips the lookup and gets no
        // noteBuilt entry, so no described uid leads to it.
        const std::uint32_t described = data_->GetDescribed();
        if (described && !findDescribed(store_->description().spreads, described))
            return fail(data_, "no spread " + std::to_string(described) + " in the description");
        const UID uid = make(kSpreadBoss);
        if (uid == kInvalidUID) return fail(data_, "the spread could not be made");
        ModelState& state = store_->edit();
        state.spreads[uid] = {};
        state.spreadOrder.push_back(uid);
        // A new spread gets parts for the layers that exist, and newLayer gives a new layer parts
        // on the spreads that exist, so the two can be built in either order. With three layers in
        // place, this call covers one spread and three layers.
        if (!addSpreadLayers(state, database_, {uid}, state.layerOrder.uids()))
            return fail(data_, "the spread's layer parts could not be made");
        if (described) store_->noteBuilt(described, uid);
        done(uid, kSpreadIID);
    }

    // A described layer; 0 for the one layer of a description that lists none.
    void newLayer() {
        const std::uint32_t described = data_->GetDescribed();
        const hostdoc::Layer* layer = findDescribed(store_->description().layers, described);
        if (!layer) return fail(data_, "no layer " + std::to_string(described) + " in the description");
        // The layer's color is an object of its own: the layer's record names it, and its value
        // goes into state.colors.
        const UID uid = make(kLayerBoss), color = make(kColorBoss);
        if (uid == kInvalidUID || color == kInvalidUID) return fail(data_, "the layer could not be made");
        ModelState& state = store_->edit();
        state.layers.set(uid, {utf16FromUTF8(layer->name), layer->visible, layer->locked, layer->printable,
                               layer->guidesShown, layer->guidesLocked, layer->user, color, false});
        state.colors[color] = layer->color;
        state.layerOrder.push_back(uid);
        if (!addSpreadLayers(state, database_, state.spreadOrder, {uid}))
            return fail(data_, "the layer's spread parts could not be made");
        // This also matches when both are 0, so the one layer of a description that lists none
        // becomes the active layer.
        if (described == store_->description().activeLayer) state.activeLayer = uid;
        if (described) store_->noteBuilt(described, uid);
        done(uid, kLayerListIID);
    }

    void newPage() {
        const hostdoc::Page* page = findDescribed(store_->description().pages, data_->GetDescribed());
        const UID spread = data_->GetParent();
        if (!page)
            return fail(data_, "no page " + std::to_string(data_->GetDescribed()) + " in the description");
        // The parent is a UID of this document, not a uid of the description, so it is looked up
        // in the model's state and not through built.
        if (!store_->state().spreads.count(spread))
            return fail(data_, "a page's parent is a spread of the document");
        const UID uid = make(kPageBoss);
        if (uid == kInvalidUID) return fail(data_, "the page could not be made");
        ModelState& state = store_->edit();
        // Page and spread name each other: the page's record holds its spread, and the spread
        // lists its pages in the order they are built.
        state.pages[uid] = {spread, page->name, page->bounds, {}};
        state.spreads[spread].pages.push_back(uid);
        store_->noteBuilt(page->uid, uid);
        done(uid, kHierarchyIID);
    }

    void newStory() {
        const hostdoc::Story* story = findDescribed(store_->description().stories, data_->GetDescribed());
        if (!story)
            return fail(data_, "no story " + std::to_string(data_->GetDescribed()) + " in the description");
        const UID uid = make(kStoryBoss);
        if (uid == kInvalidUID) return fail(data_, "the story could not be made");
        StoryRecord record;
        // A start counts UTF-16 units, including the marks before it: "Hi" and "You" give the text
        // "Hi\rYou\r" and the starts 0 and 3. A story without paragraphs keeps an empty text and
        // no starts.
        for (const std::string& paragraph : story->paragraphs) {
            record.paragraphStarts.push_back(static_cast<std::int32_t>(record.text.size()));
            record.text += utf16FromUTF8(paragraph) + u'\r';
        }
        record.runs = story->runs;
        record.vertical = story->vertical;
        store_->edit().stories[uid] = std::move(record);
        store_->noteBuilt(story->uid, uid);
        // The story's record is stored and noted before its link is made. makeManaged has already
        // reported its own failure, so this returns without calling done, and the story is not
        // announced.
        if (!makeManaged(uid, story->uid)) return;
        done(uid, kTextModelIID);
    }

    // A story the description's workflow manages gets its file and link.
    bool makeManaged(UID story, std::uint32_t described) {
        // A story the workflow does not list falls through to true. The list is searched to its
        // end, and a link is made for each entry that names the story.
        for (const hostdoc::ManagedStory& managed : store_->description().workflow.stories) {
            if (managed.story != described) continue;
            const UID link = make(kStoryLinkBoss);
            std::string failure = "the story's link could not be made";
            if (link == kInvalidUID || !makeManagedStory(*store_, story, link, managed, failure)) {
                fail(data_, failure);
                return false;
            }
        }
        return true;
    }

    // Works in three stages: check the parent, layer and story the item refers to, make the item's
    // objects, then write the records. Keeping the writes last matters when adding a step that can
    // fail.
    void newItem(const KindClasses& kind) {
        const hostdoc::Item* item = store_->describedItem(data_->GetDescribed());
        if (!item)
            return fail(data_, "no item " + std::to_string(data_->GetDescribed()) + " in the description");
        // The boss comes from the command's row while the record copies the described item, so the
        // two have to agree on the kind.
        if (item->kind != kind.kind) return fail(data_, "the item is of another kind than the command makes");
        const UID parent = data_->GetParent();
        if (!store_->state().page(parent) && !store_->state().item(parent))
            return fail(data_, "an item's parent is a page or an item of the document");
        ItemRecord record{parent, *item, {}, {}, {}, {}, {}, {}, {}, {}};
        // The copied children are uids of the description, not of the document. Nested items are
        // built by commands of their own, which add their UIDs to the parent's record at the end
        // of this method.
        record.item.children.clear();
        if (store_->state().page(parent)) {
            // An item on a page takes its own layer, else the description's active one, else the
            // first in the document's order. With item layer 0 and active layer 7 it gets the
            // layer built for 7; with both 0 it gets order[0]. An item inside another item skips
            // this and is given no layer here.
            const std::uint32_t layer = item->layer ? item->layer : store_->description().activeLayer;
            const auto& order = store_->state().layerOrder;
            record.layer = layer ? store_->built(layer) : order.empty() ? kInvalidUID : order[0];
            if (!store_->state().layer(record.layer)) return fail(data_, "the item's layer is not built");
        }
        // Zero means the item names no story. A story that is named has to be built before the
        // item.
        if (item->story) {
            record.story = store_->built(item->story);
            if (!store_->state().story(record.story)) return fail(data_, "the item's story is not built");
        }
        const UID uid = make(kind.boss);
        if (uid == kInvalidUID) return fail(data_, "the item could not be made");
        std::vector<std::pair<UID, ActionRecord>> actions;
        // An action becomes an object whose class follows from its kind. record.actions keeps the
        // UIDs under their event in the described order, while the action records wait in actions
        // until the state is edited.
        for (const auto& [event, list] : item->button.events) {
            for (const hostdoc::ButtonAction& action : list) {
                const UID actionUID = make(ActionClassOf(ClassID(action.kind)));
                if (actionUID == kInvalidUID) return fail(data_, "the action could not be made");
                record.actions[event].push_back(actionUID);
                actions.push_back(
                    {actionUID, {action, store_->built(action.page), store_->built(action.sound),
                                 store_->built(action.movie)}});
            }
        }
        // The item's own link first, then the further ones the host lists.
        std::vector<std::pair<UID, std::string>> links;
        // When item->link is empty, the first entry of moreLinks comes to the front and becomes
        // record.link below.
        if (!item->link.empty()) links.push_back({kInvalidUID, item->link});
        for (const std::string& file : item->moreLinks) links.push_back({kInvalidUID, file});
        // The pairs start with kInvalidUID and get their UIDs here, so the loop has to bind by
        // reference; on copies, the UIDs in links would stay invalid.
        for (auto& [linkUID, file] : links) {
            if ((linkUID = make(kLinkBoss)) == kInvalidUID) return fail(data_, "the link could not be made");
        }
        record.link = links.empty() ? kInvalidUID : links.front().first;
        // The item, its actions and its links have all been made by now, so a failure above
        // returns before any of their records is written.
        ModelState& state = store_->edit();
        if (item->kind == hostdoc::ItemKind::TextFrame) state.stories[record.story].frames.push_back(uid);
        for (const auto& [linkUID, file] : links) state.links[linkUID] = {uid, file};
        for (auto& [actionUID, action] : actions) state.actions[actionUID] = std::move(action);
        // record is moved from here, so the line above that reads record.story has to come first.
        // item points into the description and stays usable for noteBuilt.
        state.items[uid] = std::move(record);
        // The parent was checked to be a page or an item, so one that is no page is an item. count
        // comes first because state.pages[parent] would add an empty page under an item's UID.
        if (state.pages.count(parent))
            state.pages[parent].items.push_back(uid);
        else
            state.items[parent].children.push_back(uid);
        store_->noteBuilt(item->uid, uid);
        // Makes DoNotify send the frame message as well as the created message; other kinds of
        // item send just the latter.
        if (item->kind == hostdoc::ItemKind::TextFrame) textFrame_ = uid;
        done(uid, kHierarchyIID);
    }

    void newHyperlink() {
        const hostdoc::Hyperlink* link =
            findDescribed(store_->description().hyperlinks, data_->GetDescribed());
        if (!link)
            return fail(data_,
                        "no hyperlink " + std::to_string(data_->GetDescribed()) + " in the description");
        SourceRecord source{{},
                            store_->built(link->sourceItem),
                            store_->built(link->sourceStory),
                            link->sourceStart,
                            link->sourceEnd};
        // The source is an item or a range of a story, and it is enough that one of the two is
        // built.
        if (!store_->state().item(source.item) && !store_->state().story(source.story))
            return fail(data_, "the hyperlink's source is not built");
        DestinationRecord destination{link->url, store_->built(link->page), store_->built(link->anchorStory),
                                      link->anchorIndex, {}};
        // A destination that is neither a URL nor a page becomes a text anchor. The destination
        // record has the same fields in all three cases, so the class is chosen here from the
        // described kind.
        const ClassID destinationClass =
            link->destination == hostdoc::HyperlinkDestinationKind::Url    ? kURLDestinationBoss
            : link->destination == hostdoc::HyperlinkDestinationKind::Page ? kPageDestinationBoss
                                                                           : kTextAnchorBoss;
        // A hyperlink takes four objects: itself, its source, its destination and its border
        // color. All four are made and checked before the state is edited, so no record can name
        // one that is missing.
        const UID uid = make(kHyperlinkBoss), sourceUID = make(kHyperlinkSourceBoss),
                  destinationUID = make(destinationClass), color = make(kColorBoss);
        if (uid == kInvalidUID || sourceUID == kInvalidUID || destinationUID == kInvalidUID ||
            color == kInvalidUID)
            return fail(data_, "the hyperlink could not be made");
        // The source's record points back to its hyperlink, and a source item also gets
        // hyperlinkSource below, so the link can be followed from the item as well as from the
        // hyperlink.
        source.hyperlink = uid;
        ModelState& state = store_->edit();
        state.hyperlinks[uid] = {sourceUID,     destinationUID,    color,
                                 link->visible, link->borderWidth, link->highlight};
        state.sources[sourceUID] = source;
        state.destinations[destinationUID] = destination;
        state.colors[color] = link->borderColor;
        if (source.item != kInvalidUID) state.items[source.item].hyperlinkSource = sourceUID;
        store_->noteBuilt(link->uid, uid);
        done(uid, kHyperlinkIID);
    }

    void newAnchor() {
        const hostdoc::Anchor* anchor = findDescribed(store_->description().anchors, data_->GetDescribed());
        if (!anchor)
            return fail(data_, "no anchor " + std::to_string(data_->GetDescribed()) + " in the description");
        const UID story = store_->built(anchor->story);
        if (!store_->state().story(story)) return fail(data_, "the anchor's story is not built");
        const UID uid = make(kTextAnchorBoss);
        if (uid == kInvalidUID) return fail(data_, "the anchor could not be made");
        // An anchor goes into the same destinations table that newHyperlink fills, with an empty
        // URL and no page. Its noteBuilt entry is what newBookmark finds it by.
        store_->edit().destinations[uid] = {{}, kInvalidUID, story, anchor->index, anchor->name, anchor->bookmarkOnly};
        store_->noteBuilt(anchor->uid, uid);
        done(uid, kHyperlinkDestinationIID);
    }

    void newBookmark() {
        const hostdoc::Bookmark* bookmark =
            findDescribed(store_->description().bookmarks, data_->GetDescribed());
        if (!bookmark)
            return fail(data_, "no bookmark " + std::to_string(data_->GetDescribed()) + " in the description");
        // The anchor has to be built by newAnchor first. Destinations made by newHyperlink are not
        // passed to noteBuilt, so a bookmark cannot name them.
        const UID destination = store_->built(bookmark->anchor);
        if (!findRecord(store_->state().destinations, destination))
            return fail(data_, "the bookmark's anchor is not built");
        const UID uid = make(kBookmarkBoss);
        if (uid == kInvalidUID) return fail(data_, "the bookmark could not be made");
        store_->edit().bookmarks[uid] = {bookmark->name, destination};
        store_->noteBuilt(bookmark->uid, uid);
        done(uid, kBookmarkIID);
    }

    // The document is whole: one under the workflow is announced as opened.
    void documentBuilt() {
        SetUndoability(kNoUndo);
        // This command belongs after the stories, since the test looks at the workflow records in
        // the state at this moment. DoNotify raises the document signal when there is at least
        // one.
        openedUnderWorkflow_ = !store_->state().workflow.empty();
        data_->SetResult(database_, kInvalidUID);
    }

    BuildData* data_ = nullptr;
    IDataBase* database_ = nullptr;
    DocumentStore* store_ = nullptr;
    TSIID protocol_;
    UID textFrame_;
    bool openedUnderWorkflow_ = false;
};

}  // namespace

// The command classes share the same two parts, so a class listed here also needs its branch in
// Do; without one the command fails as "not a building command". The first part or class that
// cannot be registered ends the registration with false.
bool registerBuildCommands() {
    if (!registerPart<BuildData>(kBuildDataImpl) || !registerPart<BuildCommand>(kBuildCommandImpl))
        return false;
    for (const ClassID command :
         {kNewDocumentCmdBoss, kNewSpreadCmdBoss, kNewPageCmdBoss, kNewStoryCmdBoss, kNewHyperlinkCmdBoss,
          kBuildLayerCmdBoss, kNewAnchorCmdBoss, kNewBookmarkCmdBoss, kDocumentBuiltCmdBoss}) {
        if (!defineClass(command, {{kCommandIID, kBuildCommandImpl}, {kBuildDataIID, kBuildDataImpl}}))
            return false;
    }
    // Item commands are defined from the table that Do searches, so the two cannot drift apart.
    for (const auto& kind : kKindClasses) {
        if (!defineClass(kind.command, {{kCommandIID, kBuildCommandImpl}, {kBuildDataIID, kBuildDataImpl}}))
            return false;
    }
    return true;
}

}  // namespace model
