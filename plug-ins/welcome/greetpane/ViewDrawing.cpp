/*
 * Small helpers over the graphics port that scale byte colours to its 0 to 1 range and show text
 * as UTF-8. showLine sets no colour, so callers set it beforehand.
 */
#include "ViewDrawing.h"

#include <algorithm>
#include <string>

namespace greetpane {

namespace {
// Clamped before scaling: 51 gives 0.2, 300 gives 1.0.
double unit(double byte) { return std::clamp(byte, 0.0, 255.0) / 255.0; }
}  // namespace

void setByteColour(IGraphicsPort* port, const RgbReal& colour) {
    port->setrgbcolor(unit(colour.red), unit(colour.green), unit(colour.blue));
}

void fillByteColour(IGraphicsPort* port, const RgbReal& colour, double width, double height) {
    setByteColour(port, colour);
    port->rectfill(0, 0, width, height);
}

void showLine(IGraphicsPort* port, TSString text, const TSPoint& baseline, const TSString& font,
              double size) {
    if (text.IsTranslatable()) text.Translate();
    const std::string utf8 = ToUTF8(text);
    if (utf8.empty()) return;
    port->selectfont(ToUTF8(font).c_str(), size);
    port->moveto(baseline.x, baseline.y);
    port->show(utf8.c_str());
}

}  // namespace greetpane
