#pragma once

#include "swf/SwfDefinition.h"
#include "swf/SwfOutline.h"
#include "swf/SwfPathCommand.h"
#include "swf/TagShape.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

// One glyph of an embedded font: the drawing steps recorded while it is open, turned into its
// shape record when it closes. It is open from the start. Coordinates are in the font's em units
// and are drawn as they are.
class SwfGlyph : public SwfDefinition {
public:
    using Box = std::array<double, 4>;  // xmin, ymin, xmax, ymax

    explicit SwfGlyph(std::unique_ptr<TagShape> shape);
    ~SwfGlyph() override;

    // Points rounded half away from zero; a call whose point is not finite or beyond what an
    // outline holds is dropped, as is every call once the glyph is closed.
    void MoveTo(float x, float y);
    void LineTo(float x, float y);
    void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3);
    void ClosePath();
    // Draws the steps into the glyph's shape record, ended, and closes the glyph.
    void EndDefinition() override;

    TagShape* GetShape() const { return shape_.get(); }
    const std::vector<std::unique_ptr<SwfPathCommand>>& commands() const { return commands_; }

    double curveTolerance = 1.0;
    uint16_t code = 0;
    int32_t key = 0;
    float advance = 0;  // em
    Box bounds{};

private:
    void append(std::unique_ptr<SwfPathCommand> command);

    std::unique_ptr<SwfOutline> outline_;
    std::vector<std::unique_ptr<SwfPathCommand>> commands_;
    std::unique_ptr<TagShape> shape_;
};

}  // namespace swf
