#pragma once

// The front layout view's active selection, as the model's suites and
// utilities reach it: the items of one document, and the view's subject that
// tells the selection's observers when it or what it holds changes.
#include "DocumentStore.h"
#include "lintel/IDataBase.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"

#include <optional>
#include <vector>

namespace model {

struct TextRange {
    UID story;
    std::int32_t start = 0, end = 0;
};

class IActiveSelection : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kActiveSelectionIID;
    // The selected document; null when none is, or it closed.
    virtual IDataBase* Document() const = 0;
    // The selected items the document still holds, in the order selected.
    virtual std::vector<UID> LiveItems() const = 0;
    virtual void Select(IDataBase* document, std::vector<UID> items) = 0;
    // A range of a story's text, or cells of table frames, selected in place
    // of page items; each kind of selection replaces the others.
    virtual void SelectText(IDataBase* document, UID story, std::int32_t start, std::int32_t end) = 0;
    virtual void SelectTableCells(IDataBase* document, std::vector<UID> frames) = 0;
    // The selected text range while its story lives; the table frames still held.
    virtual std::optional<TextRange> LiveText() const = 0;
    virtual std::vector<UID> LiveTableFrames() const = 0;
    // Whether the selection works on the layers' guides; no again after any
    // new selection.
    virtual bool16 OnGuides() const = 0;
    virtual void SetOnGuides(bool16 guides) = 0;

protected:
    ~IActiveSelection() = default;
};

// The selection of the front view; null before the host runs.
InterfacePtr<IActiveSelection> activeSelection();

// Tells the session's context that another document, or none, is in front.
void tellFrontDocumentChanged();

// The record of a live selected item and its document's content.
struct SelectedItem {
    IDataBase* database = nullptr;
    DocumentStore* store = nullptr;
    UID uid;
    const ItemRecord* record = nullptr;
};
std::vector<SelectedItem> selectedItems();
// The one live selected item, and that item when it is a button; nothing when
// none or several are selected.
std::optional<SelectedItem> soleSelectedItem();
std::optional<SelectedItem> soleSelectedButton();

}  // namespace model
