#pragma once

#include "canvas_controls/ControlMessages.h"
#include "canvas_controls/UI_Popup.h"
#include "canvas_nodes/MessageHandlerList.h"

namespace zelui::ui {

using PictureSupplyHandlers = MessageHandlerList<void(UI_PictureSupplyMessage&)>;

// A pop-up whose face shows a picture its handlers supply in place of the text.
class UI_PicturePopup : public UI_Popup {
public:
    UI_PicturePopup();

    void SetDrawDivider(bool draw) override;
    void Draw(Drawbot& drawbot) override;
    std::pair<float, float> CalcIdealSize(Drawbot&) override { return {0.0f, 0.0f}; }

    void SetPictureSupplyHandler(const PictureSupplyHandlers::Handler& handler) { pictureSupplyHandlers_.Add(handler); }
    void SetDisplayBorderAlways();
    bool GetDisplayBorderAlways() const { return displayBorderAlways_; }
    // The picture the handlers give for the current draw state; null without handlers.
    zelui::drawbot::ImageInterface* RequestPicture();

private:
    bool displayBorderAlways_ = false;
    bool pictureDivider_ = false;
    PictureSupplyHandlers pictureSupplyHandlers_;
};

// The face of a picture pop-up: the picture centred in its area, and the divider
// and arrow when asked for.
class DrawPicturePopup : public DrawButtonFace {
public:
    DrawPicturePopup(bool drawDivider, bool drawArrow, zelui::drawbot::ImageInterface* picture)
        : drawDivider_(drawDivider), drawArrow_(drawArrow), picture_(picture) {}

    void Draw(int drawState, const RectF& face, const PointT<float>& contentOffset, Drawbot& drawbot,
              const ColorOverrideMap* overrides) override;

private:
    bool drawDivider_;
    bool drawArrow_;
    zelui::drawbot::ImageInterface* picture_;
};

}  // namespace zelui::ui
