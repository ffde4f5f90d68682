#pragma once

#include "canvas_controls/UI_Checkbox.h"
#include "canvas_nodes/MessageHandlerList.h"

#include <memory>
#include <string>

namespace zelui::ui {

using PictureSupplyHandlers = MessageHandlerList<void(UI_PictureSupplyMessage&)>;

// A check box whose box is a picture a handler supplies, with a well laid over it
// while checked.
class UI_ImageCheckbox : public UI_Checkbox {
public:
    static constexpr const char* kWellImage = "KW4_P_IconWell_N";

    bool HitTest(const PointT<float>& local) override;
    void Draw(Drawbot& drawbot) override;

    void SetPictureSupplyHandler(PictureSupplyHandlers::Handler handler) {
        pictureSupplyHandler_ = std::move(handler);
    }
    void SetImageName(std::string name) { imageName_ = std::move(name); }
    const std::string& GetImageName() const { return imageName_; }

private:
    PictureSupplyHandlers::Handler pictureSupplyHandler_;
    std::string imageName_;
};

// A module image by name, or null when the module has none of that name.
zelui::drawbot::ImageInterface* FindModuleImage(zelui::drawbot::SupplierInterface& supplier,
                                                const std::string& name);

}  // namespace zelui::ui
