/*
 * Draws dividers and static images into bitmaps and checks single pixels against theme colours.
 * The fixture first assigns the three divider colours in the palette, so a pixel read back can be
 * named by IdOf or compared with a mix of two colours by IsBlend. Most checks print the whole
 * window; the scaled one draws a divider straight into a picture under a transform. The static
 * image tests supply pictures through a handler that refers to locals of the test, so each empties
 * it before returning.
 */
#include "canvas_controls/UI_Divider.h"
#include "canvas_controls/UI_StaticImage.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_nodes/Matrix3x3.h"
#include "testing/ControlTesting.h"

#include <cmath>
#include <string>

namespace {

using namespace controls_testing;

// A colour between two palette colours: `t` of the way from `from` to `to`.
struct Blend {
    ColorID from, to;
    float t;
};

class Dividers : public ControlWindowTest {
protected:
    Dividers() { palette.Assign({UI_Divider::kLineColor, UI_Divider::kBevelColor, UI_Divider::kMiddleColor}); }

    // A pixel 60 or more away from the colour Classify picks counts as none of them, which is how
    // the tests recognise bare background.
    ColorID IdOf(std::uint32_t rgb) const {
        const auto [id, distance] = palette.Classify(rgb);
        return distance < 60 ? id : kNoColorID;
    }

    // Each channel within a tenth of the full range of the blend.
    ::testing::AssertionResult IsBlend(std::uint32_t rgb, const Blend& blend) const {
        const std::uint32_t a = palette.RgbOf(blend.from), b = palette.RgbOf(blend.to);
        for (int shift : {0, 8, 16}) {
            // For a channel running from 0 to 200, a t of 0.25 expects 50, and 24 to 76 passes.
            const float expected = float((a >> shift) & 0xff) * (1 - blend.t) + float((b >> shift) & 0xff) * blend.t;
            if (std::abs(float((rgb >> shift) & 0xff) - expected) > 26)
                return ::testing::AssertionFailure() << std::hex << rgb << " is not " << blend.t << " from "
                                                     << a << " to " << b;
        }
        return ::testing::AssertionSuccess();
    }
};

// Equal ends and a t of 0 make a blend that is one plain colour.
constexpr Blend kLine{183, 183, 0}, kBevel{184, 184, 0};

// The expected shares come from pixel centres. Three units give halves of 1.5: the first centre,
// 0.5, is 1/3 of the way in, the second, 1.5, is exactly the middle colour, and the third, 2.5, is
// 2/3 through the second half. At twenty units, 0.5 of 10 gives 0.05 and 9.5 of 10 gives 0.95.
TEST_F(Dividers, PrintedDividersShowCrispLinesOrShadedHalves) {
    struct Case {
        RectF bounds;
        POINT first, middle, last;  // client pixels across the thickness
        Blend firstColor, middleColor, lastColor;
    };
    // Two units thick: one line of each colour, nothing between. Thicker: each
    // half shades from its edge colour to the middle colour, judged at pixel centres.
    const Case cases[] = {
        {{10, 10, 100, 2}, {50, 10}, {50, 10}, {50, 11}, kLine, kLine, kBevel},
        {{10, 10, 2, 100}, {10, 50}, {10, 50}, {11, 50}, kLine, kLine, kBevel},
        {{10, 10, 100, 3}, {50, 10}, {50, 11}, {50, 12}, {183, 277, 1 / 3.0f}, {277, 277, 0}, {277, 184, 2 / 3.0f}},
        {{10, 10, 100, 20}, {50, 10}, {50, 19}, {50, 29}, {183, 277, 0.05f}, {183, 277, 0.95f}, {277, 184, 0.95f}},
    };
    for (const Case& c : cases) {
        CountedRef<UI_Divider> divider = addView<UI_Divider>(window.get(), c.bounds);
        DibCanvas canvas(200, 150, RGB(255, 255, 255));
        canvas.Print(Handle());
        const std::string size = std::to_string(int(c.bounds.width)) + "x" + std::to_string(int(c.bounds.height));
        EXPECT_TRUE(IsBlend(canvas.At(c.first.x, c.first.y), c.firstColor)) << size;
        EXPECT_TRUE(IsBlend(canvas.At(c.middle.x, c.middle.y), c.middleColor)) << size;
        EXPECT_TRUE(IsBlend(canvas.At(c.last.x, c.last.y), c.lastColor)) << size;
        // The cases overlap in the same window, so a divider left behind could show in the next
        // print.
        window->RemoveChild(divider.get());
    }
}

TEST_F(Dividers, AtTwiceTheSizeATwoUnitDividerUsesTheShadedHalves) {
    CountedRef<UI_Divider> divider = addView<UI_Divider>(window.get(), {0, 0, 50, 2});
    Picture picture(*supplier, 100, 4);
    zelcore::geom::Matrix3x3 twice;
    // Scaling about the origin makes the 50 by 2 divider fill the 100 by 4 picture. Each half is
    // then two pixels deep, with centres at 0.5 / 2 = 0.25 and 1.5 / 2 = 0.75.
    twice.ScaleAbout(2, 2, 0, 0);
    picture.drawbot().GetSurface()->ConcatTransform(twice);
    divider->Draw(picture.drawbot());
    const auto& verdict = picture.Judge();
    EXPECT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
    const Blend rows[] = {{183, 277, 0.25f}, {183, 277, 0.75f}, {277, 184, 0.25f}, {277, 184, 0.75f}};
    for (int y = 0; y < 4; ++y) EXPECT_TRUE(IsBlend(picture.RgbAt(50, y), rows[y])) << y;
}

TEST_F(Dividers, AStaticImageWithoutAPictureDrawsOnlyItsChildren) {
    CountedRef<UI_StaticImage> image = addView<UI_StaticImage>(window.get(), {10, 10, 40, 40});
    EXPECT_EQ(image->GetName(), "UI_StaticImage");
    CountedRef<UI_Divider> child = addView<UI_Divider>(image.get(), {0, 20, 40, 2});
    int asked = 0;
    // Counts the requests but supplies no picture, so both passes must look the same.
    auto none = std::make_shared<std::function<void(UI_PictureSupplyMessage&)>>(
        [&asked](UI_PictureSupplyMessage&) { ++asked; });
    for (bool withHandler : {false, true}) {
        if (withHandler) {
            EXPECT_TRUE(image->SetPictureSupplyHandler(none));
        }
        DibCanvas canvas(100, 100, RGB(255, 255, 255));
        canvas.Print(Handle());
        // The child's 20 is relative to the image at 10, so its first line lies on row 30; row 15
        // is inside the image but above the child.
        EXPECT_EQ(IdOf(canvas.At(20, 30)), 183u);
        EXPECT_EQ(IdOf(canvas.At(20, 15)), kNoColorID);
        const auto bounds = image->GetImageBounds();
        EXPECT_EQ(bounds.width, 0);
        EXPECT_EQ(bounds.height, 0);
    }
    // Without this the second pass could succeed with the handler never asked.
    EXPECT_GT(asked, 0);
    // Setting the handler that is already set reports no change.
    EXPECT_FALSE(image->SetPictureSupplyHandler(none));
    // The window may paint after the counter is gone.
    *none = nullptr;
}

TEST_F(Dividers, AStaticImageDrawsItsPictureAtItsOpacity) {
    CountedRef<UI_StaticImage> image = addView<UI_StaticImage>(window.get(), {10, 10, 40, 40});
    zelui::utility::SharedPImpl<zelui::drawbot::SurfaceInterface> source(supplier->MakeBitmapSurface(8, 8));
    Drawbot sourceDrawbot(supplier.Get(), source.Get());
    source->FillRect(ThemeGetColor(kColor_DividerLineStroke), {0, 0, 8, 8});
    zelui::drawbot::ImageP picture = source->GetImage();
    auto handler = std::make_shared<std::function<void(UI_PictureSupplyMessage&)>>(
        [&picture](UI_PictureSupplyMessage& message) { message.picture = picture.Get(); });
    image->SetPictureSupplyHandler(handler);
    // The bounds follow the supplied picture, not the control's width of 40.
    EXPECT_EQ(image->GetImageBounds().width, 8);
    struct Case {
        float opacity;
        ColorID inside;
    };
    for (const Case c : {Case{1.0f, 183}, Case{0.0f, kNoColorID}}) {
        image->SetImageOpacity(c.opacity);
        DibCanvas canvas(100, 100, RGB(255, 255, 255));
        canvas.Print(Handle());
        // The picture is drawn unscaled from the image's corner, covering 10 to 17 both ways. So
        // 14 is inside it, while 30 stays bare even at full opacity; a centred or stretched
        // picture would reach it.
        EXPECT_EQ(IdOf(canvas.At(14, 14)), c.inside) << c.opacity;
        EXPECT_EQ(IdOf(canvas.At(30, 30)), kNoColorID) << c.opacity;
    }
    // The window may paint after the picture is gone.
    *handler = nullptr;
}

}  // namespace
