/*
 * Builds a small SWF movie in memory from computed pixels, outlines and glyph boxes, so no input
 * files are needed. Each helper asks a frame or the movie for a new character, fills it between
 * BeginDefinition and EndDefinition, and returns a reference to it; show() then makes an object of
 * the character and places it on a frame. Characters are finished before others refer to them: the
 * bitmap before the shape it fills, the font before its text.
 */
#include "SampleMovie.h"

#include "swf/CompressJPEG.h"
#include "swf/SwfFillStyle.h"
#include "swf/SwfFont.h"
#include "swf/SwfFrame.h"
#include "swf/SwfJPEGBitmap.h"
#include "swf/SwfShape.h"
#include "swf/SwfText.h"
#include "swf/SwfZLibBitmap.h"

#include <zlib.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace yrfsample {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr int32_t kBitmapSide = 16;

Bytes deflated(const Bytes& raw) {
    // compressBound gives the largest size the result can have. compress then overwrites size with
    // the real length, and the buffer is cut to it, so that no unused bytes follow the stream.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    if (compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size())) != Z_OK)
        throw std::runtime_error("zlib could not compress the sample bitmap");
    out.resize(size);
    return out;
}

// A checkerboard of two colours, 3 bytes a pixel.
Bytes checkerboard(uint8_t dark, uint8_t light) {
    Bytes rgb;
    for (int32_t y = 0; y < kBitmapSide; ++y) {
        for (int32_t x = 0; x < kBitmapSide; ++x) {
            // Squares are 4 pixels wide: x=5, y=0 gives 1+0, odd, so light; x=5, y=4 gives 1+1,
            // even, so dark. The third byte grows with x and reaches 15*16 = 240, which still fits
            // a byte.
            const uint8_t v = ((x / 4 + y / 4) % 2) ? light : dark;
            rgb.insert(rgb.end(), {v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(x * 16)});
        }
    }
    return rgb;
}

swf::SwfZLibBitmap& directBitmap(swf::SwfFrame& frame) {
    Bytes argb;
    const Bytes rgb = checkerboard(40, 220);
    // Each pixel grows from 3 to 4 bytes, with an opaque alpha byte put in front of the colour.
    for (size_t i = 0; i < rgb.size(); i += 3)
        argb.insert(argb.end(), {0xFF, rgb[i], rgb[i + 1], rgb[i + 2]});
    const Bytes data = deflated(argb);
    swf::SwfZLibBitmap& bitmap = *frame.NewRGBBitmap();
    bitmap.BeginDefinition();
    bitmap.SetSize(kBitmapSide, kBitmapSide);
    bitmap.pixelData = data.data();
    bitmap.pixelLength = static_cast<uint32_t>(data.size());
    bitmap.EndDefinition();  // copies the data
    return bitmap;
}

// Four colours in stripes; rows of 6 indexes padded to 8.
swf::SwfZLibBitmap& mappedBitmap(swf::SwfFrame& frame) {
    Bytes raw = {255, 0, 0, 0, 160, 0, 0, 0, 255, 255, 200, 0};
    // Taken before the indexes are appended, so it counts the colours alone: 4 colours of 3 bytes
    // are 12. The whole buffer ends up as 12 + 6*8 = 60 bytes.
    const uint32_t tableBytes = static_cast<uint32_t>(raw.size());
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 8; ++x) raw.push_back(x < 6 ? static_cast<uint8_t>((x + y) % 4) : 0);
    }
    const Bytes data = deflated(raw);
    swf::SwfZLibBitmap& bitmap = *frame.NewIndexedBitmap();
    bitmap.BeginDefinition();
    bitmap.SetSize(6, 6);
    bitmap.colorTableBytes = tableBytes;
    // The bitmap is handed a pointer into a local buffer, so EndDefinition has to run before this
    // function returns.
    bitmap.pixelData = data.data();
    bitmap.pixelLength = static_cast<uint32_t>(data.size());
    bitmap.EndDefinition();
    return bitmap;
}

swf::SwfJPEGBitmap& jpegBitmap(swf::SwfFrame& frame) {
    const Bytes rgb = checkerboard(10, 250);
    Bytes stream;
    if (swf::CompressJPEG(kBitmapSide, rgb.data(), stream, kBitmapSide, true, 80) == 0)
        throw std::runtime_error("libjpeg refused the sample image");
    swf::SwfJPEGBitmap& bitmap = *frame.NewJPEGBitmap();
    bitmap.BeginDefinition();
    bitmap.SetSize(kBitmapSide, kBitmapSide);
    bitmap.imageData = stream.data();
    bitmap.imageLength = static_cast<uint32_t>(stream.size());
    bitmap.EndDefinition();
    return bitmap;
}

swf::SwfShape& starShape(swf::SwfShapeFactory& factory) {
    swf::SwfShape& shape = *factory.NewShape();
    shape.BeginDefinition();
    shape.SetFillStyle(swf::SwfSolidFill(1, 0.5f, 0, 1));
    swf::SwfLineStyle line;
    line.blue = 0.6f;
    line.alpha = 1;
    line.width = 2;
    line.join = swf::SwfLineStyle::MiterJoin;
    shape.SetLineStyle(&line);
    // Eleven points in steps of 36 degrees, the even ones at radius 50 and the odd ones at 20.
    // Point 0 is the top tip at (60, 10); point 10 has gone full circle and lands there again,
    // which closes the outline without ClosePath.
    for (int point = 0; point <= 10; ++point) {
        const double angle = point * 3.14159265358979 / 5;
        const double radius = point % 2 ? 20 : 50;
        const double x = 60 + radius * std::sin(angle), y = 60 - radius * std::cos(angle);
        if (point == 0) {
            shape.MoveTo(x, y);
        } else {
            shape.LineTo(x, y);
        }
    }
    shape.MoveTo(20, 130);
    shape.CurveTo(40, 100, 80, 160, 100, 130);
    shape.EndDefinition();
    return shape;
}

swf::SwfShape& tiledShape(swf::SwfShapeFactory& factory, const swf::SwfCharacter& bitmap) {
    swf::SwfShape& shape = *factory.NewShape();
    shape.BeginDefinition();
    swf::SwfBitmapFill fill(bitmap);
    // Scales by 2 and moves by (10, 10): the 16 pixels of the bitmap cover 10 to 42, exactly the
    // square drawn below.
    fill.SetMatrix({2, 0, 0, 0, 2, 0, 10, 10, 1});
    shape.SetFillStyle(fill);
    shape.MoveTo(10, 10);
    shape.LineTo(42, 10);
    shape.LineTo(42, 42);
    shape.LineTo(10, 42);
    shape.ClosePath();
    shape.EndDefinition();
    return shape;
}

// A font whose glyphs are boxes, one per code of the text.
swf::SwfText& greeting(swf::SwfFrame& frame) {
    const uint32_t codes[] = {'H', 0xE9, 'l', 'o', ' ', 0x20AC, 0x1F600};
    swf::SwfFont& font = *frame.NewFont();
    font.BeginDefinition();
    font.SetName("Sample Sans");
    for (uint32_t code : codes) {
        swf::SwfGlyph& glyph = *font.NewGlyph(static_cast<int32_t>(code));
        glyph.code = static_cast<uint16_t>(code);
        glyph.advance = 0.6f;
        glyph.bounds = {50, -700, 550, 0};
        glyph.MoveTo(50, 0);
        glyph.LineTo(550, 0);
        glyph.LineTo(550, -700);
        glyph.LineTo(50, -700);
        glyph.ClosePath();
        glyph.EndDefinition();
    }
    font.EndDefinition();
    swf::SwfText& text = *frame.NewText();
    text.BeginDefinition();
    text.SetBounds(0, -14, 90, 2);
    swf::SwfTextRun& run = *text.NewRun(&font, 16);
    run.SetColor(0.1f, 0.2f, 0.7f, 1);
    // The same list made the glyphs, so each code of the run has one in the font. Seven advances
    // of 11 make 77, within the 90 of the text's bounds.
    for (uint32_t code : codes) run.AddGlyph(code, 11);
    text.EndDefinition();
    return text;
}

swf::SwfObject& show(swf::SwfFrame& frame, swf::SwfCharacter& character, int32_t depth, double x, double y) {
    swf::SwfObject& object = *character.NewObject();
    object.SetDepth(depth);
    object.Translate(x, y);
    frame.ShowObject(object, 0, false);
    return object;
}

}  // namespace

std::unique_ptr<swf::SwfAnimation> MakeSampleMovie() {
    auto movie = std::make_unique<swf::SwfAnimation>();
    // SWF measures the stage in twips, 20 to a pixel: 550 pixels are 11000.
    movie->frameWidth = 550 * 20;
    movie->frameHeight = 400 * 20;
    movie->frameRate = 12;
    movie->SetBackgroundColor(1, 1, 0.9f);
    swf::SwfFrame& first = *movie->NewFrame(true);
    swf::SwfFrame& second = *movie->NewFrame(true);
    swf::SwfFrame& third = *movie->NewFrame(true);
    swf::SwfZLibBitmap& direct = directBitmap(first);
    // This bitmap and the JPEG one are defined but never placed; they are there to be written out
    // as characters.
    mappedBitmap(first);
    jpegBitmap(first);
    swf::SwfObject& star = show(first, starShape(first), 1, 0, 0);
    show(first, tiledShape(first, direct), 2, 300, 40);
    swf::SwfObject& text = show(second, greeting(second), 3, 40, 300);
    // The object placed on the first frame at (0, 0) is moved first and then handed to the second
    // frame, which records the change.
    star.Translate(100, 20);
    second.UpdateObject(star);
    third.RemoveObject(text);
    show(third, starShape(*movie), 4, 300, 200);
    return movie;
}

}  // namespace yrfsample
