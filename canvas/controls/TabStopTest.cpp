/*
 * Drives a tab stop ruler and its justification popup with mouse messages sent to a test window,
 * then checks the stops left in a model, the ruler's drag and hover indices, or pixels of a
 * printed picture. The ruler reads and writes stops through the model it is given, so a test sets
 * the model's stops and scale, builds the ruler over it, makes a gesture and compares the vector
 * afterwards. Points are given in the ruler's own coordinates and converted to window client
 * coordinates before they are sent. Checks between press, move and release matter, because the
 * model changes during a gesture and not just at its end.
 */
#include "canvas_controls/UI_JustifySelectionPopup.h"
#include "canvas_controls/UI_TabStop.h"
#include "support/TestDepth.h"
#include "testing/ControlTesting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace controls_testing;

// Stops in a vector; a set at the count appends.
class VectorModel : public TabStopModel {
public:
    // An index outside the vector throws here, so a ruler asking for a stop that is gone fails the
    // test at once.
    std::pair<int, float> GetTabStop(int index) override { return stops.at(index); }
    void SetTabStop(int index, int kind, float position) override {
        // Appending is what lets a drag bring back the last stop: after its removal its old index
        // equals the count. An index beyond the count throws.
        if (index == static_cast<int>(stops.size()))
            stops.push_back({kind, position});
        else
            stops.at(index) = {kind, position};
    }
    // The index must name an existing stop, since erasing at the end is undefined. Later stops
    // move down by one, so indices held across a removal go stale.
    void RemoveTabStop(int index) override { stops.erase(stops.begin() + index); }
    int GetTabStopCount() override { return static_cast<int>(stops.size()); }
    float GetScale() override { return scale; }

    std::vector<std::pair<int, float>> stops;
    // Pixels per unit of position: at 0.5 a stop at 300 lies at x 150, and a pointer at x 160
    // means position 320.
    float scale = 1;
};

class TabStopRulers : public ControlWindowTest {
protected:
    CountedRef<UI_TabStop> Make(VectorModel* with, RectF bounds = {10, 10, 350, 48}) {
        return addView<UI_TabStop>(window.get(), bounds, with);
    }

    // An empty path makes a plain click. Otherwise the release comes at the last point, so that
    // point decides whether the stop ends on or off the ruler.
    void Drag(POINT from, std::vector<POINT> through) {
        Press(from);
        for (POINT at : through) PostMouse(WM_MOUSEMOVE, at, MK_LBUTTON);
        Release(through.empty() ? from : through.back());
    }

    // Queued without dispatching, so several messages make one gesture before a paint.
    void Post(UINT message, POINT at, WPARAM keys = 0) {
        PostMessageW(Handle(), message, keys, MAKELPARAM(at.x, at.y));
    }

    testing_support::TempDir temp{L"tabstops"};
};

TEST_F(TabStopRulers, AClickOnTheStripAwayFromEveryStopAddsALeftStop) {
    CountedRef<VectorModel> model(new VectorModel);
    model->stops = {{2, 40}};
    CountedRef<UI_TabStop> ruler = Make(model.get());
    EXPECT_EQ(ruler->GetName(), "UI_TabStop");
    const POINT at = ClientPoint(ruler.get(), {60, 5});
    Press(at);
    // The stop exists before the button is released, and the same press already holds it for
    // dragging. The press at x 60 is 20 away from the stop at 40, so it picks nothing.
    ASSERT_EQ(model->stops.size(), 2u);
    EXPECT_EQ(model->stops[1], (std::pair<int, float>{0, 60}));
    EXPECT_EQ(ruler->GetDraggedIndex(), 1);
    Release(at);
    // A press near a stop picks it instead.
    Press(ClientPoint(ruler.get(), {45, 5}));
    // The press at x 45 is 5 from the stop at 40, near enough to take hold of index 0 and add
    // nothing.
    EXPECT_EQ(model->stops.size(), 2u);
    EXPECT_EQ(ruler->GetDraggedIndex(), 0);
    Release(ClientPoint(ruler.get(), {45, 5}));
}

TEST_F(TabStopRulers, ADragOffRemovesTheStopAndADragBackAddsItWithItsKind) {
    CountedRef<VectorModel> model(new VectorModel);
    model->scale = 0.5f;
    model->stops = {{1, 100}, {2, 300}};
    CountedRef<UI_TabStop> ruler = Make(model.get());
    // At scale 0.5 the stop at 300 is drawn at x 150, so this press lands one pixel right of it.
    Press(ClientPoint(ruler.get(), {151, 4}));
    ASSERT_EQ(ruler->GetDraggedIndex(), 1);
    PostMouse(WM_MOUSEMOVE, ClientPoint(ruler.get(), {160, 4}), MK_LBUTTON);
    // The stop goes to the pointer itself: 160 / 0.5 = 320. Keeping the one pixel offset of the
    // press would give 318.
    EXPECT_EQ(model->stops[1], (std::pair<int, float>{2, 320}));
    PostMouse(WM_MOUSEMOVE, ClientPoint(ruler.get(), {160, 80}), MK_LBUTTON);
    // A y of 80 is below the ruler's height of 48. The stop leaves the model during the drag,
    // before any release.
    EXPECT_EQ(model->stops.size(), 1u);
    EXPECT_TRUE(ruler->IsDraggedOff());
    PostMouse(WM_MOUSEMOVE, ClientPoint(ruler.get(), {170, 90}), MK_LBUTTON);
    // A further move outside must not remove again, or the remaining stop would be lost too.
    EXPECT_EQ(model->stops.size(), 1u);
    PostMouse(WM_MOUSEMOVE, ClientPoint(ruler.get(), {180, 20}), MK_LBUTTON);
    ASSERT_EQ(model->stops.size(), 2u);
    // Back inside at x 180 the position is 180 / 0.5 = 360. The kind 2 has to be remembered by the
    // ruler, as the model no longer held it.
    EXPECT_EQ(model->stops[1], (std::pair<int, float>{2, 360}));
    Release(ClientPoint(ruler.get(), {180, 20}));
    EXPECT_EQ(model->stops.size(), 2u);
    // Released off the ruler, the stop stays removed; a drag straight up moves nothing.
    Drag(ClientPoint(ruler.get(), {50, 4}), {ClientPoint(ruler.get(), {50, -30})});
    EXPECT_EQ(model->stops.size(), 2u);
    Drag(ClientPoint(ruler.get(), {50, 4}), {ClientPoint(ruler.get(), {52, -30})});
    // Two pixels sideways are enough to make the upward drag count, so the stop at 100, drawn at x
    // 50, is gone and the other one stays.
    EXPECT_EQ(model->stops, (std::vector<std::pair<int, float>>{{2, 360}}));
}

TEST_F(TabStopRulers, AClickOnAStopOpensThePopupAboveItAndItsRightThirdMakesARightStop) {
    CountedRef<VectorModel> model(new VectorModel);
    model->stops = {{0, 100}, {1, 200}};
    CountedRef<UI_TabStop> ruler = Make(model.get(), {10, 40, 350, 48});
    const POINT at = ClientPoint(ruler.get(), {101, 5});
    Press(at);
    Release(at);
    UI_JustifySelectionPopup* popup = ruler->GetJustifyPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(IsWindowVisible(popup->GetWindowHandle()));
    RECT shown{};
    GetWindowRect(popup->GetWindowHandle(), &shown);
    // The expected place comes from the stop at 100, not from the click at 101: half the popup's
    // width of 56 to the left, and its height of 16 plus a gap of one above.
    POINT stop = ClientPoint(ruler.get(), {100, 0});
    ClientToScreen(Handle(), &stop);
    EXPECT_EQ(shown.right - shown.left, 56);
    EXPECT_EQ(shown.bottom - shown.top, 16);
    EXPECT_EQ(shown.left, stop.x - 28);
    EXPECT_EQ(shown.top, stop.y - 17);
    EXPECT_EQ(popup->GetView()->highlightKind, 0);
    // The right third, through the window procedure of the window there.
    HWND target = ChildWindowFromPoint(popup->GetWindowHandle(), POINT{48, 8});
    // ChildWindowFromPoint gives the popup itself where no child covers the point, and null only
    // outside it. The same coordinates are then sent to either window, which fits a child that
    // starts at the popup's corner.
    if (!target) target = popup->GetWindowHandle();
    const LPARAM right = MAKELPARAM(48, 8);
    PostMessageW(target, WM_MOUSEMOVE, 0, right);
    Pump();
    EXPECT_EQ(popup->GetView()->highlightKind, 2);
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, right);
    PostMessageW(target, WM_LBUTTONUP, 0, right);
    Pump();
    // Choosing a third replaces the kind and leaves the position at 100.
    EXPECT_EQ(model->stops[0], (std::pair<int, float>{2, 100}));
    EXPECT_FALSE(IsWindowVisible(popup->GetWindowHandle()));
}

TEST_F(TabStopRulers, RestingOnAStopOpensThePopupAfterTheDelayAndItFollowsToTheNext) {
    CountedRef<VectorModel> model(new VectorModel);
    model->stops = {{1, 100}, {2, 200}};
    CountedRef<UI_TabStop> ruler = Make(model.get(), {10, 40, 350, 48});
    MoveTo(ClientPoint(ruler.get(), {102, 5}));
    EXPECT_EQ(ruler->GetHoverIndex(), 0);
    // The popup may not have been created yet or may exist hidden; both count as not shown before
    // the delay.
    EXPECT_TRUE(ruler->GetJustifyPopup() == nullptr || !ruler->GetJustifyPopup()->IsVisible());
    const DWORD until = GetTickCount() + 3000;
    // Messages must be pumped while waiting, or the ruler could not react to the delay running
    // out. The loop ends as soon as the popup shows, and the assertion after it fails if the three
    // seconds pass first.
    while (GetTickCount() < until && !(ruler->GetJustifyPopup() && ruler->GetJustifyPopup()->IsVisible())) {
        Sleep(20);
        Pump();
    }
    ASSERT_TRUE(ruler->GetJustifyPopup() && ruler->GetJustifyPopup()->IsVisible());
    EXPECT_EQ(ruler->GetJustifyPopup()->GetView()->highlightKind, 1);
    MoveTo(ClientPoint(ruler.get(), {201, 5}));
    EXPECT_EQ(ruler->GetHoverIndex(), 1);
    // There is no waiting here: once open, the popup has to move to the next stop with the same
    // mouse move and take over its kind.
    ASSERT_TRUE(ruler->GetJustifyPopup()->IsVisible());
    EXPECT_EQ(ruler->GetJustifyPopup()->GetView()->highlightKind, 2);
    RECT shown{};
    GetWindowRect(ruler->GetJustifyPopup()->GetWindowHandle(), &shown);
    POINT stop = ClientPoint(ruler.get(), {200, 0});
    ClientToScreen(Handle(), &stop);
    EXPECT_EQ(shown.left, stop.x - 28);
    // Away from every stop it closes.
    MoveTo(ClientPoint(ruler.get(), {300, 5}));
    EXPECT_EQ(ruler->GetHoverIndex(), -1);
    EXPECT_FALSE(ruler->GetJustifyPopup()->IsVisible());
}

TEST_F(TabStopRulers, ThePopupHighlightsItsChosenThird) {
    palette.Assign({kColor_TabContent, kColor_ListBoxContentSelected});
    CountedRef<VectorModel> model(new VectorModel);
    model->stops = {{2, 100}};
    CountedRef<UI_TabStop> ruler = Make(model.get(), {10, 40, 350, 48});
    // The view is put straight into the test window instead of a popup, so that the printed
    // picture contains it.
    CountedRef<UI_InnerJustifySelectionView> view(new UI_InnerJustifySelectionView(nullptr, nullptr));
    view->highlightKind = 2;
    view->SetBounds({20, 100, 56, 16});
    view->SetVisible(true);
    window->AddChild(view.get());
    const auto picture = PrintWindow(temp.path() / "justify.png");
    auto at = [&](int x, int y) { return palette.Classify(picture.at(x, y) >> 8).first; };
    // A third of 56 is about 18.7, so offsets 10, 30 and 50 fall in the first, second and last
    // third. Kind 2 selects the last.
    EXPECT_EQ(at(20 + 50, 101), kColor_ListBoxContentSelected);
    EXPECT_EQ(at(20 + 10, 101), kColor_TabContent);
    EXPECT_EQ(at(20 + 30, 101), kColor_TabContent);
}

TEST_F(TabStopRulers, WithoutAModelGesturesChangeNothing) {
    CountedRef<UI_TabStop> ruler = Make(nullptr);
    // The path covers a press on the strip, a move along it and a release below the ruler, the
    // steps that would add, move and remove a stop.
    Drag(ClientPoint(ruler.get(), {50, 4}), {ClientPoint(ruler.get(), {90, 4}), ClientPoint(ruler.get(), {90, 90})});
    EXPECT_EQ(ruler->GetDraggedIndex(), -1);
    EXPECT_FALSE(ruler->IsDraggedOff());
}

TEST_F(TabStopRulers, TheTickStrideIsAtLeastOneForEveryScale) {
    // The stride is about 1 / scale, as in 0.5 giving 2 and 0.1 giving 10, but not below one.
    // Zero, negative, NaN and infinite scales also give one, so a loop stepping by it still
    // advances.
    const std::pair<float, long long> cases[] = {{0.5f, 2},  {1, 1},  {2, 1},  {1e6f, 1},
                                                 {0, 1},     {-1, 1}, {std::nanf(""), 1},
                                                 {std::numeric_limits<float>::infinity(), 1}, {0.1f, 10}};
    for (const auto& [scale, stride] : cases) EXPECT_EQ(TickStride(scale), stride) << scale;
    // The bound leaves room for float rounding around 1 / 1e-6, which is about a million.
    EXPECT_GE(TickStride(1e-6f), 999999);
}

TEST_F(TabStopRulers, TicksAtHalfScaleComeEveryTenUnitsWithNumbersEveryHundred) {
    palette.Assign({kColor_TabContent, kColor_TextRegular});
    CountedRef<VectorModel> model(new VectorModel);
    model->scale = 0.5f;
    CountedRef<UI_TabStop> ruler = Make(model.get(), {0, 0, 350, 48});
    const auto picture = PrintWindow(temp.path() / "ticks.png");
    auto black = [&](int x, int y) { return (picture.at(x, y) >> 8) == 0u; };
    // The last row of the 48 high ruler, and the height left below the 12 high strip.
    const int bottom = 47, h = 36;
    // The line under the strip.
    EXPECT_TRUE(black(100, 12));
    // Small ticks (h / 5 = 7) at 10 units = x 5, medium (3h / 10 = 10) at 20 = x 10,
    // the numbered one (h) at 100 = x 50; none at 5 units.
    EXPECT_TRUE(black(5, bottom - 6));
    EXPECT_FALSE(black(5, bottom - 8));
    EXPECT_TRUE(black(10, bottom - 9));
    EXPECT_FALSE(black(10, bottom - 11));
    EXPECT_TRUE(black(50, bottom - h + 1));
    EXPECT_FALSE(black(3, bottom - 2));
    // Ink of the number beside the numbered tick.
    int ink = 0;
    for (int x = 52; x < 70; ++x)
        for (int y = bottom - h + 1; y < bottom; ++y)
            if (palette.Classify(picture.at(x, y) >> 8).first == kColor_TextRegular) ++ink;
    EXPECT_GT(ink, 0);
    // At x 30, which is 60 units, the medium tick reaches only 10 rows up from the bottom, so y 20
    // shows the background.
    EXPECT_EQ(palette.Classify(picture.at(30, 20) >> 8).first, kColor_TabContent);
}

TEST_F(TabStopRulers, MarkersOnTheRulerShowBesideStopsOffItAndTheHoveredOneIsWhite) {
    palette.Assign({kColor_TabContent});
    CountedRef<VectorModel> model(new VectorModel);
    // The huge and NaN positions sit between ordinary ones, so a painter that stopped at the first
    // stop off the ruler would miss later markers.
    model->stops = {{0, 40},  {1, 1e9f},  {2, 100}, {1, std::nanf("")},
                    {1, 160}, {0, -1e9f}, {0, 220}, {2, 220}};
    CountedRef<UI_TabStop> ruler = Make(model.get(), {0, 0, 350, 48});
    MoveTo(ClientPoint(ruler.get(), {102, 5}));
    // The hover index counts the model's stops, including the one at 1e9 that cannot be seen: the
    // stop at 100 is index 2.
    ASSERT_EQ(ruler->GetHoverIndex(), 2);
    const auto picture = PrintWindow(temp.path() / "markers.png");
    // The ink in a marker's stem (x + 3, from y 1 to 9) and bars.
    const auto inkAt = [&](int left, int right, int top, int bottom, bool white) {
        for (int x = left; x <= right; ++x)
            for (int y = top; y <= bottom; ++y) {
                const std::uint32_t rgb = picture.at(x, y) >> 8;
                const int low = std::min({rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF});
                const int high = std::max({rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF});
                // White needs all three channels above 200 and dark needs all three below 80, so
                // blended edge pixels count as neither.
                if (white ? low > 200 : high < 80) return true;
            }
        return false;
    };
    for (const int x : {40, 160, 220}) EXPECT_TRUE(inkAt(x + 2, x + 4, 3, 7, false)) << x;
    EXPECT_TRUE(inkAt(102, 104, 3, 7, true));
    EXPECT_FALSE(inkAt(102, 104, 3, 7, false));
    // The bar of the left stop at 40, and that of the right stop at 220, drawn over
    // the left stop there.
    EXPECT_TRUE(inkAt(44, 45, 0, 2, false));
    EXPECT_TRUE(inkAt(220, 222, 0, 2, false));
    // These columns hold no stop. The one at 0 would show ink if a far negative position were
    // clamped to the left edge.
    for (const int x : {0, 70, 130, 190, 260, 320}) EXPECT_FALSE(inkAt(x, x + 6, 0, 10, false)) << x;
}

TEST_F(TabStopRulers, OddScalesAndManyStopsPaintAndEndEveryGesture) {
    // The fixed seed repeats the same gestures in each run.
    std::mt19937 random(139);
    const float scales[] = {0, -1, std::nanf(""), 1e6f, 1e-6f, 1};
    const int kGestures = testing_support::testDepth(2, 60);
    for (const int stops : {0, 10000}) {
        for (const float scale : scales) {
            CountedRef<VectorModel> model(new VectorModel);
            model->scale = scale;
            // Positions repeat from 0 to 399, so 25 stops share each one, and at scale 1 some lie
            // beyond the ruler's width of 350.
            for (int i = 0; i < stops; ++i) model->stops.push_back({i % 3, static_cast<float>(i % 400)});
            CountedRef<UI_TabStop> ruler = Make(model.get());
            // Painted whole; nothing reads the picture, so it is not saved and judged.
            RECT client{};
            GetClientRect(Handle(), &client);
            DibCanvas printed(client.right, client.bottom, RGB(255, 255, 255));
            printed.Print(Handle());
            for (int step = 0; step < kGestures; ++step) {
                // x runs from -20 to 379 and y from -40 to 79, which reaches past all four edges
                // of the ruler.
                const POINT at = ClientPoint(ruler.get(), {static_cast<float>(random() % 400) - 20,
                                                           static_cast<float>(random() % 120) - 40});
                // A gesture's messages go in as a press, move and release would, but
                // queued up to the move and again up to the release: a paint of
                // 10,000 stops comes in the drag and after it, not after each message.
                if (random() % 2) {
                    Post(WM_MOUSEMOVE, at);
                    Post(WM_LBUTTONDOWN, at, MK_LBUTTON);
                }
                // A y of 50 is just below the ruler, so a held stop is dragged off before the next
                // move goes back to the starting point.
                Post(WM_MOUSEMOVE, ClientPoint(ruler.get(), {static_cast<float>(random() % 350), 50}));
                Pump();
                Post(WM_MOUSEMOVE, at);
                Post(WM_LBUTTONUP, at);
                Pump();
            }
            // After the release no stop may still be held while off the ruler, whether or not the
            // gesture had a press.
            EXPECT_FALSE(ruler->IsDraggedOff() && ruler->GetDraggedIndex() >= 0);
            // The next ruler takes the same bounds, so this one must leave the window before it is
            // added.
            window->RemoveChild(ruler.get());
        }
    }
}

}  // namespace
