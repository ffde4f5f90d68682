#pragma once

// What the welcome screen's drawn views share: colours given as 0 to 255 per
// channel, and a line of text whose baseline starts at a point.
#include "greetpane/LookData.h"
#include "lintel/IGraphicsPort.h"

namespace greetpane {

void setByteColour(IGraphicsPort* port, const RgbReal& colour);
void fillByteColour(IGraphicsPort* port, const RgbReal& colour, double width, double height);

// A key is translated for the session first; an empty text draws nothing.
void showLine(IGraphicsPort* port, TSString text, const TSPoint& baseline, const TSString& font, double size);

}  // namespace greetpane
