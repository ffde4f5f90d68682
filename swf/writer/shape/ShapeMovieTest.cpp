/*
 * Checks shapes from drawing calls to decoded file. Builder functions each prepare a movie and
 * keep its drawings; the batch is written to files, run through a checker, and the decoded paths,
 * bounds and styles are compared with what was drawn. Movies and their decoded results are paired
 * by index, as are the drawings and shapes within each movie. The remaining tests look straight at
 * tags, outlines and failing writes, without the checker.
 */
#include "CubicApproximation.h"
#include "ShapeDrawing.h"
#include "ShapeGeometry.h"
#include "SwfTesting.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "support/ThrownCode.h"
#include "swf/DefineShapeTag.h"
#include "swf/OStreamBuffer.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfClippingShape.h"
#include "swf/SwfException.h"
#include "swf/SwfShape2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace swf {
namespace {

using testing::DecodedMovie;
using testing::DecodedShape;
using testing::ShapeDrawing;
using testing_support::thrownCode;

// Code 25 marks a movie's paths and is no shape, but it is tracked with the shape codes so that
// its place before each shape can be checked.
constexpr int kDefineShape = 2, kPathsArePostScript = 25, kDefineShape3 = 32, kDefineShape4 = 83;

// A movie of the batch: how it is built, and what its shapes must show.
struct ShapeMovie {
    explicit ShapeMovie(std::string name) : name(std::move(name)) {}

    std::string name;
    // Held on the heap so that its address stays the same when the ShapeMovie is moved into the
    // batch; shapes refer back to their movie as owner.
    std::unique_ptr<SwfAnimation> movie = std::make_unique<SwfAnimation>();
    // Held by pointer so that a reference returned by draw stays valid when a later drawing makes
    // the vector grow.
    std::vector<std::unique_ptr<ShapeDrawing>> drawings;  // one per written shape, in file order
    std::vector<int> shapeCodes;                          // the shape tag codes in file order
    bool checkBounds = true;
    // A value below zero skips the deviation check.
    double deviationAllowed = -1;  // for the cubics' chains, when checked

    // Opens the shape, so a builder calls this before its first drawing call and ends the
    // definition itself. Call it in file order, and only for shapes that will be written, because
    // drawings are matched to decoded shapes by index.
    ShapeDrawing& draw(SwfShape& shape) {
        shape.BeginDefinition();
        drawings.push_back(std::make_unique<ShapeDrawing>(shape));
        return *drawings.back();
    }
};

// Writes the movies to files and runs the checker once over the whole batch. The raw output is
// also handed back, so the caller can show it when the number of decoded movies is wrong.
std::vector<DecodedMovie> checkedMovies(std::vector<ShapeMovie>& movies, std::string& output) {
    testing_support::TempDir folder(L"swfshapes");
    std::vector<testing_support::SwfCheckedMovie> files;
    for (size_t i = 0; i < movies.size(); ++i) {
        const auto path = folder / (L"shape" + std::to_wstring(i) + L".swf");
        testing::writeFile(path, testing::writtenMovie(*movies[i].movie));
        // FWS is the signature of an uncompressed SWF file.
        files.push_back({path, "FWS", movies[i].movie->swfVersion});
    }
    const auto result = testing_support::checkSwfMovies(files);
    output = result.output;
    // The output is cut so that a failing batch does not flood the log. EXPECT is used because
    // ASSERT cannot appear in a function that returns a value.
    EXPECT_EQ(result.exitCode, 0) << result.output.substr(0, 20000);
    return testing::decodedMovies(result.output);
}

std::vector<int> shapeTagCodes(const DecodedMovie& movie) {
    std::vector<int> codes;
    for (int code : movie.tagCodes) {
        if (code == kDefineShape || code == kDefineShape3 || code == kDefineShape4 ||
            code == kPathsArePostScript) {
            codes.push_back(code);
        }
    }
    return codes;
}

// Compares one decoded shape with its drawing: the path piece by piece, the styles, the bounds.
void expectDrawn(const ShapeMovie& movie, const DecodedShape& shape, const ShapeDrawing& drawing) {
    const auto match = testing::matchPath(testing::rebuildPath(shape), drawing.calls());
    ASSERT_FALSE(match.failure) << movie.name << ": " << *match.failure;
    if (movie.checkBounds) {
        EXPECT_EQ(shape.bounds, match.bounds) << movie.name;
        // Empty for shapes decoded without edge bounds; otherwise both rectangles must equal the
        // bounds of the drawn path.
        if (shape.edgeBounds) {
            EXPECT_EQ(*shape.edgeBounds, match.bounds) << movie.name;
        }
    }
    if (movie.deviationAllowed < 0) return;
    for (const auto& cubic : match.cubics) {
        EXPECT_LE(testing::chainDeviation(cubic), movie.deviationAllowed)
            << movie.name << ": cubic to " << cubic.call.p3.x << "," << cubic.call.p3.y;
    }
}

SwfLineStyle lineStyle(float width, float red, int32_t cap = 0, int32_t join = 0) {
    SwfLineStyle style;
    style.width = width;
    style.red = red;
    style.alpha = 1;
    style.cap = cap;
    style.join = join;
    // Shows up in the decoded styles only with join 2, as 3.5 * 256 = 896.
    style.miterLimit = 3.5f;
    return style;
}

ShapeMovie solidWithStrokes() {
    ShapeMovie m{"DefineShape3 with a fill and stroked sub-paths"};
    SwfShape* shape = m.movie->NewShape();
    shape->SetFillStyle(SwfSolidFill(0.2f, 0.4f, 0.6f, 0.8f));
    ShapeDrawing& d = m.draw(*shape);
    // At 20 twips a pixel these widths are decoded as 1 and 60.
    const SwfLineStyle thin = lineStyle(0.05f, 1), wide = lineStyle(3, 0.5f);
    d.SetLineStyle(&thin);
    d.MoveTo(10, 10);
    d.LineTo(110, 10);
    // 110.025 and 60.975 pixels lie half way between two twips, so this point also exercises
    // rounding.
    d.LineTo(110.025, 60.975);
    d.ClosePath();
    d.SetLineStyle(&wide);
    d.MoveTo(200, 50);
    d.CurveTo(200, 150, 300, 150, 300, 50);
    d.CurveTo(300, -50, 250, 0, 200, 50);
    d.SetLineStyle(nullptr);  // keeps the wide line, grows the bounds by nothing
    d.LineTo(-20, -30);
    shape->EndDefinition();
    m.shapeCodes = {kDefineShape3};
    // Same form as in cubicTable: a tolerance of 1, plus 2 to leave room for pieces written in
    // whole twips.
    m.deviationAllowed = 1.0 + 2;
    return m;
}

ShapeMovie postScriptAndDefineShape() {
    ShapeMovie m{"export flags 5"};
    // The two flags act separately: one puts a marker tag before each shape, the other turns the
    // plain shape into a DefineShape. The shape from NewShape2 stays a DefineShape4 all the same.
    m.movie->exportFlags = SwfAnimation::kExportSwf4Shapes | SwfAnimation::kExportPathsArePostScript;
    SwfShape* plain = m.movie->NewShape();
    plain->SetFillStyle(SwfSolidFill(1, 0, 0, 0.5f));
    ShapeDrawing& d = m.draw(*plain);
    d.MoveTo(0, 0);
    d.LineTo(50, 0);
    d.CurveTo(60, 20, 40, 40, 25, 30);
    d.ClosePath();
    plain->EndDefinition();
    SwfShape2* extended = m.movie->NewShape2();
    ShapeDrawing& e = m.draw(*extended);
    const SwfLineStyle style = lineStyle(1, 0);
    e.SetLineStyle(&style);
    e.MoveTo(-5, -5);
    e.LineTo(5, 5);
    extended->EndDefinition();
    m.shapeCodes = {kPathsArePostScript, kDefineShape, kPathsArePostScript, kDefineShape4};
    return m;
}

ShapeMovie everyCapAndJoin() {
    ShapeMovie m{"DefineShape4 with every cap and join"};
    SwfShape2* shape = m.movie->NewShape2();
    ShapeDrawing& d = m.draw(*shape);
    for (int32_t cap = 0; cap < 3; ++cap) {
        for (int32_t join = 0; join < 3; ++join) {
            // The style lands at index 3 * cap + join, which the later style checks rely on. Width
            // and red vary too, so that mixed-up styles would be noticed.
            const SwfLineStyle style = lineStyle(0.5f + cap + join, 0.1f * join, cap, join);
            d.SetLineStyle(&style);
            const double x = 100 * cap, y = 100 * join;
            d.MoveTo(x, y);
            d.LineTo(x + 50, y);
            d.CurveTo(x + 80, y + 10, x + 80, y + 40, x + 50, y + 50);
            // Sub-paths with join 1 stay open, so the shape holds both open and closed strokes.
            if (join != 1) d.ClosePath();
        }
    }
    shape->EndDefinition();
    m.shapeCodes = {kDefineShape4};
    m.deviationAllowed = 1.0 + 2;
    return m;
}

ShapeMovie clippingShape() {
    ShapeMovie m{"clipping shape"};
    SwfClippingShape* shape = m.movie->NewClippingShape();
    // No fill is set here, yet the decoded shape must show an opaque red one: a clipping shape
    // brings its own.
    ShapeDrawing& d = m.draw(*shape);
    SwfLineStyle hairline;
    hairline.width = 0.05f;
    d.ExpectLineStyle(&hairline);
    d.MoveTo(5, 5);
    d.LineTo(95, 5);
    d.LineTo(95, 45);
    d.LineTo(5, 45);
    d.ClosePath();
    shape->EndDefinition();
    m.shapeCodes = {kDefineShape3};
    return m;
}

ShapeMovie manyLineStyles() {
    ShapeMovie m{"DefineShape4 with 300 stroked sub-paths"};
    SwfShape2* shape = m.movie->NewShape2();
    ShapeDrawing& d = m.draw(*shape);
    // The three cycles of 7, 11 and 3 repeat after 231 steps, so style 231 equals style 0. The
    // test still expects 300 entries, which means that equal styles are not merged. The number
    // also lies above the 254 that a DefineShape may hold.
    for (int i = 0; i < 300; ++i) {
        const SwfLineStyle style = lineStyle(0.1f * (i % 7), (i % 11) / 10.0f, i % 3, i % 3);
        d.SetLineStyle(&style);
        d.MoveTo(i, -i);
        d.LineTo(i + 10, i % 5);
        if (i % 2) d.ClosePath();
    }
    shape->EndDefinition();
    m.shapeCodes = {kDefineShape4};
    return m;
}

ShapeMovie longDeltas() {
    ShapeMovie m{"curves and lines with long deltas"};
    // A larger tolerance accepts pieces sooner, which limits the halvings on curves of this size.
    m.movie->cubicTolerance = 50;
    SwfShape* shape = m.movie->NewShape();
    ShapeDrawing& d = m.draw(*shape);
    // A line from -far to far spans 1.04e9 twips. Both ends stay below the coordinate limit of
    // 2^30, about 1.07e9, but an edge record has at most 17 bits for a delta, so each such line
    // must be broken into many records.
    const double far = 26000000;  // 5.2e8 twips
    d.MoveTo(-far, -far);
    d.LineTo(far, -far);
    d.CurveTo(far, far, -far, far, -far, -far + 1);
    d.CurveTo(0, 20000, 3000, -3000, 10000, 10000);
    d.LineTo(-far, far);
    shape->EndDefinition();
    m.shapeCodes = {kDefineShape3};
    m.checkBounds = false;  // pieces of a halved curve end off the bounds' points
    return m;
}

ShapeMovie cubicTable(double tolerance) {
    ShapeMovie m{"cubics at tolerance " + std::to_string(tolerance)};
    m.movie->cubicTolerance = tolerance;
    SwfShape* shape = m.movie->NewShape();
    ShapeDrawing& d = m.draw(*shape);
    // The rows cover special cases. The first has parallel vertical tangents and so no crossing,
    // the fourth ends where it starts, the seventh is only 3 twips wide, the eighth has equal
    // inner points, and the last doubles back between parallel horizontal tangents.
    const double cubics[][8] = {
        {0, 0, 0, 50, 50, 50, 50, 0},           {0, 0, 50, 50, 0, 50, 50, 0},
        {0, 0, 75, 40, -25, 40, 50, 0},         {0, 0, 50, 50, -50, 50, 0, 0},
        {0, 0, 15, 30, 35, -30, 50, 0},         {0, 0, 1000, 700, -150, 1350, 450, 0},
        {0, 0, 0.05, 0.05, 0.1, 0, 0.15, 0.05}, {0, 0, 25, 0, 25, 0, 25, 25},
        {0, 0, 500, 0, 500, 1, 0, 1},
    };
    for (size_t i = 0; i < std::size(cubics); ++i) {
        const double* c = cubics[i];
        // Shifts each cubic 200 pixels further right, as a sub-path of its own.
        const double dx = 200.0 * i;
        d.MoveTo(c[0] + dx, c[1]);
        d.CurveTo(c[2] + dx, c[3], c[4] + dx, c[5], c[6] + dx, c[7]);
    }
    shape->EndDefinition();
    m.shapeCodes = {kDefineShape3};
    // Uses the clamped value, so the movie with tolerance 0 is held to 0.1 + 2 = 2.1.
    m.deviationAllowed = EffectiveTolerance(tolerance) + 2;
    return m;
}

// A frame-made closed shape goes out with its frame; a movie-level shape left open is left out.
ShapeMovie frameShapeAndOpenMovieShape() {
    ShapeMovie m{"frame shape"};
    SwfFrame* frame = m.movie->NewFrame(true);
    // Never passed to draw, so it has no drawing and adds no expected tag code.
    m.movie->NewShape()->BeginDefinition();
    SwfShape* shape = frame->NewShape();
    ShapeDrawing& d = m.draw(*shape);
    d.MoveTo(1, 2);
    d.LineTo(3, 4);
    shape->EndDefinition();
    m.shapeCodes = {kDefineShape3};
    return m;
}

TEST(ShapeMovie, ShapesPassTheCheckerWithTheirGeometry) {
    std::vector<ShapeMovie> movies;
    // The style checks further down pick movies 0, 2, 3 and 4 by position, so a new movie belongs
    // at the end.
    movies.push_back(solidWithStrokes());
    movies.push_back(postScriptAndDefineShape());
    movies.push_back(everyCapAndJoin());
    movies.push_back(clippingShape());
    movies.push_back(manyLineStyles());
    movies.push_back(longDeltas());
    movies.push_back(cubicTable(1.0));
    movies.push_back(cubicTable(10.0));
    movies.push_back(cubicTable(0.0));
    movies.push_back(frameShapeAndOpenMovieShape());
    std::string output;
    const auto decoded = checkedMovies(movies, output);
    // Stops here on a mismatch, since the loop below indexes both lists alike.
    ASSERT_EQ(decoded.size(), movies.size()) << output.substr(0, 20000);
    for (size_t i = 0; i < movies.size(); ++i) {
        const ShapeMovie& movie = movies[i];
        EXPECT_EQ(shapeTagCodes(decoded[i]), movie.shapeCodes) << movie.name;
        ASSERT_EQ(decoded[i].shapes.size(), movie.drawings.size()) << movie.name;
        for (size_t s = 0; s < movie.drawings.size(); ++s) {
            SCOPED_TRACE(movie.name + ", shape " + std::to_string(s));
            expectDrawn(movie, decoded[i].shapes[s], *movie.drawings[s]);
        }
    }

    // Styles as the checker decoded them.
    const DecodedShape& solid = decoded[0].shapes[0];
    // 0.2, 0.4, 0.6 and 0.8 times 255.
    EXPECT_EQ(solid.fills, std::vector<std::string>{"solid 51 102 153 204"});
    // Two entries only: SetLineStyle(nullptr) in the builder adds no style. The red of 0.5 becomes
    // 128.
    EXPECT_EQ(solid.lineStyles,
              (std::vector<std::string>{"1 0 0 0 - 0 0 255 0 0 255", "60 0 0 0 - 0 0 128 0 0 255"}));
    const DecodedShape& caps = decoded[2].shapes[0];
    ASSERT_EQ(caps.lineStyles.size(), 9u);
    EXPECT_EQ(caps.lineStyles[0], "10 0 0 0 - 0 0 0 0 0 255");
    EXPECT_EQ(caps.lineStyles[1], "30 0 0 1 - 1 0 26 0 0 255");
    // Index 5 is cap 1 with join 2: the width is (0.5 + 1 + 2) * 20 = 70 and the red 0.2 * 255 =
    // 51.
    EXPECT_EQ(caps.lineStyles[5], "70 1 1 2 896 0 0 51 0 0 255");
    EXPECT_EQ(caps.lineStyles[8], "90 2 2 2 896 0 0 51 0 0 255");
    EXPECT_TRUE(caps.edgeBounds);
    const DecodedShape& clip = decoded[3].shapes[0];
    EXPECT_EQ(clip.fills, std::vector<std::string>{"solid 255 0 0 255"});
    EXPECT_EQ(clip.lineStyles, std::vector<std::string>{"1 0 0 0 - 0 0 0 0 0 255"});
    EXPECT_EQ(decoded[4].shapes[0].lineStyles.size(), 300u);
    for (const auto& piece : testing::rebuildPath(solid)) EXPECT_EQ(piece.fill1, 1);
}

TEST(ShapeMovie, ExplicitBoundsReplaceTheGatheredOnes) {
    SwfAnimation movie;
    SwfShape2* shape = movie.NewShape2();
    shape->BeginDefinition();
    shape->MoveTo(10, 10);
    shape->LineTo(20, 30);
    // The line reaches y = 30, or 600 twips, so a yMax of 400 in the tag can only come from this
    // call.
    shape->SetBounds(10, 10, 20, 20);
    shape->EndDefinition();
    const auto* tag = static_cast<DefineShapeTag4*>(shape->shapeTag());
    EXPECT_EQ((std::array{tag->bounds.xMin, tag->bounds.yMin, tag->bounds.xMax, tag->bounds.yMax}),
              (std::array{200, 200, 400, 400}));
    // Without explicit edge bounds they are the gathered ones, which contain the origin.
    EXPECT_EQ(
        (std::array{tag->edgeBounds.xMin, tag->edgeBounds.yMin, tag->edgeBounds.xMax, tag->edgeBounds.yMax}),
        (std::array{0, 0, 400, 600}));

    SwfShape2* edges = movie.NewShape2();
    // Set before the definition opens, and still kept. In twips -1.5 gives -30, 0.025 gives 0.5
    // and rounds to 1, 1e12 is clamped to 2^30 - 1, and NaN becomes 0.
    edges->SetEdgeBounds(-1.5, 0.025, 1e12, std::numeric_limits<double>::quiet_NaN());
    edges->BeginDefinition();
    edges->EndDefinition();
    const auto* edgeTag = static_cast<DefineShapeTag4*>(edges->shapeTag());
    EXPECT_EQ((std::array{edgeTag->edgeBounds.xMin, edgeTag->edgeBounds.yMin, edgeTag->edgeBounds.xMax,
                          edgeTag->edgeBounds.yMax}),
              (std::array{-30, 1, (1 << 30) - 1, 0}));
}

TEST(ShapeMovie, DrawingTakesTwipsOnlyWhileOpenAndOnlyWhatARecordHolds) {
    SwfAnimation movie;
    movie.cubicTolerance = 3.5;
    SwfShape* shape = movie.NewShape();
    // A new shape takes its tolerance from the movie.
    EXPECT_EQ(shape->tolerance, 3.5);
    shape->MoveTo(1, 1);  // not open yet: ignored
    shape->BeginDefinition();
    // Half a twip rounds away from zero on both axes, giving (1, -1).
    shape->MoveTo(0.025, -0.025);
    // The third value is exactly 2^30 twips, one more than the largest accepted coordinate.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          (1 << 30) / 20.0, -1e300};
    for (double value : bad) {
        shape->LineTo(value, 0);
        // One bad coordinate, here in the second control point, is enough to drop the whole curve.
        shape->CurveTo(1, 1, 2, value, 3, 3);
        shape->MoveTo(0, value);
    }
    shape->LineTo((1 << 30) / 20.0 - 0.05, 0);  // the largest coordinate a record holds
    shape->ClosePath();
    const auto& segments = shape->outline().subPaths().at(0)->segments;
    // The move, the long line and the closing segment; the twelve bad calls left nothing in this
    // sub-path.
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0]->EndPoint(), (SwfPoint{1, -1}));
    EXPECT_EQ(segments[1]->EndPoint(), (SwfPoint{(1 << 30) - 1, 0}));
    EXPECT_EQ(segments[2]->EndPoint(), (SwfPoint{1, -1}));
    shape->EndDefinition();
    EXPECT_EQ(shape->state, SwfDefinition::Closed);
    // Counted before the late calls, so that a second EndDefinition writing the outline again
    // would show as extra records.
    const size_t records = shape->shapeTag()->shape->records.size();
    shape->LineTo(5, 5);
    shape->EndDefinition();  // written once
    EXPECT_EQ(shape->shapeTag()->shape->records.size(), records);
    EXPECT_EQ(shape->outline().subPaths().at(0)->segments.size(), 3u);
}

TEST(ShapeMovie, FramesMakeShapesOnlyWhenOpenForDefinitions) {
    SwfAnimation movie;
    SwfFrame* closed = movie.NewFrame(false);
    // A frame made with false refuses definitions by returning null, so callers have to check the
    // result.
    EXPECT_EQ(closed->NewShape(), nullptr);
    EXPECT_EQ(closed->NewShape2(), nullptr);
    EXPECT_EQ(closed->NewClippingShape(), nullptr);
    SwfFrame* open = movie.NewFrame(true);
    SwfShape* shape = open->NewShape();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->owner, open);
    // The three refused requests used up no character id, so numbering starts at 1.
    EXPECT_EQ(shape->characterId, 1);
    EXPECT_EQ(open->NewClippingShape()->characterId, 2);
    EXPECT_EQ(movie.NewShape2()->owner, &movie);
    // A shape is listed with whoever made it: one with the movie, two with the frame.
    EXPECT_TRUE(movie.characters().size() == 1 && open->definitions().size() == 2);
}

// A frame-made shape still open when the timeline is gathered fails the write before any byte.
TEST(ShapeMovie, OpenFrameShapeFailsTheWriteAndWritesNothing) {
    SwfAnimation movie;
    // Left without EndDefinition. At movie level such a shape would just be left out of the file,
    // but in a frame it makes the write fail.
    SwfShape* shape = movie.NewFrame(true)->NewShape();
    shape->BeginDefinition();
    shape->LineTo(1, 1);
    OStreamBuffer sink;
    EXPECT_EQ(thrownCode<SwfException>([&] { movie.WriteSwf(sink, 8); }), SwfErrorCode::DefinitionStillOpen);
    EXPECT_TRUE(sink.Bytes().empty());
}

// More line styles than an index can select end the movie's write with LimitExceeded, before
// anything is written.
TEST(ShapeMovie, TooManyLineStylesFailTheWrite) {
    SwfAnimation movie;
    SwfShape* shape = movie.NewShape();
    shape->BeginDefinition();
    const SwfLineStyle style = lineStyle(1, 1);
    // Line style indices have at most 15 bits, so 32767 is the highest and 32768 styles are one
    // too many. Setting the same style again still adds an entry.
    for (int i = 0; i < 32768; ++i) shape->SetLineStyle(&style);
    shape->EndDefinition();
    OStreamBuffer sink;
    // The error comes from the write; ending the definition above does not report it.
    EXPECT_EQ(thrownCode<SwfException>([&] { movie.WriteSwf(sink, 8); }), SwfErrorCode::LimitExceeded);
    EXPECT_TRUE(sink.Bytes().empty());
}

}  // namespace
}  // namespace swf
