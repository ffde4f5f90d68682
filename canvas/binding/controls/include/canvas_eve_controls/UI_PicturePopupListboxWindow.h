#pragma once

#include "canvas_nodes/CountedRef.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_windows/OS_PopupWindow.h"
#include "canvas_windows/OS_ViewContainer.h"

#include <memory>

namespace zelui::controls {

class UI_PicturePopupListBox;

// The open list of a picture list pop-up. It sees every mouse event of the process
// while it exists, and any press or wheel elsewhere, a click on itself, Enter,
// Escape or losing the activation ends the list.
class UI_PicturePopupListboxWindow : public zelui::ui::OS_PopupWindow {
public:
    UI_PicturePopupListboxWindow(UI_PicturePopupListBox* owner, zelui::drawbot::SupplierInterface* supplier);
    ~UI_PicturePopupListboxWindow() override;

    bool FilterMouseEvent(zelui::ui::UI_Node* target, const zelui::ui::MouseEvent& event) override;
    bool OnMouseEvent(zelui::ui::UI_Node* target, const zelui::ui::MouseEvent& event) override;
    bool OnKeyEvent(zelui::ui::UI_Node* target, zelui::ui::KeyboardEvent& event) override;
    bool OnActivate(int state) override;

    zelui::ui::OS_ViewContainer* GetContainer() const { return container_.get(); }
    // The list box is going away; nothing reaches it any more.
    void ForgetOwner() { owner_ = nullptr; }

private:
    void CloseList(bool cancel);

    UI_PicturePopupListBox* owner_;
    std::unique_ptr<zelui::ui::UI_NodeManager::AddAndRemoveMouseEventFilterNode> filterRegistration_;
    zelui::ui::CountedRef<zelui::ui::OS_ViewContainer> container_;
};

}  // namespace zelui::controls
