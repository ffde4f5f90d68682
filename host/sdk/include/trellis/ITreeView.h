#pragma once

// Tree views (host class 0x6AD) and their nodes (0x6AC): a tree's node
// widgets are its children, each naming its node with its node data (0x671);
// the tree's controller (0x66A) keeps the selected nodes, one at a time. A
// plug-in that fills a tree puts its hierarchy adapter (0x673) on the tree's
// class. A click on a node widget selects its node, broadcast on the tree's
// subject under 0x66A as kListClickMessage; a selection changed by code is
// broadcast as kListSelectionByCodeMessage with `notify`, and never when
// nothing changes.
#include "lintel/ITSUnknown.h"
#include "trellis/NodeID.h"

#include <cstdint>

inline constexpr TSIID kTreeViewControllerIID{0x66A};
inline constexpr TSIID kNodeIDDataIID{0x671};
inline constexpr TSIID kTreeViewHierarchyAdapterIID{0x673};

class ITreeViewController : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTreeViewControllerIID;

    // Selecting a node replaces the selection; an invalid node is refused.
    virtual void Select(const NodeID& node, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual void Deselect(const NodeID& node, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual void DeselectAll(bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual bool16 IsSelected(const NodeID& node) const = 0;
    virtual std::int32_t CountSelectedItems() const = 0;
    // The n-th selected node; an invalid node outside the selection.
    virtual NodeID GetNthSelectedItem(std::int32_t n) const = 0;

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
