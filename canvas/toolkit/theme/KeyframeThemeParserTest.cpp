#include "canvas_theme/KeyframeThemeParser.h"

#include "canvas_core/xml/AbstractDocParser.h"
#include "canvas_drawbot/ColorHelpers.h"
#include "testing/KeyframeTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace zelui::ui {
namespace {

using drawbot::HSVToRGB;
using testing::grey;
using testing::keyFrame;
using testing::parseThemeText;
using testing::themeText;
using zelcore::xml::kParseFailed;
using zelcore::xml::kParseSucceeded;

class KeyframeParser : public testing::XmlReaderTest {
protected:
    // The single keyframe the text left on colour 7, or a note that there is none.
    ::testing::AssertionResult onlyKeyframe(const std::string& elements, float position,
                                            const ColorKeyframe& want) {
        KeyframeThemeEditor editor;
        editor.SetKeyframe(7, 0.3f, {0, 0, 0.3f, 1});
        if (parseThemeText(editor, themeText(elements)) != kParseSucceeded)
            return ::testing::AssertionFailure() << "the parse failed";
        const auto* track = editor.FindTrack(7);
        if (!track || track->size() != 1 || track->begin()->first != position ||
            track->begin()->second != want)
            return ::testing::AssertionFailure()
                   << "track holds " << (track ? track->size() : 0) << " keyframes";
        return ::testing::AssertionSuccess();
    }
};

// Attributes as stream extraction reads them: defaults for what is missing, the
// number at the start of a text, "hold" only when it is exactly "true".
TEST_F(KeyframeParser, AttributesReadAsNumbersFromTheirStart) {
    struct Case {
        const char* attributes;
        float position;
        ColorKeyframe keyframe;
    };
    const Case cases[] = {
        {R"(name="7" t="0.25" v="0.5")", 0.25f, {0, 0, 0.5f, 1, false}},
        {R"(name="7" t="1" v="0.5" h="120" s="0.5" a="0.25" hold="true")", 1, {120, 0.5f, 0.5f, 0.25f, true}},
        {R"(name=" 7xyz" t="  0.75 and more" v="1e-1")", 0.75f, {0, 0, 0.1f, 1, false}},
        {R"(name="7" t="0" v="0.5" hold="True")", 0, {0, 0, 0.5f, 1, false}},
        {R"(name="7" t="0" v="0.5" hold="true ")", 0, {0, 0, 0.5f, 1, false}},
        // A number that is not one leaves the field as it was.
        {R"(name="7" t="zero" v="half" h="red" a="")", 0, {0, 0, 0, 1, false}},
        {R"(name="+7" t="-2" v="0.5")", -2, {0, 0, 0.5f, 1, false}},
        {R"(name="7" t="0" v="1e39")", 0, {0, 0, 0, 1, false}},
    };
    for (const auto& [attributes, position, keyframe] : cases)
        EXPECT_TRUE(onlyKeyframe(keyFrame(attributes), position, keyframe)) << attributes;
}

// A keyframe that lacks a name, a position outside a Theme, or a value is skipped,
// but a readable name still clears the track first.
TEST_F(KeyframeParser, IncompleteKeyFramesAreSkipped) {
    struct Case {
        const char* attributes;
        bool clears;
    };
    const Case cases[] = {
        {R"(t="0" v="1")", false},
        {R"(name="seven" t="0" v="1")", false},
        {R"(name="-7" t="0" v="1")", false},
        {R"(name="4294967303" t="0" v="1")", false},  // 2^32 + 7
        {R"(name="99999999999999999999999" t="0" v="1")", false},
        {R"(name="7" v="1")", true},
        {R"(name="7" t="0")", true},
    };
    for (const auto& [attributes, clears] : cases) {
        KeyframeThemeEditor editor;
        editor.SetKeyframe(7, 0.3f, {0, 0, 0.3f, 1});
        ASSERT_EQ(parseThemeText(editor, themeText(keyFrame(attributes))), kParseSucceeded) << attributes;
        EXPECT_EQ(editor.FindTrack(7)->size(), clears ? 0u : 1u) << attributes;
        EXPECT_FALSE(editor.HasColor(4294967295u)) << attributes;
    }
}

TEST_F(KeyframeParser, ThemePositionOutranksTheKeyFramesOwn) {
    EXPECT_TRUE(onlyKeyframe(R"(<Theme t="0.25">)" + keyFrame(R"(name="7" t="0.9" v="1")") + "</Theme>",
                             0.25f, {0, 0, 1, 1}));
    // Inside a Theme a KeyFrame needs no "t"; after it ends, positions are its own again.
    KeyframeThemeEditor editor;
    const std::string text =
        themeText(R"(<Theme t="0.25">)" + keyFrame(R"(name="7" v="1")") + "</Theme>" +
                  keyFrame(R"(name="7" v="0.5")") + keyFrame(R"(name="7" t="0.8" v="0")"));
    ASSERT_EQ(parseThemeText(editor, text), kParseSucceeded);
    const auto& track = *editor.FindTrack(7);
    ASSERT_EQ(track.size(), 2u);
    EXPECT_EQ(track.at(0.25f).v, 1.0f);
    EXPECT_EQ(track.at(0.8f).v, 0.0f);
}

TEST_F(KeyframeParser, ATextReplacesTheTracksItNamesAndKeepsTheOthers) {
    KeyframeThemeEditor editor;
    editor.SetKeyframe(7, 0, {0, 0, 0.1f, 1});
    editor.SetKeyframe(7, 1, {0, 0, 0.9f, 1});
    editor.SetKeyframe(8, 0, {0, 0, 0.4f, 1});
    // Two keyframes at one position: the second stays.
    ASSERT_EQ(parseThemeText(editor, themeText(keyFrame(R"(name="7" t="0.5" v="0.2")") +
                                               keyFrame(R"(name="7" t="0.5" v="0.6")"))),
              kParseSucceeded);
    ASSERT_EQ(editor.FindTrack(7)->size(), 1u);
    EXPECT_EQ(editor.FindTrack(7)->at(0.5f).v, 0.6f);
    EXPECT_EQ(editor.FindTrack(8)->size(), 1u);
    // A second text starts its own list of ids seen, so it replaces track 7 again.
    ASSERT_EQ(parseThemeText(editor, themeText(keyFrame(R"(name="7" t="0" v="0.3")"))), kParseSucceeded);
    ASSERT_EQ(editor.FindTrack(7)->size(), 1u);
    EXPECT_EQ(editor.FindTrack(7)->at(0.0f).v, 0.3f);
}

// The end of the document loads the colours at the editor's brightness; a parse
// that stops on a fault keeps the keyframes it applied before the fault.
TEST_F(KeyframeParser, TheEndOfTheDocumentLoadsTheColours) {
    KeyframeThemeEditor editor;
    editor.LoadColors(0.75f);
    ASSERT_EQ(parseThemeText(editor, themeText(keyFrame(R"(name="7" t="0" v="0.5" h="120" s="1")"))),
              kParseSucceeded);
    EXPECT_EQ(editor.GetColor(7), HSVToRGB(120, 1, 0.5f, 1));
    EXPECT_EQ(editor.GetBrightness(), 0.75f);

    const std::string broken =
        "<ThemeColors>" + keyFrame(R"(name="8" t="0" v="0.25")") + "<oops></ThemeColors>";
    ASSERT_EQ(parseThemeText(editor, broken), kParseFailed);
    ASSERT_NE(editor.FindTrack(8), nullptr);
    EXPECT_EQ(editor.FindTrack(8)->at(0.0f).v, 0.25f);
    EXPECT_EQ(editor.GetColor(7), HSVToRGB(120, 1, 0.5f, 1));
}

// Colour names arrive through the DTD's entities, as in the built-in document,
// where the reader defines them.
TEST_F(KeyframeParser, NamesAndPositionsThroughEntities) {
    const std::string text = R"(<?xml version="1.0"?>
<!DOCTYPE ThemeColors [
<!ENTITY kColor_TabBackground "277">
<!ENTITY Light "1.0">
<!ENTITY kBackgroundColor_LightV "0.95">
]>
<ThemeColors><KeyFrame name="&kColor_TabBackground;" t="&Light;" v="&kBackgroundColor_LightV;"/></ThemeColors>)";
    KeyframeThemeEditor editor;
    if (parseThemeText(editor, text) == kParseSucceeded) {
        ASSERT_NE(editor.FindTrack(kColor_TabBackground), nullptr);
        EXPECT_EQ(editor.FindTrack(kColor_TabBackground)->at(1.0f).v, 0.95f);
        EXPECT_EQ(editor.GetColor(kColor_TabBackground), grey(0.95f));
        return;
    }
    // A reader that defines no internal entities (Wine's) stops before the KeyFrame.
    EXPECT_EQ(editor.FindTrack(kColor_TabBackground), nullptr);
    EXPECT_EQ(editor.GetColor(kColor_TabBackground), grey(0.84f));
}

}  // namespace
}  // namespace zelui::ui
