// Text lists turned into paths: outline operators mapped through the matrix
// into a segment buffer, curves taking their three points, any operator
// outside 0 to 3 failing the whole outline, and lists whose texts cannot be
// read giving no path.
#include "vividoc_helpers/TextListGeometry.h"

#include "FontOutlines.h"
#include "GlyphTexts.h"
#include "PlugInClientTesting.h"
#include "kiv/kiv_fz.h"
#include "kiv/kiv_rov.h"
#include "vividoc/HostObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using namespace vividoc;
using TextListGeometry = vividoc_testing::PlugInClientTest;

// Each operator has its own x and y in points, the closing one included, and a curve is three
// curve operators in a row. Six operators therefore go with twelve floats.
struct Outline {
    std::vector<KIVInt32> ops;
    std::vector<float> points;
};

TEST_F(TextListGeometry, OutlinePointsAreMappedThroughTheMatrixAndCurvesTakeThreePoints) {
    start();
    const Outline glyph{
        {kROVPathMove, kROVPathLine, kROVPathCurve, kROVPathCurve, kROVPathCurve, kROVPathClose},
        {0, 0, 2048, 0, 2048, 1024, 1024, 2048, 0, 2048, 0, 0}};
    // Back from 2048 units, then scaled by 10 and moved by (5, 7).
    const KIVMatrix t{10.0f / 2048, 0, 0, 10.0f / 2048, 5, 7};
    PathSegmentBuffer buffer;
    ASSERT_TRUE(AppendOutline(buffer, 6, glyph.ops.data(), glyph.points.data(), t));
    ASSERT_EQ(buffer.count(), 6);
    const std::vector<KIVInt32> ops(buffer.ops(), buffer.ops() + 6);
    EXPECT_EQ(ops, glyph.ops);
    const std::vector<float> points(buffer.points(), buffer.points() + 12);
    // The matrix works on each point in turn: (2048, 1024) becomes 2048 * 10 / 2048 + 5 = 15 and
    // 1024 * 10 / 2048 + 7 = 12. The closing point (0, 0) is mapped as well, to (5, 7).
    EXPECT_EQ(points, (std::vector<float>{5, 7, 15, 7, 15, 12, 10, 17, 5, 17, 5, 7}));
}

TEST_F(TextListGeometry, AnOutlineOperatorOutside0To3OrACurveCutShortFails) {
    start();
    const KIVMatrix identity{1, 0, 0, 1, 0, 0};
    const float points[] = {0, 0, 1, 1, 2, 2};
    // There are points enough for three operators in each case, so only the operators decide the
    // answer. The last case fails because a curve needs three curve operators and the outline ends
    // after two.
    const struct {
        std::vector<KIVInt32> ops;
        bool accepted;
    } cases[] = {
        {{kROVPathMove, kROVPathLine, kROVPathClose}, true},
        {{kROVPathMove, 4, kROVPathLine}, false},
        {{kROVPathMove, -1, kROVPathLine}, false},
        {{kROVPathMove, kROVPathCurve, kROVPathCurve}, false},
    };
    for (const auto& c : cases) {
        // A new buffer for each case keeps what a failed outline may have left out of the next
        // one.
        PathSegmentBuffer buffer;
        EXPECT_EQ(AppendOutline(buffer, KIVInt32(c.ops.size()), c.ops.data(), points, identity), c.accepted)
            << c.ops[1];
    }
}

TEST_F(TextListGeometry, AnEmptyListMakesAPathWithoutPoints) {
    start();
    const CFZTextList list = NewEmptyFZTextList();
    ASSERT_FALSE(list.empty());
    CROVPath path;
    ASSERT_TRUE(TextListToPath(list, nullptr, false, path));
    ASSERT_FALSE(path.empty());
    // The count starts at -1, so the 0 expected below must have been written by the call.
    KIVInt32 count = -1, flags = 0;
    const float* points = nullptr;
    const KIVInt32* ops = nullptr;
    ASSERT_EQ(path.proc<kivclient::ROVPathRows::GetPathPoints>()(path.get(), &count, &points, &ops, &flags),
              nullptr);
    EXPECT_EQ(count, 0);
    const IntegerBounds bounds = GetFZTextListBounds(list, nullptr);
    // The four edges joined by OR are 0 only if each of them is 0.
    EXPECT_EQ(bounds.left | bounds.top | bounds.right | bounds.bottom, 0);
}

TEST_F(TextListGeometry, AListHoldingSomethingOtherThanATextGivesNoPath) {
    start();
    KIVContainer notText = vividoc_testing::newContainer("VividocTestHolder", "VividocTestHolderInterface");
    const CFZTextList list = NewEmptyFZTextList();
    ASSERT_EQ(list.proc<kivclient::FZTextListRows::AddText>()(list.get(), notText), nullptr)
        << "the list takes any container";
    vividoc_testing::releaseContainer(notText);
    CROVPath path;
    // Adding the wrong container succeeded above, so it is the conversion that has to notice it.
    // An empty list gives a path without points, whereas this failure gives no path at all.
    EXPECT_FALSE(TextListToPath(list, nullptr, false, path));
    EXPECT_TRUE(path.empty());
}

TEST_F(TextListGeometry, TheOutlinesOfHAndGLandWhereFontToolsPutsThem) {
    start();
    const kivhost_testing::FontToolsGlyph h = kivhost_testing::fontToolsGlyph('H');
    const kivhost_testing::FontToolsGlyph g = kivhost_testing::fontToolsGlyph('g');
    ASSERT_TRUE(h.read && g.read) << h.failure << g.failure;
    KIVContainer font = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
    ASSERT_NE(font, nullptr);
    const float s = 18;
    const vividoc_testing::PlacedGlyph hAt{h.glyphId, 30, 100}, gAt{g.glyphId, 45.5f, 100};
    // H and g go into two separate texts of one list, so the path has to gather outlines across
    // texts and not just within one.
    CFZTextList list = NewFZTextList(vividoc_testing::NewGlyphText(font, s, {hAt}));
    ASSERT_FALSE(list.empty());
    ASSERT_EQ(list.proc<kivclient::FZTextListRows::AddText>()(
                  list.get(), vividoc_testing::NewGlyphText(font, s, {gAt}).get()),
              nullptr);
    vividoc_testing::releaseContainer(font);  // the texts hold it

    // The union of both glyphs' exact bounds, under the matrix the path is asked with.
    const KIVMatrix matrices[] = {{1, 0, 0, 1, 0, 0}, {2, 0, 0, -2, 10, 500}};
    // The second matrix doubles, flips y and moves: the origin of H at (30, 100) lands at (70,
    // 300). The flip swaps top and bottom, which is why all four corners are mapped before the
    // smallest and largest are taken.
    for (const KIVMatrix& m : matrices) {
        // The box starts inside out, so the first corner replaces all four values.
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (const auto& [glyph, at] : {std::pair{h, hAt}, std::pair{g, gAt}})
            for (int corner = 0; corner < 4; ++corner) {
                // The corner's low bit picks the left or right bound and its high bit the lower or
                // upper one. Font units become text units by size / unitsPerEm before the glyph's
                // position is added.
                const double x = glyph.bounds[corner % 2 ? 2 : 0] * s / glyph.unitsPerEm + at.x;
                const double y = glyph.bounds[corner / 2 ? 3 : 1] * s / glyph.unitsPerEm + at.y;
                const double mx = m.a * x + m.c * y + m.tx, my = m.b * x + m.d * y + m.ty;
                x0 = std::min(x0, mx), x1 = std::max(x1, mx), y0 = std::min(y0, my), y1 = std::max(y1, my);
            }
        CROVPath path;
        ASSERT_TRUE(TextListToPath(list, &m, false, path));
        float box[4] = {1, 1, 0, 0};
        ASSERT_EQ(path.proc<kivclient::ROVPathRows::GetBoundingBox>()(path.get(), nullptr, box), nullptr);
        // An error in the path grows with the matrix, so the tolerance does too: 0.01 for the
        // first matrix and 0.02 for the second.
        const double tolerance = 0.01 * std::fabs(m.a);
        EXPECT_NEAR(box[0], x0, tolerance);
        EXPECT_NEAR(box[1], y0, tolerance);
        EXPECT_NEAR(box[2], x1, tolerance);
        EXPECT_NEAR(box[3], y1, tolerance);
    }
    // Integer bounds are rounded outwards so that they enclose the text: a left edge of 31.4 would
    // give 31 and a right edge of 54.2 would give 55. H stands first and sets the left edge, g
    // sets the right one.
    const IntegerBounds bounds = GetFZTextListBounds(list, nullptr);
    EXPECT_EQ(bounds.left, KIVInt32(std::floor(h.bounds[0] * s / h.unitsPerEm + hAt.x)));
    EXPECT_EQ(bounds.right, KIVInt32(std::ceil(g.bounds[2] * s / g.unitsPerEm + gAt.x)));
}

}  // namespace
