#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace swf {

class SwfFont;

// One run of a static text: glyphs of one font at one height and colour.
class SwfTextRun {
public:
    struct Glyph {
        uint32_t code = 0;
        int32_t index = 0;   // in the font when added; found again when the text is written
        double advance = 0;  // twips
    };

    SwfTextRun(SwfFont* font, float height) : font(font), height(height) {}

    // Appends the font's glyph for the code with the advance in drawing units; a code the font
    // lacks is dropped.
    void AddGlyph(uint32_t code, float advance);
    void SetColor(float red, float green, float blue, float alpha);

    SwfFont* font;
    float height;                             // twips
    std::array<float, 4> colour{0, 0, 0, 1};  // red, green, blue, alpha
    bool hasColour = false;
    float xOffset = 0;  // twips
    float yOffset = 0;
    std::vector<Glyph> glyphs;
};

}  // namespace swf
