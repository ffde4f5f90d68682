/*
 * Gathers a shape's drawing in an outline and turns it into the body and bounds of a shape tag.
 * Coordinates become twips on entry, and a drawing call with even one undrawable coordinate is
 * ignored whole. The constructor registers the tag and keeps a pointer to it for Write to fill in.
 * Write then closes the shape, after which path calls, line style changes and further writes do
 * nothing.
 */
#include "swf/SwfShape.h"

#include "DrawableTwips.h"
#include "swf/DefineShapeTag.h"
#include "swf/NewSwfTag.h"
#include "swf/OutOfMemory.h"
#include "swf/RoundToTwips.h"
#include "swf/SwfAnimation.h"

#include <algorithm>
#include <cmath>

namespace swf {
namespace {

// The whole twips of a coordinate in drawing units, or nothing when no record could hold them.
std::optional<double> toTwips(double units) {
    // Rounding comes before the range check, so the value tested is the one that gets stored: 1.5
    // units become 30 twips.
    const double twips = RoundToTwips(units * kTwipsPerUnit);
    if (!IsDrawableTwips(twips)) return std::nullopt;
    return twips;
}

// Twips of every coordinate, or false when one of them cannot be drawn.
template <size_t N>
bool allToTwips(const std::array<double, N>& units, std::array<double, N>& twips) {
    for (size_t i = 0; i < N; ++i) {
        const auto converted = toTwips(units[i]);
        if (!converted) return false;
        twips[i] = *converted;
    }
    return true;
}

// Edge bounds exist only in DefineShape4, so they outweigh the export flag. Of the other two,
// DefineShape has no alpha in its colours while DefineShape3 does.
SwfTagCode shapeCode(bool withEdgeBounds, int32_t exportFlags) {
    if (withEdgeBounds) return SwfTagCode::DefineShape4;
    return (exportFlags & SwfAnimation::kExportSwf4Shapes) ? SwfTagCode::DefineShape
                                                           : SwfTagCode::DefineShape3;
}

}  // namespace

SwfShape::SwfShape(SwfAnimation* movie) : SwfShape(movie, false) {}

SwfShape::SwfShape(SwfAnimation* movie, bool withEdgeBounds) : SwfCharacter(movie) {
    const int32_t exportFlags = movie ? movie->exportFlags : 0;
    if (exportFlags & SwfAnimation::kExportPathsArePostScript) {
        AddDefinitionTag(NewSwfTag(ToCode(SwfTagCode::PathsArePostScript)));
    }
    auto tag = NewSwfTagAs<DefineShapeTag>(shapeCode(withEdgeBounds, exportFlags));
    // Must be read before the move below, which leaves tag empty.
    shapeTag_ = tag.get();
    AddDefinitionTag(std::move(tag));
    outline_ = ReportingOutOfMemory(this, [&] { return std::make_unique<SwfOutline>(withEdgeBounds); });
    // Without a movie the member's own default tolerance stays in force, just as the export flags
    // count as 0 above.
    if (movie) tolerance = movie->cubicTolerance;
}

SwfShape::~SwfShape() = default;

void SwfShape::MoveTo(double x, double y) {
    std::array<double, 2> twips;
    if (state != Open || !allToTwips<2>({x, y}, twips)) return;
    outline_->MoveTo(false, twips[0], twips[1]);
}

void SwfShape::LineTo(double x, double y) {
    std::array<double, 2> twips;
    if (state != Open || !allToTwips<2>({x, y}, twips)) return;
    outline_->LineTo(twips[0], twips[1]);
}

// A rejected curve leaves the outline's current point alone, so the next command continues from
// where the path stood before it.
void SwfShape::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    std::array<double, 6> t;
    if (state != Open || !allToTwips<6>({x1, y1, x2, y2, x3, y3}, t)) return;
    outline_->CurveTo(t[0], t[1], t[2], t[3], t[4], t[5], tolerance);
}

void SwfShape::ClosePath() {
    if (state == Open) outline_->Close();
}

void SwfShape::SetFillStyle(const SwfFillStyle& fill) { outline_->SetFill(fill); }

void SwfShape::SetLineStyle(const SwfLineStyle* lineStyle) {
    if (state == Open) outline_->SetLineStyle(lineStyle);
}

// Kept in drawing units until boundsTwips converts them; they replace the gathered bounds instead
// of extending them.
void SwfShape::SetBounds(double xMin, double yMin, double xMax, double yMax) {
    explicitBounds_ = Box{xMin, yMin, xMax, yMax};
}

// The gathered bounds are already twips, so only an explicit box is multiplied: 10 units become
// 200.
std::array<int32_t, 4> SwfShape::boundsTwips(const std::optional<Box>& explicitBox) const {
    const SwfBounds& gathered = outline_->bounds();
    Box twips{gathered.xMin, gathered.yMin, gathered.xMax, gathered.yMax};
    if (explicitBox) {
        for (size_t i = 0; i < twips.size(); ++i) twips[i] = (*explicitBox)[i] * kTwipsPerUnit;
    }
    return {BoundTwips(twips[0]), BoundTwips(twips[1]), BoundTwips(twips[2]), BoundTwips(twips[3])};
}

void SwfShape::Write() {
    if (state != Open) return;
    // The records go into a new body first, so a failure leaves the tag as it was.
    TagShape& current = *shapeTag_->shape;
    // The new body takes over the alpha setting of the one it replaces, so its colours keep the
    // form this tag needs.
    auto body =
        ReportingOutOfMemory(this, [&] { return std::make_unique<TagShape>(true, current.hasAlpha); });
    outline_->Write(*body);
    body->AppendEnd();
    shapeTag_->shape = std::move(body);
    const auto bounds = boundsTwips(explicitBounds_);
    shapeTag_->bounds.SetBounds(bounds[0], bounds[1], bounds[2], bounds[3]);
    // Set last, so an exception on the way here leaves the shape open.
    state = Closed;
}

}  // namespace swf
