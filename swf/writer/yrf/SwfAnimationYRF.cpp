/*
 * Writes a movie as one YRF document: bitmaps under media, then symbols, then a single scene with
 * a single layer that holds the frames. The order matters, because the first two passes collect in
 * the library the ids of the characters they wrote, and the later steps are handed that library.
 */
#include "YRFElements.h"
#include "YRFWriting.h"
#include "swf/SwfAnimation.h"
#include "swf/XMLStream.h"
#include "swf/YRFNames.h"

#include <algorithm>
#include <cmath>

namespace swf {
namespace {

using yrf::Attributes;

// Whole pixels of a side in twips; a negative side has none.
uint32_t pixels(int32_t twips) { return static_cast<uint32_t>(std::max(twips, 0)) / 20; }

// Frames a second truncated toward zero; what is not a positive number counts as 0.
uint32_t wholeFrameRate(float rate) {
    // Written as a negated comparison so that NaN, which fails every comparison, also gives 0; so
    // does 0.5.
    if (!(rate >= 1)) return 0;
    // The float constant is really 2^32, the first value a uint32_t cannot hold, so everything
    // that reaches the cast fits: 23.976 becomes 23.
    return rate >= 4294967295.0f ? UINT32_MAX : static_cast<uint32_t>(rate);
}

// The frames' characters in timeline order, then the movie's own.
template <typename Each>
void forEachCharacter(const SwfAnimation& movie, Each each) {
    for (const SwfFrame* frame : movie.GetFrames()) {
        for (const auto& character : frame->definitions()) each(*character);
    }
    for (const auto& character : movie.characters()) each(*character);
}

}  // namespace

void SwfAnimation::WriteYRF(XMLStream& stream) const {
    const SwfColor& background = backgroundColor;
    yrf::StartElement(
        stream, "DOMDocument",
        Attributes()
            .add("xmlns:xsi", yrf::kSchemaInstanceNamespace)
            .add("xmlns", yrf::kNamespace)
            .add("xsi:schemaLocation", yrf::kSchemaLocationValue)
            .add("width", yrf::UnsignedText(pixels(frameWidth)))
            .add("height", yrf::UnsignedText(pixels(frameHeight)))
            .add("frameRate", yrf::UnsignedText(wholeFrameRate(frameRate)))
            .add("backgroundColor", yrf::ColourText(background.red, background.green, background.blue)));
    yrf::Library library;
    yrf::StartElement(stream, "media");
    // An id enters the library only when its item was written, so a character the writer declined
    // is not listed as a bitmap.
    forEachCharacter(*this, [&](const SwfCharacter& character) {
        if (yrf::WriteBitmapItem(stream, character)) library.bitmaps.insert(character.characterId);
    });
    stream.EndElement("media");
    yrf::StartElement(stream, "symbols");
    // The library grows during this pass: a symbol is written with the bitmaps complete but only
    // the symbols before it in timeline order present.
    forEachCharacter(*this, [&](const SwfCharacter& character) {
        if (yrf::WriteSymbol(stream, character, library)) library.symbols.insert(character.characterId);
    });
    stream.EndElement("symbols");
    yrf::StartElement(stream, "timelines");
    yrf::StartElement(stream, "DOMTimeline", Attributes().add("name", "Scene 1"));
    yrf::StartElement(stream, "layers");
    yrf::StartElement(stream, "DOMLayer",
                      Attributes()
                          .add("name", "Layer 1")
                          .add("frameCount", yrf::UnsignedText(static_cast<uint32_t>(FrameCount()))));
    yrf::StartElement(stream, "frames");
    // Declared outside the loop so that the frames, taken in order, share one list instead of each
    // starting with an empty one.
    yrf::DisplayList displayList;
    for (const SwfFrame* frame : GetFrames()) yrf::WriteFrame(stream, *frame, library, displayList);
    // Innermost first, the reverse of the order in which they were opened; media and symbols are
    // closed already.
    yrf::EndElements(stream, {"frames", "DOMLayer", "layers", "DOMTimeline", "timelines", "DOMDocument"});
}

}  // namespace swf
