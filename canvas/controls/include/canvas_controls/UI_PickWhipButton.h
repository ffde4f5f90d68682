#pragma once

#include "canvas_controls/UI_PickWhipBase.h"
#include "canvas_controls/UI_PictureButton.h"
#include "canvas_nodes/CountedRef.h"
#include "canvas_nodes/MessageHandlerList.h"
#include "canvas_windows/OS_SendData.h"

#include <cstdint>
#include <string>

namespace zelui::ui {

class UI_PickWhipButton;

using DragDataHandlers =
    MessageHandlerList<void(CountedRef<UI_PickWhipButton>, zelui::datatransfer::OS_SendDataBase&)>;

// A button the user drags a rubber band from onto a drop target; the data it
// sends is packed by its drag-data handlers at the press. When nothing takes the
// drop, the band snaps back to the button.
class UI_PickWhipButton : public UI_PictureButton, public UI_PickWhipBase {
public:
    static constexpr float kWhipInterval = 0.03f;
    // Copy, move and link.
    static constexpr int kAllowedEffects = 13;

    UI_PickWhipButton();
    ~UI_PickWhipButton() override;

    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    bool OnTimer(std::intptr_t argument) override;
    zelcore::geom::PointT<float> GetAnchor() override { return anchor_; }

    // Handlers run in the order added, each with the button and the data to send.
    DragDataHandlers::Handler AddDragDataHandler(DragDataHandlers::Handler handler) {
        return dragDataHandlers_.Add(std::move(handler));
    }
    // The effect the last drop reported; 0 when nothing took it.
    int GetLastDropEffect() const { return lastDropEffect_; }

    // The image name for a draw state, with "_D" on a light theme.
    static std::string PictureNameFor(int drawState);
    // The whip whose drag is under way, if any.
    static UI_PickWhipButton* GetActiveWhip();

private:
    // Ends the whip after the send, or after a handler or the send failed.
    void Finish(bool slow);

    DragDataHandlers dragDataHandlers_;
    zelcore::geom::PointT<float> anchor_{0, 0};
    std::intptr_t timerId_;
    int lastDropEffect_ = 0;
};

}  // namespace zelui::ui
