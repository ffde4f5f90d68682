#pragma once

// The base of a plug-in's tree widget manager: no node has a row until the
// plug-in says which view makes it; applying a node names it in the row.
#include "lintel/CTSUnknown.h"
#include "lintel/InterfacePtr.h"
#include "trellis/ITreeView.h"

class CTreeViewWidgetMgr : public CTSUnknown<ITreeViewWidgetMgr> {
public:
    using CTSUnknown::CTSUnknown;

    IControlView* CreateWidgetForNode(const NodeID&) const override { return nullptr; }
    WidgetID GetWidgetTypeForNode(const NodeID&) const override { return kInvalidWidgetID; }
    bool16 ApplyNodeIDToWidget(const NodeID& node, IControlView* widget) const override {
        const InterfacePtr<INodeIDData> data(widget, INodeIDData::kDefaultIID);
        if (!data) return kFalse;
        data->Set(node);
        return kTrue;
    }
};
