/*
 * Writes a closed shape or text character as a symbol document of its own and adds an Include for
 * it to the main document. WriteSymbol opens a second stream on the same factory, wraps the
 * drawing in a timeline with one layer and one frame, and closes the stream to store it. On the
 * way down, outlines become paths with fill and stroke, and text runs become characters with their
 * attributes. The Library decides which bitmap fills may be written.
 */
#include "XMLText.h"
#include "YRFElements.h"
#include "YRFWriting.h"
#include "swf/SwfFont.h"
#include "swf/SwfShape.h"
#include "swf/SwfText.h"
#include "swf/YRFNames.h"

namespace swf::yrf {
namespace {

const char* capName(int32_t cap) {
    switch (cap) {
    case SwfLineStyle::NoCap:
        return "butt";
    case SwfLineStyle::SquareCap:
        return "square";
    // Takes the round cap and also any value not listed above.
    default:
        return "round";
    }
}

const char* jointName(int32_t join) {
    switch (join) {
    case SwfLineStyle::BevelJoin:
        return "bevel";
    case SwfLineStyle::MiterJoin:
        return "miter";
    default:
        return "round";
    }
}

// Used for the fill of a path and inside a stroke, which nests the same "fill" element.
void writeSolidColour(XMLStream& stream, float red, float green, float blue) {
    StartElement(stream, "fill");
    EmptyElement(stream, "SolidColor", Attributes().add("color", ColourText(red, green, blue)));
    stream.EndElement("fill");
}

// A bitmap fill of a bitmap the library lacks is left out: the path keeps its outline and stroke.
void writeFill(XMLStream& stream, const SwfFillStyle& fill, const Library& library) {
    if (const auto* solid = dynamic_cast<const SwfSolidFill*>(&fill)) {
        writeSolidColour(stream, solid->red, solid->green, solid->blue);
    } else if (const auto* bitmap = dynamic_cast<const SwfBitmapFill*>(&fill)) {
        // Tested before the first start tag, so returning here leaves no element open.
        if (!library.bitmaps.count(bitmap->bitmapId)) return;
        StartElement(stream, "fill");
        StartElement(stream, "BitmapFill", Attributes().add("bitmapPath", BitmapName(bitmap->bitmapId)));
        // An identity matrix writes nothing, which leaves BitmapFill without children.
        WriteMatrix(stream, bitmap->matrix, true, true, false);
        EndElements(stream, {"BitmapFill", "fill"});
    }
}

// Width and miter limit are written as they stand in the line style, without a conversion from
// twips.
void writeStroke(XMLStream& stream, const SwfLineStyle& line) {
    StartElement(stream, "stroke");
    StartElement(stream, "Stroke",
                 Attributes()
                     .add("weight", NumberText(line.width))
                     .add("caps", capName(line.cap))
                     .add("joints", jointName(line.join))
                     .add("miterLimit", NumberText(line.miterLimit)));
    writeSolidColour(stream, line.red, line.green, line.blue);
    EndElements(stream, {"Stroke", "stroke"});
}

void writeShape(XMLStream& stream, const SwfShape& shape, const Library& library) {
    const SwfOutline& outline = shape.outline();
    // One string for each sub-path in the same order: the loop below indexes both with i, so the
    // strings must not be fewer.
    const std::vector<std::string> data = outline.PathStrings();
    StartElement(stream, "DOMShape");
    StartElement(stream, "paths");
    for (size_t i = 0; i < outline.subPaths().size(); ++i) {
        StartElement(stream, "Path", Attributes().add("data", data[i]));
        // The fill belongs to the whole outline and is repeated in each Path, while the line style
        // is the sub-path's own. With two sub-paths, one fill is written twice and each path gets
        // its own stroke or none.
        if (outline.fill()) writeFill(stream, *outline.fill(), library);
        if (const SwfLineStyle* line = outline.subPaths()[i]->lineStyle.get()) writeStroke(stream, *line);
        stream.EndElement("Path");
    }
    EndElements(stream, {"paths", "DOMShape"});
}

// The run's codes as UTF-8; code 0 and what XML cannot carry become "?".
std::string runCharacters(const SwfTextRun& run) {
    std::string text;
    // Goes straight from code to UTF-8, with no escaping here.
    for (const SwfTextRun::Glyph& glyph : run.glyphs) AppendXMLCharacter(text, glyph.code);
    return text;
}

// Callers pass a masked bit, and any non-zero result counts as true.
const char* flag(bool set) { return set ? "true" : "false"; }

void writeRun(XMLStream& stream, const SwfTextRun& run) {
    StartElement(stream, "DOMTextRun");
    StartElement(stream, "characters");
    // Left unescaped because the stream's Text does that; escaping here as well would do it twice.
    const std::string characters = runCharacters(run);
    stream.Text(characters.data(), characters.size());
    stream.EndElement("characters");
    // A run without a font is written as neither bold nor italic and with an empty face.
    const uint32_t fontFlags = run.font ? run.font->fontFlags : 0;
    StartElement(stream, "textAttrs");
    // Bold, face, fill colour, italic and size come from the run; the other attributes are
    // constants. The size is the run's height divided by 20, so a height of 240 is written as
    // "12".
    EmptyElement(stream, "DOMTextAttrs",
                 Attributes()
                     .add("aliasText", "false")
                     .add("alignment", "left")
                     .add("autoKern", "true")
                     .add("bold", flag(fontFlags & SwfFont::kBold))
                     .add("characterPosition", "normal")
                     .add("characterSpacing", "0")
                     .add("face", run.font ? run.font->name() : std::string())
                     .add("fillColor", ColourText(run.colour[0], run.colour[1], run.colour[2]))
                     .add("indent", "0")
                     .add("italic", flag(fontFlags & SwfFont::kItalic))
                     .add("leftMargin", "0")
                     .add("letterSpacing", "0")
                     .add("lineSpacing", "2")
                     .add("rightMargin", "0")
                     .add("size", NumberText(run.height / 20.0f))
                     .add("target", "")
                     .add("url", ""));
    EndElements(stream, {"textAttrs", "DOMTextRun"});
}

void writeText(XMLStream& stream, const SwfText& text) {
    const auto& box = text.bounds();  // xmin, ymin, xmax, ymax in twips
    // The cast makes each difference a double before it is taken. Bounds of -40, 0, 2000 and 400
    // give left -2, top 0, width 102 and height 20.
    StartElement(stream, "DOMText",
                 Attributes()
                     .add("textType", "static")
                     .add("top", NumberText(box[1] / 20.0))
                     .add("left", NumberText(box[0] / 20.0))
                     .add("width", NumberText((static_cast<double>(box[2]) - box[0]) / 20.0))
                     .add("height", NumberText((static_cast<double>(box[3]) - box[1]) / 20.0)));
    // Asks for ty in every case, so a text has its "matrix" element even when the matrix is the
    // identity.
    WriteMatrix(stream, text.textMatrix, true, true, true);
    StartElement(stream, "textRuns");
    for (const auto& run : text.runs()) writeRun(stream, *run);
    EndElements(stream, {"textRuns", "DOMText"});
}

// The name goes on both the item and its timeline. Either pointer may be null, and a null one is
// skipped.
void writeSymbolDocument(XMLStream& symbol, const std::string& name, const SwfShape* shape,
                         const SwfText* text, const Library& library) {
    StartElement(symbol, "DOMSymbolItem", Attributes().add("xmlns", kNamespace).add("name", name));
    StartElement(symbol, "timeline");
    StartElement(symbol, "DOMTimeline", Attributes().add("name", name));
    StartElement(symbol, "layers");
    StartElement(symbol, "DOMLayer", Attributes().add("name", "Layer 1").add("current", "true"));
    StartElement(symbol, "frames");
    StartElement(symbol, "DOMFrame", Attributes().add("index", "0"));
    StartElement(symbol, "elements");
    if (shape) writeShape(symbol, *shape, library);
    if (text) writeText(symbol, *text);
    // Closes the eight elements opened above, innermost first. WriteXML writes whatever end name
    // it is given, so a level added or removed above must be changed here too.
    EndElements(symbol, {"elements", "DOMFrame", "frames", "DOMLayer", "layers", "DOMTimeline", "timeline",
                         "DOMSymbolItem"});
}

}  // namespace

bool WriteSymbol(XMLStream& stream, const SwfCharacter& character, const Library& library) {
    // The checks that answer false come before any output, so false means that neither the Include
    // nor a document was written.
    if (character.state != SwfCharacter::Closed) return false;
    const auto* shape = dynamic_cast<const SwfShape*>(&character);
    const auto* text = dynamic_cast<const SwfText*>(&character);
    // A character of another class gives null from both casts.
    if (!shape && !text) return false;
    // The same path goes into the Include and names the entry, so the reference and the file
    // cannot drift apart.
    const std::string path = SymbolPath(character.characterId);
    EmptyElement(stream, "Include", Attributes().add("href", path));
    // The main document is still open at this point. That works because a WriteXML collects its
    // text in its own buffer and stores it in one go, so two open documents do not mix.
    std::unique_ptr<XMLStream> symbol = stream.GetFactory().CreateStream(path);
    writeSymbolDocument(*symbol, SymbolName(character.characterId), shape, text, library);
    // Closed by hand so that a failure to store is thrown here; left to the destructor, it would
    // be recorded and surface in Finish.
    symbol->Close();
    return true;
}

}  // namespace swf::yrf
