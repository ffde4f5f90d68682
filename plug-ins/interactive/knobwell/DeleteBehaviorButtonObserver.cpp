// The Buttons panel's delete-action button: enabled while an action row of
// the actions list is selected on a button whose actions may change; a press
// deletes that row's action, asking first unless Alt is held.
#include "BehaviorNodeID.h"
#include "FormFieldUIUtils.h"
#include "lintel/CAlert.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ActionManager.h"
#include "trellis/ActiveSelectionObserver.h"
#include "trellis/IControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/ITreeView.h"
#include "trellis/IWidgetUtilities.h"

#include <optional>

namespace {

using knobwell::BehaviorNodeID;

constexpr WidgetID kActionsList = 0x15905;
constexpr std::int16_t kCancelAnswer = 2;

class DeleteBehaviorButtonObserver final : public ActiveSelectionObserver {
public:
    using ActiveSelectionObserver::ActiveSelectionObserver;

    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        if (ISubject* own = subjectOf(kInvalidWidgetID)) own->AttachObserver(this, kButtonProtocol);
        if (const auto tree = related<ISubject>()) tree->AttachObserver(this, ITreeViewController::kDefaultIID);
    }
    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        if (ISubject* own = subjectOf(kInvalidWidgetID)) own->DetachObserver(this, kButtonProtocol);
        if (const auto tree = related<ISubject>()) tree->DetachObserver(this, ITreeViewController::kDefaultIID);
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
        const InterfacePtr<IWidgetUtils> widgets(
            static_cast<IWidgetUtils*>(UtilsBoss::QueryUtils(IWidgetUtils::kDefaultIID)));
        return widgets ? InterfacePtr<I>(static_cast<I*>(widgets->QueryRelatedWidget(Boss(), kActionsList, I::kDefaultIID)))
                       : InterfacePtr<I>();
    }
    // The place in the chosen event's list of the selected action row.
    std::optional<std::int32_t> selectedActionIndex() const {
        const auto tree = related<ITreeViewController>();
        if (!tree || tree->CountSelectedItems() == 0) return std::nullopt;
        const NodeID selected = tree->GetNthSelectedItem(0);
        const auto* node = selected.As<BehaviorNodeID>();
        if (!node || node->GetKind() != BehaviorNodeID::kAction) return std::nullopt;
        return node->GetIndex();
    }
    void enableButton() const {
        const InterfacePtr<IControlView> button(Boss(), IControlView::kDefaultIID);
        if (!button) return;
        const auto suite = knobwell::QueryBehaviorSuite();
        if (suite && suite->CanEditBehaviors() && selectedActionIndex())
            button->Enable(kTrue);
        else
            button->Disable();
    }
    void deleteSelectedAction() const {
        const auto suite = knobwell::QueryBehaviorSuite();
        if (!suite) return;
        if (!IsOptionAltKeyPressed() &&
            CAlert::ModalAlert(TSString(L"$$$/Dialog/Behaviors/DeleteAlert"), TSString(L"OK"), TSString(L"Cancel"),
                               TSString(), 1, kCancelAnswer) == kCancelAnswer)
            return;
        const auto index = selectedActionIndex();
        const std::int32_t event = knobwell::GetSelectedEventNumber(Boss());
        if (!index || *index < 0 || *index >= suite->CountBehaviors(event)) return;
        suite->DeleteBehavior(suite->GetNthBehavior(event, *index));
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(DeleteBehaviorButtonObserver, 0x159E6, false);
