#pragma once

#include "swf/SwfAnimation.h"

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace swf {
class SwfFrame;
class SwfShape;
class SwfShapeFactory;
class SwfText;
class SwfZLibBitmap;
class SwfJPEGBitmap;
}  // namespace swf

namespace swf::testing {

// The main document's name in every package of the tests.
inline constexpr const char kMainDocument[] = "DOMDocument.xml";

// Writes the movie as the export does: fonts closed, the main document stored, the package finished.
void writeYrfPackage(SwfAnimation& movie, const std::filesystem::path& path);

// A movie under construction whose bitmaps' data the builder keeps alive, with the RGB rows each
// PNG entry must decode to.
class YrfMovieBuilder {
public:
    YrfMovieBuilder();

    SwfAnimation& movie() { return *movie_; }
    std::map<std::string, std::string>& pngPixels() { return pngPixels_; }

    // A closed shape: a filled triangle, then a stroked line as a second sub-path.
    SwfShape& twoSubPathShape(SwfShapeFactory& factory);
    // Closes the bitmap over the deflated raw data: the colour table, if any, then padded rows.
    SwfZLibBitmap& closedLossless(SwfZLibBitmap* bitmap, int32_t width, int32_t height,
                                  const std::vector<uint8_t>& raw, uint32_t tableBytes, bool alpha);
    // A closed 24-bit bitmap (format 5) of the pixels, `rgb` 3 bytes a pixel.
    SwfZLibBitmap& rgbBitmap(SwfFrame* frame, int32_t width, int32_t height, const std::string& rgb);
    // A closed colour-mapped bitmap: rows of indexes into the RGB table, padded to 4 bytes.
    SwfZLibBitmap& mappedBitmap(SwfFrame* frame, int32_t width, int32_t height, const std::string& table,
                                const std::string& indexes);
    // A closed JPEG bitmap of the pixels, its bytes the tables-only stream and the image stream.
    SwfJPEGBitmap& jpegBitmap(SwfFrame* frame, int32_t width, int32_t height, const std::string& rgb);
    // A closed shape filled with the bitmap, moved by (dx, dy) drawing units.
    SwfShape& bitmapFilledShape(SwfShapeFactory& factory, const SwfCharacter& bitmap, float dx, float dy);
    // A closed static text of one run of the codes in a font that has a glyph for each.
    SwfText& staticText(SwfFrame& frame, const std::vector<uint32_t>& codes, const std::string& fontName);

private:
    const std::vector<uint8_t>& keep(std::vector<uint8_t> bytes);

    std::unique_ptr<SwfAnimation> movie_;
    std::list<std::vector<uint8_t>> kept_;
    std::map<std::string, std::string> pngPixels_;
};

}  // namespace swf::testing
