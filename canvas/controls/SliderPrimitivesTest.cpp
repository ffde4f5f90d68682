/*
 * Checks the slider drawing functions at two levels: groove geometry and part colours as plain
 * values, and finished drawings by reading pixels back. The picture tests give palette ids known
 * colours, draw onto a bitmap, have it judged, and then turn chosen pixels back into ids through
 * the fixture. Tests with a table draw the whole table first and judge it in one go, so pictures
 * and cases must stay in the same order. The mirror test takes another path: it writes a PNG and
 * lets a Python script compare two crops.
 */
#include "canvas_controls/SliderPrimitives.h"

#include "canvas_controls/UI_ControlView.h"
#include "support/Python.h"
#include "testing/ControlTesting.h"

#include <memory>
#include <sstream>
#include <vector>

namespace {

using namespace controls_testing;

// In the first row, 100 x 30 at 10, 20 loses 1 on each side and 1 more at the bottom, giving 11,
// 21, 98, 27; the track's margins of 2 above and 7 below then leave 11, 23, 98, 18. The groove
// keeps the rectangle's full length and is 4 thick. Its place across also depends on the
// direction: for X_POINTER_UP with a track the area's middle is 32 and the groove starts there,
// while for X_POINTER_DOWN the middle is 34 and the groove starts at 30.
TEST(SliderGrooves, TheAreaAndGrooveLineFollowTheDirectionAndTheTrack) {
    struct Case {
        int direction;
        bool withTrack;
        RectF area, groove;
    };
    const RectF q{10, 20, 100, 30};
    const RectF v{10, 20, 30, 100};
    const Case cases[] = {
        // 1 inside on every side and 1 more at the bottom, then the track's margins.
        {X_POINTER_UP, true, {11, 23, 98, 18}, {10, 32, 100, 4}},
        {X_POINTER_UP, false, {11, 21, 98, 27}, {10, 34, 100, 4}},
        {X_POINTER_DOWN, true, {11, 25, 98, 18}, {10, 30, 100, 4}},
        {X_POINTER_UP_AND_DOWN, false, {11, 21, 98, 27}, {10, 33, 100, 4}},
        {X_POINTER_UP_AND_DOWN, true, {11, 21, 98, 25}, {10, 32, 100, 4}},
        {Y_POINTER_LEFT, true, {15, 21, 16, 97}, {23, 20, 4, 100}},
        {Y_POINTER_RIGHT, true, {11, 21, 28, 97}, {21, 20, 4, 100}},
        {Y_POINTER_LEFT_AND_RIGHT, true, {13.5f, 21, 23, 97}, {23, 20, 4, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << (c.withTrack ? " with track" : ""));
        // The choice of rectangle relies on the horizontal directions being numbered no higher
        // than X_POINTER_UP_AND_DOWN; the vertical ones come after it and get the tall rectangle.
        const SliderGrooveAreas areas =
            SliderGroove(c.direction <= X_POINTER_UP_AND_DOWN ? q : v, c.direction, c.withTrack);
        EXPECT_EQ(areas.area, c.area);
        EXPECT_EQ(areas.groove, c.groove);
    }
}

// Parts 0, 1, 2, 6 and 10 have no fill, so a caller must be ready for kNoColorID. The flag moves
// parts 7, 8 and 9 to the next id, such as 177 to 178, while part 3 keeps 169.
TEST(SliderGrooves, EachPartHasItsFillColour) {
    const std::pair<int, ColorID> active[] = {{0, kNoColorID}, {1, kNoColorID}, {2, kNoColorID}, {3, 169},
                                              {4, 171},        {5, 172},        {6, kNoColorID}, {7, 177},
                                              {8, 179},        {9, 181},        {10, kNoColorID}};
    for (const auto& [part, id] : active) EXPECT_EQ(SliderPartFillColorId(part, false), id) << part;
    const std::pair<int, ColorID> inactive[] = {{3, 169}, {7, 178}, {8, 180}, {9, 182}};
    for (const auto& [part, id] : inactive) EXPECT_EQ(SliderPartFillColorId(part, true), id) << part;
}

class SliderPictures : public ToolkitTest {
protected:
    // The palette id nearest to a pixel, or no colour when none is near.
    ColorID IdAt(const Picture& picture, int x, int y) const {
        // The nearest id comes with its distance, however large. Without the limit an unpainted
        // white pixel would count as whichever palette colour happens to be closest.
        const auto [id, distance] = palette.Classify(picture.RgbAt(x, y));
        return distance < 60 ? id : kNoColorID;
    }

    // The pictures of a table's cases are drawn first and judged together, with
    // one host run: a host process costs far more than judging a small picture.
    static void judgeAll(const std::vector<std::unique_ptr<Picture>>& pictures) {
        // JudgeAll gets plain pointers, so the unique pointers keep ownership and the same
        // pictures can be read pixel by pixel afterwards.
        std::vector<Picture*> all;
        for (const auto& picture : pictures) all.push_back(picture.get());
        Picture::JudgeAll(all);
    }

    PaletteTheme palette;
};

TEST_F(SliderPictures, WithoutTrackOnlyTheValueBarIsDrawnInTheGroove) {
    palette.Assign({169, 171, 172, 177, 179});
    // The two ids of a shared pair get one colour, and the expectations name the first of them:
    // 162 here stands for 162 or 163, and 173 for 173 or 174.
    palette.AssignShared({162, 163});
    palette.AssignShared({173, 174});
    Picture picture(*supplier, 120, 30);
    DrawSlider(picture.drawbot(), 0, false, X_POINTER_UP, false, {10, 0, 100, 30}, {0, 0, 120, 30});
    const auto& verdict = picture.Judge();
    // A box is left, top, right and bottom, the last two exclusive, so a right edge of 0 means
    // that the colour covers no pixel at all.
    for (ColorID id : {169, 171, 172, 162}) EXPECT_EQ(boxOfColor(verdict, palette.RgbOf(id))[2], 0) << id;
    // The groove {10, 14, 100, 4}: its outline, the inner fill below the shadow
    // band, and the bevel one unit out at the sides and below.
    EXPECT_EQ(boxOfColor(verdict, palette.RgbOf(177)), (std::vector<int>{10, 14, 110, 18}));
    EXPECT_EQ(IdAt(picture, 60, 16), 179);
    EXPECT_EQ(IdAt(picture, 60, 18), 173);
    // Row 13 is the last above the groove and row 19 the first below the bevel's single row at 18,
    // so drawing that strays by one row is caught.
    for (int y : {0, 5, 10, 13, 19, 22, 29}) EXPECT_EQ(picture.RgbAt(60, y), 0xFFFFFFu) << y;
}

// Disabled and emphasised sliders share one look: edge 164, rim 167 and no shadows. The third row
// shows that the focused and hovered bits do not bring the shadows back to a disabled slider.
TEST_F(SliderPictures, AnInactiveWindowHasItsOutlineAndNoShadows) {
    palette.Assign({164, 169, 171, 172});
    palette.AssignShared({162, 163});
    palette.AssignShared({165, 166});
    palette.AssignShared({167, 168});
    struct Case {
        int state;
        bool emphasised;
        ColorID edge, rim, outerShadow, innerShadow;
    };
    const Case cases[] = {
        {0, false, 162, 165, 171, 172},
        {kDrawDisabled, false, 164, 167, kNoColorID, kNoColorID},
        {kDrawDisabled | kDrawFocused | kDrawHovered, false, 164, 167, kNoColorID, kNoColorID},
        {0, true, 164, 167, kNoColorID, kNoColorID},
    };
    std::vector<std::unique_ptr<Picture>> pictures;
    for (const Case& c : cases) {
        pictures.push_back(std::make_unique<Picture>(*supplier, 120, 30));
        DrawSlider(pictures.back()->drawbot(), c.state, c.emphasised, X_POINTER_UP, true, {10, 0, 100, 30},
                   {0, 0, 120, 30});
    }
    judgeAll(pictures);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Picture& picture = *pictures[i];
        SCOPED_TRACE(testing::Message() << "state " << c.state << (c.emphasised ? " emphasised" : ""));
        // The window {2, 0, 116, 28}; its rim 1 inside, the body 2 inside; the
        // shadows show left of it and below it.
        EXPECT_EQ(IdAt(picture, 2, 10), c.edge);
        EXPECT_EQ(IdAt(picture, 3, 10), c.rim);
        // Row 6 is inside the body but above the groove, which by the first table starts 12 below
        // the top for this direction with a track.
        EXPECT_EQ(IdAt(picture, 20, 6), 169);
        // Where a case has no shadow the pixel stays white, which is near no assigned colour, so
        // IdAt answers kNoColorID.
        EXPECT_EQ(IdAt(picture, 0, 15), c.outerShadow);
        EXPECT_EQ(IdAt(picture, 1, 15), c.innerShadow);
        EXPECT_EQ(IdAt(picture, 60, 28), c.innerShadow);
    }
}

// An octagon thumb in {20, 10, 21, 25}: its face {21, 11, 19, 22}, the inner knob
// 1 further in; column 20 lies one unit outside the face's left edge.
class OctagonThumb : public SliderPictures {
protected:
    // Each pair of neighbouring ids shares a colour, so a pixel counts as the pair's first id
    // whichever of the two painted it. The tests below find 185 or 187 at the face's edge and 189,
    // 191, 193 or 195 in the knob; 201 and 207 stay apart because they tell an unfocused thumb
    // from a focused one.
    OctagonThumb() {
        for (ColorID first : {185, 187, 189, 191, 193, 195})
            palette.AssignShared({first, ColorID(first + 1)});
        palette.Assign({201, 207});
    }
    const RectF rect{20, 10, 21, 25};
};

TEST_F(OctagonThumb, AFocusedThumbHasItsFocusColourOneUnitOutsideItsFace) {
    std::vector<std::unique_ptr<Picture>> pictures;
    for (const bool focused : {false, true}) {
        pictures.push_back(std::make_unique<Picture>(*supplier, 60, 50));
        DrawSliderThumb(pictures.back()->drawbot(), focused ? kDrawFocused : 0, X_POINTER_UP_AND_DOWN, rect, false);
    }
    judgeAll(pictures);
    for (const bool focused : {false, true}) {
        // The pictures were drawn in the order false, true, so the focused one has index 1.
        const Picture& picture = *pictures[focused ? 1 : 0];
        EXPECT_EQ(IdAt(picture, 20, 22), focused ? 207 : 201);
        EXPECT_EQ(IdAt(picture, 21, 22), 185);
        EXPECT_EQ(IdAt(picture, 30, 22), 189);
        // Nothing outside the thumb's rectangle.
        EXPECT_EQ(picture.RgbAt(19, 22), 0xFFFFFFu);
        // The rectangle is 21 wide from 20, so 40 is its last column and 41 the first outside.
        EXPECT_EQ(picture.RgbAt(41, 22), 0xFFFFFFu);
    }
}

// Down and hovered each pick a knob colour of their own, 193 and 195, but lose it as soon as the
// disabled bit is set: the last four rows all give 191.
TEST_F(OctagonThumb, ADisabledThumbUsesTheDisabledKnobWhateverTheOtherBitsSay) {
    const std::pair<int, ColorID> cases[] = {
        {0, 189},
        {kDrawDown, 193},
        {kDrawHovered, 195},
        {kDrawDisabled, 191},
        {kDrawDisabled | kDrawDown, 191},
        {kDrawDisabled | kDrawHovered, 191},
        {kDrawDisabled | kDrawDown | kDrawHovered | kDrawFocused, 191},
    };
    std::vector<std::unique_ptr<Picture>> pictures;
    for (const auto& [state, inner] : cases) {
        pictures.push_back(std::make_unique<Picture>(*supplier, 60, 50));
        DrawSliderThumb(pictures.back()->drawbot(), state, X_POINTER_UP_AND_DOWN, rect, false);
    }
    judgeAll(pictures);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& [state, inner] = cases[i];
        const Picture& picture = *pictures[i];
        SCOPED_TRACE(testing::Message() << "state " << state);
        EXPECT_EQ(IdAt(picture, 30, 22), inner);
        // The face's edge depends on the disabled bit alone, so a press or a hover changes the
        // knob and leaves the edge at 185.
        EXPECT_EQ(IdAt(picture, 21, 22), (state & kDrawDisabled) ? 187 : 185);
    }
}

// Prints the ink of the left crop, how many pixels of its mirror image lie far
// from the right crop, and how many lie far without mirroring. GDI+ samples a
// pixel half a unit off its centre, so a mirrored edge may land one pixel over:
// each pixel is compared with the nearest of its neighbours.
constexpr const char* kMirrorCheck = R"(
import sys
from PIL import Image, ImageChops, ImageOps
image = Image.open(sys.argv[1]).convert("RGB")
left = image.crop((5, 5, 39, 33))
right = image.crop((50, 5, 84, 33))
mirrored = ImageOps.mirror(left)
nearest = None
for dx in (-1, 0, 1):
    for dy in (-1, 0, 1):
        apart = ImageChops.difference(mirrored, ImageChops.offset(right, dx, dy))
        nearest = apart if nearest is None else ImageChops.darker(nearest, apart)
def far(difference):
    return sum(1 for value in difference.convert("L").getdata() if value > 24)
ink = sum(1 for pixel in left.getdata() if pixel != (255, 255, 255))
print(ink, far(nearest), far(ImageChops.difference(left, right)))
)";

TEST_F(SliderPictures, TheRightPointerIsTheMirrorImageOfTheLeftPointer) {
    // A braced list needs one element type to be deduced, hence the cast to int beside the plain
    // 0.
    for (const int state : {0, int(kDrawFocused), kDrawDown | kDrawHovered}) {
        SCOPED_TRACE(testing::Message() << "state " << state);
        zelui::utility::SharedPImpl<zelui::drawbot::SurfaceInterface> surface{
            supplier->MakeBitmapSurface(90, 40)};
        // The script counts a pixel as ink when it is not pure white, so the whole surface must be
        // filled with white before the thumbs are drawn.
        surface->FillRect({1, 1, 1, 1}, {0, 0, 90, 40});
        Drawbot drawbot(supplier.Get(), surface.Get());
        // The two rectangles have the same size and match the script's crops: 5 + 34 = 39 and 50 +
        // 34 = 84 across, 5 + 28 = 33 down. Moving one means changing the other.
        DrawSliderThumb(drawbot, state, Y_POINTER_LEFT, {5, 5, 34, 28}, false);
        DrawSliderThumb(drawbot, state, Y_POINTER_RIGHT, {50, 5, 34, 28}, false);
        const testing_support::TempDir dir(L"slider-mirror");
        const auto verdict = drawbot_testing::judgeSurface(*surface, dir.path() / "pointers.png");
        ASSERT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
        const auto result = testing_support::runPython(
            kMirrorCheck, {testing_support::hostPath(dir.path() / "pointers.png")});
        ASSERT_EQ(result.exitCode, 0) << result.output;
        std::istringstream in(result.output);
        // Output without a leading number leaves ink at 0, so the first expectation fails even
        // though -1 would satisfy the second.
        int ink = 0, mirroredApart = -1, unmirroredApart = -1;
        in >> ink >> mirroredApart >> unmirroredApart;
        // Two blank crops would mirror each other perfectly, so a good share of the 34 x 28 = 952
        // pixels must be inked.
        EXPECT_GT(ink, 300);
        EXPECT_LE(mirroredApart, 4) << result.output;
        // The pointer is no mirror image of itself, so the comparison means something.
        EXPECT_GT(unmirroredApart, 100) << result.output;
    }
}

// The loop runs over nine numbers, more than the six directions named in these tests, so a number
// without a name here must also draw something and stay in bounds.
TEST_F(SliderPictures, EveryPointerStaysInsideItsRectangle) {
    std::vector<std::unique_ptr<Picture>> pictures;
    for (int direction = -1; direction <= 7; ++direction) {
        for (const bool withTrack : {false, true}) {
            pictures.push_back(std::make_unique<Picture>(*supplier, 60, 60));
            DrawSliderThumb(pictures.back()->drawbot(), kDrawFocused, direction, {15, 15, 30, 30}, withTrack);
        }
    }
    judgeAll(pictures);
    // The iterator advances once per picture, so these loops must nest in the same order as the
    // drawing loops above.
    auto judged = pictures.begin();
    for (int direction = -1; direction <= 7; ++direction) {
        for (const bool withTrack : {false, true}) {
            SCOPED_TRACE(testing::Message() << direction << (withTrack ? " with track" : ""));
            const Picture& picture = **judged++;
            // The box starts inside out, so a blank picture keeps 60 as its left and 0 as its
            // right edge and fails the first check below.
            std::vector<int> ink = {60, 60, 0, 0};
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 60; ++x)
                    if (picture.RgbAt(x, y) != 0xFFFFFFu)
                        ink = {std::min(ink[0], x), std::min(ink[1], y), std::max(ink[2], x + 1),
                               std::max(ink[3], y + 1)};
            ASSERT_LT(ink[0], ink[2]);
            EXPECT_GE(ink[0], 15);
            EXPECT_GE(ink[1], 15);
            // The right and bottom edges are exclusive: 15 + 30 = 45.
            EXPECT_LE(ink[2], 45);
            EXPECT_LE(ink[3], 45);
        }
    }
}

}  // namespace
