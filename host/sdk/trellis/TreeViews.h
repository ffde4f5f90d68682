#pragma once

// The least tree views: the tree's selection of nodes, the node widgets' node
// data and their clicks.
#include "DefaultHandlers.h"
#include "lintel/CTSUnknown.h"
#include "trellis/ITreeView.h"
#include "trellis/TreeNodeEventHandler.h"

#include <vector>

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

private:
    void changed(bool16 invalidate, bool16 notify, MessageID message);

    std::vector<NodeID> selected_;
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
