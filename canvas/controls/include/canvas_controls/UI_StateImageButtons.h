#pragma once

#include "canvas_controls/UI_PictureButton.h"

#include <string>

namespace zelui::ui {

// The module image of that name through the node's drawing supplier; null when
// the node has no supplier yet or the module no such image.
zelui::drawbot::ImageInterface* LoadModuleImageFor(UI_Node& node, const std::string& name);
// The name with "_D" appended on a light theme.
std::string ThemedImageName(std::string name);

// Supplies the button's pictures by the names `Button::PictureNameFor` gives.
template <typename Button>
void InstallNamedPictures(Button& button) {
    button.SetPictureSupplyHandler(
        std::make_shared<std::function<void(UI_PictureSupplyMessage&)>>([](UI_PictureSupplyMessage& message) {
            auto* sender = const_cast<UI_Node*>(message.sender);
            message.picture =
                sender ? LoadModuleImageFor(*sender, Button::PictureNameFor(message.drawState)) : nullptr;
        }));
}

// Supplies the one module picture of that name, themed, whatever the draw state.
template <typename Control>
void InstallNamedPicture(Control& control, std::string name) {
    control.SetPictureSupplyHandler(std::make_shared<std::function<void(UI_PictureSupplyMessage&)>>(
        [name = std::move(name)](UI_PictureSupplyMessage& message) {
            auto* sender = const_cast<UI_Node*>(message.sender);
            message.picture = sender ? LoadModuleImageFor(*sender, ThemedImageName(name)) : nullptr;
        }));
}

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
