/*
 * Exercises picture buttons in a real window: how a supply handler is asked for the picture, how
 * the result is painted under hover, border, scale and disabled settings, and how lock and link
 * buttons name and show their module images. The base fixture loads those images from the canvas
 * library and prepares a handler that records each draw state, but a test must attach it to the
 * button itself. The derived fixture attaches its own handler, which supplies a solid square, so
 * that one pixel tells whether the picture was painted. Geometry rounding is checked separately,
 * without a window.
 */
#include "canvas_controls/UI_ImageCheckbox.h"
#include "canvas_controls/UI_PictureButton.h"
#include "canvas_controls/UI_StateImageButtons.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_utility/OS_ResourceManager.h"
#include "testing/ControlTesting.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using namespace controls_testing;

// Mode 0 rounds up and mode 1 rounds down, so -1.2 gives -1 and -2. The other modes tried here (2,
// 7 and -3) round to the nearest with halves going up: -1.5 gives -1 and -0.5 gives 0.
TEST(PictureGeometry, ToLongPointRoundsByMode) {
    struct Case {
        float x;
        int mode;
        long expected;
    };
    const Case cases[] = {{1.2f, 0, 2},  {1.2f, 1, 1},  {-1.2f, 0, -1}, {-1.2f, 1, -2}, {1.5f, 2, 2},
                          {-1.5f, 2, -1}, {1.49f, 7, 1}, {-0.5f, -3, 0}, {3.0f, 0, 3},  {3.0f, 1, 3}};
    for (const Case& c : cases) {
        const PointT<long> p = ToLongPoint({c.x, c.x}, c.mode);
        EXPECT_EQ(p.x, c.expected) << c.x << " mode " << c.mode;
        EXPECT_EQ(p.y, c.expected) << c.x << " mode " << c.mode;
    }
}

// The module images live in the built canvas library, not in the test program.
HMODULE canvasImages() {
    // The static loads the library once per process and the handle is never freed, so it stays
    // valid for the resource manager each fixture creates. Loading as a data file gives access to
    // the resources without running the library's code.
    static HMODULE module = [] {
        wchar_t program[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, program, MAX_PATH);
        const auto library = std::filesystem::path(program).parent_path() / L"TamselCanvas.dll";
        return LoadLibraryExW(library.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }();
    return module;
}

class PictureButtons : public ControlWindowTest {
protected:
    PictureButtons() {
        UI_NodeManager::Get()->SetResourceManager(
            std::make_unique<zelui::utility::OS_ResourceManager>(canvasImages()));
        button = addView<UI_PictureButton>(window.get(), {20, 20, 40, 40});
        // The handler writes to the fixture through the captured pointer, so it must not be called
        // once the fixture is gone.
        handler = std::make_shared<std::function<void(UI_PictureSupplyMessage&)>>(
            [this](UI_PictureSupplyMessage& message) {
                states.push_back(message.drawState);
                message.picture = FindModuleImage(*supplier, "KW4_Pickwhip_N");
            });
    }

    // The window outlives the fixture's members and may still paint the button.
    ~PictureButtons() override { *handler = nullptr; }

    CountedRef<UI_PictureButton> button;
    // Emptying the function behind this shared pointer reaches every holder at once, which is what
    // the destructor relies on.
    PictureSupplyHandler handler;
    std::vector<int> states;
};

// A pointer to an empty function has to count as no handler, because calling an empty
// std::function throws. A button given the fixture's handler is left in this state when the
// fixture is destroyed.
TEST_F(PictureButtons, WithoutAHandlerThereIsNoPictureAndNoBounds) {
    EXPECT_EQ(button->RequestPicture(), nullptr);
    const zelcore::geom::RectT<int> bounds = button->GetPictureBounds();
    EXPECT_EQ(bounds.width, 0);
    EXPECT_EQ(bounds.height, 0);
    auto empty = std::make_shared<std::function<void(UI_PictureSupplyMessage&)>>();
    button->SetPictureSupplyHandler(empty);
    EXPECT_EQ(button->RequestPicture(), nullptr);
}

// Setting a handler reports whether it changed anything, hence true and then false for the same
// pointer. The bounds take their size from the picture the handler supplies.
TEST_F(PictureButtons, TheHandlerAnswersForTheCurrentDrawStateAndSizesTheBounds) {
    EXPECT_TRUE(button->SetPictureSupplyHandler(handler));
    EXPECT_FALSE(button->SetPictureSupplyHandler(handler));
    zelui::drawbot::ImageInterface* picture = button->RequestPicture();
    ASSERT_NE(picture, nullptr);
    const zelcore::geom::RectT<int> bounds = button->GetPictureBounds();
    EXPECT_EQ(bounds.x, 0);
    EXPECT_EQ(bounds.width, int(picture->GetWidth()));
    EXPECT_EQ(bounds.height, int(picture->GetHeight()));
    EXPECT_EQ(states.back(), 0);
    button->SetDisabled(true);
    button->RequestPicture();
    // Tests the bit and not the whole value, since other state bits may be set as well.
    EXPECT_TRUE(states.back() & kDrawDisabled);
}

TEST_F(PictureButtons, EveryPaintAsksForThePictureEvenWithoutAUsableScale) {
    button->SetPictureSupplyHandler(handler);
    EXPECT_TRUE(button->SetScale(0.005f, 1.0f));
    EXPECT_FALSE(button->SetScale(0.005f, 1.0f));
    DibCanvas canvas(100, 100, RGB(255, 255, 255));
    // Drops whatever was recorded earlier, so that only requests made by the print below count.
    states.clear();
    canvas.Print(Handle());
    EXPECT_FALSE(states.empty());
}

// A solid square of theme colour 183 as the picture, painted through the window.
class PaintedPictureButtons : public PictureButtons {
protected:
    // The palette entry has to be assigned before the fill, which reads the theme colour at that
    // moment. The handler lends out a raw pointer, so the square is kept as a member.
    PaintedPictureButtons() : source(supplier->MakeBitmapSurface(8, 8)) {
        palette.Assign({183});
        source->FillRect(ThemeGetColor(kColor_DividerLineStroke), {0, 0, 8, 8});
        square = source->GetImage();
        *handler = [this](UI_PictureSupplyMessage& message) { message.picture = square.Get(); };
        button->SetPictureSupplyHandler(handler);
    }

    // Prints the whole window into a new white canvas on each call, so the pixel shows the
    // button's state at the time of the call.
    std::uint32_t PixelAt(int x, int y) {
        DibCanvas canvas(100, 100, RGB(255, 255, 255));
        canvas.Print(Handle());
        return canvas.At(x, y);
    }

    zelui::utility::SharedPImpl<zelui::drawbot::SurfaceInterface> source;
    zelui::drawbot::ImageP square;
};

// Gives the largest difference in any of the three 8-bit channels: 0x102030 against 0x122033
// differ by 2, 0 and 3, so the result is 3.
int channelDistance(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return worst;
}

TEST_F(PaintedPictureButtons, ADisabledPictureIsBlendedAtTheAlphaOfColour306) {
    // The 40-unit button at (20, 20) centres the picture on (40, 40).
    EXPECT_EQ(PixelAt(40, 40), palette.RgbOf(183));
    // This point is inside the button but outside the 8-unit picture, which covers 36 to 44, so it
    // shows the face behind it.
    const std::uint32_t background = PixelAt(22, 22);
    // The present colour is read first so that only its alpha changes.
    ColorRGBA fade = ThemeGetColor(kColor_DisabledImageAlpha);
    fade.alpha = 0.25f;
    palette.Set(306, fade);
    button->SetDisabled(true);
    const std::uint32_t blended = PixelAt(40, 40);
    std::uint32_t expected = 0;
    for (int shift : {0, 8, 16}) {
        // A quarter of the picture plus three quarters of the background: 200 over 100 gives 50 +
        // 75 = 125. Adding 0.5 before the cast rounds to the nearest level.
        const float mixed = float((palette.RgbOf(183) >> shift) & 0xff) * 0.25f + float((background >> shift) & 0xff) * 0.75f;
        expected |= std::uint32_t(mixed + 0.5f) << shift;
    }
    EXPECT_LE(channelDistance(blended, expected), 8) << std::hex << blended << " " << expected;
}

TEST_F(PaintedPictureButtons, FramesAndPicturesByHoverBorderSettingsAndScale) {
    struct Case {
        bool hovered, borderAlways, borderNever;
        float scale;
        bool frame, picture;
    };
    // Hovering brings the frame unless the border is set to never, and always wins when both are
    // set. A scale of 0.005 drops the picture but leaves the frame.
    const Case cases[] = {
        {false, false, false, 1.0f, false, true},
        {true, false, false, 1.0f, true, true},
        {true, false, true, 1.0f, false, true},
        {false, true, true, 1.0f, true, true},
        {true, false, false, 0.005f, true, false},
    };
    // The reference for a frameless edge, one pixel inside the button's left side. It must be read
    // before the loop moves the pointer or changes a border setting.
    const std::uint32_t idleEdge = PixelAt(21, 40);
    for (const Case& c : cases) {
        button->SetDisplayBorderAlways(c.borderAlways);
        button->SetDisplayBorderNever(c.borderNever);
        button->SetScale(c.scale, c.scale);
        MoveTo(c.hovered ? CentreOf(button.get()) : POINT{90, 90});
        EXPECT_EQ(button->IsHovered(true), c.hovered);
        EXPECT_EQ(PixelAt(40, 40) == palette.RgbOf(183), c.picture) << c.hovered << c.borderAlways << c.scale;
        EXPECT_EQ(PixelAt(21, 40) != idleEdge, c.frame) << c.hovered << c.borderAlways << c.borderNever;
    }
}

TEST_F(PictureButtons, TheImageNameIsStoredAndGivenBack) {
    EXPECT_EQ(button->SetImageName("KW4_flyout"), "KW4_flyout");
    EXPECT_EQ(button->GetImageName(), "KW4_flyout");
}

// Enter with Shift held must not trigger the button, so the log is still empty before the plain
// Enter adds its single entry.
TEST_F(PictureButtons, EnterOnTheFocusedButtonTriggersIt) {
    button->SetWantsFocus(true);
    MessageLog log;
    log.Attach(*button, [this] { return button->GetValue(); });
    ASSERT_TRUE(button->TakeFocus());
    Tap(VK_RETURN, kModifierShift);
    EXPECT_TRUE(log.entries.empty());
    Tap(VK_RETURN);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].kind, "changed");
}

// Down selects the locked or constrained name and a light theme appends _D. Hovering turns N into
// R for the lock but leaves the link's name alone, so down and hovered on a dark theme gives
// KW4_Locked_Sm_R and KW4_ConstrainedProportions.
TEST_F(PictureButtons, LockAndLinkNamesFollowStateAndTheme) {
    struct Case {
        int state;
        bool light;
        std::string lock, link;
    };
    const Case cases[] = {
        {kDrawDown, false, "KW4_Locked_Sm_N", "KW4_ConstrainedProportions"},
        {kDrawDown | kDrawHovered, false, "KW4_Locked_Sm_R", "KW4_ConstrainedProportions"},
        {kDrawHovered, true, "KW4_Unlocked_Sm_R_D", "KW4_UnconstrainedProportions_D"},
        {0, false, "KW4_Unlocked_Sm_N", "KW4_UnconstrainedProportions"},
        {kDrawDisabled | kDrawDown, true, "KW4_Locked_Sm_N_D", "KW4_ConstrainedProportions_D"},
    };
    for (const Case& c : cases) {
        palette.MakeLight(c.light);
        EXPECT_EQ(UI_LockButton::PictureNameFor(c.state), c.lock) << c.state;
        EXPECT_EQ(UI_LinkButton::PictureNameFor(c.state), c.link) << c.state;
    }
}

// A lock is not spring loaded, so its value stays where a click leaves it: 0, then 1, then 0
// again.
TEST_F(PictureButtons, ALockButtonTogglesWithEachClickAndShowsItsModuleImage) {
    CountedRef<UI_LockButton> lock = addView<UI_LockButton>(window.get(), {80, 20, 20, 20});
    EXPECT_EQ(lock->GetName(), "LockButton");
    EXPECT_FALSE(lock->IsSpringLoaded());
    EXPECT_TRUE(lock->GetDisplayBorderNever());
    EXPECT_NE(lock->RequestPicture(), nullptr);
    Click(lock.get());
    EXPECT_EQ(lock->GetValue(), 1);
    Click(lock.get());
    EXPECT_EQ(lock->GetValue(), 0);
    CountedRef<UI_LinkButton> link = addView<UI_LinkButton>(window.get(), {80, 50, 20, 20});
    EXPECT_EQ(link->GetName(), "LinkButton");
    EXPECT_NE(link->RequestPicture(), nullptr);
}

}  // namespace
