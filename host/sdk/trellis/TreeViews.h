#pragma once

// The least tree views: the tree's selection of nodes, the node widgets' node
// data and their clicks.
#include "DefaultHandlers.h"
#include "lintel/CTSUnknown.h"
#include "trellis/ITreeView.h"
#include "trellis/TreeNodeEventHandler.h"

#include <vector>

class ITSStream;

namespace trellis {

class TreeViewController final : public CTSUnknown<ITreeViewController> {
public:
    using CTSUnknown::CTSUnknown;
    void Select(const NodeID& node, bool16 invalidate, bool16 notify) override;
    void Deselect(const NodeID& node, bool16 invalidate, bool16 notify) override;
    void DeselectAll(bool16 invalidate, bool16 notify) override;
    bool16 IsSelected(const NodeID& node) const override;
    std::int32_t CountSelectedItems() const override { return static_cast<std::int32_t>(selected_.size()); }
    NodeID GetNthSelectedItem(std::int32_t n) const override;
    bool16 IsMultipleSelection() const override { return multiple_; }
    void SetMultipleSelection(bool16 multiple, bool16 invalidate, bool16 notify) override;

    // A user's click on a node's row: whether the selection changed.
    bool clickNode(const NodeID& node, bool toggle, bool extend);
    void ReadWrite(ITSStream* stream, ImplementationID id);

private:
    void changed(bool16 invalidate, bool16 notify, MessageID message);
    // The tree's nodes in row order.
    std::vector<NodeID> rowNodes() const;

    std::vector<NodeID> selected_;
    NodeID anchor_;
    bool16 multiple_ = kFalse;
};

class NodeIDData final : public CTSUnknown<INodeIDData> {
public:
    using CTSUnknown::CTSUnknown;
    NodeID Get() const override { return node_; }
    void Set(const NodeID& node) override { node_ = node; }

private:
    NodeID node_;
};

// The tree's rows, made from the adapter and widget manager on its class.
class TreeViewMgr final : public CTSUnknown<ITreeViewMgr> {
public:
    using CTSUnknown::CTSUnknown;
    void ResetTree(bool16 keepScroll) override;
    void ScrollToNode(const NodeID& node, std::int32_t placement) override;
    NodeID GetScrolledNode() const override { return scrolled_; }
    std::int32_t GetScrollPlacement() const override { return placement_; }
    IControlView* QueryWidgetForNode(const NodeID& node) const override;

private:
    NodeID scrolled_;
    std::int32_t placement_ = 0;
};

}  // namespace trellis
