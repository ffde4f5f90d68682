// The Show/Hide Buttons tree's row widgets: the button's name and its state
// as the row icon's three states.
#include "FieldsTreeViewAdapter.h"
#include "IntNodeID.h"
#include "lintel/ViewResources.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CTreeViewWidgetMgr.h"
#include "trellis/IControlData.h"
#include "trellis/IControlView.h"
#include "trellis/IPanelControlData.h"

namespace {

constexpr PluginID kKnobwell{0x14601};
constexpr std::uint32_t kFieldRowView = 2600;

// Any value other than the show and hide states falls to the default, so a button the action
// leaves alone and a number unknown here both give the mixed icon.
ITriStateControlData::State iconStateOf(std::int32_t state) {
    switch (state) {
    case knobwell::kShowField:
        return ITriStateControlData::kSelected;
    case knobwell::kHideField:
        return ITriStateControlData::kDeselected;
    default:
        return ITriStateControlData::kMixed;
    }
}

class FieldsTreeViewMgr final : public CTreeViewWidgetMgr {
public:
    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;

    // The node is ignored because each row is built from the same view resource; what tells rows
    // apart is filled in later by ApplyNodeIDToWidget.
    IControlView* CreateWidgetForNode(const NodeID&) const override {
        return static_cast<IControlView*>(
            CreateViewFromResource(kKnobwell, kFieldRowView, IControlView::kDefaultIID));
    }
    // One widget type for each node matches the single resource CreateWidgetForNode uses. A second
    // kind of row would need both methods to choose by node.
    WidgetID GetWidgetTypeForNode(const NodeID&) const override { return knobwell::kFieldRow; }
    bool16 ApplyNodeIDToWidget(const NodeID& node, IControlView* widget) const override {
        CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget);
        // The query uses the general hierarchy adapter's ID and casts the result without a check,
        // so the adapter on this boss must implement IFieldsTreeViewAdapter under that ID.
        const InterfacePtr<IFieldsTreeViewAdapter> adapter(static_cast<IFieldsTreeViewAdapter*>(
            Boss()->QueryInterface(ITreeViewHierarchyAdapter::kDefaultIID)));
        const InterfacePtr<IPanelControlData> children(widget, IPanelControlData::kDefaultIID);
        // A row without its adapter or children still answers kTrue and merely keeps its name and
        // icon as they were.
        if (!adapter || !children) return kTrue;
        const InterfacePtr<ITextControlData> name(children->FindWidget(knobwell::kFieldRowName),
                                                  ITextControlData::kDefaultIID);
        if (name) name->SetString(adapter->GetNodeName(node), kFalse, kFalse);
        const InterfacePtr<ITriStateControlData> icon(children->FindWidget(knobwell::kFieldRowIcon),
                                                      ITriStateControlData::kDefaultIID);
        if (icon) icon->SetState(iconStateOf(adapter->GetNodeState(node)), kFalse, kFalse);
        return kTrue;
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(FieldsTreeViewMgr, 0x15935, false);
