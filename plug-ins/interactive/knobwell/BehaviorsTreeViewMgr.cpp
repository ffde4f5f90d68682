// The actions list's rows: an action row shows the action's name and whether
// it is on; the empty row says there is nothing to show.
#include "BehaviorNodeID.h"
#include "BehaviorsTreeViewAdapter.h"
#include "lintel/ViewResources.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CTreeViewWidgetMgr.h"
#include "trellis/IControlData.h"
#include "trellis/IControlView.h"
#include "trellis/IPanelControlData.h"

namespace {

using knobwell::BehaviorNodeID;

constexpr PluginID kKnobwell{0x14601};
constexpr std::uint32_t kActionRowView = 1500, kEmptyRowView = 5500;
constexpr WidgetID kActionRowWidget = 0x15908, kEmptyRowWidget = 0x159FD;
constexpr WidgetID kRowText = 0x1590A, kEnableBox = 0x1590B;

// A node of another type gives 0, which the methods below take for no row, so neither row kind may
// have that value.
std::int32_t kindOf(const NodeID& node) {
    const auto* own = node.As<BehaviorNodeID>();
    return own ? own->GetKind() : 0;
}

class BehaviorsTreeViewMgr final : public CTreeViewWidgetMgr {
public:
    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;

    // The view resource follows the session's locale, as every view does.
    IControlView* CreateWidgetForNode(const NodeID& node) const override {
        const std::int32_t kind = kindOf(node);
        // The hidden root and the generic node get no widget.
        if (kind != BehaviorNodeID::kAction && kind != BehaviorNodeID::kEmpty) return nullptr;
        return static_cast<IControlView*>(CreateViewFromResource(
            kKnobwell, kind == BehaviorNodeID::kAction ? kActionRowView : kEmptyRowView,
            IControlView::kDefaultIID));
    }
    // Has to answer with the row that CreateWidgetForNode makes for the same kind of node, so a
    // change to one needs the matching change in the other.
    WidgetID GetWidgetTypeForNode(const NodeID& node) const override {
        switch (kindOf(node)) {
        case BehaviorNodeID::kAction:
            return kActionRowWidget;
        case BehaviorNodeID::kEmpty:
            return kEmptyRowWidget;
        default:
            return kInvalidWidgetID;
        }
    }
    bool16 ApplyNodeIDToWidget(const NodeID& node, IControlView* widget) const override {
        // The base does its part first; then the text and the box are both set afresh, so nothing
        // of an action shown in this widget before is left.
        CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget);
        if (kindOf(node) != BehaviorNodeID::kAction) return kTrue;
        const InterfacePtr<IBehaviorsTreeViewAdapter> adapter(static_cast<IBehaviorsTreeViewAdapter*>(
            Boss()->QueryInterface(ITreeViewHierarchyAdapter::kDefaultIID)));
        const InterfacePtr<IPanelControlData> children(widget, IPanelControlData::kDefaultIID);
        if (!adapter || !children) return kTrue;
        // The kind test above has shown the node to be a BehaviorNodeID, so the result needs no
        // null test.
        const std::int32_t index = node.As<BehaviorNodeID>()->GetIndex();
        const InterfacePtr<ITextControlData> text(children->FindWidget(kRowText),
                                                  ITextControlData::kDefaultIID);
        if (text) text->SetString(adapter->GetActionName(0, index), kFalse, kFalse);
        const InterfacePtr<ITriStateControlData> box(children->FindWidget(kEnableBox),
                                                     ITriStateControlData::kDefaultIID);
        // For an index beyond the list this is an invalid reference: the data is then empty and
        // the box is shown off.
        const UIDRef action = adapter->GetActionRef(0, index);
        const auto data = knobwell::QueryActionData(action);
        // Redraw and notification are both off, so that filling a row does not look like a user's
        // click.
        if (box)
            box->SetState(data && data->IsEnabled() ? ITriStateControlData::kSelected
                                                    : ITriStateControlData::kDeselected,
                          kFalse, kFalse);
        return kTrue;
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(BehaviorsTreeViewMgr, 0x15903, false);
