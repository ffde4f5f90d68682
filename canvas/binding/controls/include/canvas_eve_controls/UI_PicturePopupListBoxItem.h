#pragma once

#include "canvas_controls/UI_ListBoxItem.h"
#include "canvas_controls/UI_StaticImage.h"
#include "canvas_controls/UI_StaticText.h"
#include "canvas_nodes/CountedRef.h"

#include <functional>
#include <string>

namespace zelui::controls {

// Answers the picture of a name; null when there is none.
using PictureSupplier = std::function<zelui::drawbot::ImageInterface*(const std::u16string& name)>;

// A row of a picture list: the picture, then its label.
class UI_PicturePopupListBoxItem : public zelui::ui::UI_ListBoxItem {
public:
    UI_PicturePopupListBoxItem(const std::u16string& label, const std::u16string& pictureName);

    std::u16string pictureName;
    std::u16string label;
    PictureSupplier pictureSupplier;
    zelui::ui::CountedRef<zelui::ui::UI_StaticImage> pictureView;
    zelui::ui::CountedRef<zelui::ui::UI_StaticText> labelView;
};

}  // namespace zelui::controls
