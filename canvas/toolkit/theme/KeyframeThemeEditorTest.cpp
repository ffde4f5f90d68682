/*
 * Checks how keyframe tracks turn into theme colours, along two routes. The fixture tests fill an
 * editor with the built-in keyframes, call LoadColors at a brightness and read the results back
 * with GetColor, so the base theme's defaults, the tracks and the locks play together. The plain
 * tests build small tracks by hand, mostly on id 7, and ask Evaluate directly, which needs no
 * LoadColors first. Expected colours come from HSVToRGB or grey, compared exactly except where
 * blending or an inverse lookup rounds.
 */
#include "canvas_theme/KeyframeThemeEditor.h"

#include "canvas_drawbot/ColorHelpers.h"
#include "testing/KeyframeTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace zelui::ui {
namespace {

using drawbot::HSVToRGB;
using testing::grey;

// Hands the components over raw, without the whole-degree hue and the clamping the editor applies
// first, so it matches the editor only for keyframes on which those steps change nothing in the
// colour.
ColorRGBA colorOf(const ColorKeyframe& k) { return HSVToRGB(k.h, k.s, k.v, k.a); }

// An editor holding the built-in keyframes, as the canvas fills it.
class BuiltinEditor : public ::testing::Test {
protected:
    void SetUp() override { testing::applyRecords(editor, BuiltinThemeKeyframes()); }
    KeyframeThemeEditor editor;
};

// Within a held half the colours are the held keyframe's own, not a blend, and from
// 0.501 on the light half's first keyframe takes over.
TEST_F(BuiltinEditor, TheFlipHoldsTheDarkHalfUpTo0501) {
    struct Case {
        float brightness;
        float keyframe;
    };
    // 0.5005 lies between the keyframes at 0.5 and 0.501, so it shows the hold: a blend would land
    // halfway between the two.
    const Case cases[] = {{0.5f, 0.5f}, {0.5005f, 0.5f}, {0.501f, 0.501f}};
    // Counts the comparisons, since the filter below could otherwise skip each id and let the test
    // pass without checking anything.
    int compared = 0;
    for (const auto& [brightness, position] : cases) {
        editor.LoadColors(brightness);
        for (ColorID id = 0; id != kThemeColorCount; ++id) {
            const auto* track = editor.FindTrack(id);
            // The count comes before at(), which throws for a position the track lacks.
            if (!track || !track->count(0.5f) || !track->at(0.5f).hold) continue;
            EXPECT_EQ(editor.GetColor(id), colorOf(track->at(position))) << id << " at " << brightness;
            ++compared;
        }
    }
    // The filter does not depend on the brightness, so a track that qualifies is counted three
    // times; the bound thus asks for more than 280 held tracks.
    EXPECT_GT(compared, 3 * 280);
}

TEST_F(BuiltinEditor, BrightnessesBetweenAndBeyondTheKeyframes) {
    editor.LoadColors(0.25f);
    const ColorRGBA background = editor.GetColor(kColor_TabBackground);
    // Halfway from 0.15 at position 0 to 0.35 at 0.5: 0.15 + 0.2 * 0.5 = 0.25. The blend may
    // round, so this check allows for it, while the next one wants the channels exactly equal.
    EXPECT_FLOAT_EQ(background.red, 0.25f);
    EXPECT_EQ(background, grey(background.red));

    const auto& focus = *editor.FindTrack(kColor_Focus);
    // Past the last keyframe, and below before the first, the nearest keyframe's colour is used as
    // it stands; nothing is extrapolated.
    editor.LoadColors(2.0f);
    EXPECT_EQ(editor.GetColor(kColor_Focus), colorOf(focus.rbegin()->second));
    EXPECT_EQ(editor.GetColor(kColor_TabBackground), grey(0.95f));
    editor.LoadColors(-1.0f);
    EXPECT_EQ(editor.GetColor(kColor_Focus), colorOf(focus.begin()->second));
    EXPECT_EQ(editor.GetColor(kColor_TabBackground), grey(0.15f));
    // The brightness is kept as given, not clamped to the range the track covers.
    EXPECT_EQ(editor.GetBrightness(), -1.0f);
}

TEST_F(BuiltinEditor, StaticTextIsLightOnTheDarkHalfOnly) {
    auto owned = std::make_unique<KeyframeThemeEditor>();
    testing::applyRecords(*owned, BuiltinThemeKeyframes());
    KeyframeThemeEditor& global = *owned;
    // ThemeIsLight takes no editor, so the one under test has to be installed as the theme. The
    // reference is taken before release(), which leaves the unique_ptr null.
    SetTheme(owned.release());
    for (float brightness : {0.0f, 0.25f, 0.5f, 0.5005f, 0.5009f}) {
        global.LoadColors(brightness);
        EXPECT_TRUE(ThemeIsLight()) << brightness;
    }
    for (float brightness : {0.501f, 0.75f, 1.0f}) {
        global.LoadColors(brightness);
        EXPECT_FALSE(ThemeIsLight()) << brightness;
    }
    // Uninstalls the editor so that later tests in this process do not run with it. The checks
    // above are EXPECTs, so a failed one still reaches this line.
    SetTheme(nullptr);
}

// Text drawn over its ground, alpha and all, stays well apart from it in
// lightness at every brightness: light on the dark half, dark on the light half.
TEST_F(BuiltinEditor, TextReadsOnItsGroundOnBothHalves) {
    struct Pair {
        ColorID text;
        ColorID ground;
    };
    const Pair pairs[] = {
        {kColor_StaticTextNormalText, kColor_TabBackground},
        {kColor_TextRegular, kColor_TabBackground},
        {kColor_RadioButtonTextColor, kColor_TabBackground},
        {kColor_TextEditNormalText, kColor_TextEditNormalBackground},
        {kColor_ListBoxItemTextNormal, kColor_ListBoxContentNormal},
        {kColor_ListBoxItemTextSelected, kColor_ListBoxContentSelected},
        {kColor_ButtonNormalUpTextColor, kColor_ButtonNormalUpInnerFillStartGradient},
        {kColor_ButtonNormalUpTextColor, kColor_ButtonNormalUpInnerFillEndGradient},
        {kColor_MultiTreeHeaderText, kColor_MultiTreeHeaderFillGradientEnd},
    };
    const auto lightness = [](const ColorRGBA& c) { return (c.red + c.green + c.blue) / 3; };
    for (float brightness : {0.0f, 0.25f, 0.5f, 0.5005f, 0.501f, 0.75f, 1.0f}) {
        editor.LoadColors(brightness);
        for (const auto& [text, ground] : pairs) {
            const ColorRGBA& over = editor.GetColor(text);
            const float below = lightness(editor.GetColor(ground));
            // Blends the text over its ground by alpha: white at alpha 0.5 on a ground of 0.2 is
            // seen as 0.5 * 1 + 0.5 * 0.2 = 0.6, which is 0.4 away and passes.
            const float seen = over.alpha * lightness(over) + (1 - over.alpha) * below;
            EXPECT_GT(std::fabs(seen - below), 0.35f) << text << " on " << ground << " at " << brightness;
            // Comparing the two booleans checks both directions at once: lighter than the ground
            // below 0.501, not lighter from there on.
            EXPECT_EQ(seen > below, brightness < 0.501f) << text << " on " << ground << " at " << brightness;
        }
    }
}

TEST_F(BuiltinEditor, BrightnessForAGreyFollowsTheBackgroundTrack) {
    struct Case {
        float grey;
        float brightness;
    };
    // Values below the first keyframe's 0.15 give its position 0, and 1.0, which no keyframe
    // reaches, gives the last position. 0.25 is interpolated: (0.25 - 0.15) / (0.35 - 0.15) * 0.5
    // = 0.25.
    const Case cases[] = {{0.35f, 0.5f}, {0.5f, 0.501f}, {0.95f, 1.0f}, {1.0f, 1.0f},
                          {0.1f, 0.0f},  {0.0f, 0.0f},   {0.25f, 0.25f}};
    for (const auto& [value, brightness] : cases)
        EXPECT_FLOAT_EQ(editor.BrightnessForColor(HSVToRGB(0, 0, value, 1)), brightness) << value;
}

TEST(KeyframeEditor, BrightnessForColorWithoutABackgroundTrackIsHalf) {
    KeyframeThemeEditor editor;
    EXPECT_EQ(editor.BrightnessForColor(grey(0.9f)), 0.5f);
    // Clearing an id that has no track creates an empty one, so this covers the second way to the
    // fallback.
    editor.ClearTrack(kColor_TabBackground);
    EXPECT_EQ(editor.BrightnessForColor(grey(0.9f)), 0.5f);
}

TEST(KeyframeEditor, TracksWithoutKeyframesAreOpaqueBlackAndCountAsColours) {
    KeyframeThemeEditor editor;
    EXPECT_FALSE(editor.HasColor(kColor_Focus));
    EXPECT_EQ(editor.Evaluate(kColor_Focus, 0.5f), (ColorRGBA{0, 0, 0, 1}));
    editor.SetKeyframe(kColor_Focus, 0, {0, 0, 1, 1});
    // Clearing empties the track but keeps its entry, which is why the id still counts as a colour
    // and LoadColors paints it black instead of leaving the default.
    editor.ClearTrack(kColor_Focus);
    EXPECT_TRUE(editor.HasColor(kColor_Focus));
    editor.LoadColors(0.3f);
    EXPECT_EQ(editor.GetColor(kColor_Focus), (ColorRGBA{0, 0, 0, 1}));
    // An id without a track keeps its default.
    EXPECT_EQ(editor.GetColor(kColor_StaticTextNormalText), grey(0.15f));
}

TEST(KeyframeEditor, ALockedIdKeepsItsColourThroughLoadColors) {
    KeyframeThemeEditor editor;
    editor.SetKeyframe(kCanvasBackgroundColorID, 0, {0, 0, 0.2f, 1});
    const ColorRGBA red{1, 0, 0, 1};
    ThemeSetColor(red, kCanvasBackgroundColorID, editor);
    editor.SetLocked(kCanvasBackgroundColorID, true);
    editor.LoadColors(0.7f);
    EXPECT_EQ(editor.GetColor(kCanvasBackgroundColorID), red);
    // Unlocking alone recolours nothing; the next LoadColors evaluates the track again.
    editor.SetLocked(kCanvasBackgroundColorID, false);
    editor.LoadColors(0.7f);
    EXPECT_EQ(editor.GetColor(kCanvasBackgroundColorID), grey(0.2f));
}

// The hue keeps its whole degrees, wrapped with its sign; a grey with a hue above 0
// comes out black, since the colour helper reads such a hue as a defined one.
TEST(KeyframeEditor, HueAndComponentRules) {
    struct Case {
        const char* name;
        ColorKeyframe keyframe;
        ColorRGBA expected;
    };
    const Case cases[] = {
        {"h 370 as h 10", {370, 1, 1, 1}, HSVToRGB(10, 1, 1, 1)},
        {"h 370.5 as h 10", {370.5f, 1, 1, 1}, HSVToRGB(10, 1, 1, 1)},
        {"h -30 stays", {-30, 1, 1, 1}, HSVToRGB(330, 1, 1, 1)},
        {"h 59.9 as 59", {59.9f, 1, 1, 1}, HSVToRGB(59, 1, 1, 1)},
        {"s 0 with h 30 is black", {30, 0, 0.6f, 0.4f}, {0, 0, 0, 0.4f}},
        {"s 0 without h is the grey", {0, 0, 0.6f, 0.4f}, grey(0.6f, 0.4f)},
        {"clamped above", {0, 7, 3, 2}, HSVToRGB(0, 1, 1, 1)},
        {"clamped below", {0, -1, -2, -3}, {0, 0, 0, 0}},
        {"huge hue",
         {3e38f, 1, 1, 1},
         HSVToRGB(static_cast<float>(std::fmod(double{3e38f}, 360.0)), 1, 1, 1)},
    };
    for (const auto& [name, keyframe, expected] : cases) {
        KeyframeThemeEditor editor;
        // With one keyframe, Evaluate returns its colour unblended, so only the hue and clamping
        // rules are at work.
        editor.SetKeyframe(7, 0, keyframe);
        EXPECT_EQ(editor.Evaluate(7, 0), expected) << name;
    }
}

TEST(KeyframeEditor, InterpolationBlendsUnlessTheKeyframeHolds) {
    KeyframeThemeEditor editor;
    editor.SetKeyframe(7, 0, {100, 1, 0, 0});
    editor.SetKeyframe(7, 1, {200, 1, 1, 1});
    // A quarter of the way: hue 100 + 100 * 0.25 = 125, value and alpha 0.25.
    EXPECT_EQ(editor.Evaluate(7, 0.25f), HSVToRGB(125, 1, 0.25f, 0.25f));
    editor.SetKeyframe(7, 0, {100, 1, 0, 0, true});
    EXPECT_EQ(editor.Evaluate(7, 0.99f), HSVToRGB(100, 1, 0, 0));
    // A hold ends exactly at the next keyframe's position, which already belongs to that keyframe.
    EXPECT_EQ(editor.Evaluate(7, 1.0f), HSVToRGB(200, 1, 1, 1));
    // One keyframe per exact position: the later replaces the earlier.
    editor.SetKeyframe(7, 1, {0, 0, 0.5f, 1});
    EXPECT_EQ(editor.FindTrack(7)->size(), 2u);
    EXPECT_EQ(editor.Evaluate(7, 1.0f), grey(0.5f));
}

// Keyframes at the ends of float's range blend without overflowing, and a position
// that is not a number finds no place on a track.
TEST(KeyframeEditor, ExtremeKeyframesStayWithinTheUnitRange) {
    KeyframeThemeEditor editor;
    const float huge = std::numeric_limits<float>::max();
    // The distance between these ends is twice float's maximum, which only the blend in double can
    // represent.
    editor.SetKeyframe(7, -huge, {-huge, -huge, -huge, -huge});
    editor.SetKeyframe(7, huge, {huge, huge, huge, huge});
    editor.SetKeyframe(7, std::numeric_limits<float>::quiet_NaN(), {0, 0, 1, 1});
    EXPECT_EQ(editor.FindTrack(7)->size(), 2u);
    for (float position : {-huge, -1.0f, 0.0f, 0.5f, huge}) {
        const ColorRGBA color = editor.Evaluate(7, position);
        // A NaN channel would fail these checks too, as it compares false with both bounds.
        for (float channel : {color.red, color.green, color.blue, color.alpha}) {
            EXPECT_GE(channel, 0.0f) << position;
            EXPECT_LE(channel, 1.0f) << position;
        }
    }
}

}  // namespace
}  // namespace zelui::ui
