#pragma once

#include "swf/SwfCharacter.h"
#include "swf/SwfFillStyle.h"
#include "swf/SwfLineStyle.h"
#include "swf/SwfOutline.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace swf {

class DefineShapeTag;

// A dictionary character drawn from one outline with one fill and any number of stroked
// sub-paths. Drawing is in drawing units and happens only while the definition is open; ending
// the definition writes the outline into the shape's DefineShape tag.
//
// A coordinate becomes twips by x 20 and rounding. A drawing call with a coordinate that is not
// finite or whose twips a signed 31-bit field cannot hold is dropped, so nothing goes out masked.
class SwfShape : public SwfCharacter {
public:
    using Box = std::array<double, 4>;  // xmin, ymin, xmax, ymax

    explicit SwfShape(SwfAnimation* movie);
    ~SwfShape() override;

    void EndDefinition() override { Write(); }

    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    void ClosePath();
    // Allowed in any state; the shape keeps its own copy.
    void SetFillStyle(const SwfFillStyle& fill);
    // Starts a sub-path stroked with a copy of the style (none for null).
    void SetLineStyle(const SwfLineStyle* lineStyle);
    // Replaces the bounds the outline gathered, in drawing units.
    void SetBounds(double xMin, double yMin, double xMax, double yMax);

    DefineShapeTag* shapeTag() const { return shapeTag_; }
    const SwfOutline& outline() const { return *outline_; }
    // Puts in an outline drawn by a character that draws the shape itself (in twips, without the
    // checks of the drawing calls), and hands back the one the shape had.
    std::unique_ptr<SwfOutline> ReplaceOutline(std::unique_ptr<SwfOutline> outline) {
        outline_.swap(outline);
        return outline;
    }

    double tolerance = 1.0;  // twips, the movie's cubic tolerance when the shape was made

protected:
    SwfShape(SwfAnimation* movie, bool withEdgeBounds);
    // Fills the tag from the outline once, while the definition is open, and closes it.
    virtual void Write();
    SwfOutline& mutableOutline() { return *outline_; }
    // The explicit box in twips, or else the outline's bounds; rounded and kept in range.
    std::array<int32_t, 4> boundsTwips(const std::optional<Box>& explicitBox) const;

    std::vector<std::unique_ptr<SwfLineStyle>> ownedLineStyles;

private:
    DefineShapeTag* shapeTag_ = nullptr;
    std::unique_ptr<SwfOutline> outline_;
    std::optional<Box> explicitBounds_;
};

}  // namespace swf
