// A Show/Hide Buttons row: a click on its icon stores the icon's new state in
// the row and tells the tree, whose panel then writes the action.
#include "FieldsTreeViewAdapter.h"
#include "FormFieldUIUtils.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CObserver.h"
#include "trellis/IControlData.h"
#include "trellis/IControlView.h"

namespace {

constexpr TSIID kTriStateProtocol = ITriStateControlData::kDefaultIID;

// The widget is one row of the tree: it turns its icon's message into a field state but keeps
// nothing, since the states are held by the tree's adapter.
class FieldsNodeObserver final : public CObserver {
public:
    using CObserver::CObserver;

    void AutoAttach() override { AttachToWidget(knobwell::kFieldRowIcon, kTriStateProtocol); }
    void AutoDetach() override { DetachFromWidget(knobwell::kFieldRowIcon, kTriStateProtocol); }
    void Update(MessageID change, ISubject* subject, TSIID protocol, void*) override {
        if (protocol != kTriStateProtocol || subject != subjectOf(knobwell::kFieldRowIcon)) return;
        std::int32_t state = 0;
        // On, off and mixed stand for show, hide and ignore; another message returns without
        // touching the row.
        if (change == kTurnedOnMessage)
            state = knobwell::kShowField;
        else if (change == kTurnedOffMessage)
            state = knobwell::kHideField;
        else if (change == kMixedMessage)
            state = knobwell::kIgnoreField;
        else
            return;
        const InterfacePtr<INodeIDData> node(Boss(), INodeIDData::kDefaultIID);
        const auto adapter = knobwell::QueryFieldsAdapter(Boss());
        if (!node || !adapter) return;
        // The state must be stored before the tree is told, because the panel writes the action in
        // answer to that message and would otherwise find the old state.
        adapter->SetNodeState(node->Get(), state);
        knobwell::TellFieldsChanged(Boss(), this);
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(FieldsNodeObserver, 0x15936, false);
