// The actions list's hierarchy as the test panel's tree shows it: the root
// holds the action rows among the tree's node widgets, in their order.
#include "BehaviorNodeID.h"
#include "lintel/CTSUnknown.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IPanelControlData.h"
#include "trellis/ITreeView.h"

#include <vector>

namespace {

using knobwell::BehaviorNodeID;

// A tree of two levels: the root, and the rows as its children. Nothing is kept between calls;
// each answer about children reads rows() again and so follows the widgets as they are at that
// moment. GetNthChild and GetChildIndex count in the same order.
class SampleActionsTreeAdapter final : public CTSUnknown<ITreeViewHierarchyAdapter> {
public:
    using CTSUnknown::CTSUnknown;

    NodeID GetRootNode() const override { return NodeID::Make<BehaviorNodeID>(BehaviorNodeID::kRoot, 0); }
    // A default NodeID stands for no parent, which is the answer for the root and for a node of
    // another type. Any other BehaviorNodeID gets the root, without a check that it is among the
    // rows.
    NodeID GetParentNode(const NodeID& node) const override {
        return isRoot(node) || !node.As<BehaviorNodeID>() ? NodeID() : GetRootNode();
    }
    std::int32_t GetNumChildren(const NodeID& node) const override {
        return isRoot(node) ? static_cast<std::int32_t>(rows().size()) : 0;
    }
    // A parent other than the root, a negative n or one past the last row gives a default NodeID.
    NodeID GetNthChild(const NodeID& node, std::int32_t n) const override {
        const auto all = rows();
        return isRoot(node) && n >= 0 && n < static_cast<std::int32_t>(all.size())
                   ? all[static_cast<std::size_t>(n)]
                   : NodeID();
    }
    std::int32_t GetChildIndex(const NodeID& parent, const NodeID& child) const override {
        const auto all = rows();
        // The root test is part of the loop's condition, so with another parent the loop does not
        // run and the answer is -1, as for a child not found.
        for (std::size_t i = 0; isRoot(parent) && i < all.size(); ++i)
            if (all[i] == child) return static_cast<std::int32_t>(i);
        return -1;
    }
    NodeID GetGenericNodeID() const override {
        return NodeID::Make<BehaviorNodeID>(BehaviorNodeID::kGeneric, 0);
    }

private:
    static bool isRoot(const NodeID& node) {
        const auto* own = node.As<BehaviorNodeID>();
        return own && own->GetKind() == BehaviorNodeID::kRoot;
    }
    std::vector<NodeID> rows() const {
        std::vector<NodeID> found;
        const InterfacePtr<IPanelControlData> children(Boss(), IPanelControlData::kDefaultIID);
        // Widgets without node data, or with a node not yet valid, are skipped, so a row's number
        // can be lower than its widget's: with a plain widget at 0 and rows at 1 and 2, the rows
        // are children 0 and 1.
        for (std::int32_t i = 0; children && i < children->Length(); ++i) {
            const InterfacePtr<INodeIDData> data(children->GetWidget(i), INodeIDData::kDefaultIID);
            if (data && data->Get().IsValid()) found.push_back(data->Get());
        }
        return found;
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(SampleActionsTreeAdapter, 0xFE1D02, false);
