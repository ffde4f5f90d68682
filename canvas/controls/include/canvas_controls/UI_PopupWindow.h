#pragma once

#include "canvas_nodes/CountedRef.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_windows/OS_PopupWindow.h"

#include <memory>

namespace zelui::ui {

class UI_PopupWindow;

// Whoever opens self-closing pop-up windows: it keeps at most one open and lets it
// go when any closing path asks.
class UI_PopupParent {
public:
    virtual ~UI_PopupParent();
    virtual void SetOpenPopup(UI_PopupWindow* window);
    virtual void ClosePopup();

    UI_PopupWindow* GetOpenPopup() const { return openPopup_.get(); }

private:
    CountedRef<UI_PopupWindow> openPopup_;
};

// A pop-up window that closes itself through its owner when the user presses or
// turns the wheel elsewhere, presses on it, types, or activates another window.
class UI_PopupWindow : public OS_PopupWindow {
public:
    UI_PopupWindow(UI_PopupParent* owner, zelui::drawbot::SupplierInterface* supplier);
    ~UI_PopupWindow() override;

    bool FilterMouseEvent(UI_Node* target, const MouseEvent& event) override;
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    bool OnKeyEvent(UI_Node* target, KeyboardEvent& event) override;
    bool OnActivate(int state) override;

    UI_PopupParent* GetOwner() const { return owner_; }
    // The owner is going away; no closing path reaches it any more.
    void ForgetOwner() { owner_ = nullptr; }

protected:
    void CloseThroughOwner();

private:
    UI_PopupParent* owner_;
    std::shared_ptr<UI_NodeManager::AddAndRemoveMouseEventFilterNode> filterRegistration_;
};

}  // namespace zelui::ui
