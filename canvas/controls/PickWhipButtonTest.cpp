/*
 * Drags from a pick whip and checks the line it draws, the data it offers and the state it leaves
 * behind. The fixture's painter draws on a bitmap as large as the screen, so pixels can be
 * compared before and after a drag, and its handler notes the button and adds a file and a text.
 * An OLE drag runs its own message loop until it ends, so the steps that move and release the
 * mouse are set up before the press. Other tests call the whip directly to try failing handlers
 * and presses it must refuse.
 */
#include "canvas_controls/UI_PickWhipButton.h"
#include "canvas_controls/WhipPainter.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "testing/ControlTesting.h"
#include "testing/CountingWhipPainter.h"
#include "testing/DropTargetWindow.h"

#include <string>
#include <vector>

namespace {

using namespace controls_testing;
using zelui::datatransfer::OS_SendDataBase;

constexpr COLORREF kScreenFill = RGB(90, 90, 90);
constexpr std::uint32_t kScreenRgb = 0x5a5a5a;

std::vector<std::uint32_t> pixelsOf(const DibCanvas& canvas, int width, int height) {
    // GDI may hold drawing calls back in a batch; without the flush, the bitmap's memory could be
    // read before they reach it.
    GdiFlush();
    std::vector<std::uint32_t> pixels;
    pixels.reserve(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(canvas.At(x, y));
    return pixels;
}

// A pick whip in a toolkit window, drawing on a screen-sized bitmap of the test's
// own, with a real OLE drop target elsewhere on the screen.
class PickWhips : public ControlWindowTest {
protected:
    PickWhips() {
        // A button still down from an earlier test would spoil the first press.
        windows_testing::releaseLeftButton();
        whip = addView<UI_PickWhipButton>(window.get(), {20, 20, 24, 24});
        whip->SetPainter(&painter);
        // The function captures this, so the handler is kept and the destructor empties it before
        // the fixture goes away.
        packer = whip->AddDragDataHandler(std::make_shared<DragDataHandlers::Function>(
            [this](CountedRef<UI_PickWhipButton> button, OS_SendDataBase& data) {
                packed.push_back(button.get());
                data.AddFileList({u"C:\\whip.txt"}, {});
                data.AddUnicodeText(u"whipped");
            }));
        Pump();
    }
    ~PickWhips() override {
        *packer = nullptr;
        // Lets go of Shift and the button even when a test stopped half way, as their state is
        // shared by the whole desktop.
        windows_testing::sendKey(VK_SHIFT, true);
        windows_testing::releaseLeftButton();
    }

    POINT ScreenCentreOfWhip() const {
        POINT centre = CentreOf(whip.get());
        ClientToScreen(Handle(), &centre);
        return centre;
    }
    std::vector<std::uint32_t> ScreenPixels() const { return pixelsOf(screen, width, height); }

    windows_testing::OleSession ole;
    windows_testing::DropTargetWindow target{{600, 400, 800, 550},
                                             DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK};
    // Members are initialised in the order they are declared: the bitmap needs these sizes and the
    // painter needs the bitmap's device context, so the three must keep this order.
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    DibCanvas screen{width, height, kScreenFill};
    CountingWhipPainter painter{screen.DeviceContext(), nullptr};
    CountedRef<UI_PickWhipButton> whip;
    DragDataHandlers::Handler packer;
    std::vector<UI_PickWhipButton*> packed;
};

TEST_F(PickWhips, TheLineFollowsTheDragAndOnlyADropNobodyTookSnapsBack) {
    struct Case {
        bool overTarget, shift;
        int curves, effect;
    };
    // A drop the target takes draws no snap-back curves and reports effect 1, DROPEFFECT_COPY. One
    // that nobody takes draws 24 and reports 0, and with Shift held at the press it draws 240, ten
    // times as many.
    const Case cases[] = {
        {true, false, 0, 1},
        {false, false, 2 * 12, 0},
        {false, true, 2 * 120, 0},
    };
    for (const Case& c : cases) {
        // The rows share one fixture, so the counts of the row before are cleared.
        painter.curves = 0;
        target.drops = 0;
        packed.clear();
        const auto before = ScreenPixels();
        const int cursorCount = windows_testing::cursorDisplayCount();
        const POINT press = ScreenCentreOfWhip();
        const POINT pulled{press.x + 300, press.y + 200};
        // Halfway along the line: a press at (100, 100) pulls to (400, 300), and the pixel checked
        // is (250, 200).
        const POINT middle{(press.x + pulled.x) / 2, (press.y + pulled.y) / 2};
        const POINT end = c.overTarget ? target.Centre() : POINT{900, 80};
        bool activeInDrag = false, lineShown = false;
        // The waiting steps return false until the line shows at the midpoint or the target has
        // been entered, so the button is not released too early.
        windows_testing::TimedSteps steps(
            30, {[&] {
                     activeInDrag = UI_PickWhipButton::GetActiveWhip() == whip.get() && whip->IsActive();
                     windows_testing::moveCursor(pulled);
                     return true;
                 },
                 // The whip's own timer draws the band from the button to the cursor.
                 [&] { return lineShown = screen.At(middle.x, middle.y) != kScreenRgb; },
                 [&] {
                     windows_testing::moveCursor(end);
                     return true;
                 },
                 [&] { return !c.overTarget || target.enters > 0; },
                 [] {
                     windows_testing::sendMouse(MOUSEEVENTF_LEFTUP);
                     return true;
                 }});
        if (c.shift) windows_testing::sendKey(VK_SHIFT, false);
        windows_testing::pressLeftButtonAt(press);
        if (c.shift) windows_testing::sendKey(VK_SHIFT, true);
        // Needed when the steps did not get as far as their own release.
        windows_testing::releaseLeftButton();

        EXPECT_TRUE(steps.Finished()) << c.overTarget << c.shift;
        EXPECT_TRUE(activeInDrag);
        EXPECT_TRUE(lineShown);
        EXPECT_EQ(whip->GetAnchor().x, float(press.x));
        EXPECT_EQ(whip->GetAnchor().y, float(press.y));
        EXPECT_EQ(packed, std::vector<UI_PickWhipButton*>{whip.get()});
        EXPECT_EQ(whip->GetLastDropEffect(), c.effect);
        EXPECT_EQ(painter.curves, c.curves) << c.overTarget << c.shift;
        EXPECT_EQ(target.drops, c.overTarget ? 1 : 0);
        if (c.overTarget) {
            EXPECT_EQ(target.allowedEffects, DWORD(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK));
            EXPECT_EQ(target.files, std::vector<std::wstring>{L"C:\\whip.txt"});
            EXPECT_EQ(target.text, L"whipped");
        }
        // Nothing of the band stays, the cursor shows as before and the press
        // neither toggled the button nor holds on.
        EXPECT_FALSE(whip->IsActive());
        EXPECT_EQ(UI_PickWhipButton::GetActiveWhip(), nullptr);
        EXPECT_TRUE(ScreenPixels() == before) << c.overTarget << c.shift;
        EXPECT_EQ(windows_testing::cursorDisplayCount(), cursorCount);
        EXPECT_FALSE(UI_NodeManager::Get()->HasCapture());
        EXPECT_EQ(whip->GetValue(), 0);
    }
}

TEST_F(PickWhips, AFailingHandlerFinishesTheWhipBeforeTheErrorGoesOn) {
    std::vector<int> order;
    auto second = whip->AddDragDataHandler(std::make_shared<DragDataHandlers::Function>());
    // This function refers to the local order, so it has to be emptied before the test returns.
    auto third = whip->AddDragDataHandler(
        std::make_shared<DragDataHandlers::Function>([&](CountedRef<UI_PickWhipButton>, OS_SendDataBase&) {
            // Records how many handlers had packed before this one; the 1 expected below proves
            // that the fixture's own ran first.
            order.push_back(int(packed.size()));
            throw 7;
        }));
    const auto before = ScreenPixels();
    MouseEvent press;
    press.kind = kMousePress;
    press.button = kButtonLeft;
    press.buttons = kButtonLeft;
    EXPECT_THROW(whip->OnMouseEvent(whip.get(), press), int);
    // The handlers ran in order, the empty one passed over.
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_EQ(UI_PickWhipButton::GetActiveWhip(), nullptr);
    EXPECT_FALSE(whip->IsActive());
    // A failing handler ends in the same 24 snap-back curves as a drop nobody took, before the
    // exception reaches the caller.
    EXPECT_EQ(painter.curves, 2 * 12);
    EXPECT_TRUE(ScreenPixels() == before);
    EXPECT_FALSE(UI_NodeManager::Get()->HasCapture());
    *third = nullptr;
}

TEST_F(PickWhips, OnlyALeftPressOnTheEnabledWhipStartsADrag) {
    MouseEvent press;
    press.kind = kMousePress;
    press.button = kButtonRight;
    EXPECT_FALSE(whip->OnMouseEvent(whip.get(), press));
    press.button = kButtonLeft;
    // The button is right but the target is the window, not the whip, so the press is refused.
    EXPECT_FALSE(whip->OnMouseEvent(window.get(), press));
    whip->SetDisabled(true);
    EXPECT_FALSE(whip->OnMouseEvent(whip.get(), press));
    EXPECT_TRUE(packed.empty());
    // A timer id the whip did not start is left for others to handle.
    EXPECT_FALSE(whip->OnTimer(12345));
}

TEST(PickWhipPictures, NamesFollowHoverAndTheTheme) {
    PaletteTheme palette;
    struct Case {
        int state;
        bool light;
        const char* name;
    };
    // Hover alone chooses between N and R: a button that is only down keeps N, and one both
    // hovered and down shows R. The light theme adds the ending _D to either.
    const Case cases[] = {
        {0, false, "KW4_Pickwhip_N"},
        {kDrawHovered, false, "KW4_Pickwhip_R"},
        {kDrawHovered | kDrawDown, false, "KW4_Pickwhip_R"},
        {kDrawDown, true, "KW4_Pickwhip_N_D"},
        {kDrawHovered, true, "KW4_Pickwhip_R_D"},
    };
    for (const Case& c : cases) {
        palette.MakeLight(c.light);
        EXPECT_EQ(UI_PickWhipButton::PictureNameFor(c.state), c.name) << c.state;
    }
}

}  // namespace
