#pragma once

#include "canvas_nodes/CountedRef.h"
#include "canvas_nodes/InputCapture.h"
#include "canvas_nodes/InputEvents.h"

#include <cstdint>
#include <list>
#include <vector>

namespace zelui::ui {

class UI_Node;

// The one object of the process that holds what belongs to no single node: focus,
// hover, the modal stack and the active input capture. Constructing it installs it
// as the global manager; destroying it removes it.
class UI_NodeManager {
public:
    struct ModalEntry {
        UI_Node* node;
        UI_Node* savedFocus;
    };

    UI_NodeManager();
    UI_NodeManager(const UI_NodeManager&) = delete;
    UI_NodeManager& operator=(const UI_NodeManager&) = delete;
    virtual ~UI_NodeManager();

    // The installed manager, or null before one is made.
    static UI_NodeManager* Get();

    UI_Node* FocusNode() const { return focusNode_; }
    UI_Node* PreviousFocusNode() const { return previousFocusNode_; }
    UI_Node* HoveredNode() const { return hoveredNode_; }
    UI_Node* MouseNode() const { return mouseNode_; }
    void SetMouseNode(UI_Node* node) { mouseNode_ = node; }
    const std::vector<ModalEntry>& ModalStack() const { return modalStack_; }

    void StartCapture(InputCapture* capture);
    void EndCapture(bool cancelled);
    CountedRef<InputCapture> GetCapture() const { return capture_; }
    bool HasCapture() const { return static_cast<bool>(capture_); }
    // The capture unless it is cancelled or, with a node given, owned by another.
    InputCapture* GetActiveCaptureFor(const UI_Node* node) const;

    void PushModal(UI_Node* node);
    void PopModal(UI_Node* node);

    // Forgets `node` wherever it is remembered, putting `replacement` (or nothing) there.
    void NodeRemoved(UI_Node* replacement, UI_Node* node);
    // A node's last reference is gone: it is forgotten with no replacement and loses
    // every modal entry of its own.
    void NodeDestroyed(UI_Node* node);
    // A child and everything below it leaves the tree: a focus, hover or mouse node
    // inside it is replaced as by `NodeRemoved`, and the detached nodes drop their
    // focus-chain and hovered marks, so that only the live paths carry them.
    void SubtreeRemoved(UI_Node* replacement, UI_Node* child);

    void SetHoveredNode(UI_Node* node, const MouseEvent& event);
    void RefreshHoverFeedback();

    // Focus changes, as `UI_Node::TakeFocus` and `UI_Node::ReleaseFocus` ask for them.
    void MoveFocusTo(UI_Node* node);
    void ReleaseFocusFrom(UI_Node* node);

    int focusNesting = 0;
    int osFocusSuppress = 0;
    std::uint32_t sizeMoveNesting = 0;
    bool applicationActive = true;

private:
    std::list<UI_Node*> mouseFilterNodes_;
    std::list<UI_Node*> keyFilterNodes_;
    UI_Node* hoveredNode_ = nullptr;
    UI_Node* mouseNode_ = nullptr;
    UI_Node* focusNode_ = nullptr;
    UI_Node* previousFocusNode_ = nullptr;
    std::vector<ModalEntry> modalStack_;
    CountedRef<InputCapture> capture_;
};

}  // namespace zelui::ui
