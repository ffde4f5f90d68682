#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace swf {

class XMLStream;

// `height` rows of `width` pixels, each `components` bytes (3: RGB, otherwise one grey byte), row r
// at pixels + r * width * components, as an 8-bit PNG file without interlacing. Answers false, with
// `png` emptied, when libpng refuses the image or runs out of memory.
bool EncodePNG(const uint8_t* pixels, uint32_t width, uint32_t height, int components,
               std::vector<uint8_t>& png);

// The pixels as a PNG file stored at the package path through the stream's factory. Answers false,
// writing nothing, when the PNG cannot be made; errors of the package pass out.
bool WritePNG(const uint8_t* pixels, XMLStream& stream, const std::string& path, uint32_t width,
              uint32_t height, int components);

}  // namespace swf
