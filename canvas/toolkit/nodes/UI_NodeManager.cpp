#include "canvas_nodes/UI_NodeManager.h"

#include "canvas_core/ReportError.h"
#include "canvas_nodes/InputCapture.h"
#include "canvas_nodes/ScopedCounter.h"
#include "canvas_nodes/UI_Node.h"

#include <windows.h>

#include <algorithm>

namespace zelui::ui {

namespace {

UI_NodeManager* gNodeManager = nullptr;

using Path = std::vector<UI_Node*>;

Path rootPath(UI_Node* node) { return node ? node->GetAncestorPath() : Path{}; }

// The parts of two root paths below their common ancestor.
void splitBelowCommon(const Path& oldPath, const Path& newPath, Path& oldPart, Path& newPart) {
    std::size_t common = 0;
    while (common < oldPath.size() && common < newPath.size() && oldPath[common] == newPath[common]) ++common;
    oldPart.assign(oldPath.begin() + static_cast<std::ptrdiff_t>(common), oldPath.end());
    newPart.assign(newPath.begin() + static_cast<std::ptrdiff_t>(common), newPath.end());
}

// An empty part stands for its end node alone, which then stays an ancestor of the other end.
Path partOrEnd(const Path& part, UI_Node* end) {
    if (!part.empty()) return part;
    return end ? Path{end} : Path{};
}

bool isWithin(UI_Node* node, UI_Node* subtree) {
    return node && (node == subtree || node->IsDescendantOf(subtree));
}

}  // namespace

UI_NodeManager::UI_NodeManager() { gNodeManager = this; }

UI_NodeManager::~UI_NodeManager() {
    EndCapture(true);
    toolTips_->Hide();
    if (gNodeManager == this) gNodeManager = nullptr;
}

UI_NodeManager::FilterListGuard::FilterListGuard(std::list<UI_Node*>& list, UI_Node* node)
    : list_(list), node_(node) {
    if (node_) list_.push_front(node_);
}

UI_NodeManager::FilterListGuard::~FilterListGuard() {
    if (!node_) return;
    const auto found = std::find(list_.begin(), list_.end(), node_);
    if (found != list_.end()) list_.erase(found);
}

zelui::utility::ResourceManager* UI_NodeManager::GetResourceManager() {
    if (!resourceManager_)
        zelcore::config::report_error(
            "$$$/zel/utility/Error/ResourceUtils/UnableToAccessResource=Unable to access resource.",
            zelcore::config::kCategoryUtility, 20, true);
    return resourceManager_.get();
}

void UI_NodeManager::SetResourceManager(std::unique_ptr<zelui::utility::ResourceManager> resources) {
    resourceManager_ = std::move(resources);
}

zelui::drawbot::ImageInterface* UI_NodeManager::GetImage(zelui::drawbot::SupplierInterface& supplier,
                                                         const char* name,
                                                         zelui::drawbot::ImageFileFormat format) {
    zelui::utility::ResourceManager* resources = GetResourceManager();
    if (!resources) return nullptr;
    return imageCache_.GetResourceImage(name, *resources, supplier, format).Get();
}

UI_NodeManager* UI_NodeManager::Get() { return gNodeManager; }

void UI_NodeManager::StartCapture(InputCapture* capture) {
    CountedRef<InputCapture> held(capture);
    EndCapture(true);
    capture_ = held;
    capture->Begin();
}

void UI_NodeManager::EndCapture(bool cancelled) {
    if (!capture_) return;
    // Let go first: whatever the capture's end does may start the next one.
    CountedRef<InputCapture> ending = capture_;
    capture_.reset();
    ending->End(cancelled);
    RefreshHoverFeedback();
}

InputCapture* UI_NodeManager::GetActiveCaptureFor(const UI_Node* node) const {
    if (!capture_ || capture_->IsCancelled()) return nullptr;
    if (node && capture_->GetOwner().get() != node) return nullptr;
    return capture_.get();
}

bool UI_NodeManager::CaptureMouseEvent(UI_Node* window, const MouseEvent& event) {
    CountedRef<InputCapture> capture(GetActiveCaptureFor(nullptr));
    if (!capture) return HasCapture();
    CountedRef<UI_Node> owner = capture->GetOwner();
    MouseEvent inOwner = event;
    if (owner && window) inOwner.position = owner->RootToLocalPoint(window->LocalToRootPoint(event.position));
    return capture->DispatchMouseEvent(inOwner);
}

bool UI_NodeManager::CaptureKeyEvent(KeyboardEvent& event) {
    CountedRef<InputCapture> capture(GetActiveCaptureFor(nullptr));
    if (!capture) return HasCapture();
    return capture->DispatchKeyEvent(event);
}

bool UI_NodeManager::CaptureAdjustCursor(UI_Node* window, const zelcore::geom::PointT<float>& point,
                                         std::uint8_t modifiers) {
    CountedRef<InputCapture> capture(GetActiveCaptureFor(nullptr));
    if (!capture) return HasCapture();
    CountedRef<UI_Node> owner = capture->GetOwner();
    const zelcore::geom::PointT<float> inOwner =
        owner && window ? owner->RootToLocalPoint(window->LocalToRootPoint(point)) : point;
    capture->DispatchAdjustCursor(inOwner, modifiers);
    return true;
}

void UI_NodeManager::PushModal(UI_Node* node) {
    if (!modalStack_.empty() && modalStack_.back().node == node) return;
    modalStack_.push_back({node, focusNode_});
}

void UI_NodeManager::PopModal(UI_Node* node) {
    if (modalStack_.empty() || modalStack_.back().node != node) return;
    const ModalEntry entry = modalStack_.back();
    modalStack_.pop_back();
    ScopedCounter nesting(&focusNesting);
    if (entry.savedFocus) {
        entry.savedFocus->TakeFocus();
        return;
    }
    // No node keeps the focus, so none stays marked as on its path.
    for (UI_Node* node = focusNode_; node; node = node->GetParentNode()) node->SetInFocusChain(false);
    previousFocusNode_ = focusNode_;
    focusNode_ = nullptr;
}

void UI_NodeManager::NodeRemoved(UI_Node* replacement, UI_Node* node) {
    if (hoveredNode_ == node) hoveredNode_ = replacement;
    if (toolTips_->IsShowingFor(node)) toolTips_->Hide();
    if (mouseNode_ == node) mouseNode_ = replacement;
    if (focusNode_ == node) {
        ScopedCounter nesting(&focusNesting);
        previousFocusNode_ = node;
        focusNode_ = replacement;
    }
    if (previousFocusNode_ == node) {
        ScopedCounter nesting(&focusNesting);
        previousFocusNode_ = replacement;
    }
    // Every entry: the same node may be the saved focus of several nested modal nodes.
    for (ModalEntry& entry : modalStack_)
        if (entry.savedFocus == node) entry.savedFocus = replacement;
}

void UI_NodeManager::NodeDestroyed(UI_Node* node) {
    NodeRemoved(nullptr, node);
    // A modal node that is gone can no longer be popped by its owner; its entry would
    // name freed memory for the cursor handling that reads the top entry.
    std::erase_if(modalStack_, [node](const ModalEntry& entry) { return entry.node == node; });
    // Filter guards normally outlive their node; a filter list must not name freed memory either way.
    mouseFilterNodes_.remove(node);
    keyFilterNodes_.remove(node);
}

void UI_NodeManager::SubtreeRemoved(UI_Node* replacement, UI_Node* child) {
    // Everything remembered inside the subtree is found before anything is replaced:
    // replacing the focus node also replaces a hovered node that is the same node, which
    // would then no longer be found inside and keep its marks.
    UI_Node* const focus = isWithin(focusNode_, child) ? focusNode_ : nullptr;
    UI_Node* const hover = isWithin(hoveredNode_, child) ? hoveredNode_ : nullptr;
    UI_Node* const mouse = isWithin(mouseNode_, child) ? mouseNode_ : nullptr;
    UI_Node* const previous = isWithin(previousFocusNode_, child) ? previousFocusNode_ : nullptr;
    for (UI_Node* node = focus; node; node = node->GetParentNode()) {
        node->SetInFocusChain(false);
        if (node == child) break;
    }
    for (UI_Node* node = hover; node; node = node->GetParentNode()) {
        node->SetHoveredFlag(false);
        if (node == child) break;
    }
    for (UI_Node* node : {focus, hover, mouse, previous, child})
        if (node) NodeRemoved(replacement, node);
}

namespace {

// A node whose mark changes in a focus or hover change, held while its handlers run:
// any handler may take nodes out of the tree or destroy them.
struct MarkChange {
    CountedRef<UI_Node> node;
    bool isEnd;
    bool gain;
};

using MarkChanges = std::vector<MarkChange>;

// The nodes of one part whose mark changes (always the end node; an empty part
// stands for its end node alone). `keepEndOfEmpty`: that end node stays on the
// other path, so it keeps its mark when losing.
void collectChanges(const Path& part, UI_Node* end, bool gain, bool marked(UI_Node*),
                    void mark(UI_Node*, bool), bool keepEndOfEmpty, MarkChanges& changes) {
    const bool endOnly = part.empty();
    for (UI_Node* node : partOrEnd(part, end)) {
        if (node != end && marked(node) == gain) continue;
        changes.push_back({CountedRef<UI_Node>(node), node == end, gain});
    }
    // The marks are settled before any handler runs, so a handler sees a consistent tree.
    for (const MarkChange& change : changes)
        if (change.gain == gain && !(endOnly && !gain && keepEndOfEmpty)) mark(change.node.get(), gain);
}

bool inFocusChain(UI_Node* node) { return node->InFocusChain(); }
void markFocusChain(UI_Node* node, bool on) { node->SetInFocusChain(on); }
bool hovered(UI_Node* node) { return (node->GetFlags() & kNodeHovered) != 0; }
void markHovered(UI_Node* node, bool on) { node->SetHoveredFlag(on); }

// Redraws and tells the Win32 focus (unless suppressed) of each change, in order.
void announceFocus(const MarkChanges& changes, bool callOS) {
    for (const MarkChange& change : changes) {
        UI_Node* node = change.node.get();
        if (node->RedrawsOnFocusChange(change.isEnd)) node->Invalidate(nullptr);
        if (!callOS) continue;
        if (change.gain)
            node->OnFocusIn();
        else
            node->OnFocusOut();
    }
}

void notifyFocusChanged(const MarkChanges& changes) {
    for (const MarkChange& change : changes) change.node->OnFocusChanged();
}

Path heldPath(UI_Node* node, std::vector<CountedRef<UI_Node>>& holders) {
    Path path = rootPath(node);
    for (UI_Node* n : path) holders.emplace_back(n);
    return path;
}

}  // namespace

void UI_NodeManager::MoveFocusTo(UI_Node* node) {
    MarkChanges changes;
    std::vector<CountedRef<UI_Node>> holders;
    {
        ScopedCounter nesting(&focusNesting);
        if (focusNode_ != node) {
            UI_Node* old = focusNode_;
            previousFocusNode_ = old;
            focusNode_ = node;
            Path oldPart, newPart;
            splitBelowCommon(heldPath(old, holders), heldPath(node, holders), oldPart, newPart);
            collectChanges(oldPart, old, false, inFocusChain, markFocusChain, true, changes);
            collectChanges(newPart, node, true, inFocusChain, markFocusChain, true, changes);
            announceFocus(changes, osFocusSuppress <= 0);
        }
    }
    notifyFocusChanged(changes);
}

void UI_NodeManager::ReleaseFocusFrom(UI_Node* node) {
    MarkChanges changes;
    std::vector<CountedRef<UI_Node>> holders;
    {
        ScopedCounter nesting(&focusNesting);
        UI_Node* focus = focusNode_;
        if (focus && (focus == node || focus->IsDescendantOf(node))) {
            previousFocusNode_ = focus;
            focusNode_ = node->GetParentNode();
            const Path path = heldPath(focus, holders);
            const Path part(std::find(path.begin(), path.end(), node), path.end());
            collectChanges(part, focus, false, inFocusChain, markFocusChain, true, changes);
            announceFocus(changes, osFocusSuppress <= 0);
        }
    }
    notifyFocusChanged(changes);
}

void UI_NodeManager::SetHoveredNode(UI_Node* node, const MouseEvent& event) {
    if (hoveredNode_ == node) return;
    changeHover(node, event, true);
}

void UI_NodeManager::changeHover(UI_Node* node, const MouseEvent& event, bool announceNewPart) {
    std::vector<CountedRef<UI_Node>> holders;
    UI_Node* old = hoveredNode_;
    Path oldPart, newPart;
    splitBelowCommon(heldPath(old, holders), heldPath(node, holders), oldPart, newPart);
    // An old hovered node that is an ancestor of the new one stays on the path.
    MarkChanges leaving, entering;
    if (!oldPart.empty()) collectChanges(oldPart, old, false, hovered, markHovered, true, leaving);
    if (announceNewPart) collectChanges(newPart, node, true, hovered, markHovered, true, entering);
    hoveredNode_ = node;
    MouseEvent hoverUpdate = event;
    hoverUpdate.kind = kMouseHoverUpdate;
    for (const MarkChanges* part : {&leaving, &entering}) {
        for (const MarkChange& change : *part) {
            UI_Node* n = change.node.get();
            if (n->ShowsHoverFeedback(change.isEnd)) n->Invalidate(nullptr);
            if (!change.gain) n->OnMouseEvent(n, hoverUpdate);
        }
        for (const MarkChange& change : *part) change.node->OnHoverChanged();
    }
    toolTips_->UpdateToolTip();
}

void UI_NodeManager::UpdateHoverAt(UI_Node* window, const MouseEvent& event) {
    CountedRef<UI_Node> heldWindow(window);
    zelcore::geom::PointT<float> point = event.position;
    const ChildHit hit = window->FindChildAt(true, false, point);
    UI_Node* deepest = hit.found ? hit.Deepest() : window;
    if (deepest != hoveredNode_) SetHoveredNode(deepest, event);
}

void UI_NodeManager::ClearHoverBelow(const MouseEvent& event, UI_Node* node) {
    if (!node || !isWithin(hoveredNode_, node)) return;
    CountedRef<UI_Node> held(node);
    changeHover(node->GetParentNode(), event, false);
}

bool UI_NodeManager::FilterKeyEvent(UI_Node* target, KeyboardEvent& event) {
    if (event.modifiers != lastModifiers) {
        lastModifiers = event.modifiers;
        if (CountedRef<UI_Node> mouse{mouseNode_}) {
            POINT cursor{};
            GetCursorPos(&cursor);
            const zelcore::geom::PointT<float> inMouseNode =
                mouse->RootToLocalPoint({static_cast<float>(cursor.x), static_cast<float>(cursor.y)});
            UI_Node::AdjustCursorAt(mouse.get(), inMouseNode, event.modifiers);
        }
    }
    // A copy: a filter may take itself or another out of the list while it runs.
    const std::list<UI_Node*> filters = keyFilterNodes_;
    for (UI_Node* filter : filters) {
        if (std::find(keyFilterNodes_.begin(), keyFilterNodes_.end(), filter) == keyFilterNodes_.end())
            continue;
        CountedRef<UI_Node> held(filter);
        if (filter->FilterKeyEvent(target, event)) return true;
    }
    return false;
}

void UI_NodeManager::SetApplicationActive(bool active) {
    applicationActive = active;
    if (focusNesting > 0) return;
    if (active) {
        if (CountedRef<UI_Node> previous{previousFocusNode_}) previous->TakeFocus();
        return;
    }
    if (CountedRef<UI_Node> focus{focusNode_}) focus->GetRoot()->ReleaseFocus();
}

void UI_NodeManager::RefreshHoverFeedback() {
    for (UI_Node* node = hoveredNode_; node; node = node->GetParentNode()) {
        CountedRef<UI_Node> held(node);
        if (node->ShowsHoverFeedback(false) || node->ShowsHoverFeedback(true)) node->Invalidate(nullptr);
    }
}

}  // namespace zelui::ui
