#pragma once

#include "swf/SwfShape.h"

namespace swf {

// A shape written as DefineShape4: edge bounds, and extended line styles that know caps, joins
// and whether their sub-path closes.
class SwfShape2 : public SwfShape {
public:
    explicit SwfShape2(SwfAnimation* movie) : SwfShape(movie, true) {}

    // Replaces the edge bounds the outline gathered, in drawing units.
    void SetEdgeBounds(double xMin, double yMin, double xMax, double yMax);

protected:
    void Write() override;

private:
    std::optional<Box> explicitEdgeBounds_;
};

}  // namespace swf
