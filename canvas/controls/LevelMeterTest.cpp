/*
 * Tests the level meter in a real window: how the shown level moves, which area each change
 * repaints, what the picture shows, and how clicks, theme changes and the tooltip behave. Repaint
 * tests pump the messages first and then compare the update region after one action with expected
 * rectangles. Picture tests print the window into a bitmap and turn single pixels back into
 * palette ids through the fixture's IdAt. Expected positions are in window coordinates, so they
 * include the offset at which each meter was added.
 */
#include "canvas_controls/UI_LevelMeter.h"
#include "testing/ControlTesting.h"
#include "testing/UpdateRegion.h"

#include "canvas_core/Localizer.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace controls_testing;

class LevelMeters : public ControlWindowTest {
protected:
    LevelMeters() {
        palette.Assign({UI_LevelMeter::kCautionColor, UI_LevelMeter::kBackgroundColor});
        // Both ends of a gradient are assigned together, and the picture tests then look only for
        // the start id.
        palette.AssignShared({UI_LevelMeter::kNormalStartColor, UI_LevelMeter::kNormalEndColor});
        palette.AssignShared({UI_LevelMeter::kWarningStartColor, UI_LevelMeter::kWarningEndColor});
    }

    // The palette id the pixel shows, or kNoColorID for a colour near none of them.
    ColorID IdAt(const drawbot_testing::PngVerdict& picture, int x, int y) const {
        // The shift drops the pixel's low byte before the colour is matched. Classify gives the
        // nearest id however far off it is, so the distance limit is what turns a foreign colour
        // into kNoColorID.
        const auto [id, distance] = palette.Classify(picture.at(x, y) >> 8);
        return distance < 120 ? id : kNoColorID;
    }

    testing_support::TempDir temp{L"level-meter"};
};

TEST_F(LevelMeters, TheShownLevelJumpsUpAndFallsSlowly) {
    CountedRef<UI_LevelMeter> meter = addView<UI_LevelMeter>(window.get(), {10, 10, 20, 100});
    EXPECT_EQ(meter->GetName(), "UI_LevelMeter");
    meter->SetLevel(1.0f);
    EXPECT_FLOAT_EQ(meter->GetLevel(), 1.0f);
    meter->SetLevel(0.0f);
    // A rise shows at once, but a drop moves the shown level by only 1/60 per call, here from 1 to
    // about 0.983, although 0 was asked for.
    EXPECT_FLOAT_EQ(meter->GetLevel(), 1.0f - 1.0f / 60.0f);
    CountedRef<UI_LevelMeter> quiet = addView<UI_LevelMeter>(window.get(), {40, 10, 20, 100});
    quiet->SetLevel(0.001f);  // -60 dB lies below the meter's 48
    EXPECT_FLOAT_EQ(quiet->GetLevel(), 0.0f);
    const float odd[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), -1.0f, 1e30f};
    for (float value : odd) {
        quiet->SetLevel(value);
        // Both comparisons are false for NaN, so a NaN that got through to the shown level would
        // fail here too.
        EXPECT_TRUE(quiet->GetLevel() >= 0.0f && quiet->GetLevel() <= 1.0f) << value;
    }
}

TEST_F(LevelMeters, ALevelChangeRepaintsOnlyItsStrip) {
    CountedRef<UI_LevelMeter> meter = addView<UI_LevelMeter>(window.get(), {10, 10, 20, 100});
    struct Case {
        float level;
        std::vector<RECT> areas;
    };
    // Vertical, 100 high with a 4-unit indicator: full is 96 units of bar; the
    // strip reaches one unit past both ends, and the meter's edges cut it.
    const Case cases[] = {
        {1.0f, {{10, 13, 30, 110}}},
        {1.0f, {}},
        {0.0f, {{10, 13, 30, 17}}},  // fell by 1/60: from 96 to 94
    };
    for (const Case& c : cases) {
        // Paints what is still pending, so that the region measured next holds only the damage
        // from SetLevel.
        Pump();
        const HRGN update = UpdateRegionAfter(Handle(), [&] { meter->SetLevel(c.level); });
        std::string box;
        EXPECT_TRUE(RegionIsUnionOf(update, c.areas, box)) << c.level << ": " << box;
    }
    // Horizontal, 100 wide: from the left edge to one unit past the new length.
    CountedRef<UI_LevelMeter> across = addView<UI_LevelMeter>(window.get(), {10, 40, 100, 20});
    across->isVertical = false;
    Pump();
    const HRGN update = UpdateRegionAfter(Handle(), [&] { across->SetLevel(1.0f); });
    std::string box;
    // The full bar is 96 long and ends at 106, one unit more makes 107, and the meter's left edge
    // cuts the strip at 10.
    EXPECT_TRUE(RegionIsUnionOf(update, {{10, 40, 107, 60}}, box)) << box;
}

TEST_F(LevelMeters, TheClipIndicatorLightsUntilAClickClearsIt) {
    CountedRef<UI_LevelMeter> meter = addView<UI_LevelMeter>(window.get(), {10, 10, 20, 100});
    int clicks = 0;
    meter->clickHandler = [&](UI_LevelMeter&) { ++clicks; };
    auto indicatorLit = [&](const char* name) {
        DibCanvas canvas(80, 130, RGB(255, 255, 255));
        canvas.Print(Handle());
        const auto picture = canvas.SaveAndJudge(temp.path() / name);
        EXPECT_TRUE(picture.pngcheckPassed) << picture.pngcheckOutput;
        // The pixel lies in the middle of the meter's width and three units below its top, inside
        // the four-unit indicator.
        return IdAt(picture, 20, 13) == UI_LevelMeter::kWarningStartColor;
    };
    EXPECT_FALSE(indicatorLit("dark.png"));
    Pump();
    HRGN update = UpdateRegionAfter(Handle(), [&] { meter->SetClipped(); });
    std::string box;
    // Only the indicator is repainted, not the bar under it.
    EXPECT_TRUE(RegionIsUnionOf(update, {{10, 10, 30, 14}}, box)) << box;
    EXPECT_TRUE(meter->IsClipped());
    EXPECT_TRUE(indicatorLit("lit.png"));
    Click(meter.get());
    Pump();
    EXPECT_FALSE(meter->IsClipped());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(indicatorLit("cleared.png"));
}

TEST_F(LevelMeters, TheZonesLieWhereTheThresholdsPutThem) {
    // Vertical: the inner area is 97 high, 93 of them below the indicator: warning
    // 6 from row 5, caution 29 from row 11, normal below from row 40.
    CountedRef<UI_LevelMeter> meter = addView<UI_LevelMeter>(window.get(), {0, 0, 20, 100});
    meter->SetLevel(1.0f);
    // Horizontal, 100 wide: the bar stops 6 units short of the right edge.
    CountedRef<UI_LevelMeter> across = addView<UI_LevelMeter>(window.get(), {30, 0, 100, 20});
    across->isVertical = false;
    across->DropCachedSurfaces();
    across->SetLevel(1.0f);
    DibCanvas canvas(140, 110, RGB(255, 255, 255));
    canvas.Print(Handle());
    const auto picture = canvas.SaveAndJudge(temp.path() / "zones.png");
    EXPECT_TRUE(picture.pngcheckPassed) << picture.pngcheckOutput;
    struct Row {
        int y;
        ColorID id;
    };
    // The samples keep two rows away from the zone borders at 11 and 40, so rounding at a border
    // does not decide the test: 9 and 13 lie around the first, 38 and 42 around the second.
    for (const Row& r : {Row{7, UI_LevelMeter::kWarningStartColor}, Row{9, UI_LevelMeter::kWarningStartColor},
                         Row{13, UI_LevelMeter::kCautionColor}, Row{38, UI_LevelMeter::kCautionColor},
                         Row{42, UI_LevelMeter::kNormalStartColor}, Row{90, UI_LevelMeter::kNormalStartColor}})
        EXPECT_EQ(IdAt(picture, 10, r.y), r.id) << "row " << r.y;
    // The last six columns must stay free of the bar, while column 90 must still show its warning
    // end.
    for (int x = 30 + 94; x < 30 + 100; ++x)
        EXPECT_NE(IdAt(picture, x, 10), UI_LevelMeter::kWarningStartColor) << "column " << x - 30;
    EXPECT_EQ(IdAt(picture, 30 + 90, 10), UI_LevelMeter::kWarningStartColor);
}

TEST_F(LevelMeters, ARightClickCallsItsHandlerAndKeepsTheClip) {
    CountedRef<UI_LevelMeter> meter = addView<UI_LevelMeter>(window.get(), {10, 10, 20, 100});
    int left = 0, right = 0;
    meter->clickHandler = [&](UI_LevelMeter&) { ++left; };
    meter->rightClickHandler = [&](UI_LevelMeter&, const MouseEvent&) { ++right; };
    meter->SetClipped();
    const POINT centre = CentreOf(meter.get());
    // The button messages are posted, so neither handler has run until Pump delivers them.
    PostMouse(WM_RBUTTONDOWN, centre, MK_RBUTTON);
    PostMouse(WM_RBUTTONUP, centre);
    Pump();
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0);
    // Unlike a left click, a right click leaves the clip mark on.
    EXPECT_TRUE(meter->IsClipped());
}

TEST_F(LevelMeters, AThemeChangeDropsTheImagesAndRepaintsTheMeter) {
    CountedRef<UI_LevelMeter> meter = addView<UI_LevelMeter>(window.get(), {10, 10, 20, 100});
    DibCanvas canvas(40, 120, RGB(255, 255, 255));
    canvas.Print(Handle());
    // The images are made by the first print. Without them the later check that the theme change
    // dropped them would prove nothing.
    ASSERT_TRUE(meter->HasCachedSurfaces());
    Pump();
    const HRGN update = UpdateRegionAfter(Handle(), [] { GetTheme()->NotifyChanged(); });
    EXPECT_FALSE(meter->HasCachedSurfaces());
    std::string box;
    EXPECT_TRUE(RegionIsUnionOf(update, {{10, 10, 30, 110}}, box)) << box;
    canvas.Print(Handle());
    EXPECT_TRUE(meter->HasCachedSurfaces());
    window->RemoveChild(meter.get());
    // Lets go of the test's own reference after the window's, so the next notice finds the meter
    // gone.
    meter = CountedRef<UI_LevelMeter>();
    GetTheme()->NotifyChanged();  // the gone meter's token is skipped
}

class TestLocalizer : public zelcore::config::Localizer {
public:
    std::wstring Localize(const char* key) override {
        // The translation differs from the text inside the key, so the tooltip shows which of the
        // two was used.
        return std::string(key) == "$$$/zelui/controls/UI_LevelMeter/Over=Over" ? L"Drüber" : L"";
    }
};

TEST_F(LevelMeters, TheToolTipReadsThePointerInDecibels) {
    CountedRef<UI_LevelMeter> meter = addView<UI_LevelMeter>(window.get(), {10, 10, 20, 100});
    // A localizer that is already installed is left alone, and the expected text then falls back
    // to the plain word.
    const bool ownLocalizer = !zelcore::config::has_localizer();
    if (ownLocalizer) zelcore::config::install_localizer(std::make_unique<TestLocalizer>());
    struct Case {
        int y;
        std::u16string tip;
    };
    // Vertical, 100 high: the 95 units below the indicator span -48 to 0 dB.
    const Case cases[] = {
        {10 + 2, ownLocalizer ? u"Drüber" : u"Over"},  // above full scale
        {10 + 50, u"-22.74 dB"},
        {10 + 99, u"-47.49 dB"},
    };
    for (const Case& c : cases) {
        MoveTo({20, c.y});
        Pump();
        EXPECT_EQ(meter->GetToolTip(), c.tip) << c.y;
    }
    if (ownLocalizer) zelcore::config::install_localizer(nullptr);
    // The pointer was last near the bottom, so this move makes the meter work out its tip again,
    // now without the test's localizer.
    MoveTo({20, 12});
    Pump();
    EXPECT_EQ(meter->GetToolTip(), u"Over");  // without a translation the key's own text
}

TEST_F(LevelMeters, OddSizesPaintWithoutFault) {
    const RectF sizes[] = {{0, 0, 0, 0}, {0, 0, 1, 1}, {0, 0, 20, 100000}, {0, 0, 3, 3}};
    for (const RectF& size : sizes) {
        for (bool vertical : {true, false}) {
            CountedRef<UI_LevelMeter> meter = addView<UI_LevelMeter>(window.get(), size);
            meter->isVertical = vertical;
            meter->SetLevel(1.0f);
            meter->SetClipped();
            DibCanvas canvas(40, 40, RGB(255, 255, 255));
            canvas.Print(Handle());
            // A meter without width must make no images, while the others, even one 100000 high,
            // must have them after the print.
            EXPECT_EQ(meter->HasCachedSurfaces(), size.width >= 1) << size.height;
            window->RemoveChild(meter.get());
        }
    }
}

}  // namespace
