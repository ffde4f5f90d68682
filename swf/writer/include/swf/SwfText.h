#pragma once

#include "swf/SwfCharacter.h"
#include "swf/SwfTextRun.h"
#include "swf/TagMatrix.h"

#include <array>
#include <memory>
#include <vector>

namespace swf {

class DefineTextTag;
class SwfFont;
class SwfShape;
class SwfShapeFactory;

// A static text: runs of glyphs in embedded fonts. Written as DefineText, or DefineText2 when
// the movie asks for it; as outlines, its glyphs are drawn into a shape character of the same
// factory, which stands in its place.
class SwfText : public SwfCharacter {
public:
    SwfText(SwfAnimation* movie, SwfShapeFactory* shapeFactory, bool asOutlines);
    ~SwfText() override;

    // A new run of the font at the height in drawing units, while the text is open; else null.
    SwfTextRun* NewRun(SwfFont* font, float height);
    // Drawing units; each value becomes whole twips.
    void SetBounds(double xMin, double yMin, double xMax, double yMax);
    void EndDefinition() override;
    // An instance of the outline shape when the text has one, else of the text.
    SwfObject* NewObject() override;

    SwfShape* outlineShape() const { return outlineShape_; }
    DefineTextTag* textTag() const { return textTag_; }
    const std::vector<std::unique_ptr<SwfTextRun>>& runs() const { return runs_; }
    const std::array<int32_t, 4>& bounds() const { return bounds_; }

    TagMatrix::Matrix3 textMatrix = TagMatrix::kIdentity;

private:
    void writeTextTag();
    void drawOutlines();

    SwfShapeFactory* shapeFactory_;
    SwfShape* outlineShape_ = nullptr;
    std::array<int32_t, 4> bounds_{};  // xmin, ymin, xmax, ymax in twips
    std::vector<std::unique_ptr<SwfTextRun>> runs_;
    DefineTextTag* textTag_ = nullptr;
};

}  // namespace swf
