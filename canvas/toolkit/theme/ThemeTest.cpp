/*
 * Checks the default colours and fonts, the reading and writing of single themes, the ownership of
 * the process's theme and the telling of listeners. Cases on the ThemeDefaults fixture go through
 * the global theme, which the fixture drops before and after each of them; the others build a
 * Theme of their own and leave the global one alone. Defaults are compared with values written out
 * here, so a change to the colour table has to be repeated in these cases.
 */
#include "canvas_theme/Theme.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace zelui::ui;

constexpr float v(int level) { return static_cast<float>(level) / 255.0f; }

// Every case starts from the process's theme as a fresh process would have it.
class ThemeDefaults : public ::testing::Test {
protected:
    // With no theme set, the next GetTheme makes a new one holding the defaults, so nothing an
    // earlier test stored can reach this one.
    void SetUp() override { SetTheme(nullptr); }
    // Also drops the colours and listeners a case left behind. Some of those listeners capture
    // locals of the test body, so they must not be told again once it has ended.
    void TearDown() override { SetTheme(nullptr); }
};

// Reads through the free functions first, which makes the theme on demand; no case code sets one
// beforehand.
TEST_F(ThemeDefaults, AFreshProcessGetsThePlainThemeWithDarkStaticTextAndTahoma11) {
    EXPECT_EQ(ThemeGetColor(kColor_StaticTextNormalText), (ColorRGBA{0.15f, 0.15f, 0.15f, 1}));
    EXPECT_FALSE(ThemeIsLight());
    EXPECT_EQ(GetTheme()->GetBrightness(), 0.5f);
    for (std::size_t slot = 0; slot != Theme::kFontSlots; ++slot) {
        EXPECT_EQ(ThemeGetString(slot), L"Tahoma") << slot;
        EXPECT_EQ(ThemeGetFloat(slot), 11.0f) << slot;
    }
}

struct GivenRow {
    ColorID id;
    const char* name;
    ColorRGBA color;
};

// Pins chosen table rows by number. Ids are positions in the table, so a row inserted or removed
// earlier in it shifts the later ones: after an insertion at 100, id 282 would no longer name the
// static text colour.
TEST_F(ThemeDefaults, TheGivenRowsHoldTheirValuesAndNames) {
    const ColorRGBA focusBlue{v(83), v(182), v(249), 1};
    const GivenRow rows[] = {
        {0, "kColor_RadioButtonBevelCircleFill", {1, 1, 1, 0.75f}},
        {8, "kColor_RadioButtonFocusCircleFill", {0, v(152), 1, 0.74f}},
        {18, "kColor_ButtonFocusStroke", focusBlue},
        {161, "kColor_FocusAdornmentColor", focusBlue},
        {207, "kColor_SliderThumbFocusFill", focusBlue},
        {267, "kColor_Focus", focusBlue},
        {275, "kColor_ProgressBarProgressFillGradientStart", focusBlue},
        {220, "kColor_HotTextNormalText", {0, v(113), v(188), 0.9f}},
        {224, "kColor_HotTextNormalTextUnderline", {0, v(113), v(188), 1}},
        {228, "kColor_HotTextFocusFill", {0, v(113), v(188), 1}},
        {221, "kColor_HotTextRolloverText", {0, 0.6f, 0.8f, 0.9f}},
        {225, "kColor_HotTextRolloverTextUnderline", {0, 0.6f, 0.8f, 1}},
        {235, "kColor_ListBoxContentHighlighted", {0, 0, 0.8f, 1}},
        {244, "kColor_MultiTreeControlFrameDragFeedback", {0, 0.8f, 0.1f, 1}},
        {245, "kColor_MultiTreeControlFrameInnerGlow", {0, 0.8f, 0.1f, 0.5f}},
        {262, "kColor_LevelMeterNormalGradientStart", {v(2), v(116), v(1), 1}},
        {263, "kColor_LevelMeterNormalGradientEnd", {v(2), v(164), v(1), 1}},
        {264, "kColor_LevelMeterWarningGradientStart", {1, v(46), v(28), 1}},
        {265, "kColor_LevelMeterWarningGradientEnd", {1, v(86), v(55), 1}},
        {266, "kColor_LevelMeterCautionFill", {v(176), v(210), v(2), 1}},
        {276, "kColor_ProgressBarProgressFillGradientEnd", {0, v(147), v(230), 1}},
        {277, "kColor_TabBackground", {0.84f, 0.84f, 0.84f, 1}},
        {282, "kColor_StaticTextNormalText", {0.15f, 0.15f, 0.15f, 1}},
        {290, "kColor_TabFocusedStroke", {1, v(187), 0, 1}},
        {203, "kColor_SliderThumbDownKnobOuterShadow", {0, 0, 0, 0.05f}},
        {204, "kColor_SliderThumbRolloverKnobOuterShadow", {0, 0, 0, 0.02f}},
        {229, "kColor_HotTextLabelDisableText", {0.3f, 0.3f, 0.3f, 1}},
        {230, "kColor_HotTextLabelRolloverText", {0, 0, 0, 1}},
        {231, "kColor_HotTextLabelNormalText", {0, 0, 0, 1}},
        {237, "kColor_ListBoxDragInsert", {0, 0, 0, 1}},
        {238, "kColor_ListBoxDragBorderHighlightFill", {0.412f, 0.612f, 0.611f, 0.5f}},
        {309, "kColor_ButtonDisableDefaultStroke", {v(77), v(77), v(77), 0.5f}},
    };
    for (const auto& row : rows) {
        // The colour comes from the live theme and the name from the static table, so the pair
        // also shows that both agree on what an id means.
        EXPECT_EQ(ThemeGetColor(row.id), row.color) << row.name;
        EXPECT_STREQ(ThemeColorName(row.id), row.name);
    }
    // Ties the enumerators to the row numbers used above. The highest id is 309, one below the
    // count, because ids start at 0.
    EXPECT_EQ(kColor_StaticTextNormalText, 282u);
    EXPECT_EQ(kColor_ButtonDisableDefaultStroke, 309u);
    EXPECT_EQ(kThemeColorCount, 310u);
}

// The rows left to choose are greys, or white or black with an alpha, all within 0..1.
TEST_F(ThemeDefaults, EveryToolkitIdHasANamedColourWithinRangeAndNothingElseIsStored) {
    std::set<std::string> names;
    for (ColorID id = 0; id != kThemeColorCount; ++id) {
        // Stops the case at a missing id, since GetColor would answer with transparent black,
        // whose channels all pass the range checks below.
        ASSERT_TRUE(GetTheme()->HasColor(id)) << id;
        const ColorRGBA& color = ThemeGetColor(id);
        for (float channel : {color.red, color.green, color.blue, color.alpha}) {
            EXPECT_GE(channel, 0.0f) << id;
            EXPECT_LE(channel, 1.0f) << id;
        }
        const char* name = ThemeColorName(id);
        // Must hold before the name is compared or stored, as neither strncmp nor std::string
        // accepts null.
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(std::strncmp(name, "kColor_", 7), 0) << name;
        // insert reports false in second when the name is already in the set, so a name used by
        // two ids fails here.
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    // The count itself is the first id past the table, which makes it the boundary value for both
    // the name lookup and the stored colours.
    EXPECT_EQ(ThemeColorName(kThemeColorCount), nullptr);
    EXPECT_FALSE(GetTheme()->HasColor(kThemeColorCount));
    EXPECT_FALSE(GetTheme()->HasColor(kCanvasBackgroundColorID));
}

TEST_F(ThemeDefaults, DefaultTextReadsAgainstTheTabBackground) {
    const ColorRGBA& ground = ThemeGetColor(kColor_TabBackground);
    for (ColorID text :
         {kColor_StaticTextNormalText, kColor_ButtonNormalUpTextColor, kColor_RadioButtonTextColor,
          kColor_TextEditNormalText, kColor_TextRegular, kColor_ListBoxItemTextNormal}) {
        const ColorRGBA& color = ThemeGetColor(text);
        EXPECT_GT(ground.red - color.red, 0.5f) << ThemeColorName(text);
        EXPECT_EQ(color.alpha, 1.0f) << ThemeColorName(text);
    }
}

TEST(ThemeColors, LoadingColorsKeepsTheDefaultsWhateverTheBrightnessAndKeepsTheCanvasColour) {
    Theme dark, light;
    const ColorRGBA canvas{0.2f, 0.3f, 0.4f, 1};
    // Stored before the load, so that the last check can tell whether LoadColors left it in place.
    // The load walks only ids below kThemeColorCount, and this id lies outside them.
    ThemeSetColor(canvas, kCanvasBackgroundColorID, light);
    dark.LoadColors(0.0f);
    light.LoadColors(1.0f);
    EXPECT_EQ(dark.GetBrightness(), 0.0f);
    EXPECT_EQ(light.GetBrightness(), 1.0f);
    // A plain theme records the brightness without using it for colours, so loads at 0 and at 1
    // must give equal results.
    for (ColorID id = 0; id != kThemeColorCount; ++id) EXPECT_EQ(dark.GetColor(id), light.GetColor(id)) << id;
    EXPECT_EQ(light.GetColor(kCanvasBackgroundColorID), canvas);
}

TEST(ThemeColors, SetColorInsertsOrOverwritesAndReadersSeeTheChange) {
    Theme theme;
    // Kept across the write on purpose: it refers to the map's own entry, so the new colour must
    // show through it without a second lookup.
    const ColorRGBA& held = theme.GetColor(kColor_Focus);
    ThemeSetColor({0.1f, 0.2f, 0.3f, 0.4f}, kColor_Focus, theme);
    EXPECT_EQ(held, (ColorRGBA{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_FALSE(theme.HasColor(4242));
    ThemeSetColor({1, 1, 1, 1}, 4242, theme);
    EXPECT_TRUE(theme.HasColor(4242));
    EXPECT_EQ(theme.GetColor(4242), (ColorRGBA{1, 1, 1, 1}));
    // Reading uses find and not the map's index operator, so asking for an unknown id adds no
    // entry.
    EXPECT_EQ(theme.GetColor(4243), ColorRGBA{}) << "an id never stored reads as transparent black";
}

// In the first row 0.6 x 2 = 1.2 is held at 1, 0.2 becomes 0.4, and -0.5 becomes -1, so negative
// results are not raised to 0. Alpha passes through unscaled and unclamped, even at 2.
TEST(ThemeColors, ScaleClampedHoldsRedGreenAndBlueAtOneAndLeavesAlpha) {
    struct Case {
        ColorRGBA in;
        float factor;
        ColorRGBA out;
    };
    const Case cases[] = {
        {{0.6f, 0.2f, -0.5f, 0.3f}, 2.0f, {1.0f, 0.4f, -1.0f, 0.3f}},
        {{0.5f, 0.5f, 0.5f, 2.0f}, 1.0f, {0.5f, 0.5f, 0.5f, 2.0f}},
        {{1.5f, 0.9f, 0.0f, 1.0f}, 1.0f, {1.0f, 0.9f, 0.0f, 1.0f}},
        {{0.8f, 0.4f, 0.2f, 1.0f}, 0.5f, {0.4f, 0.2f, 0.1f, 1.0f}},
        {{0.8f, 0.4f, 0.2f, 1.0f}, -1.0f, {-0.8f, -0.4f, -0.2f, 1.0f}},
    };
    for (const auto& c : cases) {
        ColorRGBA color = c.in;
        color.ScaleClamped(c.factor);
        EXPECT_EQ(color, c.out) << c.in.red << " x " << c.factor;
    }
}

// Slot 6 is a valid index and takes both writes. Index 8 is the first one past the end, and 99
// lies far beyond it; writes there are dropped and reads give the empty text or 0.
TEST(ThemeFonts, SlotsBeyondTheEightReadAsNothingAndAreNotWritten) {
    Theme theme;
    theme.SetString(6, L"Verdana");
    theme.SetFloat(6, 13);
    theme.SetString(8, L"Courier");
    theme.SetFloat(99, 40);
    EXPECT_EQ(theme.GetString(6), L"Verdana");
    EXPECT_EQ(theme.GetFloat(6), 13.0f);
    EXPECT_EQ(theme.GetString(8), L"");
    EXPECT_EQ(theme.GetFloat(99), 0.0f);
}

TEST(ThemeListeners, NotifyChangedCallsTheSetListenersInOrderAndSkipsEmptiedOnes) {
    Theme theme;
    std::vector<int> calls;
    // Add hands back the shared handler, which lets the case empty one later while the list still
    // holds it. Each handler records its own number, so the vector shows both who was called and
    // in what order.
    auto add = [&](int name) {
        return theme.listeners().Add(
            std::make_shared<std::function<void()>>([&calls, name] { calls.push_back(name); }));
    };
    add(1);
    // Emptying the function inside the shared pointer is how a listener signs off: the entry stays
    // in the list, and sending passes over it.
    const auto emptied = add(2);
    add(3);
    *emptied = nullptr;
    theme.NotifyChanged();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

// Records its own deletion and whether its LoadColors ran while it was made.
class WatchedTheme : public Theme {
public:
    // The flag is held by reference and written by the destructor, so it must outlive the theme.
    explicit WatchedTheme(bool& deleted) : deleted_(deleted) {}
    ~WatchedTheme() override { deleted_ = true; }
    void LoadColors(float brightness) override {
        ++ownLoads;
        Theme::LoadColors(brightness);
    }
    // Set to 0 only after Theme's constructor has finished. A virtual call from that constructor
    // would reach Theme's version anyway, so this counts later loads alone.
    int ownLoads = 0;

private:
    bool& deleted_;
};

TEST_F(ThemeDefaults, SetThemeDeletesThePreviousThemeAndGetThemeMakesNoOther) {
    // The flags belong to this body, while the themes are deleted by SetTheme; both themes
    // therefore have to be gone before the body ends.
    bool firstDeleted = false, secondDeleted = false;
    // A raw new, because SetTheme takes ownership; deleting the theme here as well would free it
    // twice.
    auto* first = new WatchedTheme(firstDeleted);
    SetTheme(first);
    EXPECT_EQ(GetTheme(), first);
    // Passing the current theme again must not delete it, or the global pointer would be left
    // pointing at a freed object.
    SetTheme(first);
    EXPECT_FALSE(firstDeleted) << "setting the same theme again keeps it";
    auto* second = new WatchedTheme(secondDeleted);
    SetTheme(second);
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(GetTheme(), second);
    EXPECT_EQ(GetTheme(), second);
    EXPECT_EQ(second->ownLoads, 0) << "a theme being made loads the plain defaults";
    EXPECT_EQ(second->GetColor(kColor_TabBackground), (ColorRGBA{0.84f, 0.84f, 0.84f, 1}));
    // Done here and not left to TearDown, which runs after the locals are gone, when the
    // destructor would write to a dead flag.
    SetTheme(nullptr);
    EXPECT_TRUE(secondDeleted);
}

// The first notification raises calls to 1. The handler is then emptied, so the second must leave
// it there.
TEST_F(ThemeDefaults, ListenersAddedThroughTheFreeFunctionHearTheGlobalTheme) {
    int calls = 0;
    const auto listener = std::make_shared<std::function<void()>>([&] { ++calls; });
    ThemeAddChangeListener(listener);
    GetTheme()->NotifyChanged();
    *listener = nullptr;
    GetTheme()->NotifyChanged();
    EXPECT_EQ(calls, 1);
}

// Listeners whose owners went leave the list when the next one joins, except
// while the theme is telling its listeners, which may add one themselves.
TEST_F(ThemeDefaults, ListenersWhoseOwnersWentLeaveTheList) {
    // Taken as a baseline instead of assuming 0, so the case does not depend on what a new theme's
    // list holds.
    const std::size_t before = GetTheme()->listeners().size();
    std::vector<std::shared_ptr<std::function<void()>>> gone;
    for (int i = 0; i < 50; ++i) {
        gone.push_back(std::make_shared<std::function<void()>>([] {}));
        ThemeAddChangeListener(gone.back());
    }
    for (const auto& listener : gone) *listener = nullptr;
    int calls = 0;
    const auto joinedLate = std::make_shared<std::function<void()>>([&] { ++calls; });
    // Adds another listener from inside a notification, when the list is being walked. The guard
    // on calls stops the adding once joinedLate has been heard.
    const auto joining = std::make_shared<std::function<void()>>([&] {
        if (calls == 0) ThemeAddChangeListener(joinedLate);
    });
    ThemeAddChangeListener(joining);
    // The 50 emptied entries must have gone when joining was added, leaving at most the baseline
    // and joining itself.
    EXPECT_LE(GetTheme()->listeners().size(), before + 1);
    GetTheme()->NotifyChanged();
    GetTheme()->NotifyChanged();
    // A listener added during a round waits for the next one: the first round leaves calls at 0
    // and the second brings it to 1. Were it reached in the round that added it, two rounds would
    // give 2.
    EXPECT_EQ(calls, 1);
}

// An average of 0.6 lies above one half and counts as light; 0.5 does not, as the comparison is
// strict.
TEST_F(ThemeDefaults, ALightStaticTextColourMakesTheThemeLight) {
    ThemeSetColor({0.6f, 0.6f, 0.6f, 1}, kColor_StaticTextNormalText, *GetTheme());
    EXPECT_TRUE(ThemeIsLight());
    ThemeSetColor({0.5f, 0.5f, 0.5f, 1}, kColor_StaticTextNormalText, *GetTheme());
    EXPECT_FALSE(ThemeIsLight()) << "exactly half is not light";
}

}  // namespace
