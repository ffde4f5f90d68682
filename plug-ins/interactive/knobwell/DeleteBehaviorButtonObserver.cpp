// The Buttons panel's delete-action button: enabled while an action row of
// the actions list is selected on a button whose actions may change; a press
// deletes that row's action, asking first unless Alt is held.
#include "BehaviorsTreeViewAdapter.h"
#include "FormFieldUIUtils.h"
#include "lintel/CAlert.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ActionManager.h"
#include "trellis/ActiveSelectionObserver.h"
#include "trellis/IControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/ITreeView.h"
#include "trellis/IWidgetUtilities.h"

namespace {

constexpr WidgetID kActionsList = 0x15905;
constexpr std::int16_t kCancelAnswer = 2;

// Holds no state: the button's enabling and the action to delete are both worked out from the
// suite and the tree at the moment they are needed. A change of the document's selection or of the
// tree's selected row brings the enabling up to date.
class DeleteBehaviorButtonObserver final : public ActiveSelectionObserver {
public:
    using ActiveSelectionObserver::ActiveSelectionObserver;

    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        // The invalid widget ID asks for the subject of the button itself, whose presses are
        // observed here.
        if (ISubject* own = subjectOf(kInvalidWidgetID)) own->AttachObserver(this, kButtonProtocol);
        // The list is another widget of the panel, so the base's attachment does not cover it.
        // Whatever is attached here must be detached in AutoDetach on the same protocol.
        if (const auto tree = related<ISubject>())
            tree->AttachObserver(this, ITreeViewController::kDefaultIID);
    }
    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        if (ISubject* own = subjectOf(kInvalidWidgetID)) own->DetachObserver(this, kButtonProtocol);
        if (const auto tree = related<ISubject>())
            tree->DetachObserver(this, ITreeViewController::kDefaultIID);
    }

protected:
    void HandleSelectionChanged() override { enableButton(); }
    void HandleSelectionUpdate(MessageID change, ISubject*, TSIID protocol, void*) override {
        if (protocol == kButtonProtocol && change == kTurnedOnMessage) deleteSelectedAction();
        if (protocol == ITreeViewController::kDefaultIID &&
            (change == kListSelectionByCodeMessage || change == kListClickMessage))
            enableButton();
    }

private:
    template <class I>
    InterfacePtr<I> related() const {
        return knobwell::QueryRelatedWidget<I>(Boss(), kActionsList);
    }
    // The selected row's action; invalid unless an action row is selected.
    UID selectedAction() const {
        const auto tree = related<ITreeViewController>();
        const auto adapter = knobwell::QueryBehaviorsAdapter(Boss());
        // Checked first, as item 0 exists only when something is selected. Only the first selected
        // row counts.
        if (!tree || !adapter || tree->CountSelectedItems() == 0) return kInvalidUID;
        return knobwell::ActionOfNode(*adapter.get(), tree->GetNthSelectedItem(0)).uid;
    }
    void enableButton() const {
        const InterfacePtr<IControlView> button(Boss(), IControlView::kDefaultIID);
        if (!button) return;
        const auto suite = knobwell::QueryBehaviorSuite();
        // The suite, its permission to edit and a selected action row are all required; a missing
        // suite disables the button too.
        if (suite && suite->CanEditBehaviors() && selectedAction() != kInvalidUID)
            button->Enable(kTrue);
        else
            button->Disable();
    }
    void deleteSelectedAction() const {
        const auto suite = knobwell::QueryBehaviorSuite();
        if (!suite) return;
        // The key is tested first, so with Alt held the alert is never shown. Only the cancel
        // answer stops the deletion.
        if (!IsOptionAltKeyPressed() &&
            CAlert::ModalAlert(TSString(L"$$$/Dialog/Behaviors/DeleteAlert"), TSString(L"OK"),
                               TSString(L"Cancel"), TSString(), 1, kCancelAnswer) == kCancelAnswer)
            return;
        // The row is looked up after the alert has closed, so the action deleted is the one
        // selected then; with no action row selected nothing happens.
        if (const UID action = selectedAction(); action != kInvalidUID) suite->DeleteBehavior(action);
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(DeleteBehaviorButtonObserver, 0x159E6, false);
