#pragma once

#include "canvas_drawbot/DrawingResources.h"

#include <string>

namespace zelui::drawbot {

// The text that fits in front of `maxWidth` (strictly narrower) under the mode;
// a text that is not wider than `maxWidth` comes back whole.
std::wstring TruncateText(FontInterface& font, const std::wstring& text, TextTruncation truncation,
                          float maxWidth);

}  // namespace zelui::drawbot
