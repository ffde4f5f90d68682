#include "canvas_eve_controls/UI_PicturePopupListBoxItem.h"

#include <memory>

namespace zelui::controls {

UI_PicturePopupListBoxItem::UI_PicturePopupListBoxItem(const std::u16string& label, const std::u16string& pictureName)
    : UI_ListBoxItem(false), pictureName(pictureName), label(label),
      pictureView(new zelui::ui::UI_StaticImage), labelView(new zelui::ui::UI_StaticText) {
    // The supplier is asked at every paint, so a row copied a supplier later still shows it.
    pictureView->SetPictureSupplyHandler(std::make_shared<std::function<void(zelui::ui::UI_PictureSupplyMessage&)>>(
        [this](zelui::ui::UI_PictureSupplyMessage& message) {
            message.picture = pictureSupplier ? pictureSupplier(this->pictureName) : nullptr;
        }));
    labelView->SetText(label);
    pictureView->SetVisible(true);
    labelView->SetVisible(true);
    AddChild(pictureView.get());
    AddChild(labelView.get());
}

}  // namespace zelui::controls
