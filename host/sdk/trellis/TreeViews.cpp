/*
 * Keeps a tree's selection and rows, and turns presses on node widgets into selection changes.
 * ResetTree asks the adapter for the nodes and the widget manager for a widget for each, stacks
 * them in the tree's panel and then drops selected nodes that are gone. A press finds the
 * controller above the node widget, changes its selection, broadcasts the click and may start a
 * drag. Selection code reads the panel's widgets for row order, so Shift spans follow the rows as
 * last built.
 */
#include "TreeViews.h"

#include "PanelManager.h"
#include "WidgetBroadcast.h"
#include "WidgetObservers.h"
#include "lintel/InterfacePtr.h"
#include "lintel/ITSStream.h"
#include "trellis/DragDropControl.h"
#include "trellis/IDragDropController.h"
#include "trellis/IDragDropSource.h"
#include "trellis/IEventHandler.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IWidgetParent.h"

#include <algorithm>

namespace trellis {

void TreeViewController::Select(const NodeID& node, bool16 invalidate, bool16 notify) {
    if (!node.IsValid()) return;
    // The anchor moves even when the node is already selected and nothing is told, so a later
    // Shift press extends from here.
    anchor_ = node;
    if (multiple_) {
        if (IsSelected(node)) return;
        selected_.push_back(node);
    } else {
        // Both tests are needed: only a selection of exactly this one node counts as unchanged.
        if (selected_.size() == 1 && selected_.front() == node) return;
        selected_.assign(1, node);
    }
    changed(invalidate, notify, kListSelectionByCodeMessage);
}

// Reads the order from the panel's widgets, as ResetTree added them, and leaves out widgets that
// name no node.
std::vector<NodeID> TreeViewController::rowNodes() const {
    std::vector<NodeID> nodes;
    const InterfacePtr<IPanelControlData> rows(Boss(), IPanelControlData::kDefaultIID);
    for (std::int32_t n = 0; rows && n < rows->Length(); ++n) {
        const InterfacePtr<INodeIDData> data(rows->GetWidget(n), INodeIDData::kDefaultIID);
        if (data && data->Get().IsValid()) nodes.push_back(data->Get());
    }
    return nodes;
}

// Works out the wanted selection in a separate list and compares it with the present one, order
// included, so the answer is true only for a real change. Extend wins over toggle when both are
// set, and without multiple selection both are ignored. Extending leaves the anchor alone, so
// further Shift presses all span from the same node.
bool TreeViewController::clickNode(const NodeID& node, bool toggle, bool extend) {
    if (!node.IsValid()) return false;
    std::vector<NodeID> nodes;
    if (multiple_ && extend && anchor_.IsValid()) {
        // From the last clicked node to this one, as the rows show them; an
        // anchor whose row is gone extends from nothing but the node itself.
        const std::vector<NodeID> rows = rowNodes();
        // Either end may lie above the other, so the two positions are put in order and one is
        // added to reach past the last row: anchor 1 and a press on 4 give rows 1 to 4, and a
        // press on 0 then gives 0 and 1.
        const auto from = std::find(rows.begin(), rows.end(), anchor_);
        const auto to = std::find(rows.begin(), rows.end(), node);
        if (from != rows.end() && to != rows.end())
            nodes.assign(std::min(from, to), std::max(from, to) + 1);
        else
            nodes = {node};
    } else if (multiple_ && toggle) {
        nodes = selected_;
        if (const auto found = std::find(nodes.begin(), nodes.end(), node); found != nodes.end())
            nodes.erase(found);
        else
            nodes.push_back(node);
        // The anchor moves to the node even when the press took it out of the selection.
        anchor_ = node;
    } else {
        nodes = {node};
        anchor_ = node;
    }
    if (nodes == selected_) return false;
    selected_ = std::move(nodes);
    // Only redraws: LButtonDn broadcasts the click itself, and notifying here would send it twice.
    changed(kTrue, kFalse, kListClickMessage);
    return true;
}

void TreeViewController::SetMultipleSelection(bool16 multiple, bool16 invalidate, bool16 notify) {
    multiple_ = multiple ? kTrue : kFalse;
    // A selection of one or none already fits single selection, so nothing is cut or told.
    if (multiple_ || selected_.size() < 2) return;
    // Keeps the node selected first, not the topmost row.
    selected_.resize(1);
    changed(invalidate, notify, kListSelectionByCodeMessage);
}

void TreeViewController::ReadWrite(ITSStream* stream, ImplementationID) {
    stream->XferBool16(multiple_);
    // Brings whatever value came from the stream down to kTrue or kFalse. The selection and anchor
    // are not streamed.
    multiple_ = multiple_ ? kTrue : kFalse;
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

// Call it after the selection is updated, since observers may read it while the message is sent.
// Redrawing and telling are independent of each other.
void TreeViewController::changed(bool16 invalidate, bool16 notify, MessageID message) {
    if (invalidate) trellis::invalidate(Boss());
    if (notify) broadcast(Boss(), message, kTreeViewControllerIID);
}

namespace {

// The nodes below the root, depth first, as the adapter answers them.
void collectNodes(const ITreeViewHierarchyAdapter& adapter, const NodeID& parent, std::vector<NodeID>& nodes,
                  std::int32_t depth) {
    // A hierarchy that names a node as its own descendant ends here.
    constexpr std::int32_t kDeepest = 64;
    // The root's children are gathered at depth 0, so 65 levels are kept and deeper nodes are left
    // out without notice.
    if (depth > kDeepest) return;
    for (std::int32_t n = 0, count = adapter.GetNumChildren(parent); n < count; ++n) {
        const NodeID child = adapter.GetNthChild(parent, n);
        if (!child.IsValid()) continue;
        // A parent goes in before its children, which gives the rows their depth-first order.
        nodes.push_back(child);
        collectNodes(adapter, child, nodes, depth + 1);
    }
}

// Whether the widget lies in a shown panel, whose widgets' observers are
// attached while it shows.
bool inShownPanel(ITSUnknown* widget) {
    ITSUnknown* root = widget;
    for (;;) {
        const InterfacePtr<IWidgetParent> place(root, IWidgetParent::kDefaultIID);
        ITSUnknown* above = place ? place->GetParent() : nullptr;
        if (!above) break;
        root = above;
    }
    // Both sides are compared through kBossIID, because two interface pointers to the same object
    // need not be equal.
    const InterfacePtr<ITSUnknown> rootBoss(root, kBossIID);
    for (const std::uint32_t panel : shownPanelIDs()) {
        const InterfacePtr<ITSUnknown> view(panelView(panel));
        const InterfacePtr<ITSUnknown> viewBoss(view, kBossIID);
        if (viewBoss && viewBoss.get() == rootBoss.get()) return true;
    }
    return false;
}

}  // namespace

// Rebuilds all rows from scratch, so widgets of earlier rows must not be kept across a call.
// Without a panel on the tree it stops after clearing the scroll record.
void TreeViewMgr::ResetTree(bool16 keepScroll) {
    if (!keepScroll) {
        scrolled_ = NodeID();
        placement_ = 0;
    }
    const InterfacePtr<IPanelControlData> rows(Boss(), IPanelControlData::kDefaultIID);
    if (!rows) return;
    // Rows come and go while the tree shows: their observers follow them.
    const bool live = inShownPanel(Boss());
    while (rows->Length() > 0) {
        // Observers are detached while the widget is still in the panel. Taking the last one each
        // time keeps the remaining indexes valid.
        if (live) detachWidgetObservers(rows->GetWidget(rows->Length() - 1));
        rows->RemoveWidget(rows->Length() - 1);
    }
    const InterfacePtr<ITreeViewHierarchyAdapter> adapter(Boss(), ITreeViewHierarchyAdapter::kDefaultIID);
    const InterfacePtr<ITreeViewWidgetMgr> widgets(Boss(), ITreeViewWidgetMgr::kDefaultIID);
    const InterfacePtr<IControlView> tree(Boss(), IControlView::kDefaultIID);
    std::vector<NodeID> nodes;
    if (adapter && widgets) collectNodes(*adapter.get(), adapter->GetRootNode(), nodes, 0);
    double top = 0;
    const double width = tree ? tree->GetFrame().right - tree->GetFrame().left : 0;
    for (const NodeID& node : nodes) {
        const InterfacePtr<IControlView> row(widgets->CreateWidgetForNode(node));
        // A node without a widget takes no height, and its children still get rows.
        if (!row) continue;
        widgets->ApplyNodeIDToWidget(node, row.get());
        const TSRect own = row->GetFrame();
        const double height = own.bottom - own.top;
        // Only the height of the widget's own frame is kept; a 30-high row after 80 of others gets
        // top 80 and bottom 110.
        row->SetFrame(TSRect{0, top, width, top + height});
        top += height;
        rows->AddWidget(row.get());
        if (live) attachWidgetObservers(row.get());
    }
    // What was selected and has no row any more is no longer selected.
    const InterfacePtr<ITreeViewController> selection(Boss(), ITreeViewController::kDefaultIID);
    // Runs from the last to the first, because Deselect shortens the list and would shift the
    // items still to come. The check is against the adapter's nodes, so a node that exists but was
    // given no widget stays selected.
    for (std::int32_t n = selection ? selection->CountSelectedItems() - 1 : -1; n >= 0; --n) {
        const NodeID selected = selection->GetNthSelectedItem(n);
        if (std::find(nodes.begin(), nodes.end(), selected) == nodes.end()) selection->Deselect(selected);
    }
    invalidate(Boss());
}

// Only records the node and placement; nothing is moved. A node without a row leaves the earlier
// record as it was.
void TreeViewMgr::ScrollToNode(const NodeID& node, std::int32_t placement) {
    if (!QueryWidgetForNode(node)) return;
    scrolled_ = node;
    placement_ = placement;
}

IControlView* TreeViewMgr::QueryWidgetForNode(const NodeID& node) const {
    const InterfacePtr<IPanelControlData> rows(Boss(), IPanelControlData::kDefaultIID);
    for (std::int32_t n = 0; node.IsValid() && rows && n < rows->Length(); ++n) {
        const InterfacePtr<INodeIDData> data(rows->GetWidget(n), INodeIDData::kDefaultIID);
        if (data && data->Get() == node) {
            const InterfacePtr<IControlView> row(rows->GetWidget(n), IControlView::kDefaultIID);
            return row.get();
        }
    }
    return nullptr;
}

}  // namespace trellis

bool16 TreeNodeEventHandler::HandleEvent(const WidgetEvent& event) {
    return event.kind == WidgetEventKind::ButtonDown ? LButtonDn(event) : kFalse;
}

bool16 TreeNodeEventHandler::LButtonDn(const WidgetEvent& event) {
    const InterfacePtr<INodeIDData> data(Boss(), INodeIDData::kDefaultIID);
    const InterfacePtr<IWidgetParent> place(Boss(), IWidgetParent::kDefaultIID);
    if (!data || !place) return kFalse;
    // The tree is the nearest widget above the node that has a controller.
    const InterfacePtr<ITreeViewController> tree(
        static_cast<ITreeViewController*>(place->QueryParentFor(ITreeViewController::kDefaultIID)));
    // A node widget outside any tree leaves the press untaken.
    if (!tree) return kFalse;
    const NodeID node = data->Get();
    if (!node.IsValid()) return kFalse;
    // Toggling and extending are not part of the interface, so any other controller gets a plain
    // Select, without notice because the click is broadcast below.
    if (auto* own = dynamic_cast<trellis::TreeViewController*>(tree.get()))
        own->clickNode(node, (event.modifiers & kControlModifier) != 0, (event.modifiers & kShiftModifier) != 0);
    else
        tree->Select(node, kTrue, kFalse);
    // Sent for every press on a valid node, even when the selection stayed the same.
    trellis::broadcast(tree.get(), kListClickMessage, kTreeViewControllerIID);
    // Comes after the selection change, so a drag starts with the pressed node already handled.
    const InterfacePtr<IDragDropSource> source(Boss(), IDragDropSource::kDefaultIID);
    if (source && source->WillDrag(event) && IsUserStartingDrag(event))
        GetDragDropController()->StartDrag(Boss(), event);
    return kTrue;
}
