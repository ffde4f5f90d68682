#pragma once

#include "canvas_controls/UI_PictureButton.h"

#include <string>

namespace zelui::ui {

// A picture a handler supplies, drawn at the top left; it takes no input.
class UI_StaticImage : public UI_ControlView {
public:
    UI_StaticImage() { SetName("UI_StaticImage"); }

    void Draw(Drawbot& drawbot) override;

    bool SetPictureSupplyHandler(PictureSupplyHandler handler) {
        return SetSharedHandlerAndInvalidate(*this, pictureSupplyHandler_, std::move(handler));
    }
    zelcore::geom::RectT<int> GetImageBounds();
    bool SetImageOpacity(float opacity) { return SetFloatAndInvalidate(*this, opacity_, opacity); }
    float GetImageOpacity() const { return opacity_; }
    // Set by the archive without a repaint.
    void SetImageName(std::string name) { imageName_ = std::move(name); }
    std::string GetImageName() const { return imageName_; }

private:
    PictureSupplyHandler pictureSupplyHandler_;
    float opacity_ = 1.0f;
    std::string imageName_;
};

}  // namespace zelui::ui
