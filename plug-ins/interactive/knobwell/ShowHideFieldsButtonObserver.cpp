// The Show, Hide and Ignore buttons of the Show/Hide Buttons panel: enabled
// while rows are selected; a press gives every selected row that state and
// has the panel write the action once.
#include "FieldsTreeViewAdapter.h"
#include "FormFieldUIUtils.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CObserver.h"
#include "trellis/IControlData.h"
#include "trellis/IControlView.h"
#include "trellis/IListControllers.h"

#include <array>

namespace {

using knobwell::kFieldsTree;

constexpr TSIID kStateButtonsIID{0x14610};
constexpr TSIID kTreeProtocol = ITreeViewController::kDefaultIID;
constexpr TSIID kPressProtocol = kButtonProtocol;

// Pairs a button with the state its press gives to the selected rows.
struct StateButton {
    WidgetID widget;
    std::int32_t state;
};
constexpr std::array<StateButton, 3> kStateButtons{
    {{0x14696, knobwell::kShowField}, {0x14697, knobwell::kHideField}, {0x14698, knobwell::kIgnoreField}}};

// Watches the three buttons and the fields tree: a tree selection turns the buttons on or off, and
// a press sends the button's state through the fields adapter. The button views are looked up
// once, on attaching; the tree and the adapter are looked up at each use.
class ShowHideFieldsButtonObserver final : public CObserver {
public:
    using CObserver::CObserver;

    void AutoAttach() override {
        for (std::size_t n = 0; n < kStateButtons.size(); ++n) {
            AttachToWidget(kStateButtons[n].widget, kPressProtocol);
            views_[n] = knobwell::QueryRelatedWidget<IControlView>(Boss(), kStateButtons[n].widget);
        }
        AttachToWidget(kFieldsTree, kTreeProtocol);
        // Runs the selection handling once by hand, so the buttons match a selection made before
        // attaching. It has to follow the loop above, which fills the views that enableButtons
        // uses.
        if (ISubject* tree = subjectOf(kFieldsTree))
            Update(kListSelectionByCodeMessage, tree, kTreeProtocol, nullptr);
    }
    void AutoDetach() override {
        ISubject* show = subjectOf(kStateButtons[0].widget);
        // The first button's attachment stands for the whole set, since AutoAttach attaches them
        // together; a second detach therefore does nothing.
        if (!show || !show->IsAttached(this, kPressProtocol)) return;
        for (const StateButton& button : kStateButtons) DetachFromWidget(button.widget, kPressProtocol);
        DetachFromWidget(kFieldsTree, kTreeProtocol);
    }
    void Update(MessageID change, ISubject* subject, TSIID protocol, void*) override {
        if (protocol == kPressProtocol && change == kTurnedOnMessage) {
            // The subject tells which button was pressed, and its table entry gives the state to
            // set.
            for (const StateButton& button : kStateButtons)
                if (subject == subjectOf(button.widget)) return setSelectedRows(button.state);
        }
        if (protocol == kTreeProtocol && subject == subjectOf(kFieldsTree) &&
            (change == kListSelectionByCodeMessage || change == kListClickMessage))
            enableButtons();
    }

private:
    void setSelectedRows(std::int32_t state) {
        const auto tree = knobwell::QueryRelatedWidget<ITreeViewController>(Boss(), kFieldsTree);
        const auto adapter = knobwell::QueryFieldsAdapter(Boss());
        const auto rows = knobwell::QueryRelatedWidget<ITreeViewMgr>(Boss(), kFieldsTree);
        const auto widgets = knobwell::QueryRelatedWidget<ITreeViewWidgetMgr>(Boss(), kFieldsTree);
        // Only the tree and the adapter are required. Without the other two the states are still
        // set, but the rows are not refreshed here.
        if (!tree || !adapter) return;
        for (std::int32_t n = 0; n < tree->CountSelectedItems(); ++n) {
            const NodeID node = tree->GetNthSelectedItem(n);
            adapter->SetNodeState(node, state);
            // The row shows its new state at once.
            IControlView* row = rows ? rows->QueryWidgetForNode(node) : nullptr;
            // A node may have no widget to refresh. Where there is one, the node is applied to it
            // first, so that the redraw shows the new state.
            if (row && widgets) {
                widgets->ApplyNodeIDToWidget(node, row);
                row->Invalidate();
            }
        }
        // Comes after the loop, so the panel hears of the change when all the selected rows have
        // their state.
        knobwell::TellFieldsChanged(Boss(), this);
    }
    void enableButtons() const {
        const auto tree = knobwell::QueryRelatedWidget<ITreeViewController>(Boss(), kFieldsTree);
        const bool any = tree && tree->CountSelectedItems() > 0;
        for (const auto& view : views_) {
            if (!view) continue;
            if (any)
                view->Enable(kTrue);
            else
                view->Disable();
        }
    }

    // In the order of kStateButtons; an entry is null when its button was not found, and
    // enableButtons skips it.
    std::array<InterfacePtr<IControlView>, 3> views_;
};

}  // namespace

REGISTER_IMPLEMENTATION(ShowHideFieldsButtonObserver, 0x15937, false);
