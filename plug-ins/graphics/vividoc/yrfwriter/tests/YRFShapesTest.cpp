// Filled shapes: a solid rectangle in device space, the state's alpha on the
// blend symbol and not again on the colour, and a fill the clip leaves
// nothing of.
#include "YRFWriterFixture.h"

namespace {

using namespace vividoc;
using vividoc_testing::PlainState;
using vividoc_testing::Rectangle;
using vividoc_testing::SolidPaint;

// Every shape of every symbol reachable from the page as "symbol: data color alpha".
constexpr const char kShapes[] = R"(
for item in included_symbols():
    for shape in item.iter(ns + 'DOMShape'):
        if shape.get('isDrawingObject') != 'true': print('not a drawing object')
        for p in shape.iter(ns + 'Path'):
            solid = p.find(ns + 'fill/' + ns + 'SolidColor')
            print(item.get('name') + ': ' + p.get('data') + ' ' + solid.get('color') + ' ' + (solid.get('alpha') or '-'))
)";

// Each test fills through port_ and then compares the whole of shapes() with one string, so the
// order of the fills and the names of the symbols count too.
class YRFShapes : public vividoc_testing::YRFWriterTest {
protected:
    void SetUp() override {
        YRFWriterTest::SetUp();
        port_->BeginDocument(nullptr, 612, 792, 1);
        expectNoError(beginPage());
    }
    // The matrix is the identity, so the square's numbers reach the file unchanged. Rectangle(10,
    // 20, 30, 40) takes two opposite corners, not a width and a height: the data runs from 10 20
    // to 30 40.
    PlainState red(float alpha) {
        const CROVPaint paint = SolidPaint(1, 0, 0);
        EXPECT_FALSE(paint.empty());
        PlainState state(alpha);
        const float identity[6] = {1, 0, 0, 1, 0, 0};
        state.SetColorServer(&paint, &identity, 0);
        const CROVPath square = Rectangle(10, 20, 30, 40);
        state.SetPath(&square);
        return state;
    }
    // Ends the document, so it is called once, after the last fill. kIncludedSymbols goes first
    // because kShapes calls included_symbols().
    std::string shapes() { return endAndRead(std::string(vividoc_testing::kIncludedSymbols) + kShapes); }
};

TEST_F(YRFShapes, AnOpaqueRectangleIsASolidShapeInThePage) {
    PlainState state = red(1.0f);
    expectNoError(port_->Fill(&state));
    EXPECT_EQ(shapes(), "Page_: M10 20L30 20L30 40L10 40L10 20z #FF0000 -\n");
}

TEST_F(YRFShapes, TheStateAlphaIsCarriedOnceByTheBlendSymbol) {
    PlainState state = red(0.5f);
    expectNoError(port_->Fill(&state));
    expectNoError(port_->Fill(&state));
    // The same symbol name on both lines shows that the second fill joined the first one's symbol.
    // The dash means no alpha on the colour: 0.5 there and on the instance would multiply to 0.25.
    EXPECT_EQ(shapes(), "NormalBlendMode: M10 20L30 20L30 40L10 40L10 20z #FF0000 -\n"
                        "NormalBlendMode: M10 20L30 20L30 40L10 40L10 20z #FF0000 -\n");
    EXPECT_NE(symbol(L"Page_").find("<Color alphaMultiplier=\"0.5\"/>"), std::string::npos) << symbol(L"Page_");
}

TEST_F(YRFShapes, APaintsOwnAlphaIsOnTheColourWithoutABlendSymbol) {
    PlainState state = red(1.0f);
    // Alpha comes first, then red, green and blue, hence #FF0000 with 0.5.
    const float argb[4] = {0.5f, 1, 0, 0};
    const CROVPaint halfRed = NewROVConstantPaint(NewROVBaseColorSpace(1, true, true, false, false, false), argb);
    ASSERT_FALSE(halfRed.empty());
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    state.SetColorServer(&halfRed, &identity, 0);
    expectNoError(port_->Fill(&state));
    EXPECT_EQ(shapes(), "Page_: M10 20L30 20L30 40L10 40L10 20z #FF0000 0.5\n");
}

TEST_F(YRFShapes, AFillOutsideTheClipWritesNothing) {
    PlainState state = red(1.0f);
    // The square ends at 30, 40 and the clip starts at 100, 100, so they share nothing; Fill must
    // still answer no error.
    const CROVPath clip = Rectangle(100, 100, 200, 200);
    state.SetClip(&clip);
    expectNoError(port_->Fill(&state));
    EXPECT_EQ(shapes(), "");
}

}  // namespace
