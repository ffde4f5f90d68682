// The action data holder shows the data panel of the action selected in the
// actions list, or none: it follows the list's selection, records the
// selected action and its kind on the Buttons panel, and attaches the shown
// panel's observer (which loads the action) and detaches the hidden one's.
#include "BehaviorsTreeViewAdapter.h"
#include "CBehaviorPanelObserver.h"
#include "FormFieldUIUtils.h"
#include "lintel/IIntData.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CObserver.h"
#include "trellis/IControlView.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IPanelDetailController.h"
#include "trellis/ITreeView.h"
#include "trellis/IWidgetParent.h"

namespace {

constexpr std::int32_t kNoAction = 0x15600;
constexpr TSIID kPanelKindIID{0x1002};

class HolderObserver final : public CObserver {
public:
    using CObserver::CObserver;
    ~HolderObserver() override { forgetShown(); }

    void AutoAttach() override {
        if (attached_) return;
        const auto tree = knobwell::QueryRelatedWidget<ISubject>(Boss(), knobwell::kActionsListWidget);
        if (!tree) return;
        // The list may have chosen its action before this observer attached.
        followSelection(tree.get());
        refresh();
        tree->AttachObserver(this, ITreeViewController::kDefaultIID);
        attached_ = true;
    }
    void AutoDetach() override {
        hideShown();
        if (!attached_) return;
        if (const auto tree = knobwell::QueryRelatedWidget<ISubject>(Boss(), knobwell::kActionsListWidget))
            tree->DetachObserver(this, ITreeViewController::kDefaultIID);
        attached_ = false;
    }
    // The stand-in's tree tells a click on a row apart from a selection made
    // by code; both change the selected action.
    void Update(MessageID change, ISubject* subject, TSIID protocol, void*) override {
        if (protocol != ITreeViewController::kDefaultIID ||
            (change != kListSelectionByCodeMessage && change != kListClickMessage))
            return;
        const InterfacePtr<IControlView> from(subject, IControlView::kDefaultIID);
        if (!from || from->GetWidgetID() != knobwell::kActionsListWidget) return;
        followSelection(subject);
        refresh();
    }

private:
    void followSelection(ISubject* treeSubject) {
        const InterfacePtr<ITreeViewController> tree(treeSubject, ITreeViewController::kDefaultIID);
        const auto adapter = knobwell::QueryBehaviorsAdapter(Boss());
        UIDRef action;
        kind_ = kNoAction;
        if (tree && adapter && tree->CountSelectedItems() > 0 && adapter->GetEntryCount() > 0)
            action = knobwell::ActionOfNode(*adapter.get(), tree->GetNthSelectedItem(0));
        const auto data = knobwell::QueryActionData(action);
        if (data) kind_ = static_cast<std::int32_t>(data->GetKind().Get());
        knobwell::SetCurrentAction(Boss(), data ? action : UIDRef{}, kind_);
    }

    void refresh() {
        hideShown();
        const InterfacePtr<IPanelControlData> panels(Boss(), IPanelControlData::kDefaultIID);
        for (std::int32_t n = 0; kind_ != 0 && panels && n < panels->Length(); ++n) {
            const InterfacePtr<IIntData> kind(panels->GetWidget(n), kPanelKindIID);
            if (!kind || kind->Get() != kind_) continue;
            shown_ = panels->GetWidget(n);
            shown_->AddRef();
            const InterfacePtr<IControlView> view(shown_, IControlView::kDefaultIID);
            if (view) {
                view->Invalidate();
                view->Show();
            }
            if (const InterfacePtr<IObserver> observer(shown_, IObserver::kDefaultIID); observer)
                observer->AutoAttach();
            break;
        }
        relayout();
    }

    void hideShown() {
        if (!shown_) return;
        if (const InterfacePtr<IObserver> observer(shown_, IObserver::kDefaultIID); observer)
            observer->AutoDetach();
        if (const InterfacePtr<IControlView> view(shown_, IControlView::kDefaultIID); view) {
            view->Invalidate();
            view->Hide();
        }
        forgetShown();
    }
    void forgetShown() {
        if (shown_) shown_->Release();
        shown_ = nullptr;
    }

    // The Buttons panel lays itself out again for the panel shown.
    void relayout() const {
        const InterfacePtr<IWidgetParent> place(Boss(), IWidgetParent::kDefaultIID);
        const InterfacePtr<IPanelDetailController> detail(
            place ? static_cast<IPanelDetailController*>(
                        place->QueryParentFor(IPanelDetailController::kDefaultIID))
                  : nullptr);
        if (detail) detail->ShowDetailLevel(detail->GetDetailLevel());
    }

    ITSUnknown* shown_ = nullptr;  // counted
    std::int32_t kind_ = 0;
    bool attached_ = false;
};

}  // namespace

REGISTER_IMPLEMENTATION(HolderObserver, 0x15910, false);
