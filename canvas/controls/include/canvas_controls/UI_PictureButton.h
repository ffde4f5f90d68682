#pragma once

#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/ControlMessages.h"
#include "canvas_controls/UI_Button.h"
#include "canvas_nodes/MessageHandlerList.h"

#include <memory>
#include <string>

namespace zelui::ui {

using PictureSupplyHandler = std::shared_ptr<std::function<void(UI_PictureSupplyMessage&)>>;

// Stores a different handler and repaints the control; the same handler keeps
// the picture as it is.
template <typename Handler>
bool SetSharedHandlerAndInvalidate(UI_Node& control, Handler& field, Handler handler) {
    if (field == handler) return false;
    field = std::move(handler);
    control.Invalidate(nullptr);
    return true;
}

// Mode 0 rounds up, 1 rounds down, any other rounds to nearest with halves upward.
PointT<long> ToLongPoint(const PointT<float>& point, int mode);

// Asks `handler` for the picture of `drawState`; null without a handler.
zelui::drawbot::ImageInterface* RequestPictureFrom(const PictureSupplyHandler& handler, const UI_Node* sender,
                                                   int drawState);

// {0, 0, width, height} of the picture; all zero without one.
zelcore::geom::RectT<int> ImageBoundsOf(zelui::drawbot::ImageInterface* picture);

// A button whose face is a picture a handler supplies at every paint.
class UI_PictureButton : public UI_Button {
public:
    UI_PictureButton();

    void Draw(Drawbot& drawbot) override;
    bool OnKeyEvent(UI_Node* target, KeyboardEvent& event) override;

    // Stored for the archive and the name-picking handlers; no repaint.
    virtual std::string SetImageName(const std::string& name);
    std::string GetImageName() const { return imageName_; }

    bool SetPictureSupplyHandler(PictureSupplyHandler handler) {
        return SetSharedHandlerAndInvalidate(*this, pictureSupplyHandler_, std::move(handler));
    }
    void SetDisplayBorderAlways(bool value);
    void SetDisplayBorderNever(bool value);
    bool GetDisplayBorderAlways() const { return displayBorderAlways_; }
    bool GetDisplayBorderNever() const { return displayBorderNever_; }
    bool SetScale(float scaleX, float scaleY);

    zelui::drawbot::ImageInterface* RequestPicture();
    zelcore::geom::RectT<int> GetPictureBounds();

private:
    bool displayBorderAlways_ = false;
    bool displayBorderNever_ = false;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    PictureSupplyHandler pictureSupplyHandler_;
    std::string imageName_;
};

// The picture of a picture button, centred on the face and scaled.
class DrawButtonPicture : public DrawButtonFace {
public:
    DrawButtonPicture(float scaleX, float scaleY, zelui::drawbot::ImageInterface* picture)
        : scaleX_(scaleX), scaleY_(scaleY), picture_(picture) {}

    void Draw(int drawState, const RectF& face, const PointT<float>& contentOffset, Drawbot& drawbot,
              const ColorOverrideMap* overrides) override;

private:
    float scaleX_;
    float scaleY_;
    zelui::drawbot::ImageInterface* picture_;
};

}  // namespace zelui::ui
