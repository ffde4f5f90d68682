#pragma once

#include "canvas_core/RefCountedObject.h"
#include "canvas_drawbot/ColorRGBA.h"
#include "canvas_drawbot/Drawbot.h"
#include "canvas_nodes/CountedRef.h"
#include "canvas_nodes/InputEvents.h"
#include "canvas_nodes/RectT.h"
#include "canvas_nodes/ScaleOffsetMatrix.h"
#include "canvas_nodes/UI_Container.h"
#include "canvas_nodes/UI_NodeTimerManager.h"

#include <windows.h>
#include <objidl.h>

#include <cstdint>
#include <list>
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

// Reports "Invalid type conversion."; `CheckedNodeCast` calls it.
void reportInvalidNodeCast();

enum NodeFlags : std::uint32_t {
    kNodeHovered = 0x2,
    kNodeDisabled = 0x4,
    kNodeDisabledByAncestor = 0x8,
};

class UI_NodeBase {};
class UI_NodeTimerManager;
class UI_NodeTimerData;

// The child found under a point: its position and, when the search went deeper,
// what lies under the point inside it.
struct ChildHit {
    bool found = false;
    int index = -1;
    CountedRef<UI_Node> child;
    std::unique_ptr<ChildHit> deeper;

    // The deepest node of the chain, or null when nothing was found.
    UI_Node* Deepest() const;
};

// A native control's area, in the coordinates of the node that reported it.
struct OSChildRect {
    UI_Node* node = nullptr;
    RectF rect;
};

// What `OnActivate` is told.
enum ActivationState : int {
    kActivationDeactivated = 2,
};

using Drawbot = zelui::drawbot::Drawbot;

// Every widget, view and window of the toolkit. Owns its children through counted
// references and knows its parent through a plain pointer. The virtual operations
// keep their order: subclasses across the toolkit override them by slot.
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
    virtual void Draw(Drawbot& drawbot) { DrawChildren(drawbot); }
    virtual zelui::drawbot::SupplierInterface* GetSupplier() { return nullptr; }
    // Asked before the target when this node is a mouse filter of the node manager.
    virtual bool FilterMouseEvent(UI_Node* /*target*/, const MouseEvent&) { return false; }
    virtual bool OnMouseEvent(UI_Node* /*target*/, const MouseEvent&) { return false; }
    virtual bool OnMouseActivate() { return false; }
    virtual bool AdjustCursor(UI_Node* /*target*/, const PointT<float>&, std::uint8_t /*modifiers*/) {
        return false;
    }
    // A node answering true is invalidated when it enters or leaves the hover path.
    virtual bool ShowsHoverFeedback(bool /*isTheHoveredNode*/) { return false; }
    virtual bool IsHovered(bool exact);
    // `target` is the focus node, or the window node when no node has the focus.
    virtual bool FilterKeyEvent(UI_Node* /*target*/, KeyboardEvent&) { return false; }
    virtual bool OnKeyEvent(UI_Node* /*target*/, KeyboardEvent&) { return false; }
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
    // False stops the timer.
    virtual bool OnTimer(std::intptr_t /*argument*/) { return false; }
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    virtual bool IsOSWindow() = 0;
    virtual std::u16string GetToolTip() { return toolTip_; }
    virtual std::pair<float, float> CalcIdealSize(Drawbot&) { return {0.0f, 0.0f}; }
    virtual bool AcceptsDrops() { return false; }
    virtual bool OnDragEnter(IDataObject* data, DWORD keyState, const PointT<float>& point, DWORD* effect);
    virtual bool OnDragOver(IDataObject* data, DWORD keyState, const PointT<float>& point, DWORD* effect);
    virtual void OnDragLeave() {}
    virtual bool OnDrop(IDataObject* data, DWORD keyState, const PointT<float>& point, DWORD* effect);
    virtual bool OnActivate(int state);
    virtual void OnResized(const RectF&) {}
    virtual void OnEnabledChanged() { Invalidate(nullptr); }
    virtual void OnNodeNotification(int) {}
    virtual void HandleOSEvent(OS_Event& event) = 0;
    virtual bool ProcessOSEvent(OS_Event& event) = 0;
    virtual bool PassesCharToParent() { return true; }
    // Native controls add their own node and area; everything else asks its children.
    virtual void CollectOSChildRects(std::vector<OSChildRect>& rects);
    virtual void OnHoverChanged() {}
    virtual void OnFocusChanged() {}
    virtual void OnFocusIn() = 0;
    virtual void OnFocusOut() {}
    // Window nodes own one; every other node uses its parent's.
    virtual UI_NodeTimerManager* GetTimerManager(bool create);
    virtual UI_NodeTimerManager* FindTimerManager(bool create) { return GetTimerManager(create); }
    // An ancestor answering true shows its own tip for a descendant without one.
    virtual bool ProvidesToolTipFor(UI_Node*) { return false; }

    bool IsNode() override { return true; }

    UI_Container* GetParentContainer() const { return parent_; }
    UI_Node* GetParentNode() const;
    int GetIndex() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    UI_Node* GetRoot();
    bool IsDescendantOf(const UI_Node* ancestor) const;
    std::vector<UI_Node*> GetAncestorPath();
    // The nearest proper ancestor that is a window node, or null.
    UI_Node* GetEnclosingOSWindow();
    // A native control's area in its window node, cut down by every ancestor on the way
    // up; empty without a window node.
    RectL GetVisibleRectInOSWindow();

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
    // Exact on the way in, nearest edges on the way out.
    RectL LocalToRootIntRect(const RectL& r);
    RectL RootToLocalIntRect(const RectL& r);

    // Looks from the topmost child down; `point` ends in the hit child's coordinates.
    ChildHit FindChildAt(bool recurse, bool skipOSWindows, PointT<float>& point);

    // Drawing: the children that are not window nodes, in order, each in its own
    // transform; window nodes paint their own windows.
    void DrawChildren(Drawbot& drawbot);
    static void DrawChild(UI_Node* child, Drawbot& drawbot);
    static void ClipToRect(Drawbot& drawbot, const RectF& rect);
    static void ClipToNodeBounds(Drawbot& drawbot, UI_Node* node);
    // A window node's windowless content: native child windows cut out, an optional
    // off-screen layer, the background, then the children.
    static void PaintToSurface(Drawbot& drawbot, UI_Node* node, const zelui::drawbot::ColorRGBA& background,
                               bool useLayer);

    // The deepest node under `point` sees the event first, then each ancestor with the
    // same target, until one handles it.
    static bool RouteMouseEvent(UI_Node* node, const MouseEvent& event, PointT<float> point,
                                bool skipOSWindows);
    static bool DeliverMouseEvent(UI_Node* node, const MouseEvent& event, UI_Node* target,
                                  PointT<float> point);
    // The active capture first; else down to the deepest node and up again like a mouse
    // event, then the node's ancestors.
    static bool AdjustCursorAt(UI_Node* node, PointT<float> point, std::uint8_t modifiers);

    // Repeats every `seconds` until stopped; a timer of this node with the same argument
    // is replaced. Nothing happens without a timer manager above.
    void StartTimer(float seconds, std::intptr_t argument);
    void StopTimer(std::intptr_t argument);
    void StopAllTimers();
    // WM_TIMER of `window` for `record`; false when the record is unknown there, lies
    // outside the window, or the node's `OnTimer` stopped it.
    static bool DispatchNodeTimer(UI_Node* window, UI_NodeTimerData* record);

private:
    void propagateDisabled(bool disabled);

    std::list<CountedRef<UI_NodeTimerData>> timers_;
    UI_Container* parent_ = nullptr;
    int index_ = -1;
    std::uint32_t flags_ = 0;
    std::string name_;
    std::u16string toolTip_;
    bool inFocusChain_ = false;
};

// The node as a `T`; a node of another class is reported as an invalid type
// conversion and gives null.
template <typename T>
T* CheckedNodeCast(UI_Node* node) {
    if (!node) return nullptr;
    if (T* cast = dynamic_cast<T*>(node)) return cast;
    reportInvalidNodeCast();
    return nullptr;
}

}  // namespace zelui::ui
