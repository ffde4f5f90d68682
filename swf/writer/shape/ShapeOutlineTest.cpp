/*
 * Draws lines, quadratics and cubics into an outline, writes the outline into a tag shape, decodes
 * the records back into a path and compares that path with what was drawn. Coordinates passed to
 * the outline are twips, while line widths are in drawing units of 20 twips. A second group of
 * tests calls the cubic approximation directly and looks at its accepted pieces before any
 * rounding or splitting into records. Much of the data sits at the limits of the record format:
 * 65535 for one edge delta, and coordinates just under 2^30 for moves.
 */
#include "CubicApproximation.h"
#include "ShapeGeometry.h"
#include "SwfTesting.h"
#include "swf/RoundToTwips.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfOutline.h"
#include "swf/TagShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace swf {
namespace {

using testing::DecodedRecord;
using testing::PathPiece;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The records the outline writes into a DefineShape3 body.
std::unique_ptr<TagShape> writtenShape(SwfOutline& outline) {
    // The first flag gives the shape its style arrays and the second gives its colours alpha. No
    // end record is appended here: the outline's Write leaves that to its caller, as the glyph
    // test shows by calling AppendEnd itself.
    auto shape = std::make_unique<TagShape>(true, true);
    outline.Write(*shape);
    return shape;
}

// Goes through the written records, not the outline's own segments, so splitting, rounding and
// style selection all show up in the result. An outline drawn without a move yields no Move piece,
// and its first edge starts at (0, 0).
std::vector<PathPiece> writtenPath(SwfOutline& outline) {
    return testing::rebuildPath(testing::decodedShape(*writtenShape(outline)));
}

// Collects pieces in the order the callback receives them. The chaining checks below depend on
// that order running from the cubic's start to its end.
std::vector<AcceptedPiece> piecesOf(const Cubic& cubic, double tolerance) {
    std::vector<AcceptedPiece> pieces;
    ApproximateCubic(cubic, tolerance, [&](const AcceptedPiece& piece) { pieces.push_back(piece); });
    return pieces;
}

// Distance between the cubic and the quadratic at t = 1/2. The cubic's midpoint is (p0 + 3p1 + 3p2
// + p3) / 8 and the quadratic's is (2p0 + 4c + 2p3) / 8, which leaves (p0 + 4c + p3 - 3(p1 + p2))
// / 8. It is computed here independently, so the error a piece reports about itself is not taken
// on trust.
double midpointError(const Cubic& c, SwfPoint control) {
    const double ex = (c.p0.x + 4 * control.x + c.p3.x - 3 * (c.p1.x + c.p2.x)) / 8;
    const double ey = (c.p0.y + 4 * control.y + c.p3.y - 3 * (c.p1.y + c.p2.y)) / 8;
    return std::hypot(ex, ey);
}

// Halves move away from zero in both directions, so mirrored drawings round to mirrored twips. The
// product 0.025 * 20 is the half twip that a drawing unit coordinate such as 0.025 turns into.
TEST(ShapeOutline, RoundToTwipsRoundsHalvesAwayFromZero) {
    const std::pair<double, double> cases[] = {{2.5, 3},    {-2.5, -3}, {0.5, 1},        {-0.5, -1},
                                               {1.4999, 1}, {-0.49, 0}, {0.025 * 20, 1}, {7, 7}};
    for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundToTwips(value), rounded) << value;
}

// A straight edge carries at most 65535 a delta: longer lines go out as whole steps, horizontal
// ones first, then vertical ones, then the rest.
TEST(ShapeOutline, LongStraightLinesSplitIntoWholeSteps) {
    struct Case {
        SwfPoint end;
        // Expected deltas in writing order. An empty list marks a case whose edges are too many to
        // spell out, so just their number and the final point are checked.
        std::vector<std::pair<int64_t, int64_t>> edges;
    };
    const Case cases[] = {
        {{200000, 0}, {{65535, 0}, {65535, 0}, {65535, 0}, {3395, 0}}},
        {{0, -140000}, {{0, -65535}, {0, -65535}, {0, -8930}}},
        {{70000, -70000}, {{65535, 0}, {0, -65535}, {4465, -4465}}},
        {{65535, 65535}, {{65535, 65535}}},
        {{-2147483646, 0}, {}},  // checked by its sum below
    };
    for (const auto& c : cases) {
        // With no MoveTo the line starts at the origin, so the end point equals the total delta to
        // be split. For (70000, -70000) a whole horizontal step leaves (4465, -70000), a whole
        // vertical step leaves (4465, -4465), and that remainder fits one general edge.
        SwfOutline outline(false);
        outline.LineTo(c.end.x, c.end.y);
        const auto path = writtenPath(outline);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back().to,
                  (testing::Point{static_cast<int64_t>(c.end.x), static_cast<int64_t>(c.end.y)}));
        if (c.edges.empty()) {
            // 32768 whole steps of 65535 cover 2147450880 of the 2147483646 twips, and one last
            // edge carries the remaining 32766.
            EXPECT_EQ(path.size(), 32769u);
            continue;
        }
        ASSERT_EQ(path.size(), c.edges.size()) << c.end.x;
        for (size_t i = 0; i < path.size(); ++i) {
            EXPECT_EQ(path[i].to.x - path[i].from.x, c.edges[i].first) << c.end.x << " edge " << i;
            EXPECT_EQ(path[i].to.y - path[i].from.y, c.edges[i].second) << c.end.x << " edge " << i;
        }
    }
}

// A quadratic whose deltas do not fit one record is halved until every piece fits; the pieces meet
// at whole twips and end exactly at the curve's end.
TEST(ShapeOutline, LongCurvesAreHalvedUntilEveryPieceFits) {
    // The third curve ends one twip from its start, yet its control is 70000 away. Halving
    // therefore has to be decided by the control deltas as well as by the distance between the end
    // points.
    const SwfPoint cases[][2] = {{{150000, 150000}, {300000, 0}},
                                 {{-1073741823, 1073741823}, {1073741823, 1073741823}},
                                 {{70000, 0}, {0, 1}}};
    for (const auto& [control, end] : cases) {
        SwfOutline outline(false);
        outline.QuadTo(control.x, control.y, end.x, end.y);
        auto shape = writtenShape(outline);
        const auto path = testing::rebuildPath(testing::decodedShape(*shape));
        ASSERT_GT(path.size(), 1u) << control.x;
        EXPECT_EQ(path.back().to, (testing::Point{static_cast<int64_t>(end.x), static_cast<int64_t>(end.y)}));
        for (const auto& piece : path) {
            EXPECT_EQ(piece.kind, PathPiece::Kind::Curve);
            for (int64_t delta : {piece.control.x - piece.from.x, piece.control.y - piece.from.y,
                                  piece.to.x - piece.control.x, piece.to.y - piece.control.y}) {
                EXPECT_LE(std::llabs(delta), 65535) << control.x;
            }
        }
        // Writing throws when a delta needs more bits than its width field can announce, so
        // reaching the end of this call is itself the check.
        SwfBitWriter counter;
        shape->Write(counter);  // no field is too wide
    }
}

// The origin belongs to the bounds from the start: after a move to (100, 100) both minimums are
// still 0. Bounds only widen here, so the thinner line added later does not take back what the
// earlier ones claimed, except where its own points reach further.
TEST(ShapeOutline, BoundsGrowFromTheOriginByEndPointsAndHalfTheLineWidth) {
    SwfOutline outline(false);
    outline.MoveTo(false, 100, 100);
    outline.QuadTo(500, 900, 200, 300);  // the control point does not count
    EXPECT_EQ(outline.bounds().xMin, 0);
    EXPECT_EQ(outline.bounds().yMin, 0);
    EXPECT_EQ(outline.bounds().xMax, 200);
    EXPECT_EQ(outline.bounds().yMax, 300);

    SwfLineStyle wide;
    wide.width = 1.5f;  // 15 twips on each side
    outline.SetLineStyle(&wide);
    // The margin applies to the end point of the new line: -50 - 15 = -65 and 400 + 15 = 415. The
    // line starts at (200, 300), which is not widened, since xMax is still 200 and not 215 at the
    // end of the test.
    outline.LineTo(-50, 400);
    EXPECT_EQ(outline.bounds().xMin, -65);
    EXPECT_EQ(outline.bounds().yMax, 415);
    SwfLineStyle thin;
    thin.width = 0.075f;  // 0.75 twips on each side, truncated toward zero
    outline.SetLineStyle(&thin);
    outline.LineTo(-80, 500);
    EXPECT_EQ(outline.bounds().xMin, -80);
    EXPECT_EQ(outline.bounds().yMin, 0);
    EXPECT_EQ(outline.bounds().xMax, 200);
    EXPECT_EQ(outline.bounds().yMax, 500);
}

TEST(ShapeOutline, LineWidthsBecomeTwipsWithThinLinesRaisedToOne) {
    const std::pair<float, uint16_t> cases[] = {{0.01f, 1}, {0.05f, 1},  {0, 0},        {-3, 0},
                                                {1, 20},    {0.074f, 1}, {1e6f, 65535}, {std::nanf(""), 0}};
    for (const auto& [width, twips] : cases) {
        SwfOutline outline(false);
        SwfLineStyle style;
        style.width = width;
        outline.SetLineStyle(&style);
        outline.LineTo(10, 10);
        auto shape = writtenShape(outline);
        ASSERT_EQ(shape->lineStyles->styles.size(), 1u);
        EXPECT_EQ(shape->lineStyles->styles[0]->width, twips) << width;
    }
}

TEST(ShapeOutline, ExtendedLineStylesKeepCapsJoinsAndClosing) {
    SwfOutline outline(true);
    SwfLineStyle style;
    // Components are limited to 0 through 1 before scaling to a byte, so 2 becomes 255 and -1
    // becomes 0. The value 0.5 scales to 127.5 and rounds up to 128.
    style.red = 1, style.green = 0.5f, style.blue = 2, style.alpha = -1;
    style.join = SwfLineStyle::MiterJoin;
    style.cap = SwfLineStyle::SquareCap;
    style.miterLimit = 4;
    outline.SetLineStyle(&style);
    outline.MoveTo(false, 0, 0);
    outline.LineTo(100, 0);
    outline.LineTo(100, 100);
    outline.Close();
    // The same local style is changed after the outline has used it. The first written style must
    // still have its miter join, so the outline may not read the caller's style again at writing
    // time.
    style.join = 7;  // no such join: written round
    outline.SetLineStyle(&style);
    outline.LineTo(5, 5);
    auto shape = writtenShape(outline);
    ASSERT_EQ(shape->lineStyles->styles.size(), 2u);
    auto* closed = dynamic_cast<TagLineStyle2*>(shape->lineStyles->styles[0].get());
    auto* open = dynamic_cast<TagLineStyle2*>(shape->lineStyles->styles[1].get());
    ASSERT_TRUE(closed && open);
    EXPECT_TRUE(closed->closed);
    EXPECT_EQ(closed->join, TagLineStyle2::MiterJoin);
    EXPECT_EQ(closed->cap, TagLineStyle2::SquareCap);
    EXPECT_EQ(closed->miterLimit, 4);
    EXPECT_EQ(closed->color.red, 255);
    EXPECT_EQ(closed->color.green, 128);
    EXPECT_EQ(closed->color.blue, 255);
    EXPECT_EQ(closed->color.alpha, 0);
    EXPECT_FALSE(open->closed);
    EXPECT_EQ(open->join, TagLineStyle2::RoundJoin);

    // An outline that does not close line styles draws the closing line only.
    SwfOutline plain(false);
    plain.SetLineStyle(&style);
    plain.MoveTo(false, 10, 10);
    plain.LineTo(50, 10);
    plain.Close();
    // Close leaves the style's flag alone here and adds a real edge back to the start. The three
    // segments are the move, the drawn line and that closing line, and the current point returns
    // to (10, 10).
    EXPECT_EQ(plain.subPaths()[0]->lineStyle->closed, 0);
    EXPECT_EQ(plain.currentPoint(), (SwfPoint{10, 10}));
    EXPECT_EQ(plain.subPaths()[0]->segments.size(), 3u);
    EXPECT_EQ(dynamic_cast<TagLineStyle2*>(writtenShape(plain)->lineStyles->styles[0].get()), nullptr);
}

// The fill comes first; each stroked sub-path selects its own style by its 1-based index, and a
// sub-path without a style keeps the one before it.
TEST(ShapeOutline, WritingSelectsTheFillAndEachSubPathsLineStyle) {
    SwfOutline outline(false);
    outline.SetFill(SwfSolidFill(0, 0, 1, 1));
    SwfLineStyle style;
    // Both rounds pass identical style values, yet the second sub-path is expected to select index
    // 2. Equal styles are not merged, so an index follows from the number of SetLineStyle calls
    // that led to a stroke.
    for (int i = 0; i < 2; ++i) {
        outline.SetLineStyle(&style);
        outline.MoveTo(false, i * 100, 0);
        outline.LineTo(i * 100 + 50, 0);
    }
    outline.SetLineStyle(nullptr);
    outline.LineTo(0, 70);
    const auto path = writtenPath(outline);
    ASSERT_EQ(path.size(), 5u);
    const std::tuple<PathPiece::Kind, int64_t, int64_t> expected[] = {{PathPiece::Kind::Move, 1, 1},
                                                                      {PathPiece::Kind::Line, 1, 1},
                                                                      {PathPiece::Kind::Move, 1, 2},
                                                                      {PathPiece::Kind::Line, 1, 2},
                                                                      {PathPiece::Kind::Line, 1, 2}};
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(path[i].kind, std::get<0>(expected[i])) << i;
        EXPECT_EQ(path[i].fill1, std::get<1>(expected[i])) << i;
        EXPECT_EQ(path[i].line, std::get<2>(expected[i])) << i;
    }
}

// What counts is how far the end lies from the line through start and control, with one twip
// already too far: an end at height 0.9 is straight, at height 1 it is a curve. The end may fall
// short of the control, as (50, 0.5) does. A control equal to the start gives no direction, so
// that case stays a curve.
TEST(ShapeOutline, QuadraticsWithinATwipOfTheirControlLineAreStraight) {
    struct Case {
        SwfPoint control, end;
        bool straight;
    };
    const Case cases[] = {
        {{100, 0}, {200, 0}, true},  {{100, 0}, {200, 0.9}, true}, {{100, 0}, {200, 1}, false},
        {{100, 0}, {50, 0.5}, true}, {{0, 0}, {200, 0}, false},    {{100, 100}, {200, 0}, false},
    };
    for (const auto& c : cases) {
        SwfOutline outline(false);
        outline.QuadTo(c.control.x, c.control.y, c.end.x, c.end.y);
        ASSERT_EQ(outline.subPaths().size(), 1u);
        const auto& segment = *outline.subPaths()[0]->segments.at(0);
        EXPECT_EQ(segment.Kind(),
                  c.straight ? SwfSegment::SegmentKind::Straight : SwfSegment::SegmentKind::Curve)
            << c.control.x << "," << c.end.y;
        // The current point keeps the exact end, such as (200, 0.9), even when the curve was
        // replaced by a straight line. Later segments therefore start from unrounded coordinates.
        EXPECT_EQ(outline.currentPoint(), c.end);
    }
}

TEST(ShapeOutline, CubicsOnTheirChordOrAtOnePointNeedNoCurve) {
    SwfOutline outline(false);
    outline.MoveTo(false, 10, 10);
    outline.CurveTo(20, 20, 30, 30, 40, 40, 1.0);
    outline.CurveTo(40.3, 40.2, 39.8, 40.4, 40, 40, 1.0);  // everything rounds to (40, 40)
    // The two segments are the move and one straight line for the first cubic. The second cubic
    // collapses to a single twip position and adds nothing.
    const auto& segments = outline.subPaths()[0]->segments;
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[1]->Kind(), SwfSegment::SegmentKind::Straight);
    EXPECT_EQ(segments[1]->EndPoint(), (SwfPoint{40, 40}));

    // The point comes first, then the two chord ends. The test is exact, so 0.0001 off the chord
    // fails, but points that all round to the same twip pass even when they are not in line.
    EXPECT_TRUE(PointOnChord({5, 5}, {0, 0}, {10, 10}));
    EXPECT_FALSE(PointOnChord({5, 5.0001}, {0, 0}, {10, 10}));
    EXPECT_TRUE(PointOnChord({3.4, 2.6}, {3.2, 2.8}, {2.6, 3.1}));  // all round to (3, 3)
    EXPECT_FALSE(PointOnChord({3.6, 2.6}, {3.2, 2.8}, {2.6, 3.1}));
}

TEST(ShapeOutline, TangentIntersectionGivesTheControlPoint) {
    // A vertical start tangent: the control lies on it, at the end tangent's height.
    const Cubic vertical{{0, 0}, {0, 100}, {100, 200}, {200, 200}};
    // With control (0, 200), ex = (0 + 0 + 200 - 300) / 8 = -12.5 and ey = (0 + 800 + 200 - 900) /
    // 8 = 12.5. These values are exact in binary, so the tests can compare for equality and then
    // step one representable value lower to force a split.
    const double exactError = std::hypot(-12.5, 12.5);
    auto pieces = piecesOf(vertical, exactError);
    ASSERT_EQ(pieces.size(), 1u) << "an error equal to the tolerance is accepted";
    EXPECT_EQ(pieces[0].control, (SwfPoint{0, 200}));
    EXPECT_EQ(pieces[0].error, exactError);
    EXPECT_GT(piecesOf(vertical, std::nextafter(exactError, 0.0)).size(), 1u);

    // P0 = P1: no start tangent, so P2 is the control.
    const Cubic noStartTangent{{0, 0}, {0, 0}, {100, 100}, {200, 0}};
    // The control (100, 100) has an error of (37.5, 12.5), about 39.5, so a tolerance of 40 just
    // accepts it as one piece.
    pieces = piecesOf(noStartTangent, 40);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].control, (SwfPoint{100, 100}));
    EXPECT_FALSE(pieces[0].straight);

    // Parallel tangents have no intersection: P1 stands in.
    const Cubic parallel{{0, 0}, {100, 100}, {200, 100}, {300, 200}};
    pieces = piecesOf(parallel, 1000);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].control, (SwfPoint{100, 100}));
}

// Shapes chosen for the ways a tangent construction can go wrong: tangents that are parallel,
// cross, vanish or point away from each other. The tolerance test runs through the whole table,
// and the first entry also serves the bounded pieces test.
const Cubic kCubics[] = {
    {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}},           // arch
    {{0, 0}, {1000, 1000}, {0, 1000}, {1000, 0}},           // crossing controls
    {{0, 0}, {1500, 800}, {-500, 800}, {1000, 0}},          // loop
    {{0, 0}, {1000, 1000}, {-1000, 1000}, {0, 0}},          // closed loop
    {{0, 0}, {300, 600}, {700, -600}, {1000, 0}},           // inflection
    {{0, 0}, {0, 0}, {1000, 1000}, {1000, 1000}},           // controls on the ends
    {{-7, 3}, {20000, 14000}, {-3000, 27000}, {9000, -5}},  // long
    {{0, 0}, {1, 1}, {2, 0}, {3, 1}},                       // tiny
    {{0, 0}, {500, 0}, {500, 0}, {500, 500}},               // corner
};

// Every accepted piece's midpoint error is within the tolerance, and the pieces chain from the
// cubic's start to its end.
TEST(ShapeOutline, AcceptedPiecesStayWithinTheTolerance) {
    for (const auto& cubic : kCubics) {
        for (double tolerance : {0.1, 0.5, 1.0, 5.0, 40.0}) {
            const auto pieces = piecesOf(cubic, tolerance);
            ASSERT_FALSE(pieces.empty());
            EXPECT_EQ(pieces.front().cubic.p0, cubic.p0);
            EXPECT_EQ(pieces.back().cubic.p3, cubic.p3);
            for (size_t i = 0; i < pieces.size(); ++i) {
                const auto& piece = pieces[i];
                // A piece at the deepest level is accepted whatever its error. Staying above that
                // level shows that the tolerance, not the depth bound, ended the splitting.
                EXPECT_LT(piece.depth, kDeepestSplit) << cubic.p1.x << " tolerance " << tolerance;
                EXPECT_LE(midpointError(piece.cubic, piece.control), tolerance);
                if (i > 0) {
                    EXPECT_EQ(pieces[i - 1].cubic.p3, piece.cubic.p0);
                }
            }
        }
    }
}

// Tolerances at or below zero, NaN and huge ones, on cubics up to 2^30 twips across: the
// approximation ends after at most 2^16 pieces, no deeper than its bound.
TEST(ShapeOutline, AnyToleranceEndsInBoundedPieces) {
    const double big = 1 << 30;
    const Cubic cubics[] = {
        {{-big / 2, -big / 2}, {big / 2, -big / 2}, {-big / 2, big / 2}, {big / 2, big / 2}},
        {{0, 0}, {big, big}, {-big, big}, {0, 0}},
        {{0, 0}, {big, 0}, {big, 1}, {0, 1}},
        kCubics[0],
    };
    // NaN needs care because it compares false with every number: a plain check of error against
    // it would accept nothing before the depth bound. The assertions after the loops show it being
    // replaced by the smallest tolerance, as zero is.
    const double tolerances[] = {0, -1, kNaN, 1e-300, std::numeric_limits<double>::infinity(), 1e300};
    for (const auto& cubic : cubics) {
        for (double tolerance : tolerances) {
            const auto pieces = piecesOf(cubic, tolerance);
            EXPECT_LE(pieces.size(), 1u << kDeepestSplit);
            EXPECT_EQ(pieces.back().cubic.p3, cubic.p3);
            for (const auto& piece : pieces) {
                EXPECT_LE(piece.depth, kDeepestSplit);
                // Pieces at the bound are left out, because they may exceed the tolerance. The
                // others are held against the effective tolerance, since the raw one may be zero,
                // negative or NaN.
                if (piece.depth < kDeepestSplit) {
                    EXPECT_LE(piece.error, EffectiveTolerance(tolerance));
                }
            }
        }
    }
    EXPECT_EQ(EffectiveTolerance(0), kSmallestTolerance);
    EXPECT_EQ(EffectiveTolerance(kNaN), kSmallestTolerance);
    EXPECT_EQ(EffectiveTolerance(2.5), 2.5);
    EXPECT_EQ(EffectiveTolerance(1e300), kLargestTolerance);
}

// Through the outline, such cubics still give records that fit their fields.
TEST(ShapeOutline, HugeCubicsWriteRecordsThatFit) {
    // The largest coordinate a move can carry: 2^30 would need 32 bits with its sign, one more
    // than the five-bit width field can announce. Going from -edge to edge spans nearly 2^31, so
    // the curves must be split however loose the tolerance is.
    const double edge = (1 << 30) - 1;
    for (double tolerance : {0.0, 1.0, 1e300}) {
        SwfOutline outline(false);
        outline.MoveTo(false, -edge, -edge);
        outline.CurveTo(edge, -edge, -edge, edge, edge, edge, tolerance);
        outline.CurveTo(-edge, edge, edge, -edge, -edge, -edge, tolerance);
        auto shape = writtenShape(outline);
        SwfBitWriter counter;
        shape->Write(counter);
        const auto path = testing::rebuildPath(testing::decodedShape(*shape));
        EXPECT_EQ(path.back().to, (testing::Point{static_cast<int64_t>(-edge), static_cast<int64_t>(-edge)}));
    }
}

// Twips are divided by 20, so (30, 50) prints as 1.5,2.5. Changing the line style starts a second
// sub-path without a move, and its string therefore opens with Q and does not name its start
// point.
TEST(ShapeOutline, PathStringsListEachSubPathInDrawingUnits) {
    SwfOutline outline(false);
    outline.MoveTo(false, 20, 40);
    outline.LineTo(30, 50);
    outline.SetLineStyle(nullptr);
    outline.QuadTo(100, 0, 200, -10);
    const auto paths = outline.PathStrings();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], "M 1,2 L 1.5,2.5 ");
    EXPECT_EQ(paths[1], "Q 5,0 10,-0.5 ");
}

// A glyph's move also selects fill style 1, in the one bit a glyph shape gives it.
TEST(ShapeOutline, GlyphMovesSelectTheGlyphFill) {
    SwfOutline outline(false);
    outline.MoveTo(true, 1, -1);
    outline.LineTo(2, -1);
    TagShape glyph(false, false);
    outline.Write(glyph);
    glyph.AppendEnd();
    // After the widths (one fill bit, no line bits) comes a change record with flags 01101 for
    // line, fill 1 and move. The move is (1, -1) in two bits each, then fill index 1. The line
    // flag is set but takes no bits, as the line width is zero. The edge (1, 0) is written as a
    // horizontal one in two bits.
    EXPECT_EQ(testing::writtenBits([&](SwfBitWriter& w) { glyph.Write(w); }),
              testing::bitBytes("0001 0000 0 01101 00010 01 11 1 11 0000 0 0 01 000000"));
}

TEST(ShapeOutline, SegmentsTranslateEveryPoint) {
    // The constructor takes start, end, control, while QuadTo takes the control before the end.
    // The three points differ so that a mix-up would show.
    SwfCurveSegment curve({0, 0}, {10, 10}, {5, 0});
    curve.Translate(1, -1);
    EXPECT_EQ(curve.start, (SwfPoint{1, -1}));
    EXPECT_EQ(curve.control, (SwfPoint{6, -1}));
    EXPECT_EQ(curve.EndPoint(), (SwfPoint{11, 9}));
    SwfDisplacement move({3, 3}, true);
    move.Translate(-3, 0);
    EXPECT_EQ(move.EndPoint(), (SwfPoint{0, 3}));
}

}  // namespace
}  // namespace swf
