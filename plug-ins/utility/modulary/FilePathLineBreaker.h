#pragma once

// The information dialog's path text, broken into lines that fit a width:
// at the last space, colon or backslash that fits, else wherever the width
// ends.
#include <functional>
#include <string>
#include <vector>

namespace modulary {

struct TextLine {
    std::wstring text;
    double width = 0;
    double height = 0;
};

// The width and height of a piece of text in the font the lines are drawn in.
using MeasureText = std::function<std::pair<double, double>(const std::wstring&)>;

std::vector<TextLine> BreakPathLines(const std::wstring& text, double width, const std::wstring& breakCharacters,
                                     const MeasureText& measure);

// Measures with the host's interface font through GDI.
MeasureText InterfaceFontMeasure();

}  // namespace modulary
