#pragma once

#include "canvas_controls/UI_PicturePopup.h"
#include "canvas_nodes/CountedRef.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zeladameve::controls {

class UI_PopupWindowWindow;

// A picture pop-up button that opens a window holding any content view: a
// nested layout, closed by a click elsewhere, a key or a change of any control
// inside it.
class UI_PopupWindow : public zelui::ui::UI_PicturePopup {
public:
    UI_PopupWindow();
    ~UI_PopupWindow() override;

    // Hangs the content into the pop-up window, made on the first call.
    void SetContent(zelui::ui::UI_Node* content);
    void RunPopupMenu(std::uint8_t modifiers) override;
    // Ends an open window with a commit or a cancel; nothing when closed.
    void Close(bool cancel);
    // The picture (20 by 15 without one) with the room its divider and arrow take.
    zelui::ui::RectF IdealSize();

    zelui::ui::UI_Node* GetContent() const { return content_.get(); }
    UI_PopupWindowWindow* GetWindow() const { return window_.get(); }
    bool IsOpen() const { return open_; }

private:
    void MeasureContent();
    void MakeWindow();
    void HookContentControls(zelui::ui::UI_Node& node);

    zelui::ui::CountedRef<zelui::ui::UI_Node> content_;
    int contentWidth_ = 0;
    int contentHeight_ = 4;
    zelui::ui::CountedRef<UI_PopupWindowWindow> window_;
    bool open_ = false;
    std::u16string savedToolTip_;
    // Content controls may outlive the button; their handlers ask this first.
    std::shared_ptr<UI_PopupWindow*> self_;
};

}  // namespace zeladameve::controls
