/*
 * Builds movies full of random shapes from a fixed seed, writes them to disk, has them checked in
 * one batch and compares each decoded path with the calls that drew it. RandomShapes supplies the
 * values and the drawing calls, and randomMovie spreads them over several kinds of shape. The
 * recorded drawings must stay in the order in which the shapes are written, because decoded shapes
 * are matched to them by position alone.
 */
#include "ShapeDrawing.h"
#include "ShapeGeometry.h"
#include "SwfTesting.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfClippingShape.h"
#include "swf/SwfShape2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace swf {
namespace {

using testing::ShapeDrawing;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One generator feeds every choice, so adding, removing or reordering a draw changes all the
// shapes after it. The generator's sequence is fixed by the standard, but the real distribution is
// not, so coordinates may differ between standard libraries.
class RandomShapes {
public:
    explicit RandomShapes(uint32_t seed) : random_(seed) {}

    // Huge coordinates make long chains of records; only some movies get them.
    bool allowHuge = false;

    // Gives 0 to n - 1. n must be at least 1, because the remainder by zero is undefined.
    uint32_t pick(uint32_t n) { return static_cast<uint32_t>(random_() % n); }
    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }

    // A coordinate in drawing units: mostly ordinary (often on a half twip), sometimes tiny, the
    // last one again, huge, beyond what a record holds, or not a number at all.
    double coordinate() {
        const uint32_t kind = pick(100);
        // Rounding to 1/40 of a drawing unit gives steps of half a twip, which puts many values
        // right on the rounding boundary.
        if (kind < 62) return std::round(uniform(-200, 200) * 40) / 40;
        if (kind < 76) return uniform(-0.05, 0.05);
        // The remembered value is the previous coordinate of either axis, so a repeat often makes
        // y equal to x. It can also repeat a NaN or an infinity.
        if (kind < 93) return last_;
        // 5.3e7 units are 1.06e9 twips, just below 2^30, while the 6e7 in the next list is 1.2e9
        // and lies beyond it. Movies without huge values get 0.5 and draw no further random
        // numbers for it.
        if (kind < 96) return allowHuge ? (pick(2) ? 1 : -1) * uniform(1e6, 5.3e7) : 0.5;
        const double wild[] = {6e7, -1e12, 1e300, kNaN, kInfinity, -kInfinity};
        return wild[pick(std::size(wild))];
    }

    double next() { return last_ = coordinate(); }

    double tolerance() {
        const double tolerances[] = {1, 0, -5, kNaN, 1e-9, 0.5, 20, 1e300, kInfinity};
        return tolerances[pick(std::size(tolerances))];
    }

    float component() {
        const float values[] = {0, 1, 0.5f, 0.25f, 2, -1, std::nanf("")};
        return values[pick(std::size(values))];
    }

    SwfLineStyle lineStyle() {
        const float widths[] = {0, 0.01f, 0.05f, 1, 3.5f, 1e6f, -1, std::nanf("")};
        SwfLineStyle style;
        style.width = widths[pick(std::size(widths))];
        style.red = component(), style.green = component(), style.blue = component(),
        style.alpha = component();
        // Caps and joins run from -1 to 3, so negative values reach the writer too.
        style.cap = static_cast<int32_t>(pick(5)) - 1;
        style.join = static_cast<int32_t>(pick(5)) - 1;
        style.miterLimit = pick(2) ? 3.5f : 1e9f;
        style.closed = static_cast<uint8_t>(pick(2));
        style.pixelHinting = static_cast<uint8_t>(pick(2));
        return style;
    }

    // Makes 1 to 25 calls, weighted two in nine for moves, two for lines, three for curves and one
    // each for closing and changing the line style. The path calls go through the drawing, whose
    // record of them is the expected result later, while the fill is set on the shape itself.
    void draw(SwfShape& shape, ShapeDrawing& drawing) {
        if (pick(3)) shape.SetFillStyle(SwfSolidFill(component(), component(), component(), component()));
        const uint32_t calls = 1 + pick(25);
        for (uint32_t i = 0; i < calls; ++i) {
            switch (pick(9)) {
            case 0:
            case 1: {
                // Two declarators are evaluated from left to right, so x is drawn before y.
                // Calling next() twice within an argument list would leave that order to the
                // compiler.
                const double x = next(), y = next();
                drawing.MoveTo(x, y);
                break;
            }
            case 2:
            case 3: {
                const double x = next(), y = next();
                drawing.LineTo(x, y);
                break;
            }
            case 4:
            case 5:
            case 6: {
                double p[6];
                for (double& value : p) value = next();
                drawing.CurveTo(p[0], p[1], p[2], p[3], p[4], p[5]);
                break;
            }
            case 7:
                drawing.ClosePath();
                break;
            default: {
                const SwfLineStyle style = lineStyle();
                drawing.SetLineStyle(pick(4) ? &style : nullptr);
                break;
            }
            }
        }
    }

private:
    std::mt19937 random_;
    double last_ = 0;
};

// Movie and drawings are held by pointer, so moving this struct into the test's vector leaves them
// at their addresses. Members are destroyed in reverse order, so the drawings go before the movie.
struct RandomMovie {
    std::unique_ptr<SwfAnimation> movie = std::make_unique<SwfAnimation>();
    std::vector<std::unique_ptr<ShapeDrawing>> drawings;  // in the order the shapes are written
};

// Five shapes a movie: plain, DefineShape4 and clipping shapes of the movie, and plain shapes of
// a frame, which are written after the movie's.
RandomMovie randomMovie(RandomShapes& random) {
    RandomMovie made;
    SwfAnimation& movie = *made.movie;
    const int32_t flags[] = {0, SwfAnimation::kExportSwf4Shapes, SwfAnimation::kExportPathsArePostScript,
                             SwfAnimation::kExportSwf4Shapes | SwfAnimation::kExportPathsArePostScript};
    movie.exportFlags = flags[random.pick(4)];
    movie.cubicTolerance = random.tolerance();
    SwfFrame* frame = movie.NewFrame(true);
    std::vector<std::unique_ptr<ShapeDrawing>> frameDrawings;
    for (int i = 0; i < 5; ++i) {
        const uint32_t kind = random.pick(4);
        SwfShape* shape = kind == 0   ? movie.NewShape()
                          : kind == 1 ? movie.NewShape2()
                          : kind == 2 ? movie.NewClippingShape()
                                      : frame->NewShape();
        shape->BeginDefinition();
        auto drawing = std::make_unique<ShapeDrawing>(*shape);
        // A clipping shape has a line style without any call from the test, so the drawing is told
        // which one to expect: 0.05 units, or one twip.
        if (kind == 2) {
            SwfLineStyle hairline;
            hairline.width = 0.05f;
            drawing->ExpectLineStyle(&hairline);
        }
        random.draw(*shape, *drawing);
        shape->EndDefinition();
        (kind == 3 ? frameDrawings : made.drawings).push_back(std::move(drawing));
    }
    for (auto& drawing : frameDrawings) made.drawings.push_back(std::move(drawing));
    return made;
}

// Dozens of random shapes in one batch (fifty times as many under `scripts/test --long`): every
// movie passes the checker, and every shape's decoded path is what was drawn, call by call.
TEST(ShapeRandom, RandomShapesPassAndKeepTheirPoints) {
    testing_support::TempDir folder(L"swfrandomshapes");
    RandomShapes random(20261214);
    // The movies stay alive until the checker has run, because the comparison at the end needs the
    // calls recorded in their drawings.
    std::vector<RandomMovie> movies;
    std::vector<testing_support::SwfCheckedMovie> files;
    const int kMovies = testing_support::testDepth(12, 600);
    for (int i = 0; i < kMovies; ++i) {
        // One movie in ten gets huge coordinates: numbers 0 and 10 of the usual twelve.
        random.allowHuge = i % 10 == 0;
        movies.push_back(randomMovie(random));
        const auto path = folder / (L"random" + std::to_wstring(i) + L".swf");
        testing::writeFile(path, testing::writtenMovie(*movies.back().movie));
        files.push_back({path, "FWS", movies.back().movie->swfVersion});
    }
    const auto result = testing_support::checkSwfMovies(files);
    // Decoding reads the checker's output, so a failed run stops here. The message is cut to 20000
    // characters to stay readable.
    ASSERT_EQ(result.exitCode, 0) << result.output.substr(0, 20000);
    const auto decoded = testing::decodedMovies(result.output);
    ASSERT_EQ(decoded.size(), movies.size());
    size_t matched = 0;
    for (size_t m = 0; m < movies.size(); ++m) {
        ASSERT_EQ(decoded[m].shapes.size(), movies[m].drawings.size()) << m;
        for (size_t s = 0; s < movies[m].drawings.size(); ++s) {
            const auto match = testing::matchPath(testing::rebuildPath(decoded[m].shapes[s]),
                                                  movies[m].drawings[s]->calls());
            EXPECT_FALSE(match.failure)
                << "movie " << m << " shape " << s << ": " << match.failure.value_or("");
            matched += !match.failure;
        }
    }
    // Guards against a run that compares too little: with five shapes a movie, twelve movies must
    // give 60 matches, and empty lists would not pass unnoticed.
    EXPECT_EQ(matched, movies.size() * 5);
}

}  // namespace
}  // namespace swf
