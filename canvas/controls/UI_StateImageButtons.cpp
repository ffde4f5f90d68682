/*
 * Chooses image names for two toggle buttons from their draw state and loads module images by
 * name. Both buttons share one frameless set-up, and their names pass through ThemedImageName, so
 * the theme in force at the time of the call decides the variant.
 */
#include "canvas_controls/UI_StateImageButtons.h"

#include "canvas_controls/UI_ImageCheckbox.h"
#include "canvas_theme/Theme.h"

namespace zelui::ui {

// A light theme gets the suffixed variant, so KW4_Locked_Sm_N turns into KW4_Locked_Sm_N_D.
std::string ThemedImageName(std::string name) { return ThemeIsLight() ? name + "_D" : name; }

zelui::drawbot::ImageInterface* LoadModuleImageFor(UI_Node& node, const std::string& name) {
    zelui::drawbot::SupplierInterface* supplier = node.GetSupplier();
    // Without a supplier the result is null, so callers must cope with having no picture.
    return supplier ? FindModuleImage(*supplier, name) : nullptr;
}

void MakeToggleWithoutFrame(UI_PictureButton& button) {
    button.SetDownOffset({0, 0});
    button.SetDisplayBorderNever(true);
    button.SetSpringLoaded(false);
}

UI_LinkButton::UI_LinkButton() {
    SetName("LinkButton");
    MakeToggleWithoutFrame(*this);
    InstallNamedPictures(*this);
}

std::string UI_LinkButton::PictureNameFor(int drawState) {
    return ThemedImageName((drawState & kDrawDown) ? "KW4_ConstrainedProportions"
                                                   : "KW4_UnconstrainedProportions");
}

UI_LockButton::UI_LockButton() {
    SetName("LockButton");
    MakeToggleWithoutFrame(*this);
    InstallNamedPictures(*this);
}

std::string UI_LockButton::PictureNameFor(int drawState) {
    const bool hovered = drawState & kDrawHovered;
    if (drawState & kDrawDown) return ThemedImageName(hovered ? "KW4_Locked_Sm_R" : "KW4_Locked_Sm_N");
    return ThemedImageName(hovered ? "KW4_Unlocked_Sm_R" : "KW4_Unlocked_Sm_N");
}

}  // namespace zelui::ui
