#pragma once

#include "canvas_nodes/MessageT.h"

#include <cstdint>

namespace zelui::drawbot {
class ImageInterface;
}

namespace zelui::ui {

// Messages of the controls' handler lists; each lives on the sender's stack for
// one send.
struct UI_ControlMessage : MessageT<UI_Node> {
    using MessageT::MessageT;
};

struct UI_ControlChangedMessage : UI_ControlMessage {
    using UI_ControlMessage::UI_ControlMessage;
};

struct UI_ButtonChangedMessage : UI_ControlChangedMessage {
    UI_ButtonChangedMessage(UI_Node* sender, std::uint8_t modifiers)
        : UI_ControlChangedMessage(sender), modifiers(modifiers) {}

    std::uint8_t modifiers;  // of the event that triggered the button, 0 when none did
};

enum InteractionKind : int {
    kInteractionBegin = 0,
    kInteractionUpdate = 1,
    kInteractionCommit = 2,
    kInteractionCancel = 3,
};

struct UI_InteractiveControlChangedMessage : UI_ControlMessage {
    UI_InteractiveControlChangedMessage(UI_Node* sender, int kind, std::uint8_t modifiers)
        : UI_ControlMessage(sender), kind(kind), modifiers(modifiers) {}

    int kind;
    std::uint8_t modifiers;  // only updates carry them
};

struct UI_ConstControlMessage : MessageT<UI_Node const> {
    using MessageT::MessageT;
};

// A request for the picture of a draw state; the handler fills `picture` with one
// the node manager's image cache keeps alive.
struct UI_PictureSupplyMessage : UI_ConstControlMessage {
    UI_PictureSupplyMessage(const UI_Node* sender, int drawState)
        : UI_ConstControlMessage(sender), drawState(drawState) {}

    int drawState;
    zelui::drawbot::ImageInterface* picture = nullptr;
};

}  // namespace zelui::ui
