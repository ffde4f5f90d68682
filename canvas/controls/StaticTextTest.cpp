/*
 * Renders UI_StaticText labels in a test window, reads the pictures back pixel by pixel and judges
 * the ink by its position and colour. Further tests need no picture: they compare the window's
 * update region, hit tests, stored text and measured sizes. Labels are made through AddText,
 * adjusted by setters and then printed. Loops remove the label at the end of a pass, because ink
 * left by one case would be counted in the next.
 */
#include "canvas_controls/UI_StaticText.h"
#include "testing/ControlTesting.h"

#include <cmath>
#include <string>

namespace {

using namespace controls_testing;

constexpr ColorID kOwnColor = 200;

// Ink rows of one picture column.
struct Column {
    // Counts inked rows, not the span from top to bottom, so a column with gaps has a smaller
    // count than its height.
    int count = 0;
    int top = -1, bottom = -1;  // first and last inked row, -1 when none
};

// GoogleTest builds a new fixture for each test, so the window, palette and temporary directory
// start fresh, but cases looping inside one test share them.
class StaticTexts : public ControlWindowTest {
protected:
    StaticTexts() {
        // IdAt can name a pixel's colour only among the ids assigned here, so a test that expects
        // another theme colour has to add it to this list.
        palette.Assign({UI_StaticText::kNormalTextColor, UI_StaticText::kDisabledTextColor,
                        UI_StaticText::kNormalShadowColor, UI_StaticText::kDisabledShadowColor, kOwnColor});
    }

    // The window holds the label as a child, so letting go of the returned reference does not take
    // it out of the picture; loops call RemoveChild for that.
    CountedRef<UI_StaticText> AddText(const RectF& bounds, const std::u16string& text, float size = 24) {
        CountedRef<UI_StaticText> label = addView<UI_StaticText>(window.get(), bounds);
        label->SetFontSize(size);
        label->SetText(text);
        return label;
    }

    // The window printed and read back by PIL.
    drawbot_testing::PngVerdict Print(const char* name) {
        // Cases in a loop pass the same name and so use the same path, which is why a picture is
        // judged before the next case prints.
        return PrintWindow(temp.path() / (std::string(name) + ".png"));
    }

    // Turns a pixel into the id of a palette colour, or kNoColorID when the match is too poor.
    // Blended pixels at glyph edges are meant to drop out this way.
    ColorID IdAt(const drawbot_testing::PngVerdict& picture, int x, int y) const {
        // The low byte is shifted away to leave red, green and blue: 0x11223344 becomes 0x112233.
        const auto [id, distance] = palette.Classify(picture.at(x, y) >> 8);
        return distance < 60 ? id : kNoColorID;
    }

    static bool Inked(const drawbot_testing::PngVerdict& picture, int x, int y) {
        const std::uint32_t rgb = picture.at(x, y) >> 8;
        // Testing the darkest channel makes coloured text count as ink too: pure red (255, 0, 0)
        // gives 0, while a white background gives 255.
        const int darkest = std::min({int(rgb >> 16), int((rgb >> 8) & 0xff), int(rgb & 0xff)});
        return darkest < 160;
    }

    // Scans the half-open row range from top up to, but not including, bottom.
    static Column ColumnAt(const drawbot_testing::PngVerdict& picture, int x, int top, int bottom) {
        Column column;
        for (int y = top; y < bottom; ++y) {
            if (!Inked(picture, x, y)) continue;
            ++column.count;
            // The first hit fixes top, while bottom moves with every hit: ink in rows 20, 21 and
            // 25 gives count 3, top 20 and bottom 25.
            if (column.top < 0) column.top = y;
            column.bottom = y;
        }
        return column;
    }

    testing_support::TempDir temp{L"static-text"};
};

// Prints 80 letters, far too many for 150 units, under four truncation values, and tells an
// ellipsis from letters by how short its columns are.
TEST_F(StaticTexts, AnOverlongLineIsCutAsItsTruncationSays) {
    // Bars of "I" are tall in every inked column; only an ellipsis' dots are short
    // and sit on the baseline.
    const RectF bounds{10, 10, 150, 40};
    // The right edge is exclusive: 10 + 150 = 160, so column 159 is the last that may hold ink.
    const int left = 10, right = 160;
    struct Case {
        int truncation;
        bool dots;         // some columns hold only baseline dots
        bool dotsAtEnd;    // the last inked column is a dot
        bool dotsMidLine;  // every dot column lies in the middle third
    };
    const Case cases[] = {
        {0, false, false, false},
        {1, false, false, false},
        {2, true, true, false},
        {3, true, false, true},
    };
    for (const Case& c : cases) {
        CountedRef<UI_StaticText> label = AddText(bounds, std::u16string(80, u'I'));
        label->SetTextTruncation(c.truncation);
        const auto picture = Print("truncation");
        int baseline = -1, lastInked = -1, firstDot = -1, lastDot = -1;
        // This pass runs over 320 columns rather than just the bounds, so that ink spilling out on
        // either side is noticed. It also settles the baseline, the lowest inked row, which the
        // next pass needs in full before it can judge a column.
        for (int x = 0; x < 320; ++x) {
            const Column column = ColumnAt(picture, x, 0, 200);
            if (column.count == 0) continue;
            EXPECT_TRUE(x >= left && x < right)
                << "ink outside the bounds at " << x << ", truncation " << c.truncation;
            baseline = std::max(baseline, column.bottom);
            lastInked = x;
        }
        for (int x = left; x < right; ++x) {
            const Column column = ColumnAt(picture, x, 0, 200);
            // A column counts as a dot when its ink starts no more than 4 rows above the baseline.
            // With the baseline at row 33, a top of 30 is a dot and a top of 16 is a letter.
            if (column.count == 0 || column.top < baseline - 4) continue;
            if (firstDot < 0) firstDot = x;
            lastDot = x;
        }
        const std::string what = "truncation " + std::to_string(c.truncation);
        EXPECT_EQ(firstDot >= 0, c.dots) << what;
        if (c.dotsAtEnd) {
            EXPECT_EQ(lastDot, lastInked) << what;
            EXPECT_LT(lastInked, right) << what;
        }
        // With edges at 10 and 160 the dots must lie between columns 60 and 110, and ink must go
        // past column 148, which shows that the tail of the text follows the ellipsis.
        if (c.dotsMidLine) {
            EXPECT_GT(firstDot, left + 50) << what;
            EXPECT_LT(lastDot, right - 50) << what;
            EXPECT_GT(lastInked, right - 12) << what;
        }
        // Plain clipping must leave ink at column 152 or later. Truncation 1 has no such demand,
        // as it is checked just for staying inside and showing no dots.
        if (c.truncation == 0) {
            EXPECT_GE(lastInked, right - 8) << "clipped ink reaches the edge";
        }
        window->RemoveChild(label.get());
    }
}

// Runs the four combinations of own colour and disabled state; the last row fixes the precedence,
// with the disabled colour winning over an own colour.
TEST_F(StaticTexts, TheInkColourFollowsStateAndOwnColour) {
    struct Case {
        bool ownColour, disabled;
        ColorID expected;
    };
    const Case cases[] = {
        {false, false, UI_StaticText::kNormalTextColor},
        {true, false, kOwnColor},
        {false, true, UI_StaticText::kDisabledTextColor},
        {true, true, UI_StaticText::kDisabledTextColor},
    };
    for (const Case& c : cases) {
        CountedRef<UI_StaticText> label = AddText({10, 10, 100, 40}, u"I", 40);
        if (c.ownColour) label->SetTextColor(ThemeGetColor(kOwnColor));
        label->SetDisabled(c.disabled);
        const auto picture = Print("colour");
        int found = 0;
        for (int x = 10; x < 110; ++x)
            for (int y = 10; y < 50; ++y) {
                const ColorID id = IdAt(picture, x, y);
                // Background and blended edge pixels match no palette colour closely and say
                // nothing about the text colour.
                if (id == kNoColorID) continue;
                EXPECT_EQ(id, c.expected) << "own " << c.ownColour << " disabled " << c.disabled;
                ++found;
            }
        // Without this count a label that painted nothing would pass, since the comparison above
        // would never run.
        EXPECT_GT(found, 10) << "own " << c.ownColour << " disabled " << c.disabled;
        window->RemoveChild(label.get());
    }
}

// Finds the bar of a large "I" by its text colour and then looks at the rows directly above and
// below it. The shadow has to show on the expected side and be absent on the other, for
// single-line and multi-line labels alike.
TEST_F(StaticTexts, TheShadowLiesOnePixelOffTheText) {
    struct Case {
        bool light, disabled;
        ColorID text, shadow;
        // Only the sign is used: positive expects the shadow below the text, negative above it.
        int shift;  // rows from the text's edge to the shadow's
    };
    const Case cases[] = {
        {false, false, UI_StaticText::kNormalTextColor, UI_StaticText::kNormalShadowColor, 1},
        {false, true, UI_StaticText::kDisabledTextColor, UI_StaticText::kDisabledShadowColor, 1},
        {true, false, kOwnColor, UI_StaticText::kNormalShadowColor, -1},
    };
    for (bool multiLine : {false, true})
        for (const Case& c : cases) {
            // Saved before MakeLight can change the palette and put back at the end of the pass,
            // so that the light case, last in the table, does not affect the dark cases of the
            // multi-line round.
            const ColorRGBA normalText = ThemeGetColor(UI_StaticText::kNormalTextColor);
            if (c.light) palette.MakeLight(true);
            CountedRef<UI_StaticText> label = AddText({10, 10, 100, 60}, u"I", 40);
            label->SetMultiLine(multiLine);
            if (c.light) label->SetTextColor(ThemeGetColor(kOwnColor));
            label->SetDisabled(c.disabled);
            label->useShadow = true;
            const auto picture = Print("shadow");
            const std::string what = std::string(multiLine ? "box" : "line") + (c.light ? " light" : "") +
                                     (c.disabled ? " disabled" : "");
            // The middle column of the bar: text from top to bottom, the shadow one row past one end.
            int barLeft = -1, barRight = -1;
            // Two rows are probed, and a match in either one is enough to count the column as part
            // of the bar.
            for (int x = 10; x < 110; ++x)
                if (IdAt(picture, x, 35) == c.text || IdAt(picture, x, 30) == c.text) {
                    if (barLeft < 0) barLeft = x;
                    barRight = x;
                }
            // Has to stop the test: with no bar found, the middle column would come out as -1 and
            // the pixel reads below would fall outside the picture.
            ASSERT_GE(barLeft, 0) << what;
            // The middle keeps clear of the blended edges: a bar from column 40 to 43 is read at
            // 41.
            const int x = (barLeft + barRight) / 2;
            int top = -1, bottom = -1;
            for (int y = 10; y < 70; ++y)
                if (IdAt(picture, x, y) == c.text) {
                    if (top < 0) top = y;
                    bottom = y;
                }
            // For text in rows 20 to 48, a shift of 1 looks for the shadow in row 49 and a shift
            // of -1 looks in row 19.
            const int below = bottom + 1, above = top - 1;
            EXPECT_EQ(IdAt(picture, x, c.shift > 0 ? below : above), c.shadow) << what;
            EXPECT_NE(IdAt(picture, x, c.shift > 0 ? above : below), c.shadow) << what;
            window->RemoveChild(label.get());
            palette.Set(UI_StaticText::kNormalTextColor, normalText);
        }
}

// Checks that wrapped text stays within columns 10 to 159 under each alignment and leans to the
// side the alignment asks for.
TEST_F(StaticTexts, SeveralLinesStayInsideOnTheAlignedSide) {
    struct Case {
        int alignment;
        int inkLeftAtMost, inkRightAtLeast;  // client columns
    };
    // Limits of 320 and 0 hold for any ink found, so they switch a check off. Alignment 0 must
    // start by column 14, alignment 2 must reach column 150, and alignment 1 is only held to the
    // bounds.
    const Case cases[] = {{0, 14, 0}, {2, 320, 150}, {1, 320, 0}};
    for (const Case& c : cases) {
        CountedRef<UI_StaticText> label =
            AddText({10, 10, 150, 120}, u"III\nIIIIII IIIIII IIIIII IIIIII", 20);
        label->SetMultiLine(true);
        label->SetAlignment(c.alignment);
        EXPECT_EQ(label->GetText(), u"III\r\nIIIIII IIIIII IIIIII IIIIII");
        const auto picture = Print("lines");
        // The start values let a blank picture pass the bounds checks, but inkBottom then stays -1
        // and fails the last one.
        int inkLeft = 320, inkRight = -1, inkBottom = -1;
        for (int x = 0; x < 320; ++x) {
            const Column column = ColumnAt(picture, x, 0, 200);
            if (column.count == 0) continue;
            inkLeft = std::min(inkLeft, x);
            inkRight = std::max(inkRight, x);
            inkBottom = std::max(inkBottom, column.bottom);
        }
        const std::string what = "alignment " + std::to_string(c.alignment);
        EXPECT_GE(inkLeft, 10) << what;
        EXPECT_LT(inkRight, 160) << what;
        EXPECT_LE(inkLeft, c.inkLeftAtMost) << what;
        EXPECT_GE(inkRight, c.inkRightAtLeast) << what;
        // Row 55 is 45 rows under the label's top, more than twice the font size, so the explicit
        // break alone is not expected to reach it.
        EXPECT_GT(inkBottom, 55) << what << ": the words wrap onto several lines";
        window->RemoveChild(label.get());
    }
}

// Single-line labels keep the text as given. Switching to several lines rewrites the stored text,
// turning a lone "\n" or "\r" into "\r\n", and later texts are converted as they are set. A null
// text reads back as empty.
TEST_F(StaticTexts, LineBreaksBecomeCrLfOnceSeveralLinesAreOn) {
    CountedRef<UI_StaticText> label = AddText({10, 10, 100, 40}, u"a\nb\rc", 11);
    EXPECT_EQ(label->GetText(), u"a\nb\rc");
    label->SetMultiLine(true);
    EXPECT_EQ(label->GetText(), u"a\r\nb\r\nc");
    label->SetTextW(u"d\ne");
    EXPECT_EQ(label->GetText(), u"d\r\ne");
    label->SetTextW(nullptr);
    EXPECT_EQ(label->GetText(), u"");
}

// Calls setters one after another and asks Windows after each whether the window has anything to
// repaint.
TEST_F(StaticTexts, SettersRepaintOnlyWhatChanged) {
    CountedRef<UI_StaticText> label = addView<UI_StaticText>(window.get(), {20, 30, 100, 40});
    EXPECT_EQ(label->GetName(), "UI_StaticText");
    struct Case {
        const char* what;
        std::function<void()> change;
        bool repaints;
    };
    // The order matters: each "same" row repeats the value set by the row before it, and the
    // getters after the loop read the state that the whole table leaves behind.
    const Case cases[] = {
        {"the first text, even the same empty one", [&] { label->SetText(u""); }, true},
        {"the same empty text", [&] { label->SetText(u""); }, false},
        {"a text", [&] { label->SetText(u"Name"); }, true},
        {"the same text", [&] { label->SetTextW(u"Name"); }, false},
        {"a font size", [&] { label->SetFontSize(14); }, true},
        {"the same font size", [&] { label->SetFontSize(14); }, false},
        {"a style", [&] { label->SetFontStyle(u"Bold"); }, true},
        {"the same style", [&] { label->SetFontStyle(u"Bold"); }, false},
        {"a truncation", [&] { label->SetTextTruncation(3); }, true},
        {"the same truncation", [&] { label->SetTextTruncation(3); }, false},
        {"an alignment", [&] { label->SetAlignment(1); }, true},
        {"the same alignment", [&] { label->SetTextAlignment(1); }, false},
        {"several lines", [&] { label->SetMultiLine(true); }, true},
        {"several lines again", [&] { label->SetMultiLine(true); }, false},
        {"an own colour, painted by the caller",
         [&] {
             label->SetTextColor({1, 0, 0, 1});
         },
         false},
    };
    for (const Case& c : cases) {
        Pump();
        // Empties the update region, so that whatever GetUpdateRect reports afterwards comes from
        // this one change.
        ValidateRect(Handle(), nullptr);
        c.change();
        RECT update{};
        const bool repainted = GetUpdateRect(Handle(), &update, FALSE) != 0;
        EXPECT_EQ(repainted, c.repaints) << c.what;
        if (repainted && c.repaints) {
            // The region must be exactly the label's bounds: 20 + 100 = 120 on the right and 30 +
            // 40 = 70 at the bottom.
            EXPECT_EQ(update.left, 20) << c.what;
            EXPECT_EQ(update.top, 30) << c.what;
            EXPECT_EQ(update.right, 120) << c.what;
            EXPECT_EQ(update.bottom, 70) << c.what;
        }
    }
    EXPECT_FALSE(label->IsUndetermined());
    EXPECT_EQ(label->GetFontSize(), 14);
    EXPECT_EQ(label->GetFontStyle(), u"Bold");
    EXPECT_EQ(label->GetTextTruncation(), 3);
    EXPECT_EQ(label->GetTextAlignment(), 1);
    // The own colour took effect even though setting it invalidated nothing.
    EXPECT_TRUE(label->GetUseTextColor());
    EXPECT_EQ(label->GetFontFamily(), std::u16string(ThemeGetString(7).begin(), ThemeGetString(7).end()));
}

// A label wider than its text reacts only where the text lies, so the hit area moves with the
// alignment.
TEST_F(StaticTexts, ClicksBesideAShortLabelPassThrough) {
    struct Case {
        int alignment;
        float hitX, missX;
    };
    // Points are in the label's own coordinates, 0 to 200 across. With text under 30 units wide,
    // alignment 1 covers at most 85 to 115 and alignment 2 starts beyond 170.
    const Case cases[] = {{0, 3, 150}, {1, 100, 10}, {2, 197, 40}};
    for (const Case& c : cases) {
        CountedRef<UI_StaticText> label = AddText({10, 10, 200, 30}, u"II", 11);
        label->SetAlignment(c.alignment);
        const float width = label->MeasureTextWidth();
        EXPECT_GT(width, 0);
        EXPECT_LT(width, 30);
        EXPECT_TRUE(label->HitTest({c.hitX, 15})) << c.alignment;
        EXPECT_FALSE(label->HitTest({c.missX, 15})) << c.alignment;
        // The label is 30 high, so y 40 misses although x lies on the text.
        EXPECT_FALSE(label->HitTest({c.hitX, 40})) << "below the bounds, alignment " << c.alignment;
        label->SetText(u"");
        EXPECT_EQ(label->MeasureTextWidth(), 0);
        EXPECT_TRUE(label->HitTest({c.missX, 15})) << "an empty label is hit everywhere";
        window->RemoveChild(label.get());
    }
    UI_StaticText unplaced;
    unplaced.SetText(u"II");
    EXPECT_EQ(unplaced.MeasureTextWidth(), 0) << "no supplier without a window";
}

// A single line is measured by its text, whereas a multi-line label keeps its own width and grows
// in height.
TEST_F(StaticTexts, IdealSizeFollowsTheTextAndItsLines) {
    // The picture merely lends a drawbot to measure with; its 10 by 10 size does not limit the
    // results, which go well beyond it.
    Picture picture(*supplier, 10, 10);
    CountedRef<UI_StaticText> label = AddText({0, 0, 60, 20}, u"", 11);
    EXPECT_EQ(label->CalcIdealSize(picture.drawbot()), (std::pair<float, float>{0, 0}));
    label->SetText(u"Short");
    const auto [width, height] = label->CalcIdealSize(picture.drawbot());
    EXPECT_GT(width, 10);
    EXPECT_GT(height, 10);
    EXPECT_LT(height, 20);
    label->SetText(u"Several words that will not fit on one line of sixty units");
    label->SetMultiLine(true);
    const auto [boxWidth, boxHeight] = label->CalcIdealSize(picture.drawbot());
    EXPECT_EQ(boxWidth, 60);
    EXPECT_GT(boxHeight, 2 * height);
    // With no width there is nothing to wrap into, and the ideal size falls back to zero instead
    // of growing without end.
    label->SetBounds({0, 0, 0, 20});
    EXPECT_EQ(label->CalcIdealSize(picture.drawbot()), (std::pair<float, float>{0, 0}));
}

// Feeds malformed and extreme texts through painting and measuring; the pictures are not compared,
// as finite, non-negative sizes are all that is asked.
TEST_F(StaticTexts, BrokenTextsDrawAndMeasureFinitely) {
    // The explicit length 3 keeps the embedded NUL; without it the string would end after the
    // first "I".
    const std::u16string texts[] = {
        std::u16string(u"\xD800"
                       u"I"),        // lone high surrogate
        std::u16string(u"I\xDC00"),  // lone low surrogate
        std::u16string(u"I\0I", 3),  // embedded NUL
        std::u16string(5000, u'W'),  // far longer than any box
        std::u16string(u"\r\n\r\n\n\r"),
        std::u16string(u"    "),
    };
    Picture picture(*supplier, 10, 10);
    for (bool multiLine : {false, true})
        for (const std::u16string& text : texts) {
            // The text is set before the multi-line switch, so the mixed line breaks also go
            // through the conversion of text already stored.
            CountedRef<UI_StaticText> label = AddText({10, 10, 100, 40}, text, 11);
            label->SetMultiLine(multiLine);
            // Every truncation is painted; only the last picture of a text is saved
            // and judged, as saving and judging cost many times the paint.
            for (int truncation : {0, 2, 3, 7}) {
                label->SetTextTruncation(truncation);
                DibCanvas canvas(120, 60, RGB(255, 255, 255));
                canvas.Print(Handle());
            }
            // Like the 7 above, -1 lies outside the values 0 to 3 whose look is tested, so unknown
            // modes have to survive painting too.
            label->SetTextTruncation(-1);
            Print("broken");
            EXPECT_TRUE(std::isfinite(label->MeasureTextWidth()));
            const auto [width, height] = label->CalcIdealSize(picture.drawbot());
            EXPECT_TRUE(std::isfinite(width) && std::isfinite(height));
            EXPECT_GE(width, 0);
            EXPECT_GE(height, 0);
            window->RemoveChild(label.get());
        }
}

}  // namespace
