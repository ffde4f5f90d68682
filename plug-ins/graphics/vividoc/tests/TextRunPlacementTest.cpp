// A run's box and matrix on the page, horizontal and vertical (both metric
// branches), through a page transformation, a rotated or scaled run matrix
// and a baseline shift, upright for the host's text matrices and mirrored
// for one that does not flip; and the letter spacing of a run's glyph pairs.
#include "vividoc_textruns/TextRunPlacement.h"

#include "vividoc_textruns/RunSpacing.h"

#include <gtest/gtest.h>

namespace {

using namespace vividoc;

// Checks where a run lands on the page and what letter spacing its glyph gaps give, against tables
// of fixed numbers. A placement case starts from one horizontal run, With alters a copy, and
// ComputeTextRunPlacement turns it into a box corner and a matrix. The spacing tests feed gaps to
// a RunSpacing one at a time and read the spacing of those it took; Reset starts a new run.
struct PlacementCase {
    const char* what;
    TextRunPlacementInput run;
    double left, top;
    TSMatrix matrix;
};

// The host's text matrices flip the page's y axis: glyphs rise from the baseline.
TextRunPlacementInput Horizontal() {
    TextRunPlacementInput run;
    run.runMatrix = {1, 0, 0, -1, 0, 0};
    // The baseline at 20 less the ascent 8 puts the origin at y 12, and the box is grown by 2, so
    // the plain case expects its corner at (8, 10) and its matrix at (10, 12).
    run.x0 = 10, run.y0 = 20, run.width = 30, run.ascent = 8, run.descent = 2;
    return run;
}

// The run comes by value, so a change leaves the caller's run untouched; the plain function
// pointer takes only lambdas that capture nothing.
TextRunPlacementInput With(TextRunPlacementInput run, void (*change)(TextRunPlacementInput&)) {
    change(run);
    return run;
}

TEST(TextRunPlacement, TheGrownBoxAndTheRunMatrixArePlacedOnThePage) {
    const PlacementCase cases[] = {
        {"plain", Horizontal(), 8, 10, {1, 0, 0, 1, 10, 12}},
        {"a page scaled and moved",
         With(Horizontal(), [](TextRunPlacementInput& r) { r.page = {2, 0, 0, 2, 5, 5}; }),
         21,
         25,
         {2, 0, 0, 2, 25, 29}},
        {"the run matrix's translation taken out and put back",
         With(Horizontal(),
              [](TextRunPlacementInput& r) {
                  r.runMatrix = {1, 0, 0, -1, 100, 50};
                  // Less the translation this is the plain run's (10, 20) again, so the result is
                  // the plain one moved by (100, 50).
                  r.x0 = 110, r.y0 = 70;
              }),
         108,
         60,
         {1, 0, 0, 1, 110, 62}},
        {"a half-size component shifted down",
         With(Horizontal(),
              [](TextRunPlacementInput& r) {
                  r.runMatrix = {0.5, 0, 0, -0.5, 0, 0};
                  r.rx = r.ry = 0.5;
                  // The shift moves the origin from 12 to 15 and the box from 10 to 13, while
                  // ascent and margin keep their full size.
                  r.baselineShift = 3;
              }),
         8,
         13,
         {0.5, 0, 0, 0.5, 10, 15}},
        {"a text matrix that keeps the page's y axis draws the run mirrored",
         With(Horizontal(), [](TextRunPlacementInput& r) { r.runMatrix = {1, 0, 0, 1, 0, 0}; }),
         8,
         -24,
         {1, 0, 0, -1, 10, -12}},
        {"a quarter turn",
         With(Horizontal(), [](TextRunPlacementInput& r) { r.runMatrix = {0, 1, 1, 0, 0, 0}; }),
         -24,
         8,
         {0, 1, -1, 0, -12, 10}},
        {"vertical with vertical metrics",
         With(Horizontal(),
              [](TextRunPlacementInput& r) {
                  r.vertical = true;
                  // Together they lift the origin by 8, from 20 to 12, just where the ascent put
                  // it.
                  r.verticalFirst = -5, r.verticalSecond = -3;
              }),
         8,
         10,
         {1, 0, 0, 1, 10, 12}},
        {"vertical without, below the baseline",
         With(Horizontal(),
              [](TextRunPlacementInput& r) {
                  r.vertical = true;
                  // The 12 does not reach the placed matrix, whose scale stays 1, and the origin
                  // falls below the baseline, at 20 + 8 = 28.
                  r.runMatrix = {12, 0, 0, -12, 0, 0};
              }),
         8,
         26,
         {1, 0, 0, 1, 10, 28}},
        {"vertical without, above the baseline, moved by it",
         With(Horizontal(),
              [](TextRunPlacementInput& r) {
                  r.vertical = true;
                  r.runMatrix = {12, 0, 0, -12, 0, 0};
                  r.y0 = -4;
              }),
         4,
         -22,
         {1, 0, 0, 1, 6, -20}},
        {"vertical ratios swap rows",
         With(Horizontal(),
              [](TextRunPlacementInput& r) {
                  r.vertical = true;
                  r.verticalFirst = 5;
                  // For a vertical run ry scales the first row and rx the second, giving {3, 0, 0,
                  // 2}.
                  r.rx = 2, r.ry = 3;
              }),
         8,
         13,
         {3, 0, 0, 2, 10, 15}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TextRunPlacement placed = ComputeTextRunPlacement(c.run);
        EXPECT_NEAR(placed.left, c.left, 1e-9);
        EXPECT_NEAR(placed.top, c.top, 1e-9);
        const double got[6] = {placed.matrix.a, placed.matrix.b,  placed.matrix.c,
                               placed.matrix.d, placed.matrix.tx, placed.matrix.ty};
        const double want[6] = {c.matrix.a, c.matrix.b, c.matrix.c, c.matrix.d, c.matrix.tx, c.matrix.ty};
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "term " << i;
    }
}

TEST(RunSpacing, GapsDriftingWithinTheToleranceStayAndAJumpEndsTheRun) {
    struct Case {
        const char* what;
        std::vector<double> gaps;
        int accepted;  // how many before the first refusal
        double letterSpacing;
    };
    const Case cases[] = {
        {"steady", {1, 1, 1}, 3, 1},
        {"drifting, each near the last", {0.2, 0.6, 1.0, 1.4}, 4, 0.8},
        {"a jump", {0.2, 0.3, 1.5}, 2, 0.25},
        {"the text's first pair sets the reference", {3, 3.2}, 2, 3.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunSpacing spacing;
        int accepted = 0;
        for (size_t i = 0; i < c.gaps.size(); ++i) {
            // Each gap after the first is held against the last one accepted, so 0.2 to 1.4 passes
            // in steps of 0.4 though its ends lie 1.2 apart.
            if (!spacing.Accept(c.gaps[i], i == 0, 0.5)) break;
            ++accepted;
        }
        EXPECT_EQ(accepted, c.accepted);
        // A refused gap stays out of the mean: in the jump case (0.2 + 0.3) / 2 is 0.25.
        EXPECT_NEAR(spacing.LetterSpacing(), c.letterSpacing, 1e-12);
    }
}

TEST(RunSpacing, ARunAfterACutHoldsItsFirstGapAgainstNothing) {
    RunSpacing spacing;
    EXPECT_TRUE(spacing.Accept(3, true, 0.5));
    spacing.Reset();
    EXPECT_EQ(spacing.LetterSpacing(), 0) << "a one-glyph run";
    // Without the first-pair flag the reference after a reset is 0, so 3 lies outside the
    // tolerance of 0.5.
    EXPECT_FALSE(spacing.Accept(3, false, 0.5));
    // Still held against 0, since the refused 3 did not become the reference.
    EXPECT_TRUE(spacing.Accept(0.4, false, 0.5));
}

}  // namespace
