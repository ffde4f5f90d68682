// The choice-list editor of list and combo fields: the choices' list box, the
// name and export value edits and the Add, Delete, Change and Sort widgets of
// the panel that declares it.
#include "ChoiceListElement.h"
#include "FormFieldUIUtils.h"
#include "lintel/CreateObject.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CObserver.h"
#include "trellis/IControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IWidgetUtilities.h"

#include <algorithm>
#include <cwctype>
#include <optional>
#include <vector>

namespace {

using knobwell::ChoiceListData;
using knobwell::ChoiceListElement;

// The list box kChoices holds the choices; the two edits and the buttons only act on the row
// selected there.
constexpr WidgetID kChoices = 0x14651, kNameEdit = 0x1464E, kValueEdit = 0x14650, kAdd = 0x14652,
                   kDelete = 0x14653, kChange = 0x14654, kSort = 0x14655;
constexpr WidgetID kButtons[] = {kAdd, kDelete, kChange};
constexpr WidgetID kEdits[] = {kNameEdit, kValueEdit};

// Stops at the first unit that is no white space or at the closing zero, so an empty text answers
// true as well.
bool onlyWhiteSpace(const TSString& text) {
    for (const wchar_t* unit = text.GrabTString(); *unit; ++unit)
        if (!std::iswspace(*unit)) return false;
    return true;
}

// The observer keeps no state: each handler reads the list, its selection and the edits afresh. A
// selected row fills the edits, a change of the edits decides which buttons are enabled, and a
// press writes the edits back to the list. Rows selected by code come back through Update like
// clicked ones.
class ChoiceListObserver final : public CObserver {
public:
    using CObserver::CObserver;

    void AutoAttach() override { attachAll(true); }
    void AutoDetach() override { attachAll(false); }
    void Update(MessageID change, ISubject* subject, TSIID protocol, void*) override;

private:
    struct Change {
        ChoiceListElement element;
        std::int32_t row;
    };

    void attachAll(bool attach);
    ITSUnknown* widget(WidgetID id) const {
        const InterfacePtr<IPanelControlData> panel(Boss(), IPanelControlData::kDefaultIID);
        return panel ? panel->FindWidget(id) : nullptr;
    }
    template <class I>
    InterfacePtr<I> part(WidgetID id) const {
        return InterfacePtr<I>(widget(id), I::kDefaultIID);
    }
    // Queried by the plain list ID but typed as the choice list, so the widget's list data must be
    // the one whose elements are ChoiceListElement.
    InterfacePtr<ChoiceListData> choices() const {
        return InterfacePtr<ChoiceListData>(widget(kChoices), IListControlData::kDefaultIID);
    }
    InterfacePtr<IListBoxController> rows() const { return part<IListBoxController>(kChoices); }
    TSString text(WidgetID id) const {
        const auto edit = part<ITextControlData>(id);
        return edit ? edit->GetString() : TSString();
    }
    void enable(WidgetID id, bool enabled) const {
        const InterfacePtr<IPanelControlData> panel(Boss(), IPanelControlData::kDefaultIID);
        knobwell::EnableWidgetByID(panel.get(), enabled ? kTrue : kFalse, id);
    }
    // Whether a row other than except has this name; rows count from 0, so -1 leaves none out.
    bool hasName(const TSString& name, std::int32_t except) const;

    std::optional<ChoiceListElement> canAdd() const;
    std::optional<Change> canChange() const;
    void focusFields() const;
    void showChoice(std::int32_t row) const;
    void enableButtons() const;
    void sortChoices() const;
    void add() const;
    void remove() const;
    void replace() const;
};

// Attaching and detaching share one list of widgets and protocols, so what is attached is exactly
// what gets detached. A widget added here also needs its branch in Update.
void ChoiceListObserver::attachAll(bool attach) {
    const auto each = [&](WidgetID id, TSIID protocol) {
        if (attach)
            AttachToWidget(id, protocol);
        else
            DetachFromWidget(id, protocol);
    };
    each(kChoices, kListProtocol);
    for (const WidgetID id : kButtons) each(id, kButtonProtocol);
    each(kSort, ITriStateControlData::kDefaultIID);
    for (const WidgetID id : kEdits) each(id, ITextControlData::kDefaultIID);
}

bool ChoiceListObserver::hasName(const TSString& name, std::int32_t except) const {
    const auto list = choices();
    for (std::int32_t row = 0; list && row < list->Length(); ++row)
        if (row != except && list->Get(row).itemName == name) return true;
    return false;
}

// White space around the name counts only here: the name is stored as typed.
std::optional<ChoiceListElement> ChoiceListObserver::canAdd() const {
    ChoiceListElement element{text(kNameEdit), text(kValueEdit)};
    if (element.itemName.IsEmpty() || onlyWhiteSpace(element.itemName)) return std::nullopt;
    // A new choice has no row of its own yet, so every row is compared.
    if (hasName(element.itemName, -1)) return std::nullopt;
    return element;
}

// Answers the edits' values with the selected row, or nothing when a change would be pointless or
// would repeat another row's name. With rows Red/r and Blue/b and row 0 selected, Red/x is
// accepted because row 0 is left out of the name check, Red/r is refused as unchanged, and Blue/r
// is refused because row 1 has that name.
std::optional<ChoiceListObserver::Change> ChoiceListObserver::canChange() const {
    const auto list = choices();
    const auto controller = rows();
    if (!list || !controller) return std::nullopt;
    const std::int32_t row = controller->GetSelectedIndex();
    if (row < 0 || row >= list->Length()) return std::nullopt;
    Change change{{text(kNameEdit), text(kValueEdit)}, row};
    if (change.element.itemName.IsEmpty()) return std::nullopt;
    if (hasName(change.element.itemName, row) || list->Get(row) == change.element) return std::nullopt;
    return change;
}

// The keyboard goes to the name edit, while the whole text of both edits is selected so that
// typing replaces it.
void ChoiceListObserver::focusFields() const {
    const InterfacePtr<IWidgetUtils> widgets(
        static_cast<IWidgetUtils*>(UtilsBoss::QueryUtils(IWidgetUtils::kDefaultIID)));
    if (widgets) widgets->SetKeyboardFocus(widget(kNameEdit));
    for (const WidgetID id : kEdits)
        if (const auto edit = part<ITextControlData>(id)) edit->SelectText(0, ITextControlData::kTextEnd);
}

void ChoiceListObserver::showChoice(std::int32_t row) const {
    const auto list = choices();
    // Without a selected row the index is negative and the edits keep what they show.
    if (!list || row < 0 || row >= list->Length()) return;
    const ChoiceListElement shown = list->Get(row);
    const auto put = [&](WidgetID id, const TSString& value) {
        const auto edit = part<ITextControlData>(id);
        // An edit that already shows the value is not set again.
        if (edit && edit->GetString() != value) edit->SetString(value);
    };
    put(kNameEdit, shown.itemName);
    put(kValueEdit, shown.exportValue);
    focusFields();
}

void ChoiceListObserver::enableButtons() const {
    const auto controller = rows();
    // Delete needs only a selected row; the other two depend on the edits as well.
    enable(kDelete, controller && controller->GetSelectedIndex() >= 0);
    enable(kChange, canChange().has_value());
    enable(kAdd, canAdd().has_value());
}

void ChoiceListObserver::sortChoices() const {
    const auto list = choices();
    if (!list) return;
    std::vector<ChoiceListElement> sorted;
    for (std::int32_t row = 0; row < list->Length(); ++row) sorted.push_back(list->Get(row));
    // Names alone are compared, and the stable sort keeps choices of equal name in their order:
    // b/1, a/2, b/3 becomes a/2, b/1, b/3.
    std::stable_sort(sorted.begin(), sorted.end());
    // The sorted copy is complete before the list is emptied, as the list is the only other place
    // the choices are held.
    list->Clear();
    for (const ChoiceListElement& element : sorted) list->Add(element);
}

// The added choice's row is selected, wherever sorting put it.
void ChoiceListObserver::add() const {
    // Checked and copied before the list changes: once the choice is in the list, its own name
    // would count as a duplicate.
    const auto element = canAdd();
    const auto list = choices();
    const auto controller = rows();
    if (!element || !list || !controller) return;
    list->Add(*element);
    const auto sort = part<ITriStateControlData>(kSort);
    if (sort && !sort->IsDeselected()) sortChoices();
    // Unsorted, the new choice is the last row. Sorted, it is found by its name, which canAdd has
    // made sure no other row has: adding b to a and c gives row 1, not row 2.
    std::int32_t added = list->Length() - 1;
    for (std::int32_t row = 0; row < list->Length(); ++row)
        if (list->Get(row).itemName == element->itemName) added = row;
    controller->DeselectAll();
    controller->Select(added);
    focusFields();
}

void ChoiceListObserver::remove() const {
    const auto list = choices();
    const auto controller = rows();
    if (!list || !controller) return;
    // Read before the selection is dropped below, since the index is needed for both the removal
    // and the next selection.
    const std::int32_t row = controller->GetSelectedIndex();
    if (row < 0 || row >= list->Length()) return;
    // The controller keeps the index, which would name the next row once this
    // one is gone and keep the row selected next from being told.
    controller->DeselectAll(kTrue, kFalse);
    list->Remove(row);
    // The row above is selected next, or the new first row when the first one went. Of three rows,
    // removing row 2 selects row 1, and removing row 0 selects the former row 1, now at 0.
    if (row >= 1) {
        controller->Select(row - 1);
        return;
    }
    if (list->Length() > 0) {
        controller->Select(0);
        return;
    }
    // The list is empty, so no further row gets selected to refill the edits; the button and the
    // edits are reset here.
    enable(kDelete, false);
    for (const WidgetID id : kEdits)
        if (const auto edit = part<ITextControlData>(id)) edit->SetString(TSString());
}

void ChoiceListObserver::replace() const {
    const auto change = canChange();
    const auto list = choices();
    if (!change || !list) return;
    // The choice keeps its row even if its name changed; replacing does not sort.
    list->Replace(change->row, change->element);
    // The row now equals the edits, so canChange would find no difference and canAdd would find
    // the name taken. Delete stays available because the row is still there.
    enable(kChange, false);
    enable(kAdd, false);
    enable(kDelete, true);
    focusFields();
}

void ChoiceListObserver::Update(MessageID change, ISubject* subject, TSIID protocol, void*) {
    if (!subject) return;
    // Messages are told apart by their subject, as several widgets report on the same protocol.
    const auto from = [&](WidgetID id) { return subject == subjectOf(id); };
    if (protocol == kListProtocol && from(kChoices)) {
        // Clicks and selections by code are handled alike; other list messages change neither the
        // edits nor the buttons.
        if (change != kListSelectionByCodeMessage && change != kListClickMessage) return;
        const auto controller = rows();
        if (controller) showChoice(controller->GetSelectedIndex());
        enableButtons();
        return;
    }
    if (protocol == kButtonProtocol && change == kTurnedOnMessage) {
        if (from(kAdd)) add();
        if (from(kDelete)) remove();
        if (from(kChange)) replace();
        return;
    }
    // Turning Sort on sorts the present choices at once; turning it off leaves them in the order
    // they have.
    if (protocol == ITriStateControlData::kDefaultIID && change == kTurnedOnMessage && from(kSort)) {
        sortChoices();
        return;
    }
    if (protocol == ITextControlData::kDefaultIID && change == kTextChangedMessage &&
        (from(kNameEdit) || from(kValueEdit))) {
        // Delete is left out because it depends on the selected row, not on the text.
        enable(kAdd, canAdd().has_value());
        enable(kChange, canChange().has_value());
    }
}

}  // namespace

REGISTER_IMPLEMENTATION(ChoiceListObserver, 0x14618, false);
