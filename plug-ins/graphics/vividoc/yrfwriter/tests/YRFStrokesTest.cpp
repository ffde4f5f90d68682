// Strokes: which ones the format's own stroke draws (weight under the matrix,
// joins the miter limit keeps) and which become their outline, filled and
// cut by the clip.
#include "YRFWriterFixture.h"

#include <cmath>
#include <vector>

namespace {

using namespace vividoc;
using vividoc_testing::PlainState;
using vividoc_testing::Rectangle;
using vividoc_testing::SolidPaint;

// Takes x and y in turn, one operation a point: the first is a move, the rest are lines. It needs
// at least one point, since ops[0] is written unconditionally. The path is left open, which is why
// no native stroke below is reported as closed.
CROVPath Polyline(const std::vector<float>& points) {
    std::vector<KIVInt32> ops(points.size() / 2, kROVPathLine);
    ops[0] = kROVPathMove;
    return NewROVPath(static_cast<KIVInt32>(ops.size()), points.data(), ops.data(), 0, false, false, false,
                      false, 2.0f, 0);
}

// Every shape of the page: "stroke caps joints miterLimit weight color" for a
// native stroke, "fill color subpaths" for an outline, then the data's bounds.
constexpr const char kStrokes[] = R"(
for item in included_symbols():
    for shape in item.iter(ns + 'DOMShape'):
        p = shape.find(ns + 'paths/' + ns + 'Path')
        data = p.get('data')
        stroke = p.find(ns + 'stroke/' + ns + 'Stroke')
        if stroke is not None:
            solid = stroke.find(ns + 'fill/' + ns + 'SolidColor')
            words = ['stroke', stroke.get('caps'), stroke.get('joints'), stroke.get('miterLimit'), stroke.get('weight'),
                     solid.get('color'), solid.get('alpha') or '-']
            if data.rstrip().endswith('z'): words.append('closed')
        else:
            solid = p.find(ns + 'fill/' + ns + 'SolidColor')
            words = ['fill', solid.get('color'), solid.get('alpha') or '-', str(data.count('M'))]
        numbers = [float(n) for n in re.findall(r'-?\d+(?:\.\d+)?', data)]
        xs, ys = numbers[0::2], numbers[1::2]
        words.append('%g %g %g %g' % (round(min(xs)), round(min(ys)), round(max(xs)), round(max(ys))))
        print(' '.join(words))
)";

// The tests draw with the fixture's one state_, so a matrix, clip or alpha set on it holds for
// every later stroke of the same test.
class YRFStrokes : public vividoc_testing::YRFWriterTest {
protected:
    void SetUp() override {
        YRFWriterTest::SetUp();
        port_->BeginDocument(nullptr, 612, 792, 1);
        expectNoError(beginPage());
        const CROVPaint paint = SolidPaint(0, 0, 1);
        ASSERT_FALSE(paint.empty());
        const float identity[6] = {1, 0, 0, 1, 0, 0};
        state_.SetColorServer(&paint, &identity, 0);
    }
    // Sets only the parameters and the path; paint, matrix, clip and alpha stay as state_ has
    // them. By the expected output, cap 0 is none and 1 is round, and join 0 is miter, 1 round and
    // 2 bevel. An empty dash gives a count of zero and a null pointer, a solid line. The dash
    // pointer is borrowed from the argument, which lives until Stroke has returned.
    void stroke(const CROVPath& path, float width, KIVInt32 cap, KIVInt32 join, float miterLimit,
                const std::vector<float>& dash = {}) {
        const StrokeParams params{width,
                                  cap,
                                  join,
                                  miterLimit,
                                  static_cast<KIVInt32>(dash.size()),
                                  dash.empty() ? nullptr : dash.data(),
                                  0.0f};
        state_.SetStrokeParams(&params, false);
        state_.SetPath(&path);
        expectNoError(port_->Stroke(&state_));
    }
    std::string strokes() { return endAndRead(std::string(vividoc_testing::kIncludedSymbols) + kStrokes); }
    // The fixture's state outlives the host, so its paint, path and clip are let go before the
    // base class stops the clients.
    void stopClients() override {
        state_.SetColorServer(nullptr, nullptr, 0);
        state_.SetPath(nullptr);
        state_.SetClip(nullptr);
        YRFWriterTest::stopClients();
    }
};

TEST_F(YRFStrokes, AStraightSolidStrokeIsNativeAndOpen) {
    stroke(Polyline({10, 100, 200, 100}), 4, 0, 1, 10);
    // The bounds are those of the centre line, not of the ink: y stays at 100 although the line is
    // 4 wide.
    EXPECT_EQ(strokes(), "stroke none round 10 4 #0000FF - 10 100 200 100\n");
}

TEST_F(YRFStrokes, TheWeightFollowsAUniformScale) {
    const float scale[6] = {1.5f, 0, 0, 1.5f, 0, 0};
    state_.SetMatrix(&scale);
    stroke(Polyline({10, 100, 200, 100}), 2, 1, 1, 10);
    // Weight and points are both written in device space: 2 * 1.5 = 3, and 10, 100 becomes 15,
    // 150.
    EXPECT_EQ(strokes(), "stroke round round 10 3 #0000FF - 15 150 300 150\n");
}

TEST_F(YRFStrokes, ADashedStrokeIsItsOutline) {
    stroke(Polyline({10, 100, 200, 100}), 4, 0, 1, 10, {10, 10});
    // Ten dashes of 10 along 190 units, each a closed outline 4 wide.
    EXPECT_EQ(strokes(), "fill #0000FF - 10 10 98 200 102\n");
}

// A corner of 10 degrees: its miter reaches 1 / sin 5 degrees, about 11.5 half-widths.
TEST_F(YRFStrokes, ASharpCornerIsOutlinedOnlyWhenItsMiterPassesTheLimit) {
    const float tenDegrees = 10 * 3.14159265f / 180;
    // The second leg turns back almost over the first and ends near 1.5, 182.6, which gives the
    // rounded bounds 0 183 100 200 of the native strokes.
    const CROVPath corner =
        Polyline({0, 200, 100, 200, 100 - 100 * std::cos(tenDegrees), 200 - 100 * std::sin(tenDegrees)});
    struct Case {
        KIVInt32 join;
        float miterLimit;
        bool outlined;
    };
    // The miter ratio of about 11.5 passes a limit of 4 but not one of 12, so only the first case
    // needs an outline. Round and bevel joins have no miter, and the limit of 4 does not matter to
    // them.
    const Case cases[] = {{0, 4, true}, {1, 4, false}, {2, 4, false}, {0, 12, false}};
    for (const Case& c : cases) stroke(corner, 2, 0, c.join, c.miterLimit);
    const std::string written = strokes();
    // The outlined case is stroked first and so must be the first line. Only its start is
    // compared, one subpath in blue; its bounds are left open.
    EXPECT_EQ(written.substr(0, written.find('\n') + 1).rfind("fill #0000FF - 1 ", 0), 0u) << written;
    EXPECT_NE(written.find("stroke none round 4 2 #0000FF - 0 183 100 200\n"), std::string::npos) << written;
    EXPECT_NE(written.find("stroke none bevel 4 2 #0000FF - 0 183 100 200\n"), std::string::npos) << written;
    EXPECT_NE(written.find("stroke none miter 12 2 #0000FF - 0 183 100 200\n"), std::string::npos) << written;
}

// A dot is its round cap outlined: a disc of the width about its point.
TEST_F(YRFStrokes, ADotIsOutlinedAsItsCap) {
    // Both points are the same, so the line has no length and only the cap leaves ink: 50 give or
    // take half of 6 is 47 to 53.
    stroke(Polyline({50, 50, 50, 50}), 6, 1, 1, 10);
    EXPECT_EQ(strokes(), "fill #0000FF - 1 47 47 53 53\n") << symbol(L"Page_");
}

TEST_F(YRFStrokes, TheClipCutsAStrokePartlyOutsideAndDropsOneWhollyOutside) {
    const CROVPath clip = Rectangle(0, 0, 100, 300);
    state_.SetClip(&clip);
    // The clip's right edge is at 100. The first stroke crosses it and is cut there, from 50 to
    // 100; the second starts at 150 and leaves nothing; the third lies inside and stays native.
    stroke(Polyline({50, 100, 200, 100}), 4, 0, 1, 10);
    stroke(Polyline({150, 200, 250, 200}), 4, 0, 1, 10);
    stroke(Polyline({20, 50, 80, 50}), 4, 0, 1, 10);
    EXPECT_EQ(strokes(), "fill #0000FF - 1 50 98 100 102\n"
                         "stroke none round 10 4 #0000FF - 20 50 80 50\n");
}

TEST_F(YRFStrokes, TheStateAlphaIsCarriedOnceByTheBlendSymbol) {
    state_.SetAlpha(0.5f, false);
    stroke(Polyline({10, 100, 200, 100}), 4, 0, 1, 10);
    stroke(Polyline({10, 100, 200, 100}), 4, 0, 1, 10, {5, 5});
    const std::string written = strokes();
    EXPECT_EQ(written.find("stroke none round 10 4 #0000FF - 10 100 200 100\n"), 0u) << written;
    // With a period of 10, the nineteenth dash starts at 190 and ends at 195. The dash after the
    // colour shows that the outline, like the native stroke, has no alpha of its own.
    EXPECT_NE(written.find("fill #0000FF - 19 10 98 195 102\n"), std::string::npos) << written;
    EXPECT_NE(symbol(L"Page_").find("<Color alphaMultiplier=\"0.5\"/>"), std::string::npos)
        << symbol(L"Page_");
}

}  // namespace
