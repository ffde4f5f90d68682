/*
 * Checks how a welcome button picks its art and its text colour, and when it gets the hot frame.
 * The functions take plain values and return the answer, so nothing here starts a host or draws.
 * Art and colour share one table because both follow from the same button state.
 */
#include "greetpane/ButtonLook.h"

#include <gtest/gtest.h>

namespace greetpane {
namespace {

using enum ButtonDrawType;

TEST(WelcomeButtonArt, ChoiceFollowsStateAndWhatLoaded) {
    struct Case {
        ButtonDrawType type;
        bool rolledOver;
        ArtLoaded loaded;
        ButtonArt art;
        TextColour colour;
    };
    // The pair in braces tells whether the alternate art and the icon loaded. A press falls back
    // from icon to alternate to normal, so {true, false} gives Alternate.
    const Case cases[] = {
        {Normal, false, {true, true}, ButtonArt::Normal, TextColour::Normal},
        {Normal, true, {true, true}, ButtonArt::Alternate, TextColour::Rollover},
        // No alternate art: the normal art, still in the rollover colour.
        {Normal, true, {false, false}, ButtonArt::Normal, TextColour::Rollover},
        {Pressed, true, {true, true}, ButtonArt::Icon, TextColour::Pressed},
        {Pressed, true, {true, false}, ButtonArt::Alternate, TextColour::Pressed},
        {Pressed, true, {false, false}, ButtonArt::Normal, TextColour::Pressed},
        // Pressed with the pointer gone: the same art, the normal colour.
        {Pressed, false, {true, true}, ButtonArt::Icon, TextColour::Normal},
        {Pressed, false, {true, false}, ButtonArt::Alternate, TextColour::Normal},
        {Disabled, true, {true, true}, ButtonArt::Normal, TextColour::Rollover},
        {Disabled, false, {true, true}, ButtonArt::Normal, TextColour::Normal},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseArt(c.type, c.rolledOver, c.loaded), c.art)
            << static_cast<int>(c.type) << c.rolledOver << c.loaded.alternate << c.loaded.icon;
        EXPECT_EQ(chooseTextColour(c.type, c.rolledOver), c.colour) << static_cast<int>(c.type) << c.rolledOver;
    }
}

TEST(WelcomeButtonArt, TheToggleNeverShowsTheHotFrame) {
    // The flag must win even with all three conditions true. Without it, one false condition is
    // enough to drop the frame.
    constexpr int kToggleFlags = kNoRolloverHighlight;
    EXPECT_FALSE(showsHotFrame(true, true, true, kToggleFlags));
    EXPECT_FALSE(showsHotFrame(true, true, true, kToggleFlags | kFillBackground));
    EXPECT_TRUE(showsHotFrame(true, true, true, 0));
    EXPECT_TRUE(showsHotFrame(true, true, true, kFillBackground));
    EXPECT_FALSE(showsHotFrame(false, true, true, 0));
    EXPECT_FALSE(showsHotFrame(true, false, true, 0));
    EXPECT_FALSE(showsHotFrame(true, true, false, 0));
}

}  // namespace
}  // namespace greetpane
