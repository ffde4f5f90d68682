/*
 * Clicks check boxes and radio buttons in a window and checks their state, their messages and what
 * they paint. Drawing is judged by colour: the palette theme gives colour ids recognisable test
 * colours, so a pixel tells which id painted it. Two fixtures hold a single check box and a group
 * of radio buttons, while the remaining tests look at the layout arithmetic and at a radio glyph
 * drawn alone.
 */
#include "canvas_controls/CheckboxLayout.h"
#include "canvas_controls/UI_ImageCheckbox.h"
#include "canvas_controls/UI_RadioButton.h"
#include "testing/ControlTesting.h"

namespace {

using namespace controls_testing;

class Checkboxes : public ControlWindowTest {
protected:
    Checkboxes() {
        palette.Set(kColor_StaticTextNormalText, {0, 0, 0, 1});
        // Pairs 77 and 78 up to 83 and 84 each share a colour, as these tests need not tell the
        // two apart.
        for (ColorID first = 77; first < 85; first += 2) palette.AssignShared({first, ColorID(first + 1)});
        palette.AssignShared({109, 110});
        palette.AssignShared({113, 114});
        palette.Assign({117, 121, 49});
        box = addView<UI_Checkbox>(window.get(), {10, 10, 150, 28});
        // The mark then covers x and y from 10 to 38 in the window, with its centre at 24, 24.
        box->SetCheckSize(28);
        box->SetText(u"Label");
        log.Attach(*box, [this] { return box->GetChecked(); });
    }

    ColorID IdAt(int x, int y) {
        DibCanvas canvas(320, 200, RGB(255, 255, 255));
        // Paints the window anew on each call, so the answer reflects the state at that moment.
        canvas.Print(Handle());
        const auto [id, distance] = palette.Classify(canvas.At(x, y));
        // Smoothed edges mix colours, so a near match is accepted; anything further off counts as
        // no known colour.
        return distance < 60 ? id : kNoColorID;
    }

    void ClickMark() {
        Press(ClientPoint(box.get(), {14, 14}));
        Release(ClientPoint(box.get(), {14, 14}));
    }

    CountedRef<UI_Checkbox> box;
    MessageLog log;
};

TEST_F(Checkboxes, ANewBoxShowsTheBarAndTheFirstClickChecksIt) {
    EXPECT_TRUE(box->IsUndetermined());
    EXPECT_EQ(box->GetChecked(), 0);
    // The centre of the mark lies on the bar of the undetermined state.
    EXPECT_EQ(IdAt(10 + 14, 10 + 14), 109u);
    ClickMark();
    EXPECT_FALSE(box->IsUndetermined());
    EXPECT_EQ(box->GetChecked(), 1);
    // The tick's stem, inside the box.
    EXPECT_EQ(IdAt(10 + 14, 10 + 17), 113u);
}

TEST_F(Checkboxes, TwoClicksToggleTheCheckWhileTheButtonSpringsBack) {
    ClickMark();
    ClickMark();
    std::vector<int> checks;
    for (const auto& entry : log.entries)
        if (entry.kind == "changed") checks.push_back(entry.value);
    EXPECT_EQ(checks, (std::vector<int>{1, 0}));
    // The check state toggles separately from the button value, which springs back to zero after
    // each click.
    EXPECT_EQ(box->GetValue(), 0);
}

TEST_F(Checkboxes, CheckedTwoDrawsNoMark) {
    // The state 2 is neither checked nor undetermined, so the colours of both tick and bar must be
    // absent.
    box->SetChecked(2);
    const ColorID inside = IdAt(10 + 14, 10 + 17);
    EXPECT_NE(inside, 113u);
    EXPECT_NE(inside, 109u);
}

TEST_F(Checkboxes, TheRowRightOfTheLabelHitsOnlyAnImageCheckbox) {
    CountedRef<UI_ImageCheckbox> image = addView<UI_ImageCheckbox>(window.get(), {10, 50, 150, 28});
    image->SetText(u"Label");
    // The first point is inside the 150 wide row but past the end of the short label; the second
    // is on the mark.
    const PointT<float> beyond{140, 14}, onBox{5, 5};
    EXPECT_FALSE(box->HitTest(beyond));
    EXPECT_TRUE(box->HitTest(onBox));
    EXPECT_TRUE(image->HitTest(beyond));
    MessageLog imageLog;
    imageLog.AttachChanged(*image, [] { return 0; });
    Press(ClientPoint(box.get(), beyond));
    Release(ClientPoint(box.get(), beyond));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(Checkboxes, AnImageCheckboxWithoutPicturesDrawsOnlyItsLabelFromTheLeft) {
    palette.Assign({51, 53});
    CountedRef<UI_ImageCheckbox> image = addView<UI_ImageCheckbox>(window.get(), {10, 100, 150, 28});
    image->SetText(u"Label");
    DibCanvas canvas(320, 200, RGB(255, 255, 255));
    canvas.Print(Handle());
    const auto verdict = canvas.SaveAndJudge(testing_support::TempDir(L"image-checkbox").path() / "box.png");
    EXPECT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
    // This finds the label colour anywhere in the picture, so it only proves that some text was
    // painted.
    const auto ink = boxOfColor(verdict, palette.RgbOf(49));
    ASSERT_GT(ink[2], ink[0]);
    // Only the plain check box above also writes in this colour.
    std::vector<int> lower{verdict.width, verdict.height, 0, 0};
    // Only the rows of the image check box are searched. The bounds start inverted, so the first
    // matching pixel sets them.
    for (int y = 100; y < 128; ++y)
        for (int x = 0; x < verdict.width; ++x)
            if ((verdict.at(x, y) >> 8) == palette.RgbOf(49)) {
                lower[0] = std::min(lower[0], x);
                lower[2] = std::max(lower[2], x);
            }
    // Text starting within four pixels of the left edge at 10 shows that no room is kept for a
    // missing picture.
    EXPECT_GE(lower[0], 10);
    EXPECT_LT(lower[0], 14);
}

class RadioButtons : public ControlWindowTest {
protected:
    RadioButtons() {
        group = addView<UI_RadioGroup>(window.get(), {10, 10, 200, 120});
        for (int i = 0; i < 3; ++i) {
            radios.push_back(addView<UI_RadioButton>(group.get(), {10, 10 + 30.0f * i, 150, 20}));
            radios.back()->SetText(u"Choice");
        }
        plain = addView<UI_Checkbox>(group.get(), {10, 100, 100, 14});
        // Checked on purpose: if the group cleared every child, this box would lose its check.
        plain->SetChecked(1);
        radios[0]->SetChecked(1);
        // Attached after the first radio is checked, so the log starts empty.
        log.AttachChanged(*radios[0], [this] { return radios[0]->GetChecked(); });
    }

    void ClickMark(UI_RadioButton* radio) {
        Press(ClientPoint(radio, {7, 7}));
        Release(ClientPoint(radio, {7, 7}));
    }

    CountedRef<UI_RadioGroup> group;
    std::vector<CountedRef<UI_RadioButton>> radios;
    CountedRef<UI_Checkbox> plain;
    MessageLog log;
};

TEST_F(RadioButtons, CheckingOneUnchecksTheOthersAndSkipsOtherChildren) {
    ClickMark(radios[2].get());
    EXPECT_EQ(radios[0]->GetChecked(), 0);
    EXPECT_EQ(radios[1]->GetChecked(), 0);
    EXPECT_EQ(radios[2]->GetChecked(), 1);
    EXPECT_EQ(plain->GetChecked(), 1);
    // The group goes by the name of a plain control view, not one of its own.
    EXPECT_EQ(group->GetName(), "UI_ControlView");
}

TEST_F(RadioButtons, ClickingACheckedRadioKeepsItCheckedAndReports) {
    ClickMark(radios[0].get());
    EXPECT_EQ(radios[0]->GetChecked(), 1);
    // Nothing changes, yet the click is reported once, with the check state still at 1.
    EXPECT_EQ(log.entries, (std::vector<LoggedMessage>{{"changed", 0, 1}}));
}

TEST_F(RadioButtons, AClickBesideTheLabelMissesTheRadio) {
    // Inside the radio's 150 by 20 bounds but right of its text, so the selection must stay where
    // it was.
    Press(ClientPoint(radios[1].get(), {145, 10}));
    Release(ClientPoint(radios[1].get(), {145, 10}));
    EXPECT_EQ(radios[1]->GetChecked(), 0);
    EXPECT_EQ(radios[0]->GetChecked(), 1);
}

TEST_F(RadioButtons, IdealSizesAndConstructors) {
    // Without text the ideal width is the 14 mark plus the gap of 3, and the height is that of the
    // mark.
    EXPECT_EQ(UI_RadioButton::MeasureIdealSize(u"", *supplier, 11), (std::pair<float, float>{17, 14}));
    EXPECT_GT(UI_RadioButton::MeasureIdealSize(u"Choice", *supplier, 11).first, 17);
    CountedRef<UI_RadioButton> labelled(new UI_RadioButton(u"On", 1));
    EXPECT_FALSE(labelled->IsUndetermined());
    EXPECT_EQ(labelled->GetChecked(), 1);
    EXPECT_EQ(labelled->GetText(), u"On");
    EXPECT_EQ(labelled->GetStrokeSize2(), 2.0f);
    EXPECT_FALSE(radios[1]->IsUndetermined());
}

TEST(CheckboxLayouts, SplitAtXAndTheMarkSquare) {
    struct Case {
        float x;
        RectF left, right;
    };
    // The rectangle runs from 10 to 110, so the three cuts fall left of it, inside it and right of
    // it.
    const Case cases[] = {
        {5, {10, 0, 0, 20}, {10, 0, 100, 20}},
        {50, {10, 0, 40, 20}, {50, 0, 60, 20}},
        {200, {10, 0, 100, 20}, {110, 0, 0, 20}},
    };
    for (const Case& c : cases) {
        const auto [left, right] = SplitRectAtX({10, 0, 100, 20}, c.x);
        EXPECT_EQ(left, c.left) << c.x;
        EXPECT_EQ(right, c.right) << c.x;
    }
    const CheckboxLayout layout = MakeCheckboxLayout({10, 0, 100, 20}, 14);
    // The mark is a square at the top left, while the label keeps the full height of 20.
    EXPECT_EQ(layout.mark, (RectF{10, 0, 14, 14}));
    EXPECT_EQ(layout.label, (RectF{27, 0, 83, 20}));
}

class RadioGlyphs : public ToolkitTest {
protected:
    PaletteTheme palette;
};

TEST_F(RadioGlyphs, AGlyphAtTwentyEightPixelsIsTheDesignScaledByTwo) {
    palette.Assign({9, 10});
    int widths[2];
    for (int i = 0; i < 2; ++i) {
        // The same glyph is drawn at 14 and at 28, with the font size unchanged.
        const float size = i == 0 ? 14.0f : 28.0f;
        Picture picture(*supplier, 60, 60);
        DrawRadioButton({0, 0, 60, 60}, 0, 1, nullptr, size, 11, picture.drawbot());
        const auto dot = boxOfColor(picture.Judge(), palette.RgbOf(9));
        widths[i] = dot[2] - dot[0];
        ASSERT_GT(widths[i], 0);
    }
    // Edge smoothing can shift each side by a pixel, hence the tolerance of two.
    EXPECT_NEAR(widths[1], 2 * widths[0], 2);
}

}  // namespace
