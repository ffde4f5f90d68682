#pragma once

// The welcome dialog's animation area (widget 0x1A53D, the host's animation
// widget): what it is told to play, and finding it in the dialog.
#include "greetpane/DynamicArea.h"
#include "lintel/ITSUnknown.h"
#include "trellis/IAnimationWidget.h"
#include "trellis/IControlView.h"

namespace greetpane {

inline constexpr WidgetID kAnimationAreaWidget{0x1A53D};

// The area's widget anywhere in the dialog, counted; null without one.
IAnimationWidget* queryAnimationArea(ITSUnknown* dialog);

// Loads the chosen movie and, for the blank one, sets the fallback picture.
void playDynamicArea(IAnimationWidget& area, const DynamicAreaChoice& choice);

}  // namespace greetpane
