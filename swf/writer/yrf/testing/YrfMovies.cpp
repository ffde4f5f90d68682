/*
 * Builds small, closed characters for the package tests and writes finished movies to disk. The
 * bitmap makers turn plain RGB strings into the stored form, park the encoded bytes in the builder
 * and point the bitmap at them, so the builder must outlive the writing of its movie. The lossless
 * ones also record the RGB rows under the expected PNG entry name, which the package checker later
 * compares with the decoded entry.
 */
#include "YrfMovies.h"

#include "BitmapImages.h"
#include "support/Utf8Path.h"
#include "swf/CompressJPEG.h"
#include "swf/SwfFillStyle.h"
#include "swf/SwfFont.h"
#include "swf/SwfFrame.h"
#include "swf/SwfJPEGBitmap.h"
#include "swf/SwfShape.h"
#include "swf/SwfText.h"
#include "swf/SwfZLibBitmap.h"
#include "swf/WriteXMLFactory.h"

#include <gtest/gtest.h>

namespace swf::testing {
namespace {

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Has to match the name the export gives the entry: the checker looks up the expected pixels by it
// and compares nothing when it finds no file of that name.
std::string pngName(uint16_t id) { return "library/Bitmap " + std::to_string(id) + ".png"; }

}  // namespace

// The main stream is created first, although the random test expects its entry last in the
// package. It must be closed before the factory finishes.
void writeYrfPackage(SwfAnimation& movie, const std::filesystem::path& path) {
    movie.CloseFontCaches();
    WriteXMLFactory factory(kMainDocument, testing_support::utf8(path));
    auto main = factory.CreateStream(kMainDocument);
    movie.WriteYRF(*main);
    main->Close();
    factory.Finish();
}

YrfMovieBuilder::YrfMovieBuilder() : movie_(std::make_unique<SwfAnimation>()) {}

// A list never moves its elements, so the returned reference, and the data pointers the bitmaps
// take from it, stay valid as more buffers are added.
const std::vector<uint8_t>& YrfMovieBuilder::keep(std::vector<uint8_t> bytes) {
    kept_.push_back(std::move(bytes));
    return kept_.back();
}

SwfShape& YrfMovieBuilder::twoSubPathShape(SwfShapeFactory& factory) {
    SwfShape& shape = *factory.NewShape();
    shape.BeginDefinition();
    shape.SetFillStyle(SwfSolidFill(1, 0.5f, 0, 1));
    shape.MoveTo(0, 0);
    shape.LineTo(10, 0);
    shape.LineTo(10, 10);
    shape.ClosePath();
    SwfLineStyle line;
    line.blue = 1;
    line.alpha = 1;
    line.width = 2;
    line.cap = SwfLineStyle::NoCap;
    line.join = SwfLineStyle::MiterJoin;
    line.miterLimit = 3;
    // Set only after the triangle is closed, so the two sub-paths differ in line style.
    shape.SetLineStyle(&line);
    shape.MoveTo(20, 20);
    shape.LineTo(30, 20);
    shape.EndDefinition();
    return shape;
}

SwfZLibBitmap& YrfMovieBuilder::closedLossless(SwfZLibBitmap* bitmap, int32_t width, int32_t height,
                                               const std::vector<uint8_t>& raw, uint32_t tableBytes,
                                               bool alpha) {
    // pixelLength is the deflated size, while tableBytes counts the colour table before
    // compression and is 0 when there is none.
    const auto& deflated = keep(zlibCompressed(raw));
    bitmap->BeginDefinition();
    bitmap->SetSize(width, height);
    bitmap->hasAlpha = alpha;
    bitmap->colorTableBytes = tableBytes;
    bitmap->pixelData = deflated.data();
    bitmap->pixelLength = static_cast<uint32_t>(deflated.size());
    bitmap->EndDefinition();
    return *bitmap;
}

SwfZLibBitmap& YrfMovieBuilder::rgbBitmap(SwfFrame* frame, int32_t width, int32_t height,
                                          const std::string& rgb) {
    std::vector<uint8_t> argb;
    // Each pixel becomes four bytes, a leading 0xFF and then its colours: 10 20 30 is stored as FF
    // 10 20 30. Rows are therefore multiples of four bytes without padding. Leftover bytes short
    // of a pixel are dropped.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        argb.push_back(0xFF);
        argb.insert(argb.end(), rgb.begin() + static_cast<ptrdiff_t>(i),
                    rgb.begin() + static_cast<ptrdiff_t>(i) + 3);
    }
    SwfZLibBitmap& bitmap =
        closedLossless(frame ? frame->NewRGBBitmap() : movie_->NewRGBBitmap(), width, height, argb, 0, false);
    pngPixels_[pngName(bitmap.characterId)] = rgb;
    return bitmap;
}

SwfZLibBitmap& YrfMovieBuilder::mappedBitmap(SwfFrame* frame, int32_t width, int32_t height,
                                             const std::string& table, const std::string& indexes) {
    // Rounds the row up to a multiple of four: width 5 gives 8, width 4 stays 4.
    const int32_t stride = (width + 3) / 4 * 4;
    std::string raw = table;
    std::string rgb;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < stride; ++x) {
            // Padding columns are stored as index 0 but left out of the expected pixels. The cast
            // comes before the multiplication because char may be signed. An index must be below
            // table.size() / 3; index 2 reads table bytes 6 to 8.
            const uint8_t index =
                x < width ? static_cast<uint8_t>(indexes[static_cast<size_t>(y * width + x)]) : 0;
            raw += static_cast<char>(index);
            if (x < width) rgb += table.substr(index * 3u, 3);
        }
    }
    SwfZLibBitmap& bitmap =
        closedLossless(frame ? frame->NewIndexedBitmap() : movie_->NewIndexedBitmap(), width, height,
                       bytesOf(raw), static_cast<uint32_t>(table.size()), false);
    pngPixels_[pngName(bitmap.characterId)] = rgb;
    return bitmap;
}

SwfJPEGBitmap& YrfMovieBuilder::jpegBitmap(SwfFrame* frame, int32_t width, int32_t height,
                                           const std::string& rgb) {
    std::vector<uint8_t> stream;
    // A failed compression is recorded and the movie is still built. No expected pixels are kept,
    // since JPEG does not give back the exact colours.
    EXPECT_GT(CompressJPEG(width, reinterpret_cast<const uint8_t*>(rgb.data()), stream, height, true, 80),
              0u);
    const auto& image = keep(std::move(stream));
    SwfJPEGBitmap& bitmap = frame ? *frame->NewJPEGBitmap() : *movie_->NewJPEGBitmap();
    bitmap.BeginDefinition();
    bitmap.SetSize(width, height);
    bitmap.imageData = image.data();
    bitmap.imageLength = static_cast<uint32_t>(image.size());
    bitmap.EndDefinition();
    return bitmap;
}

SwfShape& YrfMovieBuilder::bitmapFilledShape(SwfShapeFactory& factory, const SwfCharacter& bitmap, float dx,
                                             float dy) {
    SwfShape& shape = *factory.NewShape();
    shape.BeginDefinition();
    SwfBitmapFill fill(bitmap);
    // The matrix is stored row by row with the translation in its third row.
    fill.SetMatrix({1, 0, 0, 0, 1, 0, dx, dy, 1});
    shape.SetFillStyle(fill);
    shape.MoveTo(0, 0);
    shape.LineTo(4, 0);
    shape.LineTo(4, 4);
    shape.ClosePath();
    shape.EndDefinition();
    return shape;
}

SwfText& YrfMovieBuilder::staticText(SwfFrame& frame, const std::vector<uint32_t>& codes,
                                     const std::string& fontName) {
    SwfFont& font = *frame.NewFont();
    font.BeginDefinition();
    font.SetName(fontName);
    font.fontFlags = SwfFont::kBold;
    for (uint32_t code : codes) {
        SwfGlyph& glyph = *font.NewGlyph(static_cast<int32_t>(code));
        // Only the low 16 bits go here, so 0x1F600 becomes 0xF600, while NewGlyph and AddGlyph are
        // given the full code.
        glyph.code = static_cast<uint16_t>(code);
        glyph.advance = 0.5f;
        glyph.MoveTo(0, 0);
        glyph.LineTo(500, 0);
        glyph.LineTo(0, -500);
        glyph.ClosePath();
        glyph.EndDefinition();
    }
    font.EndDefinition();
    SwfText& text = *frame.NewText();
    text.BeginDefinition();
    text.SetBounds(1, 2, 61, 14.5);
    SwfTextRun& run = *text.NewRun(&font, 12);
    run.SetColor(0, 0.5f, 1, 1);
    // The advance of 6 agrees with the glyph's 0.5 at the run's size of 12.
    for (uint32_t code : codes) run.AddGlyph(code, 6);
    text.EndDefinition();
    return text;
}

}  // namespace swf::testing
