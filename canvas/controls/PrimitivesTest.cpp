/*
 * Paints buttons, gradients, labels, arrows and list rows into small off-screen pictures and
 * compares pixels with the colours of a test theme. The fixtures hand out distinguishable colours
 * by theme id, so a pixel read back tells which id painted it. Each test sets up the palette,
 * draws through the picture's drawbot, calls Judge and then reads pixels or the box around one
 * colour. The last test puts a supplier without linear shaders in front of the real one to reach
 * the flat fills used in their place.
 */
#include "canvas_controls/UI_Button.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "testing/ControlTesting.h"

namespace {

using namespace controls_testing;

class Primitives : public ToolkitTest {
protected:
    Primitives() { palette.Set(kColor_StaticTextNormalText, {0, 0, 0, 1}); }

    // The palette id nearest a pixel, close enough to be that colour.
    ColorID IdAt(Picture& picture, int x, int y) {
        // Classify names the nearest id however far off it is. The limit of 60 turns a blended or
        // foreign colour into kNoColorID, so it cannot pass as its closest neighbour.
        const auto [id, distance] = palette.Classify(picture.RgbAt(x, y));
        return distance < 60 ? id : kNoColorID;
    }

    // The theme the drawing code takes its colours from; assign colours before drawing, since a
    // finished picture keeps the old ones.
    PaletteTheme palette;
};

// A button rectangle {10, 10, 60, 30}: the ring lies in column 10, the outer frame
// line in column 11, the inner frame in column 12, the face from column 13.
class ButtonFrames : public Primitives {
protected:
    // Ids used as the two ends of one gradient, such as 29 and 30, share a colour. The gradient
    // then comes out flat, and a pixel anywhere in it reads as the first id of the pair, which is
    // the one the checks name.
    ButtonFrames() {
        palette.AssignShared({14, 15});
        palette.AssignShared({16, 17});
        palette.Assign({18, 19, 309, 20, 21, 22, 47, 48});
        palette.AssignShared({25, 26});
        palette.AssignShared({29, 30});
        palette.AssignShared({31, 32});
        palette.AssignShared({33, 34});
        palette.AssignShared({37, 38});
        palette.AssignShared({27, 28});
    }
};

TEST_F(ButtonFrames, EachStatePaintsItsRingFrameAndFace) {
    struct Case {
        const char* name;
        int state;
        bool asDefault;
        ColorID ring, frame, inner, face;
    };
    // Focus and default change the ring alone, while hovering keeps the ring and changes the three
    // parts inside it. A disabled default button differs from a plain disabled one just in its
    // ring, 309 against 16.
    const Case cases[] = {
        {"idle", 0, false, 14, 20, 25, 29},
        {"hovered", kDrawHovered, false, 14, 22, 27, 33},
        {"focused", kDrawFocused, false, 18, 20, 25, 29},
        {"default", 0, true, 19, 20, 25, 29},
        {"disabled default", kDrawDisabled, true, 309, 47, 48, 37},
        {"disabled", kDrawDisabled, false, 16, 47, 48, 37},
    };
    for (const Case& c : cases) {
        // A new picture for each case, so nothing from the state before shows through. Its 80 by
        // 50 size leaves a margin of 10 around the button.
        Picture picture(*supplier, 80, 50);
        DrawButtonBackground(picture.drawbot(), c.state, true, c.asDefault, 1.0f, {10, 10, 60, 30}, {0, 0},
                             nullptr, nullptr, false);
        picture.Judge();
        // Row 25 is the middle of the button's height, 10 + 30 / 2, well away from the rounded
        // corners.
        EXPECT_EQ(IdAt(picture, 10, 25), c.ring) << c.name;
        EXPECT_EQ(IdAt(picture, 11, 25), c.frame) << c.name;
        EXPECT_EQ(IdAt(picture, 12, 25), c.inner) << c.name;
        // Disabled faces fill the inner frame without margins.
        EXPECT_EQ(IdAt(picture, 13, 25), c.face) << c.name;
        EXPECT_EQ(IdAt(picture, 40, 25), c.face) << c.name;
    }
}

TEST_F(ButtonFrames, APressedFaceLiesBetweenItsEdgeBands) {
    // The edge bands get colours here because the fixture leaves these two ids out.
    palette.Assign({41, 42});
    Picture picture(*supplier, 80, 50);
    DrawButtonBackground(picture.drawbot(), kDrawDown, true, false, 1.0f, {10, 10, 60, 30}, {0, 0}, nullptr,
                         nullptr, false);
    picture.Judge();
    EXPECT_EQ(IdAt(picture, 11, 25), 21u);
    EXPECT_EQ(IdAt(picture, 40, 25), 31u);
    // The bands lie at the inner frame's depth: row 12 is two below the top row 10, and row 37 two
    // above the bottom row 39.
    EXPECT_EQ(IdAt(picture, 40, 12), 41u);
    EXPECT_EQ(IdAt(picture, 40, 37), 42u);
}

TEST_F(ButtonFrames, AButtonNoWiderThanItsStrokePaintsNothing) {
    Picture picture(*supplier, 20, 20);
    // The width and the stroke are both 2, so no room is left inside the outline. All 400 pixels
    // must still be white, which rules out strokes drawn from a negative inner width.
    DrawButtonBackground(picture.drawbot(), 0, true, false, 2.0f, {5, 5, 2, 10}, {0, 0}, nullptr, nullptr,
                         false);
    picture.Judge();
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) ASSERT_EQ(picture.RgbAt(x, y), 0xFFFFFFu) << x << "," << y;
}

TEST_F(Primitives, GradientsWithoutALineFillFlatAndEmptyRectanglesDrawNothing) {
    palette.AssignShared({14, 15});
    Picture picture(*supplier, 40, 40);
    const ColorRGBA color = ThemeGetColor(kColor_ButtonOuterBevelStartGradient);
    // Neither angle gives the gradient a line to run along, so the fill has to fall back to a flat
    // colour. Both ends are the same colour, which settles what that is.
    for (float angle : {45.0f, 30.0f})
        FillRectGradient(picture.drawbot(), {5, 5, 20, 20}, color, color, 0.5f, angle);
    // Black would stand out on the white picture if the zero-width rectangle left any trace at
    // column 30.
    FillRectGradient(picture.drawbot(), {30, 5, 0, 20}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0.5f, 90);
    picture.Judge();
    EXPECT_EQ(IdAt(picture, 15, 15), 14u);
    EXPECT_EQ(picture.RgbAt(30, 15), 0xFFFFFFu);
}

TEST_F(Primitives, RoundedCornersFollowTheSideFlags) {
    palette.Assign({14});
    Picture picture(*supplier, 60, 60);
    // The one false flag makes both corners on the right square, while the left ones are cut by
    // the radius of 8.
    SideFlags leftOnly{true, true, false, true};
    FillRoundedRect(leftOnly, picture.drawbot(), {10, 10, 40, 40},
                    ThemeGetColor(kColor_ButtonOuterBevelStartGradient), 8);
    FillRoundedRect({}, picture.drawbot(), {0, 0, 0, 0}, ThemeGetColor(kColor_ButtonOuterBevelStartGradient),
                    0);
    picture.Judge();
    // The rectangle covers 10 to 49 both ways, so these four reads are its outermost corner
    // pixels. A rounded corner leaves its pixel white; a square one is filled.
    EXPECT_EQ(picture.RgbAt(10, 10), 0xFFFFFFu);
    EXPECT_EQ(picture.RgbAt(10, 49), 0xFFFFFFu);
    EXPECT_EQ(IdAt(picture, 49, 10), 14u);
    EXPECT_EQ(IdAt(picture, 49, 49), 14u);
}

TEST_F(Primitives, LabelInkStaysInItsRectangleAtEachAlignment) {
    palette.Assign({49});
    const std::uint32_t ink = palette.RgbOf(49);
    // The left edge of the ink at each alignment, kept so that the three can be compared after the
    // loop.
    int lefts[3];
    for (int alignment = 0; alignment < 3; ++alignment) {
        Picture picture(*supplier, 200, 40);
        DrawLabelText(picture.drawbot(), {20, 10, 160, 20}, u"Label",
                      ThemeGetColor(kColor_ButtonNormalUpTextColor), L"Tahoma", 11, alignment, 0);
        const auto box = boxOfColor(picture.Judge(), ink);
        // Ink has to be found first, as the bounds below would say little about an empty box. The
        // box runs left, top, right, bottom.
        ASSERT_GT(box[2], box[0]) << alignment;
        EXPECT_GE(box[0], 20) << alignment;
        EXPECT_LE(box[2], 180) << alignment;
        EXPECT_GE(box[1], 10) << alignment;
        EXPECT_LE(box[3], 30) << alignment;
        lefts[alignment] = box[0];
    }
    // Alignment 0 starts within 10 units of the rectangle's left edge at 20, 1 sits near the
    // centre, and 2 starts further right still.
    EXPECT_LT(lefts[0], 30);
    EXPECT_GT(lefts[1], 60);
    EXPECT_GT(lefts[2], lefts[1]);
}

TEST_F(Primitives, ButtonTextShadowLiesBelowInADarkThemeAndAboveInALightOne) {
    palette.Assign({49, 55, 52});
    for (bool light : {false, true}) {
        palette.MakeLight(light);
        Picture picture(*supplier, 120, 40);
        DrawThemedButtonText(picture.drawbot(), 0, {0, 0, 120, 40}, {0, 0}, u"Text", 14, 2, 1, 1.0f, nullptr);
        const auto& verdict = picture.Judge();
        // The text is drawn over its shadow, so the two boxes are compared at the one edge where
        // the shadow shows: the bottom in a dark theme, the top in a light one. Rows count
        // downwards.
        const auto text = boxOfColor(verdict, palette.RgbOf(49));
        const auto shadow = boxOfColor(verdict, palette.RgbOf(55));
        ASSERT_GT(text[3], text[1]);
        ASSERT_GT(shadow[3], shadow[1]);
        if (light)
            EXPECT_LT(shadow[1], text[1]);
        else
            EXPECT_GT(shadow[3], text[3]);
    }
    // With the down and hover bits both set, the text must take the pressed colour, id 52. A right
    // edge above 0 means some ink of that colour was found.
    Picture pressed(*supplier, 120, 40);
    DrawThemedButtonText(pressed.drawbot(), kDrawDown | kDrawHovered, {0, 0, 120, 40}, {0, 0}, u"Text", 14, 2,
                         1, 1.0f, nullptr);
    EXPECT_GT(boxOfColor(pressed.Judge(), palette.RgbOf(52))[2], 0);
}

TEST_F(Primitives, SidewaysArrowsPointByUpAndGlowByTheTheme) {
    palette.AssignShared({155, 156});
    palette.Assign({159});
    struct Case {
        bool up, light;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        // Set before drawing, since the theme's lightness decides on which side the glow falls.
        palette.MakeLight(c.light);
        Picture picture(*supplier, 60, 60);
        DrawArrowGlyph({0, 0, 60, 60}, picture.drawbot(), false, false, c.up);
        const auto& verdict = picture.Judge();
        const auto arrow = boxOfColor(verdict, palette.RgbOf(155));
        const auto glow = boxOfColor(verdict, palette.RgbOf(159));
        ASSERT_GT(arrow[2], arrow[0]);
        ASSERT_GT(glow[3], glow[1]);
        // The middle of the arrow is compared with 30, the middle of the 60-unit picture: up set
        // points it to the left half, up clear to the right.
        const float centre = (arrow[0] + arrow[2]) / 2.0f;
        if (c.up)
            EXPECT_LT(centre, 30) << "left";
        else
            EXPECT_GT(centre, 30) << "right";
        // The glow shows only past the arrow's edge on its side.
        if (c.light)
            EXPECT_LT(glow[1], arrow[1]);
        else
            EXPECT_GT(glow[3], arrow[3]);
    }
}

TEST_F(Primitives, OutlineBoxAndListRows) {
    palette.Assign({208, 209, 233, 240, 236, 232, 267});
    Picture picture(*supplier, 100, 100);
    DrawOutlineBox(picture.drawbot(), {0, 0, 100, 50}, 0, 0, 0, 0, {}, 2.0f);
    ColorRGBA textColor;
    const ColorRGBA highlight{1, 0.5f, 0, 1}, selection{0, 0.5f, 1, 1};
    // With both flags false, the row shows its plain fill between two lines. It covers rows 60 to
    // 79, so the lines are read at its first and last row.
    DrawListItemBackground({10, 60, 80, 20}, picture.drawbot(), &textColor, false, false, highlight,
                           selection, true);
    picture.Judge();
    EXPECT_EQ(IdAt(picture, 50, 0), 208u);
    EXPECT_EQ(IdAt(picture, 50, 70), 233u);
    EXPECT_EQ(IdAt(picture, 50, 79), 236u);
    EXPECT_EQ(IdAt(picture, 50, 60), 240u);
    // This call comes after Judge and is checked through the text colour it hands back, not
    // through pixels. With both flags set the highlighted text colour must come out.
    DrawListItemBackground({10, 60, 80, 20}, picture.drawbot(), &textColor, true, true, highlight, selection,
                           false);
    EXPECT_EQ(textColor, ThemeGetColor(kColor_ListBoxItemTextHighlighted));
}

}  // namespace

namespace {

using namespace controls_testing;
using zelui::drawbot::SupplierInterface;

// The GDI+ supplier, but one that draws no linear shaders.
class FlatSupplier : public SupplierInterface {
public:
    // Keeps a reference and takes no ownership, so the real supplier has to outlive this one. What
    // the forwarding methods return is made by the real supplier.
    explicit FlatSupplier(SupplierInterface& real) : real_(real) {}

    using PF = zelui::drawbot::PixelFormat;
    zelui::drawbot::SurfaceInterface* MakeLayerSurface(zelui::drawbot::SurfaceInterface* parent, bool flag,
                                                       const zelcore::geom::RectT<long>* area) override {
        return real_.MakeLayerSurface(parent, flag, area);
    }
    zelui::drawbot::SurfaceInterface* MakeBitmapSurface(long width, long height) override {
        return real_.MakeBitmapSurface(width, height);
    }
    zelui::drawbot::SurfaceInterface* MakeBufferSurface(long width, long height, long stride, PF format,
                                                        void* pixels) override {
        return real_.MakeBufferSurface(width, height, stride, format, pixels);
    }
    zelui::drawbot::PenInterface* MakePen(const ColorRGBA& color, float width) override {
        return real_.MakePen(color, width);
    }
    zelui::drawbot::BrushInterface* MakeSolidBrush(const ColorRGBA& color) override {
        return real_.MakeSolidBrush(color);
    }
    // The drawing code is expected to ask this first and, on false, to fill without a shader.
    bool SupportsLinearShader() override { return false; }
    zelui::drawbot::LinearShaderInterface* MakeLinearShader(const PointT<float>&, const PointT<float>&,
                                                            const ColorRGBA*, const float*,
                                                            std::int32_t) override {
        // Marks the running test as failed but does not stop it; the caller goes on with the null
        // returned below.
        ADD_FAILURE() << "a linear shader was asked for";
        return nullptr;
    }
    // Radial shaders are refused as well, but asking for one is not counted as a failure.
    bool SupportsRadialShader() override { return false; }
    zelui::drawbot::RadialShaderInterface* MakeRadialShader(const PointT<float>&, const PointT<float>&,
                                                            const ColorRGBA&, const ColorRGBA&) override {
        return nullptr;
    }
    bool SupportsFonts() override { return real_.SupportsFonts(); }
    zelui::drawbot::FontInterface* MakeFont(const wchar_t* family, const wchar_t* style,
                                            float size) override {
        return real_.MakeFont(family, style, size);
    }
    zelui::drawbot::ImageInterface* MakeImageFromData(zelui::drawbot::ImageFileFormat format,
                                                      const void* data, std::uint32_t byteCount) override {
        return real_.MakeImageFromData(format, data, byteCount);
    }
    zelui::drawbot::ImageInterface* MakeImageFromPixels(long width, long height, long stride, PF format,
                                                        void* pixels) override {
        return real_.MakeImageFromPixels(width, height, stride, format, pixels);
    }
    zelui::drawbot::PathInterface* MakePath() override { return real_.MakePath(); }
    zelui::drawbot::SurfaceInterface* MakeWindowSurface(HDC deviceContext, HRGN updateRegion) override {
        return real_.MakeWindowSurface(deviceContext, updateRegion);
    }

private:
    SupplierInterface& real_;
};

TEST_F(Primitives, ASupplierWithoutLinearShadersGetsFlatFillsBlendedByBrightness) {
    // The gradient ends get different colours here, unlike in the button fixture, so that a blend
    // can be told from either end.
    palette.Set(29, {1, 0, 0, 1});
    palette.Set(30, {0, 0, 1, 1});
    palette.Set(14, {1, 0, 0, 1});
    palette.Set(15, {0, 0, 1, 1});
    // Declared before the picture that draws through it, so it is released after the picture.
    zelui::utility::SharedPImpl<SupplierInterface> flat(new FlatSupplier(*supplier));
    Picture picture(*flat, 80, 50);
    DrawButtonBackground(picture.drawbot(), 0, true, false, 1.0f, {10, 10, 60, 30}, {0, 0}, nullptr, nullptr,
                         false);
    // A strip under the button, rows 45 to 49, calls the fill directly. The end colour is passed
    // first, which makes no difference at an even blend.
    FillRectGradient(picture.drawbot(), {0, 45, 80, 5},
                     ThemeGetColor(kColor_ButtonNormalUpInnerFillEndGradient),
                     ThemeGetColor(kColor_ButtonNormalUpInnerFillStartGradient), 0.5f, 90);
    picture.Judge();
    // Brightness 0.5 blends red and blue halfway, the same at the top and bottom.
    for (auto [x, y] : {std::pair{40, 15}, std::pair{40, 35}, std::pair{40, 47}}) {
        // The pixel is packed as red, green, blue from the high byte down. Half of 255 is about
        // 128 for red and blue, and green stays near 0; the tolerance of 8 covers rounding.
        const std::uint32_t rgb = picture.RgbAt(x, y);
        EXPECT_NEAR(int(rgb >> 16), 128, 8) << x << "," << y;
        EXPECT_NEAR(int(rgb & 0xFF), 128, 8) << x << "," << y;
        EXPECT_NEAR(int((rgb >> 8) & 0xFF), 0, 8) << x << "," << y;
    }
}

}  // namespace
