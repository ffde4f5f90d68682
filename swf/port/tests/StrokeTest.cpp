// Stroke through the port, judged by the SWF checker: which form a stroke
// takes (a native line in a plain or an extended shape, or a filled outline),
// what its line style says, how the clip is honoured, and how big outlines are.
#include "PortTesting.h"
#include "SharpestCorner.h"
#include "hostdoc/DocumentReader.h"
#include "hostdoc/PagePainter.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <sstream>

namespace {

using namespace vantry_testing;
using vantry::SWFGraphicsPort;

// A shape with line styles counts as extended when it carries this tag; with any other tag it
// counts as plain.
constexpr int kExtendedShapeTag = 83;

enum class Form { Plain, Extended, Outline };

const char* formName(Form form) {
    return form == Form::Plain ? "plain line" : form == Form::Extended ? "extended line" : "outline";
}

// The form of the one shape a stroke made.
Form formOf(const CheckedShape& shape) {
    // A shape with no line styles reads as an outline, and so does the empty stand-by shape from
    // onlyShape. A missing shape is therefore reported by onlyShape's own expectations, not by the
    // form.
    if (shape.lines.empty()) return Form::Outline;
    return shape.tagCode == kExtendedShapeTag ? Form::Extended : Form::Plain;
}

// Twice the area of the outline's polygons by the shoelace rule, in square twips;
// curves count by their end points.
double areaOf(const CheckedShape& shape) {
    double twice = 0;
    // The edge from the last point back to the first is not added, so a polygon must end on its
    // starting point to give its full area.
    for (const auto& polygon : shape.subpaths)
        for (size_t i = 0; i + 1 < polygon.size(); ++i)
            twice += double(polygon[i].first) * polygon[i + 1].second -
                     double(polygon[i + 1].first) * polygon[i].second;
    // The sum keeps its sign across all subpaths until here, so a hole wound the other way is
    // subtracted, and the direction of the whole outline does not matter.
    return std::fabs(twice) / 2;
}

// Cases run in a fixed order: page() opens a movie, lineState() and any dash, matrix or clip set
// the state, strokeWith() draws, and written() or checked() takes the result. Tables collect their
// movies first and pass them to the checker together.
class Stroke : public PortTest {
protected:
    SWFGraphicsPort& page(KIVInt32 version = 9) { return open(400, 300, false, version); }
    // A new movie and a clean host for the next case of a table.
    void restart() {
        // The test framework has already run SetUp once and will run TearDown once more at the
        // end, so tearing down first keeps the two paired however many cases a table has.
        TearDown();
        kept.clear();
        SetUp();
    }

    // Values go to the port unchanged, so tests can pass zero, negative, huge or NaN widths and
    // limits. All four settings are written each time, so none is left over from an earlier
    // stroke.
    void lineState(float width, KIVInt32 cap, KIVInt32 join, float miterLimit = 10) {
        call([&](SWFGraphicsPort& q) {
            q.SetLineWidth(width);
            q.SetLineCap(cap);
            q.SetLineJoin(join);
            q.SetMiterLimit(miterLimit);
        });
    }
    void strokeWith(KIVContainer paint, const std::function<void(SWFGraphicsPort&)>& path) {
        call([&](SWFGraphicsPort& q) {
            // Starting a new path keeps segments of an earlier stroke out of this one, which
            // matters because a stroke that draws nothing leaves its path in place.
            q.NewPath();
            path(q);
            q.SetColorServer(paint, nullptr, 0);
            q.Stroke();
        });
    }
    // The result refers into the movie passed in, so callers keep that movie in a named variable
    // for as long as they use the shape.
    const CheckedShape& onlyShape(const CheckedMovie& movie) {
        EXPECT_TRUE(movie.passed) << movie.output;
        EXPECT_EQ(movie.shapes.size(), 1u) << movie.output;
        // The expectations above do not stop the test, so an empty movie still gets here. The
        // static shape gives the returned reference something that outlives the call.
        static const CheckedShape none;
        return movie.shapes.empty() ? none : movie.shapes.front();
    }
};

// An open path with one right-angled join at (110, 10) and two free ends, so caps and join both
// matter.
void corner90(SWFGraphicsPort& q) {
    q.MoveTo(10, 10);
    q.LineTo(110, 10);
    q.LineTo(110, 60);
}

// A corner of 10° at (110, 50).
void corner10(SWFGraphicsPort& q) {
    // The last leg runs back to about (11.5, 67.4), nearly over the first one, which leaves 10°
    // between the two legs.
    const double radians = 10 * std::numbers::pi / 180;
    q.MoveTo(10, 50);
    q.LineTo(110, 50);
    q.LineTo(float(110 - 100 * std::cos(radians)), float(50 + 100 * std::sin(radians)));
}

// A single curve has no join between segments, so its cases turn on the caps.
void arch(SWFGraphicsPort& q) {
    q.MoveTo(10, 10);
    q.CurveTo(40, 80, 80, 80, 110, 10);
}

void zeroLengthStart(SWFGraphicsPort& q) {
    q.MoveTo(10, 10);
    q.LineTo(10, 10);
    q.LineTo(100, 10);
}

struct FormCase {
    const char* name;
    KIVInt32 version;
    KIVInt32 cap, join;
    float miterLimit;
    // A plain function pointer is enough because the paths capture nothing.
    void (*path)(SWFGraphicsPort&);
    bool dashed;
    bool skewed;
    Form expected;
};

// Miter length over line width is 1 / sin(angle / 2). A right angle gives 1.41, well under a limit
// of 10. A 10° corner gives 1 / sin(5°) = 11.47, so limit 10 cuts it and the stroke becomes an
// outline, while limit 12 lets it stay a native line. With a round join the limit has no say,
// hence the extended line at limit 1.
const FormCase kFormCases[] = {
    {"round caps and join, version 6", 6, 1, 1, 10, corner90, false, false, Form::Plain},
    {"round caps and join, version 7", 7, 1, 1, 10, corner90, false, false, Form::Plain},
    {"round caps and join, version 8", 8, 1, 1, 10, corner90, false, false, Form::Plain},
    {"round caps and join, version 100", 100, 1, 1, 10, corner90, false, false, Form::Plain},
    {"round caps and join, version 102", 102, 1, 1, 10, corner90, false, false, Form::Plain},
    {"round caps and join, version 103", 103, 1, 1, 10, corner90, false, false, Form::Plain},
    {"butt caps, miter join, version 7", 7, 0, 0, 10, corner90, false, false, Form::Outline},
    {"butt caps, miter join, version 8", 8, 0, 0, 10, corner90, false, false, Form::Extended},
    {"butt caps, miter join, version 100", 100, 0, 0, 10, corner90, false, false, Form::Outline},
    {"butt caps, miter join, version 102", 102, 0, 0, 10, corner90, false, false, Form::Outline},
    {"square caps, bevel join, version 9", 9, 2, 2, 10, corner90, false, false, Form::Extended},
    {"round caps, miter join, version 9", 9, 1, 0, 10, corner90, false, false, Form::Extended},
    {"dashed round line", 9, 1, 1, 10, corner90, true, false, Form::Outline},
    {"10 degree corner, miter limit 10", 9, 0, 0, 10, corner10, false, false, Form::Outline},
    {"10 degree corner, miter limit 12", 9, 0, 0, 12, corner10, false, false, Form::Extended},
    {"10 degree corner, round join", 9, 0, 1, 1, corner10, false, false, Form::Extended},
    {"curve with butt caps", 9, 0, 1, 10, arch, false, false, Form::Outline},
    {"curve with round caps, miter join", 9, 1, 0, 10, arch, false, false, Form::Extended},
    {"zero-length line after the move", 9, 1, 1, 10, zeroLengthStart, false, false, Form::Outline},
    {"skewed base matrix", 9, 1, 1, 10, corner90, false, true, Form::Outline},
    {"miter limit 0", 9, 0, 0, 0, corner90, false, false, Form::Outline},
    {"negative miter limit", 9, 0, 0, -5, corner90, false, false, Form::Outline},
    {"miter limit not a number", 9, 0, 0, NAN, corner90, false, false, Form::Outline},
    {"huge miter limit", 9, 0, 0, 1e30f, corner10, false, false, Form::Extended},
};

TEST_F(Stroke, TakesTheFormTheLineStatePaintAndPlayerAllow) {
    std::vector<testing_support::SwfCheckedMovie> movies;
    for (const FormCase& c : kFormCases) {
        SCOPED_TRACE(c.name);
        // Every row gets a new movie, so dashes and matrices from one row cannot reach the next.
        restart();
        page(c.version);
        lineState(2, c.cap, c.join, c.miterLimit);
        if (c.dashed) {
            const float dash[] = {6, 4};
            call([&](SWFGraphicsPort& q) { q.SetLineDash(0, 2, dash); });
        }
        if (c.skewed) {
            // Under a skew a round pen turns into an ellipse, so the line's thickness depends on
            // its direction and no single width can describe it.
            const KIVMatrix skew{1, 0, 0.5f, 1, 0, 0};
            call([&](SWFGraphicsPort& q) { q.Concat(&skew); });
        }
        strokeWith(rgb(0, 0, 1), c.path);
        // Every row must draw without an error, even those with a zero, negative or NaN miter
        // limit; they fall back to an outline instead.
        EXPECT_EQ(heldError(), "");
        movies.push_back(written());
    }
    const std::vector<CheckedMovie> checked = checkedAll(movies);
    // Results are matched to rows by index, so each row must add exactly one movie, in table
    // order.
    for (size_t i = 0; i < checked.size(); ++i) {
        SCOPED_TRACE(kFormCases[i].name);
        // Comparing names instead of enum values makes a failure print the two forms in words.
        EXPECT_STREQ(formName(formOf(onlyShape(checked[i]))), formName(kFormCases[i].expected))
            << checked[i].output;
    }
}

TEST_F(Stroke, NativeLineStylesCarryWidthCapsJoinAndMiter) {
    SWFGraphicsPort& p = page(9);
    const uint16_t before = p.GetCurrentDepth();
    // The scale stays in force for both strokes below, so each width is doubled before it becomes
    // twips.
    call([&](SWFGraphicsPort& q) { q.Scale(2, 2); });
    lineState(3, 2, 0, 300);
    strokeWith(rgba(0.5f, 1, 0, 0), corner90);
    lineState(1.5f, 1, 1);
    strokeWith(rgb(0, 1, 0), corner90);
    EXPECT_EQ(p.GetCurrentDepth() - before, 2);
    const CheckedMovie movie = checked();
    ASSERT_TRUE(movie.passed) << movie.output;
    ASSERT_EQ(movie.shapes.size(), 2u) << movie.output;
    // 3 units under a scale of 2 is 120 twips; a square cap; the miter limit
    // stops at 255, the field 0xFF00, which the parser reads as a signed 8.8 value.
    ASSERT_EQ(movie.shapes[0].lines.size(), 1u) << movie.output;
    // The width is 3 * 2 * 20 = 120. The field 0xFF00 is 65280, which read as a signed 16-bit
    // value is 65280 - 65536 = -256. The closing 128 is the paint's 0.5 scaled to 255 and rounded
    // up from 127.5.
    EXPECT_EQ(movie.shapes[0].lines[0], "120 2 2 2 -256 1 0 255 0 0 128") << movie.output;
    EXPECT_NE(movie.shapes[0].edges, "-") << movie.output;
    ASSERT_EQ(movie.shapes[1].lines.size(), 1u) << movie.output;
    // The width is 1.5 * 2 * 20 = 60. Only the start of the style is compared.
    EXPECT_EQ(movie.shapes[1].lines[0].substr(0, 4), "60 0") << movie.output;
    EXPECT_NE(movie.shapes[1].tagCode, kExtendedShapeTag);
}

// Lines ignore the state's constant alpha; only a colour space with alpha gives them one.
TEST_F(Stroke, LinesWithoutAlphaStayOpaqueUnderAConstantAlpha) {
    page(9);
    lineState(2, 1, 1);
    // If this alpha reached the line, the last number of its colour would be about 64 instead of
    // 255.
    call([&](SWFGraphicsPort& q) { q.SetAlpha(0.25f, 0); });
    strokeWith(rgb(1, 0, 0), corner90);
    const CheckedMovie movie = checked();
    const CheckedShape& shape = onlyShape(movie);
    ASSERT_EQ(shape.lines.size(), 1u) << movie.output;
    const std::string& line = shape.lines[0];
    // The expected colour is 11 characters long, so this compares the end of the style whatever
    // comes before it. The style must be at least that long, or substr throws.
    EXPECT_EQ(line.substr(line.size() - 11), "255 0 0 255") << movie.output;
}

struct ClipCase {
    const char* name;
    float x0, x1;  // a horizontal line at y 25 inside a clip of (0, 0)-(50, 50)
    bool afterCurveToV;
    size_t shapes;
    int clipLayers;
    int depthsUsed;
};

TEST_F(Stroke, HonoursTheClipByAskingWhereTheGrownBoundsLie) {
    // A crossing line needs two shapes, the clip and the stroke, at two depths. In the last row
    // both strokes bring their own clip, which makes four shapes and two layers, although the
    // second line lies wholly inside and would otherwise need one shape.
    const ClipCase cases[] = {
        {"wholly outside", 100, 150, false, 0, 0, 0},
        {"wholly inside", 10, 40, false, 1, 0, 1},
        {"crossing", 30, 80, false, 2, 1, 2},
        {"inside after a CurveToV", 10, 40, true, 4, 2, 2},
    };
    std::vector<testing_support::SwfCheckedMovie> movies;
    std::vector<int> depthsUsed;
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        SWFGraphicsPort& p = page(9);
        lineState(1, 1, 1);
        call([&](SWFGraphicsPort& q) {
            q.NewPath();
            q.Rect(0, 0, 50, 50);
            q.Clip();
            q.NewPath();
        });
        if (c.afterCurveToV) {
            // The first CurveToV makes every later native stroke clip itself.
            strokeWith(rgb(0, 0, 0), [](SWFGraphicsPort& q) {
                q.MoveTo(60, 60);
                q.CurveToV(70, 90, 90, 60);
            });
        }
        // Read after the CurveToV stroke, so the difference counts only the depths of the line
        // under test.
        const uint16_t before = p.GetCurrentDepth();
        strokeWith(rgb(0, 0, 0), [&](SWFGraphicsPort& q) {
            q.MoveTo(c.x0, 25);
            q.LineTo(c.x1, 25);
        });
        EXPECT_EQ(heldError(), "");
        depthsUsed.push_back(p.GetCurrentDepth() - before);
        if (c.shapes == 0) {
            // The path is looked at before written() and the next restart, while the port still
            // holds this case's state.
            EXPECT_FALSE(p.gstates().current().path.empty()) << "the path stays when nothing is drawn";
        }
        movies.push_back(written());
    }
    const std::vector<CheckedMovie> checked = checkedAll(movies);
    for (size_t i = 0; i < checked.size(); ++i) {
        const ClipCase& c = cases[i];
        const CheckedMovie& movie = checked[i];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(movie.passed) << movie.output;
        EXPECT_EQ(movie.shapes.size(), c.shapes) << movie.output;
        int layers = 0;
        for (const CheckedPlacement& placement : movie.placements) {
            // A clip depth of 0 marks an ordinary placement; the others are clip layers.
            if (placement.clipDepth == 0) continue;
            ++layers;
            // The clip reaches just one depth above its own, where its stroke sits, so it cannot
            // cut anything placed later.
            EXPECT_EQ(placement.clipDepth, placement.depth + 1) << movie.output;
        }
        EXPECT_EQ(layers, c.clipLayers) << movie.output;
        EXPECT_EQ(depthsUsed[i], c.depthsUsed);
    }
}

struct OutlineCase {
    const char* name;
    KIVInt32 cap;
    double expectedArea;  // in square units, for a line 100 long and 4 wide
};

// Version 7 draws every line that is not round at both ends and corners as an outline.
TEST_F(Stroke, OutlinesCoverTheLineAndItsCaps) {
    // The body is 100 * 4 = 400. Two square caps add 2 * 4 each, giving 416; two round caps make
    // one full circle of radius 2, giving about 412.57.
    const OutlineCase cases[] = {
        {"butt caps", 0, 100 * 4},
        {"square caps", 2, 100 * 4 + 4 * 4},
        {"round caps", 1, 100 * 4 + std::numbers::pi * 2 * 2},
    };
    std::vector<testing_support::SwfCheckedMovie> movies;
    for (const OutlineCase& c : cases) {
        restart();
        page(7);
        // The line has no corner, so the miter join does not change its area. It does keep the
        // round-cap case from being round throughout, which version 7 would draw as a plain line.
        lineState(4, c.cap, 0);
        strokeWith(rgb(0, 0, 0), [](SWFGraphicsPort& q) {
            q.MoveTo(50, 50);
            q.LineTo(150, 50);
        });
        movies.push_back(written());
    }
    const std::vector<CheckedMovie> checked = checkedAll(movies);
    for (size_t i = 0; i < checked.size(); ++i) {
        const OutlineCase& c = cases[i];
        const CheckedMovie& movie = checked[i];
        SCOPED_TRACE(c.name);
        const CheckedShape& shape = onlyShape(movie);
        ASSERT_EQ(formOf(shape), Form::Outline) << movie.output;
        // A square unit is 20 * 20 = 400 square twips. The 2 percent leaves room for round caps,
        // which measure slightly small because areaOf replaces their curves with straight chords.
        EXPECT_NEAR(areaOf(shape) / 400, c.expectedArea, 0.02 * c.expectedArea) << movie.output;
    }
}

TEST_F(Stroke, ThinOutlinesAreWidenedToATenthOfAUnit) {
    page(7);
    // A width of 0.02 unit is 0.4 twip, less than the smallest step a shape can hold.
    lineState(0.02f, 0, 0);
    strokeWith(rgb(0, 0, 0), [](SWFGraphicsPort& q) {
        q.MoveTo(50, 50);
        q.LineTo(150, 50);
    });
    const CheckedMovie movie = checked();
    const auto box = boundsOf(onlyShape(movie));
    EXPECT_EQ(box[3] - box[1], 2) << movie.output;  // 0.1 unit is 2 twips
    // The length stays 100 * 20 = 2000 twips: butt caps add nothing, and the widening acts only
    // across the line.
    EXPECT_EQ(box[2] - box[0], 2000) << movie.output;
}

// Bad line states and paths end in a line, an outline or a held error; never
// in a crash, a hang or a movie the checker refuses.
TEST_F(Stroke, DegenerateInputEndsInALineAnOutlineOrAnError) {
    const float widths[] = {0, -3, NAN, 1e30f, 2};
    const float limits[] = {0, -1, NAN, 1e30f, 4};
    // The patterns cover a total length of zero, a negative entry, a dash far longer than the
    // path, and a very long array.
    const std::vector<std::vector<float>> dashes = {{0, 0}, {-2, 3}, {1e30f, 1}, std::vector<float>(5000, 1)};
    const std::vector<std::function<void(SWFGraphicsPort&)>> paths = {
        [](SWFGraphicsPort& q) { q.MoveTo(5, 5); },
        zeroLengthStart,
        [](SWFGraphicsPort& q) {
            q.MoveTo(5, 5);
            q.LineTo(50, 5);
            q.LineTo(50, 5);
            q.LineTo(5, 5);   // a turn of 180°
            q.LineTo(90, 5);  // and of 0°
        },
        corner10,
    };
    std::vector<testing_support::SwfCheckedMovie> movies;
    // Four paths and five widths have no common factor, so 20 rounds pair each width with each
    // path once.
    for (size_t round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        restart();
        page(round % 2 ? 8 : 7);
        // Different divisors keep the settings from moving in step. Round 7, for example, takes a
        // NaN width, cap 1, join 2 and limit 1e30, under version 8 with the dash {-2, 3}.
        lineState(widths[round % 5], KIVInt32(round % 3), KIVInt32((round / 3) % 3), limits[(round / 2) % 5]);
        // These rounds also have path index 3, so the dash patterns are all tried on the 10°
        // corner.
        if (round % 4 == 3) {
            const auto& dash = dashes[(round / 4) % dashes.size()];
            call([&](SWFGraphicsPort& q) { q.SetLineDash(0, KIVInt32(dash.size()), dash.data()); });
        }
        strokeWith(rgb(0, 0, 0), paths[round % paths.size()]);
        // A held error is an allowed ending here, so it is not examined; the movie must still pass
        // the checker.
        movies.push_back(written());
    }
    const std::vector<CheckedMovie> checked = checkedAll(movies);
    for (size_t round = 0; round < checked.size(); ++round)
        EXPECT_TRUE(checked[round].passed) << round << "\n" << checked[round].output;
}

// Random polylines and curves under random line states: each native line's
// edge bounds, made by the host's outline, agree with the bounds of the same
// stroke drawn as an outline under version 7.
TEST_F(Stroke, NativeEdgeBoundsAgreeWithTheOutlineForm) {
    // The fixed seed makes every run draw the same strokes, so a failure can be repeated.
    std::mt19937 random(20261214);
    const int kRounds = testing_support::testDepth(40, 400);
    std::vector<int> seeds;
    for (int round = 0; round < kRounds; ++round) seeds.push_back(int(random()));
    const auto drawAll = [&](const std::vector<int>& strokes, KIVInt32 version) {
        std::vector<testing_support::SwfCheckedMovie> movies;
        for (const int seed : strokes) {
            // Each stroke has its own generator started from its seed, so drawing it again under
            // another version repeats the same numbers. Any draw that depended on the version
            // would break the pairing.
            std::mt19937 same(seed);
            std::uniform_int_distribution<int> pick(0, 2);
            std::uniform_real_distribution<float> at(20, 280);
            restart();
            page(version);
            // Round caps are left out on purpose of the comparison: an all-round stroke would be a
            // plain line under version 7 and give no outline to measure.
            const KIVInt32 cap = pick(same) == 0 ? 2 : 0;
            // Widths run from 1.5 to 8 and miter limits from 4 to 30, so some sharp corners pass
            // the limit and others do not.
            lineState(1 + at(same) / 40, cap, pick(same), 2 + at(same) / 10);
            strokeWith(rgb(0, 0, 0), [&](SWFGraphicsPort& q) {
                q.MoveTo(at(same), at(same));
                const int segments = 1 + pick(same) * 2;
                for (int i = 0; i < segments; ++i) q.LineTo(at(same), at(same));
                if (pick(same) == 0) q.ClosePath();
            });
            movies.push_back(written());
        }
        return checkedAll(movies);
    };
    const std::vector<CheckedMovie> natives = drawAll(seeds, 9);
    std::vector<int> extended;
    std::vector<const CheckedMovie*> nativeLines;
    for (size_t i = 0; i < natives.size(); ++i) {
        // Strokes that version 9 itself drew as outlines have no native edge bounds to compare, so
        // they are dropped.
        if (natives[i].shapes.size() != 1 || formOf(natives[i].shapes[0]) != Form::Extended) continue;
        extended.push_back(seeds[i]);
        // The pointers refer into natives, which must not change from here on. This list and
        // extended grow together, so index i names the same stroke in both and in outlines.
        nativeLines.push_back(&natives[i]);
    }
    const std::vector<CheckedMovie> outlines = drawAll(extended, 7);
    for (size_t i = 0; i < outlines.size(); ++i) {
        const CheckedMovie& native = *nativeLines[i];
        const CheckedMovie& outline = outlines[i];
        ASSERT_EQ(outline.shapes.size(), 1u) << outline.output;
        long edges[4];
        // The edge text lists both x values before both y values, while the box is x, y, x, y,
        // hence the reading order 0, 2, 1, 3.
        std::istringstream(native.shapes[0].edges) >> edges[0] >> edges[2] >> edges[1] >> edges[3];
        const auto box = boundsOf(outline.shapes[0]);
        // The tolerance is 20 twips, one unit.
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(edges[j], box[j], 20) << native.output << outline.output;
    }
    // Without this the test could pass with hardly anything compared, should most strokes stop
    // being native lines.
    EXPECT_GT(extended.size(), 10u);
}

// The first item sets every line property; the second leaves out width, miter limit and dash,
// which shows the painter's defaults.
constexpr const char* kStrokedPage = R"({
  "hostdoc": 1,
  "name": "Stroked page",
  "paints": {"Red": {"rgb": [1, 0, 0]}, "Blue": {"rgb": [0, 0, 1]}},
  "pages": [{"uid": 1, "bounds": [0, 0, 200, 100], "items": [
    {"uid": 2, "path": "M 10 10 L 90 10 L 90 40",
     "stroke": {"paint": "Blue", "width": 3, "cap": 2, "join": 2, "miter": 4, "dash": [6, 2], "phase": 1}},
    {"uid": 3, "rect": [110, 20, 150, 60], "fill": "Red", "stroke": {"paint": "Blue", "cap": 1, "join": 1}}
  ]}]
})";

// The host's painter strokes with the whole line state, and fills before it strokes.
TEST_F(Stroke, ThePainterStrokesWithTheItemsLineState) {
    hostdoc::Document document;
    hostdoc::DocumentError error;
    ASSERT_TRUE(hostdoc::readDocument(kStrokedPage, "stroked.json", document, error)) << error.text();
    open(200, 100);
    std::vector<std::string> log;
    hostdoc::PainterOptions options;
    options.log = &log;
    EXPECT_EQ(hostdoc::DrawPage(acquire(), portHandle, document, 0, options), nullptr);
    std::string calls;
    for (const std::string& line : log) calls += line + "\n";
    // The calls are matched as one unbroken run, so an extra or reordered call fails too. The dash
    // line reads phase 1, two entries, then 6 and 2.
    EXPECT_NE(calls.find("NewPath\nMoveTo 10 10\nLineTo 90 10\nLineTo 90 40\nSetLineWidth 3\nSetLineCap 2\n"
                         "SetLineJoin 2\nSetMiterLimit 4\nSetLineDash 1 2 6 2\nSetColorServer"),
              std::string::npos)
        << calls;
    // The fill is enclosed by GSave and GRestore, and the line state follows with no second Rect,
    // because the stroke uses the same path. The omitted properties appear as width 1, miter limit
    // 10 and an empty dash.
    EXPECT_NE(calls.find("NewPath\nRect 110 20 150 60\nGSave\nSetColorServer paint#2{rgb 1 0 0} null 0\nFill\n"
                         "GRestore\nSetLineWidth 1\nSetLineCap 1\nSetLineJoin 1\nSetMiterLimit 10\n"
                         "SetLineDash 0 0\nSetColorServer"),
              std::string::npos)
        << calls;
    const CheckedMovie movie = checked();
    ASSERT_TRUE(movie.passed) << movie.output;
    // Shapes come in drawing order: the dashed stroke, the rectangle's fill, then its stroke.
    ASSERT_EQ(movie.shapes.size(), 3u) << movie.output;
    EXPECT_EQ(formOf(movie.shapes[0]), Form::Outline) << "dashed";
    EXPECT_EQ(movie.shapes[1].fill, "255 0 0 255") << movie.output;
    EXPECT_EQ(formOf(movie.shapes[2]), Form::Plain) << movie.output;
}

struct CornerCase {
    const char* name;
    std::vector<float> points;
    // Each entry goes with one x, y pair in points: 0 moves, 1 draws a line, three 2s make a
    // curve, and 3 closes and carries the start point.
    std::vector<KIVInt32> ops;
    double degrees;
};

TEST(SharpestCorner, MeasuresEveryVertexWithAPointBeforeAndAfterIt) {
    // The expected angle is the smallest in the path, and 180 means no corner. In the closing case
    // the start sees (100, 0) and (100, 10), so atan(10 / 100) = 5.71°. In the last case,
    // measuring the final line against the one before the close would give 84.3°, so 90 shows that
    // it starts afresh.
    const CornerCase cases[] = {
        {"no corner", {0, 0, 10, 0}, {0, 1}, 180},
        {"right angle", {0, 0, 10, 0, 10, 10}, {0, 1, 1}, 90},
        {"straight on", {0, 0, 10, 0, 20, 0}, {0, 1, 1}, 180},
        {"turning back", {0, 0, 10, 0, 0, 0}, {0, 1, 1}, 0},
        {"the closing corner", {0, 0, 100, 0, 100, 10, 0, 0}, {0, 1, 1, 3}, std::atan2(10, 100) * 180 / std::numbers::pi},
        {"no closing corner back at the start", {0, 0, 100, 0, 100, 100, 0, 0, 0, 0}, {0, 1, 1, 1, 3}, 45},
        {"a curve's start against its first control point",
         {0, 0, 10, 0, 0, 1, 5, 5, 20, 0},
         {0, 1, 2, 2, 2},
         std::atan2(1, 10) * 180 / std::numbers::pi},
        {"a vertex on its neighbour", {0, 0, 10, 0, 10, 0, 0, 1}, {0, 1, 1, 1}, 180},
        {"a line after a close starting afresh", {0, 0, 10, 0, 10, 10, 0, 10, 0, 0, -10, 1}, {0, 1, 1, 1, 3, 1}, 90},
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double radians = vantry::SharpestCorner(KIVInt32(c.ops.size()), c.points.data(), c.ops.data());
        EXPECT_NEAR(radians * 180 / std::numbers::pi, c.degrees, 1e-4);
    }
    // With a count of zero the null arrays are acceptable, and the answer is the straight angle
    // that stands for no corner.
    EXPECT_DOUBLE_EQ(vantry::SharpestCorner(0, nullptr, nullptr), std::numbers::pi);
}

}  // namespace
