/*
 * Picks a button's picture, text colour and hot frame from its state alone; nothing is drawn or
 * remembered here.
 */
#include "greetpane/ButtonLook.h"

namespace greetpane {

ButtonArt chooseArt(ButtonDrawType type, bool rolledOver, ArtLoaded loaded) {
    if (type == ButtonDrawType::Disabled) return ButtonArt::Normal;
    // Pressed looks the same whether or not the pointer is still over it.
    if (type == ButtonDrawType::Pressed) {
        if (loaded.icon) return ButtonArt::Icon;
        // The icon art wins when loaded, then the alternate; Normal needs no loaded flag.
        return loaded.alternate ? ButtonArt::Alternate : ButtonArt::Normal;
    }
    if (rolledOver && loaded.alternate) return ButtonArt::Alternate;
    return ButtonArt::Normal;
}

TextColour chooseTextColour(ButtonDrawType type, bool rolledOver) {
    // Unlike the art, a pressed button's text goes back to Normal once the pointer leaves it.
    if (!rolledOver) return TextColour::Normal;
    return type == ButtonDrawType::Pressed ? TextColour::Pressed : TextColour::Rollover;
}

bool showsHotFrame(bool rolloverAllowed, bool rolledOver, bool hotTracking, int flags) {
    return rolloverAllowed && rolledOver && hotTracking && (flags & kNoRolloverHighlight) == 0;
}

}  // namespace greetpane
