// A Debian TrueType font as both sides see it: the path Wine opens, and the
// glyph id and exact outline bounds that fontTools reads from the same file.
#pragma once

#include <string>

namespace kivhost_testing {

// Liberation Sans, installed with the project's machine set-up.
extern const wchar_t* const kTestFontPath;
extern const wchar_t* const kTestFontFace;

struct FontToolsGlyph {
    bool read = false;
    unsigned glyphId = 0;
    int unitsPerEm = 0;
    // The outline's exact bounds in font units (y up): xMin, yMin, xMax, yMax.
    double bounds[4] = {};
    std::string failure;  // what Python printed when read is false
};

// The glyph of the test font that maps the character, as fontTools reads it.
FontToolsGlyph fontToolsGlyph(char character);

}  // namespace kivhost_testing
