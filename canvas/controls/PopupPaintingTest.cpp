#include "canvas_controls/UI_PicturePopup.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "testing/ControlTesting.h"

#include <algorithm>
#include <array>

namespace {

using namespace controls_testing;

// The pop-up lies at (20, 20), 100 by 24: its arrow strip spans x 100 to 120.
constexpr int kStripLeft = 100, kStripRight = 120, kMiddleY = 32;

class PopupPictures : public ControlWindowTest {
protected:
    PopupPictures() {
        palette.AssignShared({kColor_PopupArrowNormalStart, kColor_PopupArrowNormalEnd});
        palette.Assign({kColor_PopupArrowBevelNormal, kColor_PopupSplitterNormal, kColor_PopupSplitterBevelNormal,
                        kColor_TextEditNormalBackground, kColor_ButtonNormalUpTextColor,
                        kColor_ButtonDisableUpTextColor});
        palette.AssignShared({kColor_TextEditTextFieldOutlineNormalStart, kColor_TextEditTextFieldOutlineNormalEnd});
        palette.AssignShared({kColor_PopupArrowDisabledStart, kColor_PopupArrowDisabledEnd});
    }

    drawbot_testing::PngVerdict Print(const char* name) {
        Pump();
        return PrintWindow(temp.path() / (std::string(name) + ".png"));
    }

    // The id whose palette colour a pixel shows, or kNoColorID.
    ColorID IdAt(const drawbot_testing::PngVerdict& v, int x, int y) const {
        const auto [id, distance] = palette.Classify(v.at(x, y) >> 8);
        return distance < 40 ? id : kNoColorID;
    }

    // Left, top, right, bottom (inclusive) of the pixels in the colour of `id` inside
    // the window's columns [x0, x1); all -1 when none.
    std::array<int, 4> BoxOf(const drawbot_testing::PngVerdict& v, ColorID id, int x0 = 0, int x1 = 320) const {
        std::array<int, 4> box{-1, -1, -1, -1};
        for (int y = 0; y < v.height; ++y)
            for (int x = x0; x < std::min(x1, v.width); ++x) {
                if (IdAt(v, x, y) != id) continue;
                if (box[0] < 0) box = {x, y, x, y};
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
            }
        return box;
    }

    testing_support::TempDir temp{L"popup-pictures"};
};

TEST_F(PopupPictures, TheArrowSitsInTheStripOverItsShadowAndTheDividerAtTheStripsLeft) {
    CountedRef<UI_Popup> popup = addView<UI_Popup>(window.get(), {20, 20, 100, 24});
    popup->SetItems({u"Item"});
    popup->SetSelectedIndex(0);
    const auto v = Print("plain");
    const auto arrow = BoxOf(v, kColor_PopupArrowNormalStart);
    ASSERT_GE(arrow[0], 0);
    // Corners (r - 7, t) .. (r, t + 5) with r = strip right - 7, t centred.
    EXPECT_GE(arrow[0], kStripRight - 14);
    EXPECT_LE(arrow[2], kStripRight - 7);
    EXPECT_GE(arrow[1], 20 + 9);
    EXPECT_LE(arrow[3], 20 + 9 + 5);
    const auto shadow = BoxOf(v, kColor_PopupArrowBevelNormal);
    ASSERT_GE(shadow[0], 0);
    EXPECT_GT(shadow[3], arrow[3]);  // below
    // Outer, middle, outer: the columns left of and at the strip's left edge.
    EXPECT_EQ(IdAt(v, kStripLeft - 1, kMiddleY), kColor_PopupSplitterBevelNormal);
    EXPECT_EQ(IdAt(v, kStripLeft, kMiddleY), kColor_PopupSplitterNormal);
    EXPECT_EQ(IdAt(v, kStripLeft + 1, kMiddleY), kColor_PopupSplitterBevelNormal);
    // The lines run from 4 below the top to 5 above the bottom.
    EXPECT_NE(IdAt(v, kStripLeft, 20 + 2), kColor_PopupSplitterNormal);
    EXPECT_EQ(IdAt(v, kStripLeft, 20 + 5), kColor_PopupSplitterNormal);
    // The text of the chosen item, left of the strip.
    const auto text = BoxOf(v, kColor_ButtonNormalUpTextColor);
    ASSERT_GE(text[0], 0);
    EXPECT_LT(text[2], kStripLeft);
    EXPECT_GE(text[0], 20 + 8);
}

TEST_F(PopupPictures, OnALightThemeTheShadowLiesAbove) {
    palette.MakeLight(true);
    CountedRef<UI_Popup> popup = addView<UI_Popup>(window.get(), {20, 20, 100, 24});
    const auto v = Print("light");
    const auto arrow = BoxOf(v, kColor_PopupArrowNormalStart);
    const auto shadow = BoxOf(v, kColor_PopupArrowBevelNormal);
    ASSERT_GE(arrow[0], 0);
    ASSERT_GE(shadow[0], 0);
    EXPECT_LT(shadow[1], arrow[1]);
    // An undetermined pop-up shows no text.
    EXPECT_LT(BoxOf(v, kColor_ButtonNormalUpTextColor)[0], 0);
}

TEST_F(PopupPictures, AComboShowsItsFieldWithOutlineAndBackground) {
    CountedRef<UI_Popup> combo = addView<UI_Popup>(window.get(), {20, 20, 100, 24}, 1);
    combo->SetItems({u"Item"});
    combo->SetSelectedIndex(0);
    const auto v = Print("combo");
    // The field is the text part inset by 2, 2, 0, 2; its inside by 3, 3, 1, 3 more.
    EXPECT_EQ(IdAt(v, 20 + 2, kMiddleY), kColor_TextEditTextFieldOutlineNormalStart);
    EXPECT_EQ(IdAt(v, 20 + 6, 20 + 6), kColor_TextEditNormalBackground);
    EXPECT_EQ(IdAt(v, 20 + 6, 20 + 24 - 6), kColor_TextEditNormalBackground);
    // The divider of an editable pop-up runs from 2 below the top.
    EXPECT_EQ(IdAt(v, kStripLeft, 20 + 3), kColor_PopupSplitterNormal);
}

TEST_F(PopupPictures, ADisabledPopupPaintsInItsDisabledColours) {
    CountedRef<UI_Popup> popup = addView<UI_Popup>(window.get(), {20, 20, 100, 24});
    popup->SetItems({u"Item"});
    popup->SetSelectedIndex(0);
    popup->SetDisabled(true);
    const auto v = Print("disabled");
    EXPECT_GE(BoxOf(v, kColor_PopupArrowDisabledStart)[0], 0);
    EXPECT_LT(BoxOf(v, kColor_PopupArrowNormalStart)[0], 0);
    EXPECT_GE(BoxOf(v, kColor_ButtonDisableUpTextColor)[0], 0);
}

TEST_F(PopupPictures, APicturePopupWithoutAHandlerShowsFaceAndArrowButNoPicture) {
    CountedRef<UI_PicturePopup> popup = addView<UI_PicturePopup>(window.get(), {20, 20, 100, 24});
    popup->SetDisplayBorderAlways();
    auto v = Print("picture-bare");
    EXPECT_LT(BoxOf(v, kColor_PopupArrowNormalStart)[0], 0);  // neither divider nor arrow yet
    popup->SetDrawDivider(true);
    v = Print("picture-arrow");
    const auto arrow = BoxOf(v, kColor_PopupArrowNormalStart);
    ASSERT_GE(arrow[0], 0);
    EXPECT_GE(arrow[0], kStripLeft);
    EXPECT_EQ(IdAt(v, kStripLeft, kMiddleY), kColor_PopupSplitterNormal);
    // The face's middle shows the themed button face, not a picture.
    EXPECT_NE(v.at(60, kMiddleY) >> 8, 0xFFFFFFu);

    palette.Assign({183});
    zelui::utility::SharedPImpl<zelui::drawbot::SurfaceInterface> source(supplier->MakeBitmapSurface(8, 8));
    source->FillRect(ThemeGetColor(kColor_DividerLineStroke), {0, 0, 8, 8});
    zelui::drawbot::ImageP square = source->GetImage();
    auto handler = std::make_shared<PictureSupplyHandlers::Function>(
        [&](UI_PictureSupplyMessage& message) { message.picture = square.Get(); });
    popup->SetPictureSupplyHandler(handler);
    popup->Invalidate(nullptr);
    v = Print("picture-square");
    // Centred in the text part, 80 wide: (20 + 40 - 4, 20 + 12 - 4).
    EXPECT_EQ(BoxOf(v, 183), (std::array<int, 4>{56, 28, 63, 35}));
    *handler = nullptr;
}

}  // namespace
