#pragma once

#include "swf/SwfFillStyle.h"
#include "swf/SwfLineStyle.h"
#include "swf/SwfSegment.h"
#include "swf/SwfSubPath.h"

#include <memory>
#include <string>
#include <vector>

namespace swf {

class TagShape;

// The smallest box around every point that ended a move, a line or a curve, widened by half the
// line width, in whole twips. It starts as the origin, so it always contains it.
struct SwfBounds {
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};

// The geometry of one shape or glyph in whole twips: sub-paths of moves, lines and quadratic
// curves, each with the line style that strokes it, and one fill for the whole outline. Cubic
// curves are replaced by quadratic ones within a tolerance.
class SwfOutline {
public:
    explicit SwfOutline(bool closesLineStyles) : closesLineStyles_(closesLineStyles) {}
    virtual ~SwfOutline() = default;
    SwfOutline(const SwfOutline&) = delete;
    SwfOutline& operator=(const SwfOutline&) = delete;

    // All coordinates are whole twips.
    void MoveTo(bool glyphStart, double x, double y);
    // Nothing when the point is the current point.
    void LineTo(double x, double y);
    // A cubic from the current point, replaced by quadratic pieces whose midpoints stay within
    // `tolerance` twips of the cubic's.
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3, double tolerance);
    // One quadratic piece; a piece whose end lies within a twip of the line through start and
    // control is drawn straight.
    void QuadTo(double cx, double cy, double x, double y);
    void NewSubPath();
    // A new sub-path stroked with a copy of the style; with no style it has none.
    void SetLineStyle(const SwfLineStyle* style);
    void SetFill(const SwfFillStyle& fill);
    // A line back to the last move's point; on an outline that closes line styles, the
    // sub-path's style is marked closed.
    void Close();
    // Appends the fill, line styles and records of the outline to the tag shape.
    virtual void Write(TagShape& tagShape);
    // Each sub-path as the authoring package writes it, every segment followed by a space.
    std::vector<std::string> PathStrings() const;

    TagShape* currentTagShape() const { return currentTagShape_; }
    const SwfBounds& bounds() const { return bounds_; }
    SwfPoint currentPoint() const { return currentPoint_; }
    const std::vector<std::unique_ptr<SwfSubPath>>& subPaths() const { return subPaths_; }
    const SwfFillStyle* fill() const { return fill_.get(); }
    bool closesLineStyles() const { return closesLineStyles_; }

private:
    SwfSubPath& currentSubPath();
    // Appends the segment to the current sub-path and makes its end the current point.
    void append(std::unique_ptr<SwfSegment> segment);
    void growBounds(SwfPoint point);
    void writeLineStyle(TagShape& tagShape, const SwfLineStyle& style) const;

    bool closesLineStyles_;
    SwfBounds bounds_;
    SwfPoint currentPoint_;
    SwfPoint subPathStart_;
    SwfSubPath* currentSubPath_ = nullptr;
    std::vector<std::unique_ptr<SwfSubPath>> subPaths_;
    std::unique_ptr<SwfFillStyle> fill_;
    TagShape* currentTagShape_ = nullptr;
};

}  // namespace swf
