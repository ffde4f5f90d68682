/*
 * Checks how the click view draws itself and answers clicks. The fixture gives the highlight theme
 * colour a known green, puts a view with a blue child into a TestWindow and records the modifiers
 * of each button change. For drawing, the hovered node is set by hand, the window is printed to a
 * PNG, and the judged picture is searched by colour for the frame, the highlight and the child.
 * For clicks, mouse events are passed straight to the view. The theme colour is replaced in the
 * theme itself, so the destructor has to put it back.
 */
#include "canvas_eve_controls/UI_ClickView.h"

#include "canvas_controls/UI_ControlView.h"
#include "canvas_theme/Theme.h"
#include "support/TempDir.h"
#include "testing/WindowTesting.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace windows_testing;
using zelui::controls::UI_ClickView;

namespace {

constexpr zelui::ui::ColorID kHighlightColor = 235;
// Pure green, pure blue and white cannot be taken for one another, so a pixel of any further
// colour counts as the frame.
const ColorRGBA kHighlight{0, 1, 0, 1};
const ColorRGBA kChild{0, 0, 1, 1};
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A click view of 60 by 30 at (20, 20) in a white window, with one blue child.
class ClickView : public ToolkitTest {
protected:
    // savedHighlight is the first member declared, so it reads the theme's colour before the body
    // replaces it.
    ClickView() : savedHighlight(ThemeGetColor(kHighlightColor)) {
        ThemeSetColor(kHighlight, kHighlightColor, *GetTheme());
        window = CountedRef<TestWindow>(new TestWindow({100, 100, 120, 80}, supplier.Get()));
        view = addView<UI_ClickView>(window.get(), {20, 20, 60, 30});
        addView(view.get(), {10, 10, 10, 10}, kChild);
        view->AddChangedHandler(std::make_shared<std::function<void(UI_ControlChangedMessage&)>>(
            [this](UI_ControlChangedMessage& message) {
                // A message of another type is recorded as -1, which makes the comparison with the
                // expected modifiers fail instead of passing unseen.
                auto* button = dynamic_cast<UI_ButtonChangedMessage*>(&message);
                changes.push_back(button ? button->modifiers : -1);
            }));
        pumpMessages();
    }
    // The node manager is reached through a static Get, so a hover left set would carry over into
    // the next test.
    ~ClickView() override {
        UI_NodeManager::Get()->SetHoveredNode(nullptr, MouseEvent());
        ThemeSetColor(savedHighlight, kHighlightColor, *GetTheme());
    }

    // The window printed to a PNG of that name, to be judged.
    std::filesystem::path picture(const std::wstring& name) {
        DibCanvas canvas(120, 80, RGB(255, 255, 255));
        canvas.Print(window->GetWindowHandle());
        const std::filesystem::path file = temp.path() / (name + L".png");
        canvas.Save(file);
        return file;
    }

    ColorRGBA savedHighlight;
    CountedRef<TestWindow> window;
    CountedRef<UI_ClickView> view;
    std::vector<int> changes;
    testing_support::TempDir temp{L"click-view"};
};

// Pixels of neither the window's white, the highlight nor the child: the frame.
int framePixels(const drawbot_testing::PngVerdict& verdict, bool& outsideTheView) {
    // outsideTheView is only ever set to true here, so the caller has to start it at false.
    int count = 0;
    for (int y = 0; y != verdict.height; ++y)
        for (int x = 0; x != verdict.width; ++x) {
            // Dropping the low byte leaves 24 bits of colour, the form of kWhite.
            const std::uint32_t rgb = verdict.at(x, y) >> 8;
            if (rgb == kWhite || rgb == rgbOf(kHighlight) || rgb == rgbOf(kChild)) continue;
            ++count;
            // The view covers x 20 to 79 and y 20 to 49: 20 + 60 = 80 and 20 + 30 = 50 are the
            // first positions past it.
            if (x < 20 || x >= 80 || y < 20 || y >= 50) outsideTheView = true;
        }
    return count;
}

TEST_F(ClickView, TheFrameFollowsShowBorderAndTheHighlightFillsTheFaceWhileHovered) {
    struct Case {
        const wchar_t* name;
        std::optional<bool> showBorder;
        bool hovered, frame;
        // Left, top, right and bottom, the last two just past the colour; four zeros when the
        // colour is nowhere. An inset of 2 turns 20..80 by 20..50 into 22..78 by 22..48.
        std::vector<int> highlightBox;
    };
    const std::vector<int> none{0, 0, 0, 0};
    // Inside a frame the face is inset by 2; without one it is the whole view.
    const Case cases[] = {
        {L"plain", std::nullopt, false, false, none},
        {L"plain-hovered", std::nullopt, true, true, {22, 22, 78, 48}},
        {L"always", true, false, true, none},
        {L"always-hovered", true, true, true, {22, 22, 78, 48}},
        {L"never", false, false, false, none},
        {L"never-hovered", false, true, false, {20, 20, 80, 50}},
    };
    // Each case's picture is printed first; one host run judges them all.
    std::vector<std::filesystem::path> pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        // Each case gets a new view, so no border setting carries over from the case before; the
        // cases without a showBorder value call neither setter and see the default.
        CountedRef<UI_ClickView> fresh = addView<UI_ClickView>(window.get(), {20, 20, 60, 30});
        window->RemoveChild(view.get());
        view = fresh;
        addView(view.get(), {10, 10, 10, 10}, kChild);
        if (c.showBorder) {
            if (*c.showBorder) view->SetDisplayBorderAlways(true);
            else view->SetDisplayBorderNever(true);
        }
        view->SetHighlight(true);
        UI_NodeManager::Get()->SetHoveredNode(c.hovered ? view.get() : nullptr, MouseEvent());
        ASSERT_EQ((view->GetDrawState() & zelui::ui::kDrawHovered) != 0, c.hovered);
        pictures.push_back(picture(c.name));
    }
    const std::vector<drawbot_testing::PngVerdict> verdicts = drawbot_testing::judgePngs(pictures);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const drawbot_testing::PngVerdict& verdict = verdicts[i];
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        ASSERT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
        bool outside = false;
        EXPECT_EQ(framePixels(verdict, outside) > 0, c.frame);
        EXPECT_FALSE(outside);
        EXPECT_EQ(boxOfColor(verdict, rgbOf(kHighlight)), c.highlightBox);
        // The children are drawn over the face.
        EXPECT_EQ(boxOfColor(verdict, rgbOf(kChild)), (std::vector<int>{30, 30, 40, 40}));
    }
}

TEST_F(ClickView, WithoutHighlightTheHoveredFaceStaysUnfilled) {
    UI_NodeManager::Get()->SetHoveredNode(view.get(), MouseEvent());
    const auto verdict = drawbot_testing::judgePng(picture(L"no-highlight"));
    ASSERT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
    EXPECT_EQ(boxOfColor(verdict, rgbOf(kHighlight)), (std::vector<int>{0, 0, 0, 0}));
    bool outside = false;
    // A plain view has no frame unless hovered, so frame pixels show that the hover did reach the
    // drawing and only the fill is absent.
    EXPECT_GT(framePixels(verdict, outside), 0);
}

TEST_F(ClickView, APrimaryButtonUpTriggersUnlessTheViewIsDisabled) {
    EXPECT_EQ(view->GetName(), "UI_ClickView");
    MouseEvent up;
    up.kind = kMouseRelease;
    up.button = kButtonLeft;
    up.modifiers = 0x05;
    EXPECT_TRUE(view->OnMouseEvent(view.get(), up));
    EXPECT_EQ(changes, std::vector<int>{0x05});
    EXPECT_FALSE(view->GetDownState());

    MouseEvent right = up;
    right.button = 2;
    view->OnMouseEvent(view.get(), right);
    EXPECT_EQ(changes.size(), 1u) << "only the primary button clicks";

    // Disabled through the enclosing view: not handled, not triggered.
    CountedRef<FillView> disabledParent = addView(window.get(), {0, 0, 100, 60}, ColorRGBA{1, 1, 1, 1});
    // The fixture's counted reference keeps the view alive between its removal and its adding to
    // the new parent.
    window->RemoveChild(view.get());
    disabledParent->AddChild(view.get());
    disabledParent->SetDisabled(true);
    ASSERT_TRUE(view->IsDisabled());
    EXPECT_FALSE(view->OnMouseEvent(view.get(), up));
    MouseEvent down = up;
    down.kind = kMousePress;
    EXPECT_FALSE(view->OnMouseEvent(view.get(), down));
    EXPECT_EQ(changes.size(), 1u);
}

}  // namespace
