#include "TreeViews.h"

#include "WidgetBroadcast.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IEventHandler.h"
#include "trellis/IListControllers.h"
#include "trellis/IWidgetParent.h"

#include <algorithm>

namespace trellis {

void TreeViewController::Select(const NodeID& node, bool16 invalidate, bool16 notify) {
    if (!node.IsValid() || (selected_.size() == 1 && selected_.front() == node)) return;
    selected_.assign(1, node);
    changed(invalidate, notify, kListSelectionByCodeMessage);
}

void TreeViewController::Deselect(const NodeID& node, bool16 invalidate, bool16 notify) {
    const auto found = std::find(selected_.begin(), selected_.end(), node);
    if (found == selected_.end()) return;
    selected_.erase(found);
    changed(invalidate, notify, kListSelectionByCodeMessage);
}

void TreeViewController::DeselectAll(bool16 invalidate, bool16 notify) {
    if (selected_.empty()) return;
    selected_.clear();
    changed(invalidate, notify, kListSelectionByCodeMessage);
}

bool16 TreeViewController::IsSelected(const NodeID& node) const {
    return std::find(selected_.begin(), selected_.end(), node) != selected_.end() ? kTrue : kFalse;
}

NodeID TreeViewController::GetNthSelectedItem(std::int32_t n) const {
    if (n < 0 || n >= CountSelectedItems()) return NodeID();
    return selected_[static_cast<std::size_t>(n)];
}

void TreeViewController::changed(bool16 invalidate, bool16 notify, MessageID message) {
    if (invalidate) trellis::invalidate(Boss());
    if (notify) broadcast(Boss(), message, kTreeViewControllerIID);
}

bool16 TreeNodeEventHandler::HandleEvent(const WidgetEvent& event) {
    if (event.kind != WidgetEventKind::ButtonDown) return kFalse;
    const InterfacePtr<INodeIDData> data(Boss(), INodeIDData::kDefaultIID);
    const InterfacePtr<IWidgetParent> place(Boss(), IWidgetParent::kDefaultIID);
    if (!data || !place) return kFalse;
    // The tree is the nearest widget above the node that has a controller.
    const InterfacePtr<ITreeViewController> tree(
        static_cast<ITreeViewController*>(place->QueryParentFor(ITreeViewController::kDefaultIID)));
    if (!tree) return kFalse;
    const NodeID node = data->Get();
    if (!node.IsValid()) return kFalse;
    tree->Select(node, kTrue, kFalse);
    broadcast(tree.get(), kListClickMessage, kTreeViewControllerIID);
    return kTrue;
}

}  // namespace trellis
