/*
 * Stores a closed bitmap character as an image file under library/ and adds a DOMBitmapItem that
 * points to it. The class of the character picks the route: a .jpg from the JPEG data or a .png
 * from the lossless pixels. The file comes first and the item after it, so a file that cannot be
 * made leaves no item behind.
 */
#include "JpegImageStream.h"
#include "LosslessPixels.h"
#include "YRFElements.h"
#include "YRFWriting.h"
#include "swf/DefineBitsJPEGTag.h"
#include "swf/SwfJPEGBitmap.h"
#include "swf/SwfZLibBitmap.h"
#include "swf/WritePNG.h"

namespace swf::yrf {
namespace {

void writeItem(XMLStream& stream, const std::string& name, const char* compression, const std::string& href) {
    EmptyElement(
        stream, "DOMBitmapItem",
        Attributes().add("name", name).add("originalCompressionType", compression).add("href", href));
}

bool writeJpeg(XMLStream& stream, const SwfJPEGBitmap& bitmap) {
    if (!bitmap.tag) return false;
    // Only the image stream is a JPEG file of its own; tables and alpha stay behind.
    const auto image = JpegImageStream(bitmap.tag->imageData);
    if (image.empty()) return false;
    // Bitmap fills name their bitmap through BitmapName as well, so item and fill agree: id 5 is
    // "Bitmap 5" in both.
    const std::string name = BitmapName(bitmap.characterId);
    const std::string href = "library/" + name + ".jpg";
    // A failed write may throw from here, which also skips the item.
    stream.GetFactory().WriteFile(href, image.data(), image.size());
    writeItem(stream, name, "photo", href);
    return true;
}

bool writeLossless(XMLStream& stream, const SwfZLibBitmap& bitmap) {
    if (!bitmap.tag) return false;
    const auto rows = LosslessRgbRows(*bitmap.tag);
    // Pixels that cannot be unpacked end the work before anything is written.
    if (!rows) return false;
    const std::string name = BitmapName(bitmap.characterId);
    const std::string href = "library/" + name + ".png";
    if (!WritePNG(rows->pixels.data(), stream, href, rows->width, rows->height, 3)) return false;
    writeItem(stream, name, "lossless", href);
    return true;
}

}  // namespace

bool WriteBitmapItem(XMLStream& stream, const SwfCharacter& character) {
    if (character.state != SwfCharacter::Closed) return false;
    if (const auto* jpeg = dynamic_cast<const SwfJPEGBitmap*>(&character)) return writeJpeg(stream, *jpeg);
    if (const auto* lossless = dynamic_cast<const SwfZLibBitmap*>(&character))
        return writeLossless(stream, *lossless);
    // Characters that are not bitmaps end up here with nothing written.
    return false;
}

}  // namespace swf::yrf
