#pragma once

#include "canvas_core/RefCountedObject.h"
#include "canvas_nodes/CountedRef.h"
#include "canvas_nodes/InputEvents.h"
#include "canvas_nodes/RectT.h"
#include "canvas_nodes/ScaleOffsetMatrix.h"
#include "canvas_nodes/UI_Container.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zelui::ui {

using zelcore::geom::PointT;
using zelcore::geom::RectF;
using zelcore::geom::RectL;
using zelcore::geom::ScaleOffsetMatrix;

// What `OnNodeNotification` tells a node and everything below it.
enum NodeNotification : int {
    kNotifyAttachment = 0,
    kNotifyGeometry = 1,
    kNotifyVisibility = 3,
    kNotifyWindow = 4,
};

enum NodeFlags : std::uint32_t {
    kNodeHovered = 0x2,
    kNodeDisabled = 0x4,
    kNodeDisabledByAncestor = 0x8,
};

class UI_NodeBase {};

// The child found under a point: its position and, when the search went deeper,
// what lies under the point inside it.
struct ChildHit {
    bool found = false;
    int index = -1;
    CountedRef<UI_Node> child;
    std::unique_ptr<ChildHit> deeper;
};

// Every widget, view and window of the toolkit. Owns its children through counted
// references and knows its parent through a plain pointer.
class UI_Node : public UI_NodeBase, public zelcore::utility::RefCountedObject, public UI_Container {
public:
    UI_Node();
    ~UI_Node() override;

    virtual ScaleOffsetMatrix GetContentTransform() { return ScaleOffsetMatrix(true); }
    virtual ScaleOffsetMatrix GetTransformToParent() = 0;
    virtual bool HitTest(const PointT<float>& local) { return GetBounds(false).Contains(local); }
    virtual RectL GetIntBounds(bool inParent) = 0;
    virtual RectF GetBounds(bool inParent) = 0;
    virtual void SetIntBounds(const RectL& bounds) = 0;
    virtual void SetBounds(const RectF& bounds) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() = 0;
    // A node without a parent node is not shown; window nodes answer for themselves.
    virtual bool IsShown();
    // Null invalidates everything.
    virtual void Invalidate(const RectL* local) = 0;
    virtual void Update(bool now) = 0;
    virtual void SetOpacity(float opacity) = 0;
    // Stores the parent and brings the subtree's inherited disabled flag in line.
    virtual void SetParentContainer(UI_Container* parent);
    virtual bool IsToolkitPainted() { return false; }
    virtual bool OnMouseEvent(UI_Node* /*target*/, const MouseEvent&) { return false; }
    // A node answering true is invalidated when it enters or leaves the hover path.
    virtual bool ShowsHoverFeedback(bool /*isTheHoveredNode*/) { return false; }
    virtual bool IsHovered(bool exact);
    // A node answering true is invalidated when it enters or leaves the focus chain.
    virtual bool RedrawsOnFocusChange(bool /*isTheFocusNode*/) { return false; }
    virtual bool AcceptsFocus() { return false; }
    // A node that does not accept the focus passes the request to its parent and answers false.
    virtual bool TakeFocus();
    // Containers that scroll or switch pages bring the node into view.
    virtual void RequestReveal(UI_Node* node);
    // Tab-order traversal stops at the first shown node that answers true.
    virtual bool TakeTabFocus() { return false; }
    virtual bool YieldFocus();
    virtual void ReleaseFocus();
    virtual bool HasFocus(bool exact);
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    virtual bool IsOSWindow() = 0;
    virtual std::u16string GetToolTip() { return toolTip_; }
    virtual void OnEnabledChanged() { Invalidate(nullptr); }
    virtual void OnResized(const RectF&) {}
    virtual void OnNodeNotification(int) {}
    virtual void OnHoverChanged() {}
    virtual void OnFocusChanged() {}
    virtual void OnFocusIn() = 0;
    virtual void OnFocusOut() {}

    bool IsNode() override { return true; }

    UI_Container* GetParentContainer() const { return parent_; }
    UI_Node* GetParentNode() const;
    int GetIndex() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    UI_Node* GetRoot();
    bool IsDescendantOf(const UI_Node* ancestor) const;
    std::vector<UI_Node*> GetAncestorPath();

    std::uint32_t GetFlags() const { return flags_; }
    bool IsDisabled() const { return (flags_ & (kNodeDisabled | kNodeDisabledByAncestor)) != 0; }
    void SetDisabled(bool disabled);

    void SetName(std::string name) { name_ = std::move(name); }
    std::string GetName() const { return name_; }
    void SetToolTip(const std::u16string& text);

    bool InFocusChain() const { return inFocusChain_; }
    // The node manager keeps these two in step with its focus and hovered nodes.
    void SetInFocusChain(bool inChain) { inFocusChain_ = inChain; }
    void SetHoveredFlag(bool hovered) {
        flags_ = hovered ? (flags_ | kNodeHovered) : (flags_ & ~kNodeHovered);
    }
    // Takes the focus unless it already lies on this node or below it.
    void TakeFocusUnlessWithin();
    // Tab and Shift+Tab: the next node of `container` after (or before) `startIndex`
    // (-1: from the end) that takes the tab focus, climbing out and wrapping around.
    // After a move, the Tab key's own character message is taken from the queue.
    static bool MoveFocus(bool forward, int startIndex, UI_Container* container);

    void NotifySubtree(int kind);

    ScaleOffsetMatrix GetTransformToRoot();
    // Reports "Parent not found." when `ancestor` is not above this node.
    ScaleOffsetMatrix GetTransformToAncestor(const UI_Node* ancestor);
    PointT<float> LocalToRootPoint(const PointT<float>& p);
    PointT<float> RootToLocalPoint(const PointT<float>& p);
    RectF LocalToRootRect(const RectF& r);
    RectF RootToLocalRect(const RectF& r);

    // Looks from the topmost child down; `point` ends in the hit child's coordinates.
    ChildHit FindChildAt(bool recurse, bool skipOSWindows, PointT<float>& point);

private:
    void propagateDisabled(bool disabled);

    UI_Container* parent_ = nullptr;
    int index_ = -1;
    std::uint32_t flags_ = 0;
    std::string name_;
    std::u16string toolTip_;
    bool inFocusChain_ = false;
};

}  // namespace zelui::ui
