// The links panel: one row per link of a document, redrawn and rebuilt on
// request, with a current row, which is the panel's selection. The panel
// keeps one list per document it was asked for while it is open; the lists
// go with the session.
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "WorkflowFrameIDs.h"
#include "WorkflowUIIDs.h"
#include "lintel/CreateObject.h"
#include "lintel/ILinksPanel.h"
#include "lintel/ISession.h"
#include "lintel/ISessionContext.h"
#include "lintel/inspect/LinksPanelControl.h"

#include <algorithm>
#include <map>
#include <vector>

namespace model {
namespace {

// The rows are a snapshot of link UIDs taken by Rebuild, so links added or removed later show up
// at the next rebuild. The current row is an index into that snapshot, or -1 for none.
class LinksPanelList final : public CTSUnknown<ILinksPanelList> {
public:
    using CTSUnknown::CTSUnknown;

    // Must run before the list is used, since it names the document to read. The first fill goes
    // through Rebuild, and the count is then set back to 0 so that it tells the later rebuilds
    // alone.
    void bind(IDataBase* document) {
        document_ = document;
        Rebuild(0, 0);
        rebuilds_ = 0;
    }

    // The current row follows its link, not its position. With rows 4, 7, 9 and row 1 current,
    // removing link 4 leaves 7, 9 and makes row 0 current; removing link 7 instead leaves no
    // current row. Both arguments are ignored.
    void Rebuild(std::int32_t, std::int32_t) override {
        // Read before the rows are cleared, because afterwards the index would no longer lead to a
        // link.
        const UID current = GetRowLink(current_);
        rows_.clear();
        if (DocumentStore* store = storeOf(document_))
            for (const auto& [link, record] : store->state().links) rows_.push_back(link);
        const auto at = std::find(rows_.begin(), rows_.end(), current);
        current_ = current != kInvalidUID && at != rows_.end() ? static_cast<std::int32_t>(at - rows_.begin()) : -1;
        ++rebuilds_;
    }
    std::int32_t GetRowCount() const override { return static_cast<std::int32_t>(rows_.size()); }
    // A row out of range, -1 included, gives the invalid UID. Rebuild and the panel's selection
    // pass the current row without checking it and rely on this.
    UID GetRowLink(std::int32_t row) const override {
        return row >= 0 && row < GetRowCount() ? rows_[static_cast<std::size_t>(row)] : kInvalidUID;
    }
    // Takes the UID of a link or of the item that the link belongs to, and answers the first row
    // that fits. A row whose record is gone since the last rebuild can still be found by its link
    // UID.
    std::int32_t FindRow(UID object) const override {
        DocumentStore* store = storeOf(document_);
        for (std::size_t row = 0; store && row < rows_.size(); ++row) {
            const LinkRecord* link = findRecord(store->state().links, rows_[row]);
            if (rows_[row] == object || (link && link->item == object)) return static_cast<std::int32_t>(row);
        }
        return -1;
    }
    // Drawing is just noted down: the row joins the history and becomes the current one. Rows out
    // of range leave both unchanged.
    void RedrawRow(std::int32_t row) override {
        if (row < 0 || row >= GetRowCount()) return;
        redrawn_.push_back(row);
        current_ = row;
    }
    std::int32_t GetCurrentRow() const override { return current_; }
    bool16 SetCurrentRow(std::int32_t row) override {
        // -1 is accepted and clears the current row; any other row outside the list is refused and
        // the old one stays.
        if (row != -1 && (row < 0 || row >= GetRowCount())) return kFalse;
        current_ = row;
        return kTrue;
    }

    std::int32_t rebuilds() const { return rebuilds_; }
    const std::vector<std::int32_t>& redrawn() const { return redrawn_; }

private:
    IDataBase* document_ = nullptr;
    std::vector<UID> rows_;
    std::int32_t current_ = -1;
    std::int32_t rebuilds_ = 0;
    // Grows with each redraw and is kept across rebuilds, so an old entry may name a row that the
    // list no longer has.
    std::vector<std::int32_t> redrawn_;
};

// The cast holds because the panel class is defined with LinksPanelList behind this interface. The
// result carries no reference of its own, so use it while the panel object is held.
LinksPanelList* listOf(ITSUnknown* panel) {
    const InterfacePtr<ILinksPanelList> list(panel, kLinksPanelListIID);
    return static_cast<LinksPanelList*>(list.get());
}

// Sits on the same object as the list and reads its counters, which ILinksPanelList does not
// offer.
class LinksPanelRecord final : public CTSUnknown<ILinksPanelRecord> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t GetRebuildCount() const override {
        const LinksPanelList* list = listOf(Boss());
        return list ? list->rebuilds() : 0;
    }
    std::int32_t GetRedrawCount() const override {
        const LinksPanelList* list = listOf(Boss());
        return list ? static_cast<std::int32_t>(list->redrawn().size()) : 0;
    }
    std::int32_t GetRedrawnRow(std::int32_t index) const override {
        const LinksPanelList* list = listOf(Boss());
        return list && index >= 0 && index < GetRedrawCount() ? list->redrawn()[static_cast<std::size_t>(index)] : -1;
    }
};

// On the session: whether the panel is open, and its list of each document.
class LinksPanelControl final : public CTSUnknown<ILinksPanelControl> {
public:
    using CTSUnknown::CTSUnknown;
    void SetOpen(bool16 open) override {
        open_ = open != kFalse;
        // Closing drops the lists with their current rows and counts, so a panel opened again
        // starts with new ones.
        if (!open_) panels_.clear();
    }
    bool16 IsOpen() const override { return open_ ? kTrue : kFalse; }

    // A document whose database was reused for another has another store.
    ITSUnknown* panelOf(IDataBase* document) {
        DocumentStore* store = storeOf(document);
        if (!open_ || !store) return nullptr;
        // The lookup adds an empty entry for a new document, which is filled below. If creation
        // fails the entry stays empty, and the next request tries again.
        InterfacePtr<ITSUnknown>& panel = panels_[{document, store}];
        if (!panel) {
            panel.reset(CreateObject(kLinksPanelDataBoss, kBossIID));
            if (LinksPanelList* list = listOf(panel.get())) list->bind(document);
        }
        // The map keeps its own reference; this one is for the caller, who has to release it.
        if (panel) panel->AddRef();
        return panel.get();
    }

private:
    bool open_ = true;
    std::map<std::pair<IDataBase*, DocumentStore*>, InterfacePtr<ITSUnknown>> panels_;
};

class LinksPanelUtils final : public CTSUnknown<ILinksPanelUtils> {
public:
    using CTSUnknown::CTSUnknown;
    ITSUnknown* QueryPanelData(const UIDRef& document) const override {
        const InterfacePtr<ILinksPanelControl> control(GetExecutionContextSession(), ILinksPanelControl::kDefaultIID);
        // The cast reaches panelOf, which is not part of the interface; it holds because the
        // session class is given LinksPanelControl for this ID.
        return control ? static_cast<LinksPanelControl*>(control.get())->panelOf(document.database) : nullptr;
    }
};

// The panel shows one row at a time as selected: its selection is the link
// of the current row of the front document's list, or nothing.
class LinksPanelSelection final : public CTSUnknown<ILinksPanelSelection> {
public:
    using CTSUnknown::CTSUnknown;

    std::int32_t GetSelectedLinks(IDataBase** document, UID* links, std::int32_t capacity) const override {
        // Cleared first, so that each early return leaves no document behind.
        if (document) *document = nullptr;
        const InterfacePtr<ISessionContext> context(GetExecutionContextSession(), kSessionContextIID);
        IDataBase* front = context ? context->GetContextDocument() : nullptr;
        const InterfacePtr<ILinksPanelUtils> panels(Boss(), kLinksPanelUtilsIID);
        // While the panel is closed it has no data, and so no selection.
        const InterfacePtr<ITSUnknown> data(panels && front ? panels->QueryPanelData({front, kRootUID}) : nullptr);
        const InterfacePtr<ILinksPanelList> list(data, kLinksPanelListIID);
        if (!list) return 0;
        // Set before the row is checked: a list without a current row answers 0 links but still
        // names its document.
        if (document) *document = front;
        const UID current = list->GetRowLink(list->GetCurrentRow());
        if (current == kInvalidUID) return 0;
        // With no buffer or no capacity the answer is still 1, so a caller can ask for the count
        // first.
        if (links && capacity > 0) links[0] = current;
        return 1;
    }
};

}  // namespace

// The chain stops at the first failure. The parts are registered before the classes that refer to
// them by implementation ID.
bool registerLinksPanelParts() {
    return registerPart<LinksPanelList>(kLinksPanelListImpl) && registerPart<LinksPanelRecord>(kLinksPanelRecordImpl) &&
           registerPart<LinksPanelControl>(kLinksPanelControlImpl) &&
           registerPart<LinksPanelUtils>(kLinksPanelUtilsImpl) &&
           registerPart<LinksPanelSelection>(kLinksPanelSelectionImpl) &&
           defineClass(kLinksPanelDataBoss, {{kLinksPanelListIID, kLinksPanelListImpl},
                                             {ILinksPanelRecord::kDefaultIID, kLinksPanelRecordImpl}}) &&
           defineClass(kSessionBoss, {{ILinksPanelControl::kDefaultIID, kLinksPanelControlImpl}}) &&
           defineClass(kUtilsBoss, {{kLinksPanelUtilsIID, kLinksPanelUtilsImpl},
                                    {kLinksPanelSelectionIID, kLinksPanelSelectionImpl}});
}

}  // namespace model
