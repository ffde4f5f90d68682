#include "canvas_controls/UI_ProgressBar.h"
#include "testing/ControlTesting.h"
#include "testing/UpdateRegion.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace controls_testing;

class ProgressBars : public ControlWindowTest {
protected:
    ProgressBars() {
        palette.Assign({UI_ProgressBar::kEmptyFillColor});
        palette.AssignShared({UI_ProgressBar::kFillStartColor, UI_ProgressBar::kFillEndColor});
    }

    testing_support::TempDir temp{L"progress-bar"};
};

TEST_F(ProgressBars, OneOfThreeFillsAThirdOfTheBar) {
    CountedRef<UI_ProgressBar> bar = addView<UI_ProgressBar>(window.get(), {10, 10, 100, 20});
    EXPECT_EQ(bar->GetName(), "UI_ProgressBar");
    bar->SetProgress(1, 3);
    DibCanvas canvas(160, 60, RGB(255, 255, 255));
    canvas.Print(Handle());
    const auto picture = canvas.SaveAndJudge(temp.path() / "third.png");
    EXPECT_TRUE(picture.pngcheckPassed) << picture.pngcheckOutput;
    auto idAt = [&](int x) { return palette.Classify(picture.at(10 + x, 20) >> 8); };
    // The filled colour ends inside column 33 of the bar: 32 is filled, 34 is empty.
    for (int x = 4; x <= 32; ++x) EXPECT_EQ(idAt(x).first, UI_ProgressBar::kFillStartColor) << x;
    for (int x = 34; x <= 95; ++x) EXPECT_EQ(idAt(x).first, UI_ProgressBar::kEmptyFillColor) << x;
    EXPECT_TRUE(bar->HasCachedSurfaces());
}

TEST_F(ProgressBars, ANewValueRepaintsOnlyTheStripBetweenTheFills) {
    CountedRef<UI_ProgressBar> bar = addView<UI_ProgressBar>(window.get(), {10, 10, 100, 20});
    // Each step starts from the fill the step before left; areas are window pixels.
    struct Case {
        unsigned amount, total;
        std::vector<RECT> areas;
    };
    const Case cases[] = {
        {1, 3, {{10, 10, 44, 30}}},   // 0 to 33: columns 0 to 34
        {1, 3, {}},                   // the same value again
        {2, 6, {}},                   // the same fill by other numbers
        // The strip is one column wider than the move; the bar's edge cuts it.
        {3, 3, {{43, 10, 110, 30}}},  // 33 to 100
        {7, 0, {{10, 10, 110, 30}}},  // no total: nothing filled, no division by zero
        {4294967295u, 1, {{10, 10, 110, 30}}},  // far past the total: full, not past the bar
        {4294967295u, 4294967295u, {}},
        {0, 5, {{10, 10, 110, 30}}},
    };
    for (const Case& c : cases) {
        Pump();
        const HRGN update = UpdateRegionAfter(Handle(), [&] { bar->SetProgress(c.amount, c.total); });
        std::string box;
        EXPECT_TRUE(RegionIsUnionOf(update, c.areas, box)) << c.amount << " of " << c.total << ": " << box;
        EXPECT_EQ(bar->GetAmount(), c.amount);
        EXPECT_EQ(bar->GetTotal(), c.total);
    }
}

TEST_F(ProgressBars, OddSizesAndValuesPaintWithoutFault) {
    struct Case {
        float width, height;
        unsigned amount, total;
    };
    const Case cases[] = {
        {0, 0, 1, 3}, {1, 1, 1, 3}, {100000, 20, 1, 3}, {100, 20, 0, 0}, {100, 20, 4294967295u, 1},
        {100, 0, 1, 1},
    };
    for (const Case& c : cases) {
        CountedRef<UI_ProgressBar> bar = addView<UI_ProgressBar>(window.get(), {0, 0, c.width, c.height});
        bar->SetProgress(c.amount, c.total);
        DibCanvas canvas(40, 40, RGB(255, 255, 255));
        canvas.Print(Handle());
        EXPECT_EQ(bar->HasCachedSurfaces(), c.width >= 1 && c.height >= 1) << c.width << "x" << c.height;
        window->RemoveChild(bar.get());
    }
}

TEST_F(ProgressBars, AThemeChangeDropsTheImagesAndTheNextPaintRemakesThem) {
    CountedRef<UI_ProgressBar> bar = addView<UI_ProgressBar>(window.get(), {10, 10, 100, 20});
    bar->SetProgress(1, 2);
    DibCanvas canvas(160, 60, RGB(255, 255, 255));
    canvas.Print(Handle());
    ASSERT_TRUE(bar->HasCachedSurfaces());
    Pump();
    const HRGN update = UpdateRegionAfter(Handle(), [] { GetTheme()->NotifyChanged(); });
    EXPECT_FALSE(bar->HasCachedSurfaces());
    std::string box;
    EXPECT_TRUE(RegionIsUnionOf(update, {{10, 10, 110, 30}}, box)) << box;
    canvas.Print(Handle());
    EXPECT_TRUE(bar->HasCachedSurfaces());
    // A bar gone before the theme leaves a token the theme skips.
    window->RemoveChild(bar.get());
    bar = CountedRef<UI_ProgressBar>();
    GetTheme()->NotifyChanged();
}

}  // namespace
