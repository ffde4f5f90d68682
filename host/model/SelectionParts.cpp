// The front layout view and its active selection, the selection utilities
// that answer the selection's suites, the target utilities and the layout
// utilities. The view watches its document, so that a change of what is
// selected, or an undo that takes selected items away, reaches the
// selection's observers.
#include "ActiveSelection.h"
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "URLDestinations.h"
#include "lintel/CreateObject.h"
#include "lintel/GuideSelection.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/ICommand.h"
#include "lintel/IFormFields.h"
#include "lintel/ISelectionExtension.h"
#include "lintel/ISession.h"
#include "lintel/ISessionContext.h"
#include "lintel/inspect/ModelControl.h"

#include <algorithm>

namespace model {
namespace {

// The protocols of the document's subject the view passes on: the form-field
// and behaviour suites' changes and the layers' (the layer list, the active
// layer: which layers the selection lies on and where new items go) as
// attribute changes, a restore (undo, redo, rollback) as a change of the
// selection, since items may have come or gone.
constexpr TSIID kWatchedProtocols[] = {kFormFieldSuiteIID, kButtonStateSuiteIID, kBehaviorSuiteIID,
                                       kLayerListIID,      kActiveLayerIID,      kDocumentStoreIID};

// Null for no database and for one that is no longer open, so callers may pass a pointer they kept
// from before a document was closed.
InterfacePtr<ISubject> rootSubject(IDataBase* database) {
    if (!database || !LintelIsOpenDocumentDataBase(database)) return {};
    return InterfacePtr<ISubject>(static_cast<ISubject*>(database->Instantiate(kRootUID, kSubjectIID)));
}

// The class of the command a document change was told with; none without one.
ClassID commandClass(void* changedBy) {
    // The untyped pointer is taken to be an ICommand, so whoever reports a change on a watched
    // protocol must pass a command or null.
    const InterfacePtr<IBoss> command(changedBy ? static_cast<ICommand*>(changedBy) : nullptr, kBossIID);
    return command ? command->GetClass() : kInvalidClass;
}

// The changed suites of one attribute change, as the extensions add to them.
class ChangedSuites final : public IChangedSuites {
public:
    // Works directly on the caller's list, which must outlive this object.
    explicit ChangedSuites(std::vector<ChangedSuite>& list) : list_(list) {}
    std::int32_t Count() const override { return static_cast<std::int32_t>(list_.size()); }
    ChangedSuite Get(std::int32_t index) const override {
        return index >= 0 && index < Count() ? list_[static_cast<std::size_t>(index)] : ChangedSuite{};
    }
    // Keeps the list sorted by suite with one entry for each, and takes over the caller's
    // reference to the data in both outcomes. With suites 3 and 7 listed, adding 5 stops at 7 and
    // inserts before it; adding 7 again leaves the first entry, releases the new data and answers
    // kFalse.
    bool16 Add(TSIID suite, ITSUnknown* data) override {
        const auto at = std::find_if(list_.begin(), list_.end(), [&](const ChangedSuite& entry) {
            return !(entry.suite < suite);
        });
        if (at != list_.end() && at->suite == suite) {
            if (data) data->Release();
            return kFalse;
        }
        // The reference now belongs to the list; the document watcher releases it once the
        // observers have been told.
        list_.insert(at, ChangedSuite{suite, data});
        return kTrue;
    }

private:
    std::vector<ChangedSuite>& list_;
};

// The protocols are asked for at each change and not remembered, so an extension may answer
// differently from one change to the next.
bool wants(ISelectionExtension& extension, TSIID protocol) {
    const std::int32_t count = extension.CountProtocols();
    for (std::int32_t i = 0; i < count; ++i)
        if (extension.GetNthProtocol(i) == protocol) return true;
    return false;
}

// The layout selection's extensions, one of each, from the selection's making
// to its end.
class LayoutExtensions {
public:
    LayoutExtensions() {
        const std::int32_t count = CountSelectionExtensions(kLayoutSuitesClass);
        for (std::int32_t i = 0; i < count; ++i)
            if (ISelectionExtension* extension = QuerySelectionExtension(kLayoutSuitesClass, i))
                held_.emplace_back(extension);
        // A second loop, so that the whole set has been gathered before the first extension
        // starts.
        for (const auto& extension : held_) extension->Startup();
    }
    ~LayoutExtensions() {
        // The body of the destructor runs before the held references are released, so each
        // extension is still alive when it is told to shut down.
        for (const auto& extension : held_) extension->Shutdown();
    }
    LayoutExtensions(const LayoutExtensions&) = delete;
    LayoutExtensions& operator=(const LayoutExtensions&) = delete;

    void selectionChanged() {
        for (const auto& extension : held_) extension->SelectionChanged();
    }
    // Those that want the protocol name the suites whose answers the change alters.
    void ask(TSIID protocol, void* changedBy, std::vector<ChangedSuite>& list) {
        // One list is shared by the extensions in turn: a later one sees the suites an earlier one
        // added, and the first to name a suite supplies its data.
        ChangedSuites changed(list);
        for (const auto& extension : held_)
            if (wants(*extension.get(), protocol))
                extension->HandleChange(kLayoutSuitesClass, protocol, commandClass(changedBy), changedBy, changed);
    }

private:
    std::vector<InterfacePtr<ISelectionExtension>> held_;
};

// Holds one kind of selection at a time: page items, a text range or table frames. Each setter
// lets go of the old selection through replace(), stores its own kind and then calls announce().
// The UIDs are kept as given and checked against the document only when read, so an item that is
// deleted drops out of the answers and counts again if an undo brings it back.
class ActiveSelection final : public CTSUnknown<IActiveSelection> {
public:
    explicit ActiveSelection(ITSUnknown* boss) : CTSUnknown(boss), watcher_(*this) {}
    // The subject holds the watcher by plain pointer, since its AddRef and Release do nothing; it
    // must be detached before it is destroyed.
    ~ActiveSelection() override { watch(nullptr); }

    IDataBase* Document() const override {
        // The pointer is kept after its document closes, so it is checked at each call and not
        // handed out once the document is gone.
        return database_ && LintelIsOpenDocumentDataBase(database_) ? database_ : nullptr;
    }
    std::vector<UID> LiveItems() const override {
        const DocumentStore* store = storeOf(Document());
        if (!store) return {};
        std::vector<UID> live;
        // The order of selection is kept, and items_ itself is left unpruned.
        for (const UID uid : items_)
            if (store->state().item(uid)) live.push_back(uid);
        return live;
    }
    void Select(IDataBase* document, std::vector<UID> items) override {
        // Must come before the new items are stored, since it empties all three kinds. A null
        // document leaves nothing selected.
        IDataBase* before = replace(document);
        items_ = document ? std::move(items) : std::vector<UID>{};
        announce(before);
    }
    void SelectText(IDataBase* document, UID story, std::int32_t start, std::int32_t end) override {
        IDataBase* before = replace(document);
        // The ends are put in order, so 8 and 2 are kept as 2 to 8. Equal ends are kept too: an
        // insertion point counts as selected text.
        if (document) text_ = TextRange{story, std::min(start, end), std::max(start, end)};
        announce(before);
    }
    void SelectTableCells(IDataBase* document, std::vector<UID> frames) override {
        IDataBase* before = replace(document);
        if (document) tableFrames_ = std::move(frames);
        announce(before);
    }
    std::optional<TextRange> LiveText() const override {
        const DocumentStore* store = storeOf(Document());
        // The range lives as long as its story does; its offsets are given back as they were set.
        if (!store || !text_ || !store->state().story(text_->story)) return std::nullopt;
        return text_;
    }
    std::vector<UID> LiveTableFrames() const override {
        const DocumentStore* store = storeOf(Document());
        if (!store) return {};
        std::vector<UID> live;
        for (const UID uid : tableFrames_)
            if (store->state().item(uid)) live.push_back(uid);
        return live;
    }
    bool16 OnGuides() const override { return onGuides_ ? kTrue : kFalse; }
    void SetOnGuides(bool16 guides) override { onGuides_ = guides != kFalse; }

private:
    // Part of the selection and never freed by its count, hence the empty AddRef and Release.
    class DocumentWatcher final : public IObserver {
    public:
        explicit DocumentWatcher(ActiveSelection& selection) : selection_(selection) {}
        ITSUnknown* QueryInterface(TSIID iid) override { return iid == kObserverIID ? this : nullptr; }
        void AddRef() override {}
        void Release() override {}
        void Update(MessageID message, ISubject*, TSIID protocol, void* changedBy) override {
            // A restore may have changed which items exist, so it is passed on as a new selection
            // and not as an attribute change.
            if (protocol == kDocumentStoreIID) return selection_.tellChanged();
            SelectionAttributeChange change{protocol, changedBy, {}, message};
            // The extensions fill the list before the observers read it, and the data is released
            // only after they have all been told. An observer that wants to keep an entry's data
            // needs a reference of its own.
            selection_.extensions_.ask(protocol, changedBy, change.changedSuites);
            selection_.tell(kSelectionAttributeChangedMessage, &change);
            for (const auto& entry : change.changedSuites)
                if (entry.data) entry.data->Release();
        }

    private:
        ActiveSelection& selection_;
    };

    // Moves the watcher to the document's root; it is never attached twice,
    // even to a new document that took the place of a closed one.
    void watch(IDataBase* document) {
        // Detaching needs the old pointer, so it comes before database_ is overwritten. A closed
        // document has no subject to answer with, and the step is skipped.
        if (const auto subject = rootSubject(database_))
            for (const TSIID protocol : kWatchedProtocols) subject->DetachObserver(&watcher_, protocol);
        database_ = document;
        if (const auto subject = rootSubject(database_))
            for (const TSIID protocol : kWatchedProtocols)
                if (!subject->IsAttached(&watcher_, protocol)) subject->AttachObserver(&watcher_, protocol);
    }

    void tell(MessageID change, SelectionAttributeChange* what) {
        // The subject sits on the same boss as this selection, and observers must attach under
        // kActiveSelectionIID to hear either message.
        const InterfacePtr<ISubject> subject(Boss(), kSubjectIID);
        if (subject) subject->Change(change, kActiveSelectionIID, what);
    }
    // The extensions hear first, so the suites they extend answer for the new
    // selection when its observers ask.
    void tellChanged() {
        extensions_.selectionChanged();
        tell(kSelectionChangedMessage, nullptr);
    }

    // A new selection of any kind lets go of what was selected before. Answers
    // the document that was in front.
    IDataBase* replace(IDataBase* document) {
        // Read before watch() replaces the pointer, or announce() would compare the new document
        // with itself.
        IDataBase* before = Document();
        watch(document);
        items_.clear();
        text_.reset();
        tableFrames_.clear();
        // Whether the selection works on guides belongs to that one selection, so a new one starts
        // with no.
        onGuides_ = false;
        return before;
    }

    // The session's context hears of another document first, so that its
    // observers stand on the new one when the selection's hear of it. A
    // document opened in a closed one's place counts as another.
    void announce(IDataBase* before) {
        // Selecting again in the same open document tells only of the selection. Once the old
        // document has closed, "before" is null, so a new document counts as another even if its
        // database has the same address.
        if (Document() != before) tellFrontDocumentChanged();
        tellChanged();
    }

    IDataBase* database_ = nullptr;
    bool onGuides_ = false;
    std::vector<UID> items_;
    std::optional<TextRange> text_;
    std::vector<UID> tableFrames_;
    // Declared after the selection's state and so destroyed before it: that state exists both when
    // the extensions start and when they shut down.
    LayoutExtensions extensions_;
    DocumentWatcher watcher_;
};

// The front view lives with the utilities, which the host keeps from start to stop.
class SelectionUtils final : public CTSUnknown<ISelectionUtils> {
public:
    using CTSUnknown::CTSUnknown;

    // Asks the abstract selection first, then the layout view if page items are live, or the text
    // selection if only text is. The caller owns the reference it gets. With only table cells
    // selected, a suite the abstract selection lacks gets null.
    ITSUnknown* QuerySuite(TSIID suite) override {
        // A suite the abstract selection integrates answers whatever is
        // selected, nothing included: the concrete selections decide.
        if (ITSUnknown* abstract = boss(abstract_, kAbstractSelectionBoss))
            if (ITSUnknown* integrated = abstract->QueryInterface(suite)) return integrated;
        const auto selection = view<IActiveSelection>();
        if (!selection) return nullptr;
        // Counts live items, so a selection whose items have all been deleted is treated like an
        // empty one.
        const std::size_t live = selection->LiveItems().size();
        // Selected text in place of page items: the text selection answers its own suites.
        if (live == 0) {
            ITSUnknown* text = selection->LiveText() ? boss(text_, kTextSelectionBoss) : nullptr;
            return text ? text->QueryInterface(suite) : nullptr;
        }
        // The state suite speaks of one item.
        if (suite == kButtonStateSuiteIID && live != 1) return nullptr;
        // view_ was made by the view() call above; a selection that isn't null means it is there.
        return view_->QueryInterface(suite);
    }
    void Select(IDataBase* document, const UID* items, std::int32_t count) override {
        // A null array or a count of zero or less gives an empty list. The call then clears the
        // selection but still puts the document in front.
        if (const auto selection = view<IActiveSelection>())
            selection->Select(document, std::vector<UID>(items, items + (items && count > 0 ? count : 0)));
    }
    std::int32_t CountSelected() override {
        const auto selection = view<IActiveSelection>();
        return selection ? static_cast<std::int32_t>(selection->LiveItems().size()) : 0;
    }
    // The index runs over the live items, so it shifts when one goes: with 100 and 101 selected
    // and 100 deleted, index 0 answers 101.
    UID GetSelected(std::int32_t index) override {
        const auto selection = view<IActiveSelection>();
        const std::vector<UID> live = selection ? selection->LiveItems() : std::vector<UID>{};
        return index >= 0 && static_cast<std::size_t>(index) < live.size()
                   ? live[static_cast<std::size_t>(index)]
                   : kInvalidUID;
    }
    // forget() hands the reference to the caller, who must release it.
    ISubject* QuerySelectionSubject() override { return view<ISubject>().forget(); }
    void SelectText(IDataBase* document, UID story, std::int32_t start, std::int32_t end) override {
        if (const auto selection = view<IActiveSelection>()) selection->SelectText(document, story, start, end);
    }
    void SelectTableCells(IDataBase* document, const UID* frames, std::int32_t count) override {
        if (const auto selection = view<IActiveSelection>())
            selection->SelectTableCells(document, std::vector<UID>(frames, frames + (frames && count > 0 ? count : 0)));
    }

    // The concrete selections that hold what is selected, in the host's
    // order: page items, table cells, text; the selection of nothing alone
    // when none does.
    std::vector<ITSUnknown*> activeConcreteSelections() {
        // The pointers in the list are borrowed from the members below and must not be released by
        // the caller. As the active selection holds one kind at a time, the list normally has a
        // single entry.
        const auto selection = view<IActiveSelection>();
        std::vector<ITSUnknown*> active;
        if (!selection) return active;
        if (!selection->LiveItems().empty()) active.push_back(boss(layout_, kLayoutSelectionBoss));
        if (!selection->LiveTableFrames().empty()) active.push_back(boss(table_, kTableSelectionBoss));
        if (selection->LiveText()) active.push_back(boss(text_, kTextSelectionBoss));
        if (active.empty()) active.push_back(boss(nothing_, kNoConcreteSelectionBoss));
        // A boss that could not be made is dropped, so callers may use each entry unchecked, but
        // the list can then be empty.
        active.erase(std::remove(active.begin(), active.end(), nullptr), active.end());
        return active;
    }

    template <class I>
    InterfacePtr<I> view() {
        // Made at the first call and kept, so that each caller reaches the same active selection.
        // If making it fails, the next call tries again.
        if (!view_) view_.reset(CreateObject(kLayoutViewBoss, kBossIID));
        return InterfacePtr<I>(view_.get(), I::kDefaultIID);
    }

private:
    // Makes the boss on first use and keeps it in the given member; the answer is borrowed, not a
    // new reference.
    static ITSUnknown* boss(InterfacePtr<ITSUnknown>& held, ClassID boss) {
        if (!held) held.reset(CreateObject(boss, kBossIID));
        return held.get();
    }

    InterfacePtr<ITSUnknown> view_;
    InterfacePtr<ITSUnknown> abstract_, nothing_, layout_, table_, text_;
};

InterfacePtr<ISelectionUtils> selectionUtils() {
    return InterfacePtr<ISelectionUtils>(
        static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(ISelectionUtils::kDefaultIID)));
}

// Keeps no list between calls: the count and the nth suite are each worked out from what is
// selected at that moment. A count taken before a change of the selection may therefore not fit
// the indexes after it.
class IntegratorTarget final : public CTSUnknown<IIntegratorTarget> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t CountSuites(TSIID suite) override { return static_cast<std::int32_t>(suites(suite).size()); }
    ITSUnknown* QueryNthSuite(TSIID suite, std::int32_t index) override {
        std::vector<InterfacePtr<ITSUnknown>> found = suites(suite);
        if (index < 0 || static_cast<std::size_t>(index) >= found.size()) return nullptr;
        // Takes this one reference out of the list; the others are released with the vector.
        return found[static_cast<std::size_t>(index)].forget();
    }

private:
    static std::vector<InterfacePtr<ITSUnknown>> suites(TSIID suite) {
        const auto utils = selectionUtils();
        std::vector<InterfacePtr<ITSUnknown>> found;
        if (!utils) return found;
        // The cast holds only while the utilities' ISelectionUtils is this SelectionUtils class;
        // activeSelection() relies on the same. Concrete selections that don't answer the suite
        // are left out, so the indexes have no gaps: with text selected, the text suite counts 1
        // and the table suite 0.
        for (ITSUnknown* concrete : static_cast<SelectionUtils*>(utils.get())->activeConcreteSelections())
            if (ITSUnknown* answer = concrete->QueryInterface(suite)) found.emplace_back(answer);
        return found;
    }
};

class TextSelection final : public CTSUnknown<ITextSelection> {
public:
    using CTSUnknown::CTSUnknown;
    IDataBase* GetDataBase() const override {
        const auto selection = activeSelection();
        // Null unless text is selected, even when the active selection has a document in front.
        return selection && selection->LiveText() ? selection->Document() : nullptr;
    }
    std::int32_t CountRanges() const override { return range() ? 1 : 0; }
    // Index 0 is the only range there can be. Each output may be null, and on kFalse none of them
    // is written.
    bool16 GetRange(std::int32_t index, UID* story, std::int32_t* start, std::int32_t* end) const override {
        const std::optional<TextRange> text = range();
        if (!text || index != 0) return kFalse;
        if (story) *story = text->story;
        if (start) *start = text->start;
        if (end) *end = text->end;
        return kTrue;
    }

private:
    static std::optional<TextRange> range() {
        const auto selection = activeSelection();
        return selection ? selection->LiveText() : std::nullopt;
    }
};

class TableSelection final : public CTSUnknown<ITableSelection> {
public:
    using CTSUnknown::CTSUnknown;
    IDataBase* GetDataBase() const override {
        const auto selection = activeSelection();
        // As with text, the document is answered only while a frame of the selection is live.
        return selection && !frames().empty() ? selection->Document() : nullptr;
    }
    std::int32_t CountFrames() const override { return static_cast<std::int32_t>(frames().size()); }
    UID GetFrame(std::int32_t index) const override {
        // Each call takes a new list of live frames, so indexes shift when a frame is deleted.
        const std::vector<UID> live = frames();
        return index >= 0 && static_cast<std::size_t>(index) < live.size() ? live[static_cast<std::size_t>(index)]
                                                                           : kInvalidUID;
    }

private:
    static std::vector<UID> frames() {
        const auto selection = activeSelection();
        return selection ? selection->LiveTableFrames() : std::vector<UID>{};
    }
};

// Every selection boss answers for the one active selection, so that the
// abstract selection and the concrete one a suite sits on agree.
class GuideSelection final : public CTSUnknown<IBoolData> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 Get() const override {
        const auto selection = activeSelection();
        return selection ? selection->OnGuides() : kFalse;
    }
    void Set(bool16 value) override {
        // Writes to the active selection and keeps nothing here, which is why a value set through
        // one boss is read through all the others.
        if (const auto selection = activeSelection()) selection->SetOnGuides(value);
    }
};

// A snapshot: it keeps the items given to Set and does not follow later changes of the selection.
class AttributeTarget final : public CTSUnknown<IAttributeTarget> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 HasAttribute(std::int32_t attribute) const override {
        const bool known = attribute == kFieldNameAttribute || attribute == kFieldDescriptionAttribute ||
                           attribute == kFieldFlagAttributes[0] || attribute == kFieldFlagAttributes[1];
        // The form-field attributes apply to buttons only, so one button among the items is
        // enough: a button and a rectangle answer kTrue, a rectangle alone kFalse.
        return known && CountItems(kFieldNameAttribute) > 0 ? kTrue : kFalse;
    }
    // Counts the buttons that still exist in the document, whereas Length counts the UIDs as they
    // were set, deleted ones included.
    std::int32_t CountItems(std::int32_t kind) const override {
        if (kind != kFieldNameAttribute) return 0;
        const DocumentStore* store = storeOf(database_);
        if (!store) return 0;
        return static_cast<std::int32_t>(std::count_if(items_.begin(), items_.end(), [&](UID uid) {
            const ItemRecord* item = store->state().item(uid);
            return item && item->item.kind == hostdoc::ItemKind::Button;
        }));
    }
    IDataBase* GetDataBase() const override { return database_; }
    std::int32_t Length() const override { return static_cast<std::int32_t>(items_.size()); }
    UID At(std::int32_t index) const override {
        return index >= 0 && index < Length() ? items_[static_cast<std::size_t>(index)] : kInvalidUID;
    }
    void Set(IDataBase* database, const UID* items, std::int32_t count) override {
        database_ = database;
        // Copies the UIDs, so the caller's array need not last; a null array or a count of zero or
        // less empties the target.
        items_.assign(items, items + (items && count > 0 ? count : 0));
    }

private:
    IDataBase* database_ = nullptr;
    std::vector<UID> items_;
};

class TargetUtils final : public CTSUnknown<ITargetUtils> {
public:
    using CTSUnknown::CTSUnknown;
    // The argument is ignored. The caller owns the new target, and gets null when no page item is
    // live, as with text or cells selected.
    IAttributeTarget* QueryActiveTarget(std::int32_t) override {
        const auto selection = activeSelection();
        const std::vector<UID> live = selection ? selection->LiveItems() : std::vector<UID>{};
        if (live.empty()) return nullptr;
        auto* target = CreateObject<IAttributeTarget>(kSelectionTargetBoss);
        // The document can't be null here, since live items are only found in an open one.
        if (target) target->Set(selection->Document(), live.data(), static_cast<std::int32_t>(live.size()));
        return target;
    }
};

class LayoutUtils final : public CTSUnknown<ILayoutUtils> {
public:
    using CTSUnknown::CTSUnknown;
    ITSUnknown* QueryFrontView() override {
        const InterfacePtr<ISessionContext> context(GetExecutionContextSession(), kSessionContextIID);
        return context ? context->QueryContextView() : nullptr;
    }
    ITSUnknown* QueryFrontDocument() override {
        const auto selection = activeSelection();
        // Needs only a document in front, not a selected item: after a selection of nothing in it,
        // the document is still answered.
        IDataBase* document = selection ? selection->Document() : nullptr;
        return document ? document->Instantiate(kRootUID, kBossIID) : nullptr;
    }
    void ListObjectsInWidget(IDataBase* database, ClassID objectClass, ITSUnknown* widget) override {
        // URL destinations are the one class listed; for others the widget is left as it was.
        if (objectClass == kURLDestinationBoss) ListURLDestinations(database, widget);
    }
};

}  // namespace

// The way in for the suites and targets here. Null when the utilities or the view can't be had, so
// each caller checks it.
InterfacePtr<IActiveSelection> activeSelection() {
    const auto utils = selectionUtils();
    return utils ? static_cast<SelectionUtils*>(utils.get())->view<IActiveSelection>()
                 : InterfacePtr<IActiveSelection>();
}

std::vector<SelectedItem> selectedItems() {
    const auto selection = activeSelection();
    if (!selection) return {};
    std::vector<SelectedItem> selected;
    IDataBase* database = selection->Document();
    DocumentStore* store = storeOf(database);
    // The store can be null only when there is no open document, and then there are no live items
    // and the loop doesn't run. The records are looked up now, so ask again after a change to the
    // document instead of keeping them.
    for (const UID uid : selection->LiveItems())
        selected.push_back({database, store, uid, store->state().item(uid)});
    return selected;
}

std::optional<SelectedItem> soleSelectedItem() {
    std::vector<SelectedItem> selected = selectedItems();
    // Two selected items give no answer, just as none does; the first is not picked for the
    // caller.
    if (selected.size() != 1) return std::nullopt;
    return selected.front();
}

std::optional<SelectedItem> soleSelectedButton() {
    auto item = soleSelectedItem();
    // The record is checked before its kind is read; a sole item of another kind counts as no
    // button.
    return item && item->record && item->record->item.kind == hostdoc::ItemKind::Button ? item : std::nullopt;
}

bool registerSelectionParts() {
    // The chain stops at the first failure and answers false, leaving the rest unregistered. The
    // implementations come before the classes that name them. The five selection classes share
    // kGuideSelectionImpl, so a new one needs that entry too if it is to answer for guides.
    return registerPart<ActiveSelection>(kActiveSelectionImpl) &&
           registerPart<SelectionUtils>(kSelectionUtilsImpl) &&
           registerPart<AttributeTarget>(kAttributeTargetImpl) &&
           registerPart<TargetUtils>(kTargetUtilsImpl) && registerPart<LayoutUtils>(kLayoutUtilsImpl) &&
           registerPart<IntegratorTarget>(kIntegratorTargetImpl) &&
           registerPart<TextSelection>(kTextSelectionImpl) && registerPart<TableSelection>(kTableSelectionImpl) &&
           registerPart<GuideSelection>(kGuideSelectionImpl) &&
           defineClass(kSelectionTargetBoss, {{kAttributeTargetIID, kAttributeTargetImpl}}) &&
           defineClass(kAbstractSelectionBoss,
                       {{kIntegratorTargetIID, kIntegratorTargetImpl}, {kGuideSelectionIID, kGuideSelectionImpl}}) &&
           defineClass(kNoConcreteSelectionBoss, {{kGuideSelectionIID, kGuideSelectionImpl}}) &&
           defineClass(kLayoutSelectionBoss, {{kGuideSelectionIID, kGuideSelectionImpl}}) &&
           defineClass(kTableSelectionBoss,
                       {{kTableSelectionIID, kTableSelectionImpl}, {kGuideSelectionIID, kGuideSelectionImpl}}) &&
           defineClass(kTextSelectionBoss,
                       {{kTextSelectionIID, kTextSelectionImpl}, {kGuideSelectionIID, kGuideSelectionImpl}}) &&
           defineClass(kUtilsBoss, {{kSelectionUtilsIID, kSelectionUtilsImpl},
                                    {kTargetUtilsIID, kTargetUtilsImpl},
                                    {kLayoutUtilsIID, kLayoutUtilsImpl}});
}

}  // namespace model
