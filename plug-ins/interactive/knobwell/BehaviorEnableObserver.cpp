// The enable check box of an action row: turning it on or off turns the
// actions selected in the actions list on or off.
#include "BehaviorNodeID.h"
#include "BehaviorsTreeViewAdapter.h"
#include "FormFieldUIUtils.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ActiveSelectionObserver.h"
#include "trellis/IControlData.h"
#include "trellis/ITreeView.h"
#include "trellis/IWidgetUtilities.h"

#include <vector>

namespace {

using knobwell::BehaviorNodeID;

constexpr WidgetID kEnableBox = 0x1590B, kActionsList = 0x15905;

class BehaviorEnableObserver final : public ActiveSelectionObserver {
public:
    using ActiveSelectionObserver::ActiveSelectionObserver;

    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        // Attached only for the check box's three-state protocol; AutoDetach must name the same
        // subject and protocol to undo this.
        if (ISubject* box = enableBox()) box->AttachObserver(this, ITriStateControlData::kDefaultIID);
    }
    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        if (ISubject* box = enableBox()) box->DetachObserver(this, ITriStateControlData::kDefaultIID);
    }
    void Update(MessageID change, ISubject* subject, TSIID protocol, void* changedBy) override {
        // The subject is checked as well as the protocol, so a three-state message from another
        // widget changes no action here.
        const bool fromBox =
            protocol == ITriStateControlData::kDefaultIID && subject && subject == enableBox();
        if (fromBox && change == kTurnedOnMessage) enableSelectedActions(kTrue);
        if (fromBox && change == kTurnedOffMessage) {
            enableSelectedActions(kFalse);
            return;
        }
        ActiveSelectionObserver::Update(change, subject, protocol, changedBy);
    }

protected:
    // Nothing here has to follow the selection: the selected rows are looked up afresh each time
    // the box is turned on or off.
    void HandleSelectionChanged() override {}

private:
    // The check box is the observer's own widget, or one of its panel's.
    ISubject* enableBox() const {
        const InterfacePtr<IControlView> own(Boss(), IControlView::kDefaultIID);
        // kInvalidWidgetID is passed when the observer sits on the box itself, kEnableBox when the
        // box has to be found from another widget; a missing view counts as the second case.
        return subjectOf(own && own->GetWidgetID() == kEnableBox ? kInvalidWidgetID : kEnableBox);
    }
    std::vector<std::int32_t> selectedActionIndexes() const;
    void enableSelectedActions(bool16 enable) const;
};

// The selected row's action, or every action under the selected row, by
// their places in the chosen event's list.
std::vector<std::int32_t> BehaviorEnableObserver::selectedActionIndexes() const {
    const InterfacePtr<IWidgetUtils> widgets(
        static_cast<IWidgetUtils*>(UtilsBoss::QueryUtils(IWidgetUtils::kDefaultIID)));
    if (!widgets) return {};
    const InterfacePtr<ITreeViewController> tree(static_cast<ITreeViewController*>(
        widgets->QueryRelatedWidget(Boss(), kActionsList, ITreeViewController::kDefaultIID)));
    if (!tree || tree->CountSelectedItems() == 0) return {};
    // Only the first selected item counts, even when the tree reports more; the check above makes
    // sure that there is one.
    const NodeID selected = tree->GetNthSelectedItem(0);
    const auto* node = selected.As<BehaviorNodeID>();
    // An action row answers for itself: a selected node of kind kAction with index 2 gives the
    // list {2}.
    if (node && node->GetKind() == BehaviorNodeID::kAction) return {node->GetIndex()};
    const InterfacePtr<ITreeViewHierarchyAdapter> adapter(static_cast<ITreeViewHierarchyAdapter*>(
        widgets->QueryRelatedWidget(Boss(), kActionsList, ITreeViewHierarchyAdapter::kDefaultIID)));
    if (!adapter) return {};
    std::vector<std::int32_t> indexes;
    for (std::int32_t n = 0; n < adapter->GetNumChildren(selected); ++n) {
        const NodeID child = adapter->GetNthChild(selected, n);
        const auto* action = child.As<BehaviorNodeID>();
        // Children of other kinds, such as kEmpty, are passed over, since their index names no
        // action. Action rows 0, 1 and 2 under the selected row give {0, 1, 2}.
        if (action && action->GetKind() == BehaviorNodeID::kAction) indexes.push_back(action->GetIndex());
    }
    return indexes;
}

void BehaviorEnableObserver::enableSelectedActions(bool16 enable) const {
    const auto suite = knobwell::QueryBehaviorSuite();
    const auto adapter = knobwell::QueryBehaviorsAdapter(Boss());
    // Entry 0 is the one read below, so an adapter without entries ends the work here.
    if (!suite || !adapter || adapter->GetEntryCount() == 0) return;
    // The UIDs are all taken first: each change is a command that may refill
    // the list.
    std::vector<UID> actions;
    // An index whose action comes back as kInvalidUID is left out, so the suite is not called with
    // it.
    for (const std::int32_t index : selectedActionIndexes())
        if (const UID action = adapter->GetActionRef(0, index).uid; action != kInvalidUID)
            actions.push_back(action);
    for (const UID action : actions) suite->EnableBehavior(action, enable);
}

}  // namespace

REGISTER_IMPLEMENTATION(BehaviorEnableObserver, 0x159D8, false);
