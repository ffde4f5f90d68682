#pragma once

// Tree views (host class 0x6AD) and their nodes (0x6AC): a tree's node
// widgets are its children, each naming its node with its node data (0x671);
// the tree's controller (0x66A) keeps the selected nodes: one at a time,
// unless the tree's resource gives the controller's block (0x66A) a true
// multiple-selection flag. A plug-in that fills a tree puts its hierarchy
// adapter (0x673) on the tree's class. A click on a node widget selects its
// node (Control toggles it, Shift extends from the last clicked node in row
// order, in a tree with multiple selection), broadcast on the tree's
// subject under 0x66A as kListClickMessage; a selection changed by code is
// broadcast as kListSelectionByCodeMessage with `notify`, and never when
// nothing changes.
#include "lintel/ITSUnknown.h"
#include "trellis/IControlView.h"
#include "trellis/NodeID.h"

#include <cstdint>

inline constexpr TSIID kTreeViewControllerIID{0x66A};
inline constexpr TSIID kNodeIDDataIID{0x671};
inline constexpr TSIID kTreeViewHierarchyAdapterIID{0x673};
inline constexpr TSIID kTreeViewWidgetMgrIID{0x672};
inline constexpr TSIID kTreeViewMgrIID{0x66B};

class ITreeViewController : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTreeViewControllerIID;

    // Selecting a node replaces the selection, or joins it in a tree with
    // multiple selection; an invalid node is refused.
    virtual void Select(const NodeID& node, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual void Deselect(const NodeID& node, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual void DeselectAll(bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual bool16 IsSelected(const NodeID& node) const = 0;
    virtual std::int32_t CountSelectedItems() const = 0;
    // The n-th selected node; an invalid node outside the selection.
    virtual NodeID GetNthSelectedItem(std::int32_t n) const = 0;
    virtual bool16 IsMultipleSelection() const = 0;
    // Turning multiple selection off keeps the first selected node alone.
    virtual void SetMultipleSelection(bool16 multiple, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;

protected:
    ~ITreeViewController() = default;
};

class INodeIDData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kNodeIDDataIID;

    virtual NodeID Get() const = 0;
    virtual void Set(const NodeID& node) = 0;

protected:
    ~INodeIDData() = default;
};

// What a tree shows, as the plug-in that fills it answers: nodes outside the
// hierarchy are answered with invalid nodes and no children.
class ITreeViewHierarchyAdapter : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTreeViewHierarchyAdapterIID;

    virtual NodeID GetRootNode() const = 0;
    virtual NodeID GetParentNode(const NodeID& node) const = 0;
    virtual std::int32_t GetNumChildren(const NodeID& node) const = 0;
    virtual NodeID GetNthChild(const NodeID& node, std::int32_t n) const = 0;
    virtual std::int32_t GetChildIndex(const NodeID& parent, const NodeID& child) const = 0;
    // The node the host asks for when it needs one of the adapter's type.
    virtual NodeID GetGenericNodeID() const = 0;

protected:
    ~ITreeViewHierarchyAdapter() = default;
};

// How a tree's node widgets are made (0x672): the plug-in that fills a tree
// puts one, derived from CTreeViewWidgetMgr, on the tree's class.
class ITreeViewWidgetMgr : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTreeViewWidgetMgrIID;

    // A new node widget for the node, counted; null for a node without a row.
    virtual IControlView* CreateWidgetForNode(const NodeID& node) const = 0;
    // The widget ID of the node's row; kInvalidWidgetID for none.
    virtual WidgetID GetWidgetTypeForNode(const NodeID& node) const = 0;
    // Makes the row show the node; the base names the node in the row's node data.
    virtual bool16 ApplyNodeIDToWidget(const NodeID& node, IControlView* widget) const = 0;

protected:
    ~ITreeViewWidgetMgr() = default;
};

// The tree's rows (0x66B): made again from the adapter on request, one node
// widget per node below the root (which is not shown), depth first, stacked
// from the tree's top at their own heights across the tree's width.
class ITreeViewMgr : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTreeViewMgrIID;

    // Drops every row and makes them again; `keepScroll` keeps the node last
    // scrolled to, else it is forgotten. Selected nodes no longer in the tree
    // are deselected (notified).
    virtual void ResetTree(bool16 keepScroll) = 0;
    // Brings the node's row into view; the stand-in shows the whole tree and
    // only records the node and the placement code it was asked for.
    virtual void ScrollToNode(const NodeID& node, std::int32_t placement) = 0;
    virtual NodeID GetScrolledNode() const = 0;
    virtual std::int32_t GetScrollPlacement() const = 0;
    // The row widget of a node, not counted; null when the node has no row.
    virtual IControlView* QueryWidgetForNode(const NodeID& node) const = 0;

protected:
    ~ITreeViewMgr() = default;
};
