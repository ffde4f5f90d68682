#pragma once

#include "ShapeGeometry.h"

#include <optional>
#include <string>
#include <vector>

namespace swf {
class SwfShape;
struct SwfLineStyle;
}  // namespace swf

namespace swf::testing {

// A drawing call as the outline must receive it, in whole twips, with the line style index its
// sub-path will have and half its line width in twips.
struct ExpectedCall {
    enum class Kind { Move, Line, Cubic };
    Kind kind = Kind::Move;
    Point p1, p2, p3;  // a move's or line's point is p3
    int64_t line = 0;
    float halfWidth = 0;
};

// Draws into a shape and keeps, beside it, what the written records must show: each call in
// twips by the shape's own rule (x 20, halves away from zero, calls with a coordinate a 31-bit
// field cannot hold dropped).
class ShapeDrawing {
public:
    explicit ShapeDrawing(SwfShape& shape);

    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    void ClosePath();
    void SetLineStyle(const SwfLineStyle* style);
    // Notes a line style the shape set on its own (a clipping shape's hairline).
    void ExpectLineStyle(const SwfLineStyle* style);

    const std::vector<ExpectedCall>& calls() const { return calls_; }

private:
    SwfShape& shape_;
    std::vector<ExpectedCall> calls_;
    Point current_, subPathStart_;
    int64_t lineStyles_ = 0;
    int64_t line_ = 0;
    float halfWidth_ = 0;
};

// A cubic call and the pieces of the rebuilt path that stand for it.
struct MatchedCubic {
    ExpectedCall call;
    Point start;
    std::vector<PathPiece> pieces;
};

struct PathMatch {
    std::optional<std::string> failure;  // why the path does not match, if it does not
    std::vector<MatchedCubic> cubics;
    // The bounds the outline gathers: from the origin, over every piece end widened by half the
    // line width of its sub-path, truncated toward zero (xmin, xmax, ymin, ymax).
    std::array<int64_t, 4> bounds{};
};

// Matches the rebuilt path piece by piece to the calls: a move to its move, a line to one or more
// straight pieces that end on its end (none when it does not move the pen), a cubic to a chain of
// pieces from the pen to its end. Every piece must carry the call's line style.
PathMatch matchPath(const std::vector<PathPiece>& pieces, const std::vector<ExpectedCall>& calls);

// The largest distance, both ways, between the true cubic of the call (from `start`) and the
// chain of pieces, both densely sampled.
double chainDeviation(const MatchedCubic& cubic);

}  // namespace swf::testing
