#pragma once

#include "canvas_drawbot/DrawbotImageResourceCache.h"
#include "canvas_drawbot/ResourceManager.h"
#include "canvas_nodes/CountedRef.h"
#include "canvas_nodes/InputCapture.h"
#include "canvas_nodes/InputEvents.h"
#include "canvas_nodes/UI_ToolTipManager.h"

#include <cstdint>
#include <list>
#include <memory>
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

    // Puts a node at the front of a filter list for the guard's life; the first entry
    // equal to it leaves when the guard goes.
    class FilterListGuard {
    public:
        FilterListGuard(std::list<UI_Node*>& list, UI_Node* node);
        ~FilterListGuard();
        FilterListGuard(const FilterListGuard&) = delete;
        FilterListGuard& operator=(const FilterListGuard&) = delete;

    private:
        std::list<UI_Node*>& list_;
        UI_Node* node_;
    };
    class AddAndRemoveMouseEventFilterNode : public FilterListGuard {
    public:
        AddAndRemoveMouseEventFilterNode(UI_NodeManager& manager, UI_Node* node)
            : FilterListGuard(manager.mouseFilterNodes_, node) {}
    };
    class AddAndRemoveKeyEventFilterNode : public FilterListGuard {
    public:
        AddAndRemoveKeyEventFilterNode(UI_NodeManager& manager, UI_Node* node)
            : FilterListGuard(manager.keyFilterNodes_, node) {}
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
    const std::list<UI_Node*>& MouseFilterNodes() const { return mouseFilterNodes_; }
    const std::list<UI_Node*>& KeyFilterNodes() const { return keyFilterNodes_; }
    // Forgotten when an activation finds it outside the window being activated.
    void ForgetPreviousFocus() { previousFocusNode_ = nullptr; }

    UI_ToolTipManager& ToolTips() { return *toolTips_; }
    // Reports "Unable to access resource." and answers null when none is installed.
    zelui::utility::ResourceManager* GetResourceManager();
    bool HasResourceManager() const { return resourceManager_ != nullptr; }
    void SetResourceManager(std::unique_ptr<zelui::utility::ResourceManager> resources);
    // The cache keeps the image; the caller gets no reference of its own.
    zelui::drawbot::ImageInterface* GetImage(zelui::drawbot::SupplierInterface& supplier, const char* name,
                                             zelui::drawbot::ImageFileFormat format);

    void StartCapture(InputCapture* capture);
    void EndCapture(bool cancelled);
    CountedRef<InputCapture> GetCapture() const { return capture_; }
    bool HasCapture() const { return static_cast<bool>(capture_); }
    // The capture unless it is cancelled or, with a node given, owned by another.
    InputCapture* GetActiveCaptureFor(const UI_Node* node) const;
    // The capture's view of every event, before filters and nodes; each answers whether
    // an active capture took it. Positions are in `window`'s coordinates.
    bool CaptureMouseEvent(UI_Node* window, const MouseEvent& event);
    bool CaptureKeyEvent(KeyboardEvent& event);
    bool CaptureAdjustCursor(UI_Node* window, const zelcore::geom::PointT<float>& point,
                             std::uint8_t modifiers);

    // Timer arguments for nodes that must not meet another timer of their window:
    // -1 is the tool tips', so these run down from -2.
    std::intptr_t TakeTimerArgument() { return nextTimerArgument_--; }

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
    // The deepest node under the event's position below the window becomes hovered.
    void UpdateHoverAt(UI_Node* window, const MouseEvent& event);
    // The mouse left the window: when `node` lies on the hovered path, its parent
    // becomes hovered and the nodes from it down lose the hover.
    void ClearHoverBelow(const MouseEvent& event, UI_Node* node);
    void RefreshHoverFeedback();

    // A key on its way to `target`: a modifier change adjusts the cursor again, then
    // the key filters are asked in order.
    bool FilterKeyEvent(UI_Node* target, KeyboardEvent& event);
    void SetApplicationActive(bool active);
    void BeginSizeMove(UI_Node*) { ++sizeMoveNesting; }
    void EndSizeMove(UI_Node*) { --sizeMoveNesting; }

    // Focus changes, as `UI_Node::TakeFocus` and `UI_Node::ReleaseFocus` ask for them.
    void MoveFocusTo(UI_Node* node);
    void ReleaseFocusFrom(UI_Node* node);

    int focusNesting = 0;
    int osFocusSuppress = 0;
    // Raised while a control tracks a menu of its own.
    int menuNesting = 0;
    std::uint32_t sizeMoveNesting = 0;
    bool applicationActive = true;
    std::uint8_t lastModifiers = 0;

private:
    void changeHover(UI_Node* node, const MouseEvent& event, bool announceNewPart);

    std::list<UI_Node*> mouseFilterNodes_;
    std::list<UI_Node*> keyFilterNodes_;
    UI_Node* hoveredNode_ = nullptr;
    UI_Node* mouseNode_ = nullptr;
    UI_Node* focusNode_ = nullptr;
    UI_Node* previousFocusNode_ = nullptr;
    std::vector<ModalEntry> modalStack_;
    CountedRef<InputCapture> capture_;
    std::intptr_t nextTimerArgument_ = -2;
    std::unique_ptr<UI_ToolTipManager> toolTips_ = std::make_unique<UI_ToolTipManager>();
    std::unique_ptr<zelui::utility::ResourceManager> resourceManager_;
    zelui::drawbot::DrawbotImageResourceCache imageCache_;
};

}  // namespace zelui::ui
