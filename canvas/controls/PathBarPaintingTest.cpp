/*
 * Paints a path bar with two atoms into a PNG and looks for theme colours among its pixels. The
 * fixture gives the colour ids it looks for their own palette entries, so the colours found inside
 * an atom tell in which state it was drawn. BoxIn reduces the matching pixels to a box, whose
 * presence shows the state and whose proportions show which way an arrow points.
 */
#include "canvas_controls/UI_PathBar.h"
#include "testing/ControlTesting.h"

#include <algorithm>
#include <array>

namespace {

using namespace controls_testing;

class AtomPictures : public ControlWindowTest {
protected:
    AtomPictures() {
        palette.Assign({kColor_ButtonNormalUpTextColor, kColor_ButtonDisableUpTextColor, kColor_TabBackground,
                        kColor_ButtonNormalDownTextColor});
        palette.AssignShared({155, 156});
        palette.AssignShared({157, 158});
        bar = addView<UI_PathBar>(window.get(), {10, 20, 260, 24});
        bar->actionHandler = std::make_shared<std::function<bool(UI_PathBarAction&)>>([](UI_PathBarAction&) {
            return true;
        });
        for (int i = 0; i < 2; ++i) {
            atoms[i] = CountedRef<UI_PathAtomButton>(new UI_PathAtomButton(
                bar->actionHandler, bar.get(), i, i == 0 ? u"Dimmed" : u"Current", 0, true, false));
            bar->AppendItem(atoms[i].get(), 100);
        }
        bar->SetCurrentAtom(atoms[1].get());
    }

    drawbot_testing::PngVerdict Print(const char* name) {
        Pump();
        return PrintWindow(temp.path() / (std::string(name) + ".png"));
    }

    // Left, top, right, bottom (inclusive) of the pixels nearest the id's colour
    // inside the atom; all -1 when none.
    std::array<int, 4> BoxIn(const drawbot_testing::PngVerdict& v, UI_Node* node, ColorID id, bool arrowOnly) {
        const RectF b = node->GetBounds(false);
        const POINT topLeft = ClientPoint(node, {b.x, b.y});
        // The arrow is looked for in the last 13 columns only: an atom 100 wide that starts at x
        // 20 is searched from 107 to 119.
        const int left = arrowOnly ? topLeft.x + int(b.width) - 13 : topLeft.x;
        std::array<int, 4> box{-1, -1, -1, -1};
        for (int y = topLeft.y; y < topLeft.y + int(b.height); ++y)
            for (int x = left; x < topLeft.x + int(b.width); ++x) {
                const auto [seen, distance] = palette.Classify(v.at(x, y) >> 8);
                // Being the nearest palette colour is not enough: a pixel further than 40 from it,
                // as a blended edge may be, is passed over.
                if (seen != id || distance > 40) continue;
                // The first match has to replace the -1 values, or they would win each minimum
                // below.
                if (box[0] < 0) box = {x, y, x, y};
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
            }
        return box;
    }

    CountedRef<UI_PathBar> bar;
    CountedRef<UI_PathAtomButton> atoms[2];
    testing_support::TempDir temp{L"atom-pictures"};
};

TEST_F(AtomPictures, ADimmedAtomTurnsToTheOrdinaryColoursWithADownArrowWhileHot) {
    ASSERT_TRUE(atoms[0]->IsDimmed());
    auto v = Print("dimmed");
    EXPECT_GE(BoxIn(v, atoms[0].get(), kColor_ButtonDisableUpTextColor, false)[0], 0);
    EXPECT_LT(BoxIn(v, atoms[0].get(), kColor_ButtonNormalUpTextColor, false)[0], 0);
    // The arrow points right, in the disabled glyph colours.
    const auto sideways = BoxIn(v, atoms[0].get(), 157, true);
    ASSERT_GE(sideways[0], 0);
    // A glyph pointing right is taller than it is wide; the one pointing down, further on, is
    // wider than it is tall.
    EXPECT_GT(sideways[3] - sideways[1], sideways[2] - sideways[0]);
    // The current atom is not dimmed, and stays down.
    EXPECT_GE(BoxIn(v, atoms[1].get(), kColor_ButtonNormalDownTextColor, false)[0], 0);

    // Makes the atom hot through the bar, without any mouse input.
    bar->SetMenuAtom(atoms[0].get());
    v = Print("hot");
    EXPECT_GE(BoxIn(v, atoms[0].get(), kColor_ButtonNormalUpTextColor, false)[0], 0);
    EXPECT_LT(BoxIn(v, atoms[0].get(), kColor_ButtonDisableUpTextColor, false)[0], 0);
    const auto down = BoxIn(v, atoms[0].get(), 155, true);
    ASSERT_GE(down[0], 0);
    EXPECT_GT(down[2] - down[0], down[3] - down[1]);
    EXPECT_TRUE(atoms[0]->GetColorOverrides().empty());
}

TEST_F(AtomPictures, TheBarPaintsTheTabBackground) {
    const auto v = Print("bar");
    const POINT inside = ClientPoint(bar.get(), {2, 2});
    EXPECT_EQ(palette.Classify(v.at(inside.x, inside.y) >> 8).first, kColor_TabBackground);
}

}  // namespace
