#include "canvas_nodes/UI_NodeManager.h"

#include "canvas_nodes/InputCapture.h"
#include "canvas_nodes/ScopedCounter.h"
#include "canvas_nodes/UI_Node.h"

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

}  // namespace

UI_NodeManager::UI_NodeManager() { gNodeManager = this; }

UI_NodeManager::~UI_NodeManager() {
    EndCapture(true);
    if (gNodeManager == this) gNodeManager = nullptr;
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
    previousFocusNode_ = focusNode_;
    focusNode_ = nullptr;
}

void UI_NodeManager::NodeRemoved(UI_Node* replacement, UI_Node* node) {
    if (hoveredNode_ == node) hoveredNode_ = replacement;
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
    const auto saved = std::find_if(modalStack_.begin(), modalStack_.end(),
                                    [node](const ModalEntry& entry) { return entry.savedFocus == node; });
    if (saved != modalStack_.end()) saved->savedFocus = replacement;
}

namespace {

bool isWithin(UI_Node* node, UI_Node* subtree) {
    return node && (node == subtree || node->IsDescendantOf(subtree));
}

}  // namespace

void UI_NodeManager::SubtreeRemoved(UI_Node* replacement, UI_Node* child) {
    if (isWithin(focusNode_, child)) {
        for (UI_Node* node = focusNode_; node; node = node->GetParentNode()) {
            node->SetInFocusChain(false);
            if (node == child) break;
        }
        NodeRemoved(replacement, focusNode_);
    }
    if (isWithin(hoveredNode_, child)) {
        for (UI_Node* node = hoveredNode_; node; node = node->GetParentNode()) {
            node->SetHoveredFlag(false);
            if (node == child) break;
        }
        NodeRemoved(replacement, hoveredNode_);
    }
    if (isWithin(mouseNode_, child)) NodeRemoved(replacement, mouseNode_);
    if (isWithin(previousFocusNode_, child)) NodeRemoved(replacement, previousFocusNode_);
    NodeRemoved(replacement, child);
}

namespace {

// One part of a focus change: each node whose chain membership changes (and always
// the end node) is redrawn when it asks, hears of the change unless the Win32 focus
// is left alone, and is recorded for `OnFocusChanged`.
void changeFocusAlong(const Path& part, UI_Node* end, bool gain, bool callOS,
                      std::vector<CountedRef<UI_Node>>& touched) {
    const bool endOnly = part.empty();
    for (UI_Node* node : partOrEnd(part, end)) {
        CountedRef<UI_Node> held(node);
        if (node != end && node->InFocusChain() == gain) continue;
        if (node->RedrawsOnFocusChange(node == end)) node->Invalidate(nullptr);
        if (callOS) {
            if (gain)
                node->OnFocusIn();
            else
                node->OnFocusOut();
        }
        if (!(endOnly && !gain)) node->SetInFocusChain(gain);
        touched.push_back(held);
    }
}

void notifyFocusChanged(const std::vector<CountedRef<UI_Node>>& touched) {
    for (const CountedRef<UI_Node>& node : touched) node->OnFocusChanged();
}

}  // namespace

void UI_NodeManager::MoveFocusTo(UI_Node* node) {
    std::vector<CountedRef<UI_Node>> touched;
    {
        ScopedCounter nesting(&focusNesting);
        if (focusNode_ != node) {
            UI_Node* old = focusNode_;
            previousFocusNode_ = old;
            focusNode_ = node;
            Path oldPart, newPart;
            splitBelowCommon(rootPath(old), rootPath(node), oldPart, newPart);
            changeFocusAlong(oldPart, old, false, osFocusSuppress <= 0, touched);
            changeFocusAlong(newPart, node, true, osFocusSuppress <= 0, touched);
        }
    }
    notifyFocusChanged(touched);
}

void UI_NodeManager::ReleaseFocusFrom(UI_Node* node) {
    std::vector<CountedRef<UI_Node>> touched;
    {
        ScopedCounter nesting(&focusNesting);
        UI_Node* focus = focusNode_;
        if (focus && (focus == node || focus->IsDescendantOf(node))) {
            previousFocusNode_ = focus;
            focusNode_ = node->GetParentNode();
            const Path path = rootPath(focus);
            const Path part(std::find(path.begin(), path.end(), node), path.end());
            changeFocusAlong(part, focus, false, osFocusSuppress <= 0, touched);
        }
    }
    notifyFocusChanged(touched);
}

void UI_NodeManager::SetHoveredNode(UI_Node* node, const MouseEvent& event) {
    if (hoveredNode_ == node) return;
    UI_Node* old = hoveredNode_;
    Path oldPart, newPart;
    splitBelowCommon(rootPath(old), rootPath(node), oldPart, newPart);
    MouseEvent leaving = event;
    leaving.kind = kMouseHoverUpdate;
    const auto changeAlong = [&](const Path& part, UI_Node* end, bool hovered) {
        std::vector<CountedRef<UI_Node>> changed;
        for (UI_Node* n : partOrEnd(part, end)) {
            CountedRef<UI_Node> held(n);
            if (n != end && ((n->GetFlags() & kNodeHovered) != 0) == hovered) continue;
            if (n->ShowsHoverFeedback(n == end)) n->Invalidate(nullptr);
            n->SetHoveredFlag(hovered);
            if (!hovered) n->OnMouseEvent(n, leaving);
            changed.push_back(held);
        }
        for (const CountedRef<UI_Node>& n : changed) n->OnHoverChanged();
    };
    // An end node that stays on the new path (an ancestor of it) keeps its flag.
    const bool oldIsAncestor = oldPart.empty();
    changeAlong(oldIsAncestor ? Path{} : oldPart, oldIsAncestor ? nullptr : old, false);
    changeAlong(newPart, node, true);
    hoveredNode_ = node;
}

void UI_NodeManager::RefreshHoverFeedback() {
    for (UI_Node* node = hoveredNode_; node; node = node->GetParentNode()) {
        CountedRef<UI_Node> held(node);
        if (node->ShowsHoverFeedback(false) || node->ShowsHoverFeedback(true)) node->Invalidate(nullptr);
    }
}

}  // namespace zelui::ui
