#pragma once

#include "canvas_controls/UI_PictureButton.h"

#include <string>

namespace zelui::ui {

// The module image of that name through the node's drawing supplier; null when
// the node has no supplier yet or the module no such image.
zelui::drawbot::ImageInterface* LoadModuleImageFor(UI_Node& node, const std::string& name);

// Toggles between two pictures that show its value; no frame, no press offset.
class UI_LinkButton : public UI_PictureButton {
public:
    UI_LinkButton();
    // The image name for a draw state, with "_D" on a light theme.
    static std::string PictureNameFor(int drawState);
};

class UI_LockButton : public UI_PictureButton {
public:
    UI_LockButton();
    static std::string PictureNameFor(int drawState);
};

// The toggle set-up the link, lock and disclosure buttons share.
void MakeToggleWithoutFrame(UI_PictureButton& button);

}  // namespace zelui::ui
