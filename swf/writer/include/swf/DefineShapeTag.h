#pragma once

#include "swf/SwfRect.h"
#include "swf/SwfTag.h"
#include "swf/TagShape.h"

#include <cstdint>
#include <memory>

namespace swf {

// DefineShape, DefineShape2 and DefineShape3 (shape versions 1, 2 and 3) around one tag shape,
// whose colours carry alpha from version 3 on. A version 1 shape with more than 254 styles of a
// kind ends the write with LimitExceeded: its readers know no longer count.
class DefineShapeTag : public SwfDefinitionTag {
public:
    explicit DefineShapeTag(int32_t shapeVersion);
    void Write(SwfBitWriter& writer) override;
    // The bitmaps its fills draw.
    void AddReferencedIds(std::vector<uint16_t>& ids) const override;

    SwfRect bounds;
    std::unique_ptr<TagShape> shape;
    int32_t shapeVersion;

protected:
    void writeIdAndBounds(SwfBitWriter& writer);
};

// DefineShape4: edge bounds beside the bounds, and the extended line styles.
class DefineShapeTag4 : public DefineShapeTag {
public:
    static constexpr uint8_t kUsesScalingStrokes = 0x01;

    DefineShapeTag4() : DefineShapeTag(3) {}
    void SetEdgeBounds(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);
    void Write(SwfBitWriter& writer) override;

    SwfRect edgeBounds;
};

}  // namespace swf
