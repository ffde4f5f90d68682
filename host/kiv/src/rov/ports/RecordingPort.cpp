/*
 * Turns the objects named in recorded calls into readable log names, and joins the recorded lines
 * into one text. For an object met before, describe answers from names_; otherwise kindAndContent
 * writes its kind and content, and describe numbers it within that kind and remembers the result.
 * A paint that holds an image goes back through describe, so naming the paint can name the image
 * first.
 */
#include "RecordingPort.h"

#include "core/Containers.h"
#include "fz/TextLists.h"
#include "fz/Texts.h"
#include "kiv/inspect/CallLogText.h"
#include "rov/PathGeometry.h"
#include "rov/RovObjects.h"

namespace kivhost {

using kivhost_log::number;

// Answers the kind, an opening brace and the content, with the closing brace left out because
// describe splits at the first brace and adds the last one itself. An object of no listed kind
// gives its signature, or "dead" when it has none.
std::string RecordingPort::kindAndContent(KIVContainer object) {
    PaintView paint;
    if (liveSignature(object) == "ROVHostPaint" && describePaint(object, paint, "recording port")) {
        std::string content = "type " + std::to_string(paint.type);
        if (paint.type == kROVPaintConstant)
            content = "rgba " + number(paint.rgba[0]) + " " + number(paint.rgba[1]) + " " +
                      number(paint.rgba[2]) + " " + number(paint.rgba[3]);
        else if (paint.image)
            content += " " + describe(paint.image) + " " + kivhost_log::matrixText(paint.matrix);
        return "paint{" + content;
    }
    DecodedImage image;
    if (liveSignature(object) == kImageSignature && decodeImage(object, image, "recording port")) {
        return "image{" + std::to_string(image.bounds[2] - image.bounds[0]) + "x" +
               std::to_string(image.bounds[3] - image.bounds[1]) + " at " + std::to_string(image.bounds[0]) +
               " " + std::to_string(image.bounds[1]);
    }
    PathData path;
    if (liveSignature(object) == "ROVHostPath" && pathDataOf(object, path, "recording port"))
        return "path{" + std::to_string(path.ops.size()) + " points" +
               (path.flags & kROVPathEvenOdd ? ", even-odd" : "");
    std::vector<KIVContainer> texts;
    if (liveSignature(object) == "FZHostTextList" && textsOfList(object, texts, "recording port")) {
        size_t glyphs = 0;
        for (KIVContainer text : texts) glyphs += textGlyphCount(text);
        return "textList{" + std::to_string(texts.size()) + " texts, " + std::to_string(glyphs) + " glyphs";
    }
    if (liveSignature(object) == "FZHostText")
        return "text{" + std::to_string(textGlyphCount(object)) + " glyphs";
    const std::string signature = liveSignature(object);
    return (signature.empty() ? std::string("dead") : signature) + "{";
}

// The first 100 by 50 image at the origin gives "image{100x50 at 0 0", which becomes
// "image#1{100x50 at 0 0}". The name is fixed at the first meeting, so later changes to the object
// do not show in it.
std::string RecordingPort::describe(KIVContainer object) {
    if (object == nullptr) return "null";
    const auto found = names_.find(object);
    if (found != names_.end()) return found->second.name;
    const std::string described = kindAndContent(object);
    const std::string kind = described.substr(0, described.find('{'));
    const std::string name =
        kind + "#" + std::to_string(++counts_[kind]) + described.substr(described.find('{')) + "}";
    names_.emplace(object, Named{HeldObject(object), name});
    return name;
}

std::string RecordingPort::text() const {
    std::string all;
    for (const std::string& line : lines_) all += line + "\n";
    return all;
}

KIVContainer newRecordingPort(KIVInt32 type) { return wrapHostPort(new RecordingPort(type)); }

std::string recordingPortText(KIVContainer port) {
    auto* recording = dynamic_cast<RecordingPort*>(hostPortOf(port, "KIVHost_RecordingPortText"));
    return recording ? recording->text() : std::string();
}

}  // namespace kivhost
