/*
 * Tests numeric editing at two levels. The plain tests call UI_NumberData and the expression check
 * directly, without a window. The NumberEdits fixture works on a real native edit: it clicks,
 * types, pastes, presses keys and turns the wheel, then compares the stored value, the shown text
 * and the logged messages. Value and text are checked apart because they may differ while the user
 * types and have to agree again after the commit.
 */
#include "canvas_controls/UI_NumberEdit.h"
#include "canvas_core/NumberText.h"
#include "testing/EditWindowTest.h"

#include <cmath>
#include <limits>

namespace {

using namespace controls_testing;

TEST(NumberData, StepsSnapOntoTheGridOfTheStep) {
    struct Case {
        double increment, value;
        std::uint8_t modifiers;
        double count;
        int decimals;
        double expected;
        int expectedDecimals;
    };
    // A step adds to the value and then rounds to a multiple of the step. With Shift, 3 + 10 = 13
    // lies nearest to 10, so the answer is 10 and not 13; with no modifier, 2.6 + 1 = 3.6 becomes
    // 4. The row with 1e307 overflows a double and has to stop at DBL_MAX instead of becoming
    // infinite.
    const Case cases[] = {
        {1, 3, kModifierShift, 1, 0, 10, 0},
        {1, 10, kModifierShift, 1, 0, 20, 0},
        {1, 3, kModifierControl, 1, 0, 3.1, 1},
        {1, 3, kModifierShift | kModifierControl, 1, 0, 10, 0},  // Shift wins
        {0.5, 0.25, 0, -1, 2, 0, 2},                             // -0.5 rounds up to 0
        {1, 2.6, 0, 1, 0, 4, 0},
        {0.01, 0, 0, 3, 0, 0.03, 2},
        {0, 5, 0, 1, 0, 5, 0},  // no step, no move
        // More than a 32-bit count of steps from zero: moved, not snapped or wrapped.
        {1, 5e9 + 0.5, 0, 1, 0, 5e9 + 1.5, 0},
        {1, -5e9, 0, -1, 0, -5e9 - 1, 0},
        {1e307, 1.75e308, 0, 1, 0, DBL_MAX, 0},
        {0.5, 0, 0, -1, 0, -0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.increment << " " << c.value << " " << int(c.modifiers));
        UI_NumberData data;
        data.SetIncrement(c.increment);
        data.SetDecimalPlaces(c.decimals);
        data.SetValueClamped(c.value);
        data.Step(c.modifiers, true, c.count);
        // The tolerance is relative with a small absolute part, which is what remains when 0 is
        // expected. Near 5e9 it is about 0.005, still fine enough to tell an unsnapped 5e9 + 1.5
        // from a snapped neighbour.
        EXPECT_NEAR(data.Value(), c.expected, std::fabs(c.expected) * 1e-12 + 1e-12);
        EXPECT_EQ(data.DecimalPlaces(), c.expectedDecimals);
    }
}

// The increment of 2 has no part in these results: the large step moves 0 to 10 and the small one
// moves 10 to 10.1.
TEST(NumberData, FactorsOffUseTheStepsAsTheyAre) {
    UI_NumberData data;
    data.SetIncrement(2);
    data.largeStepIsFactor = false;
    data.smallStepIsFactor = false;
    data.Step(kModifierShift, false, 1);
    EXPECT_EQ(data.Value(), 10);
    data.Step(kModifierControl, false, 1);
    EXPECT_NEAR(data.Value(), 10.1, 1e-9);
    // With false as the second argument the decimal places stay at 0, although the value gained a
    // tenth. The table above passes true and expects the small step to raise them to 1.
    EXPECT_EQ(data.DecimalPlaces(), 0);
}

TEST(NumberData, BoundsClampTheValueAndTheLowerWinsWhenTheyCross) {
    UI_NumberData data;
    EXPECT_EQ(data.MinValue(), -DBL_MAX);
    EXPECT_EQ(data.MaxValue(), DBL_MAX);
    data.SetValueClamped(3);
    data.SetMinValue(5);
    EXPECT_EQ(data.Value(), 5);
    // The bounds are now crossed, 5 to 4, and the value stays at the lower one.
    data.SetMaxValue(4);
    EXPECT_EQ(data.Value(), 5);
    data.SetMaxValue(10);
    data.SetValueClamped(std::numeric_limits<double>::infinity());
    EXPECT_EQ(data.Value(), 10);
    // NaN compares false with both bounds, so comparisons alone would not catch it. The value has
    // to stay an ordinary number within the range.
    data.SetValueClamped(std::nan(""));
    EXPECT_EQ(data.Value(), 10);
}

TEST(NumberData, ParseAndSetAnswersWhetherTheShownValueChanged) {
    UI_NumberData data;
    data.SetDecimalPlaces(1);
    data.SetValueClamped(2.04);
    EXPECT_EQ(data.Format(), u"2.0");
    // The comparison is made on the text as formatted, not on the stored number: 2.04 and 2 both
    // show as "2.0" with one decimal, so nothing changed.
    EXPECT_FALSE(data.ParseAndSet(u"2"));
    EXPECT_TRUE(data.ParseAndSet(u"2.5"));
    EXPECT_EQ(data.Value(), 2.5);
    // Text that is no number counts as 0, which differs from the 2.5 shown before.
    EXPECT_TRUE(data.ParseAndSet(u"abc"));
    EXPECT_EQ(data.Value(), 0);
}

class NumberEdits : public EditWindowTest {
protected:
    CountedRef<UI_NumberEdit> Make() { return MakeEdit<UI_NumberEdit>({20, 20, 150, 24}); }

    void TypeOver(UI_NumberEdit& edit, const std::u16string& text) {
        // The click has to come first, because the edit drops characters that arrive while it
        // lacks the toolkit focus. Selecting the whole text then lets the first character replace
        // it.
        ClickInto(edit);
        SendMessageW(EditOf(edit), EM_SETSEL, 0, -1);
        TypeTo(EditOf(edit), text);
    }
};

TEST_F(NumberEdits, ExpressionsAndRangesAtTheCommit) {
    auto edit = Make();
    EXPECT_EQ(edit->GetName(), "UI_NumberEdit");
    EXPECT_EQ(edit->GetText(), u"");
    edit->SetValue(1);
    EXPECT_EQ(edit->GetText(), u"1");
    EXPECT_TRUE(log.entries.empty());
    // An expression pasted whole, then committed.
    ClickInto(*edit);
    SendMessageW(EditOf(*edit), EM_SETSEL, 0, -1);
    SetClipboardText(u"=2*3");
    // Ctrl+V goes through the toolkit's key handling, which pastes into the native edit and then
    // notifies the handlers.
    PostKeyTo(EditOf(*edit), 'V', kModifierControl);
    PostKeyTo(EditOf(*edit), VK_RETURN);
    EXPECT_EQ(edit->Data().Value(), 6);
    EXPECT_EQ(edit->GetText(), u"6");
    // The order is part of the check. A paste may be announced both by the native edit and by the
    // key handler, yet exactly one change is expected before the commit.
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"begin", "changed", "commit", "changed"}));

    // Typed with the "=" last, the expression is worked out as it completes.
    TypeOver(*edit, u"4*5=");
    // Return has not been pressed yet. A trailing "=" replaces the text at once, while an
    // expression that starts with "=" stays as typed until the commit.
    EXPECT_EQ(edit->Data().Value(), 20);
    EXPECT_EQ(edit->GetText(), u"20");
    PostKeyTo(EditOf(*edit), VK_RETURN);

    edit->SetMinValue(0);
    edit->SetMaxValue(10);
    TypeOver(*edit, u"15");
    EXPECT_EQ(edit->Data().Value(), 10);  // the value follows the typing
    PostKeyTo(EditOf(*edit), VK_RETURN);
    EXPECT_EQ(edit->Data().Value(), 10);
    EXPECT_EQ(edit->GetText(), u"10");
}

// Typed key by key, "=2*3" passes "=" and "=2*" on the way: those are left
// as typed, the value follows each whole expression, and the commit (Return,
// or Tab on to the next field) shows the result.
TEST_F(NumberEdits, AnExpressionTypedKeyByKeyIsWorkedOutWhenComplete) {
    auto edit = Make();
    // Gives Tab a field to move to.
    auto next = Make();
    // Tab has to be the last round, since the focus check after the loop relies on it.
    for (int commitKey : {VK_RETURN, VK_TAB}) {
        SCOPED_TRACE(commitKey == VK_RETURN ? "Return" : "Tab");
        edit->SetValue(1);
        TypeOver(*edit, u"=");
        EXPECT_EQ(edit->GetText(), u"=");
        EXPECT_EQ(edit->Data().Value(), 1);
        TypeTo(EditOf(*edit), u"2*");
        EXPECT_EQ(edit->GetText(), u"=2*");
        // "=2*" is not complete, so the 2 comes from "=2", one key earlier.
        EXPECT_EQ(edit->Data().Value(), 2);
        TypeTo(EditOf(*edit), u"3");
        EXPECT_EQ(edit->GetText(), u"=2*3");
        EXPECT_EQ(edit->Data().Value(), 6);
        PostKeyTo(EditOf(*edit), commitKey);
        EXPECT_EQ(edit->Data().Value(), 6);
        EXPECT_EQ(edit->GetText(), u"6");
    }
    EXPECT_TRUE(next->HasFocus(false));
}

TEST(NumberText, OnlyAWholeExpressionIsComplete) {
    for (const wchar_t* text : {L"=2", L"=2*3", L"=(2)", L"4*5=", L"=2.", L"=-3"})
        EXPECT_TRUE(zelcore::is_complete_arithmetic(text)) << text;
    // Counting brackets is not enough: "=)(2" has one of each but closes before it opens. A sign,
    // an operator or an exponent with nothing after it is unfinished too.
    for (const wchar_t* text : {L"", L"=", L"=-", L"=2*", L"=(2", L"=2)", L"=)(2", L"=2e", L"=(", L"abc"})
        EXPECT_FALSE(zelcore::is_complete_arithmetic(text)) << text;
}

TEST_F(NumberEdits, SettersRewriteTheTextWithoutMessages) {
    auto edit = Make();
    edit->SetValue(3);
    edit->SetMinValue(5);
    EXPECT_EQ(edit->GetText(), u"5");
    edit->SetDecimalPlaces(2);
    EXPECT_EQ(edit->GetText(), u"5.00");
    edit->SetIncrement(0.5);
    EXPECT_EQ(edit->GetText(), u"5.00");
    edit->SetMaxValue(4);
    EXPECT_EQ(edit->Data().Value(), 5);
    // None of the setters above may log anything, so code that sets a value gets no message back
    // about its own change.
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(NumberEdits, KeysAndTheWheelStepTheValue) {
    struct Case {
        int key;
        std::uint8_t modifiers;
        double from, expected;
    };
    // Shift and Down from 3 give 3 - 10 = -7, whose nearest multiple of 10 is -10. The rows share
    // one edit, so the decimal place added by the last row is still there after the loop.
    const Case cases[] = {
        {VK_UP, 0, 3, 4},
        {VK_DOWN, 0, 3, 2},
        {VK_UP, kModifierShift, 3, 10},
        {VK_UP, kModifierShift, 10, 20},
        {VK_DOWN, kModifierShift, 3, -10},
        {VK_UP, kModifierControl, 3, 3.1},
    };
    auto edit = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << int(c.modifiers) << " " << c.from);
        edit->SetValue(c.from);
        ClickInto(*edit);
        PostKeyTo(EditOf(*edit), c.key, c.modifiers, true);
        EXPECT_NEAR(edit->Data().Value(), c.expected, 1e-9);
        // The whole text is selected after a step, so a typed character would replace it.
        EXPECT_EQ(edit->GetOSEditText()->GetSelection(), std::make_pair(0, int(edit->GetText().size())));
    }
    EXPECT_EQ(edit->Data().DecimalPlaces(), 1);

    // With no decimals 0.25 shows as 0, which is where Down starts; the stepped value
    // is reported as a change of the text and read back from what the text shows.
    edit->SetIncrement(0.5);
    edit->SetDecimalPlaces(0);
    edit->SetValue(0.25);
    EXPECT_EQ(edit->GetText(), u"0");
    PostKeyTo(EditOf(*edit), VK_DOWN, 0, true);
    const std::u16string shown = edit->GetText();
    // Compares with the parsed text rather than a constant, so the test does not depend on how
    // -0.5 is shown. The next check rules out a result of zero.
    EXPECT_EQ(edit->Data().Value(), zelcore::parse_number(std::wstring(shown.begin(), shown.end()), 1));
    EXPECT_LT(edit->Data().Value(), 0);

    edit->SetIncrement(1);
    edit->SetValue(0);
    MouseEvent wheel;
    wheel.kind = kMouseWheel;
    wheel.wheelSteps = 3;
    EXPECT_TRUE(edit->OnMouseEvent(edit.get(), wheel));
    EXPECT_EQ(edit->Data().Value(), 3);
    // A wheel event without steps is answered as not handled, and so is one sent to a disabled
    // edit.
    wheel.wheelSteps = 0;
    EXPECT_FALSE(edit->OnMouseEvent(edit.get(), wheel));
    edit->SetDisabled(true);
    wheel.wheelSteps = 1;
    EXPECT_FALSE(edit->OnMouseEvent(edit.get(), wheel));
    EXPECT_EQ(edit->Data().Value(), 3);
}

TEST_F(NumberEdits, UndeterminedShowsNothingUntilTheFirstStep) {
    auto edit = Make();
    edit->SetValue(4);
    edit->SetUndetermined();
    EXPECT_EQ(edit->GetText(), u"");
    EXPECT_TRUE(edit->IsUndetermined());
    // The hidden value still obeys the bounds: 4 is raised to 7 while the text stays empty, and Up
    // then shows 8.
    edit->SetMinValue(7);
    EXPECT_EQ(edit->GetText(), u"");
    ClickInto(*edit);
    log.entries.clear();
    PostKeyTo(EditOf(*edit), VK_UP, 0, true);
    EXPECT_FALSE(edit->IsUndetermined());
    EXPECT_EQ(edit->GetText(), u"8");
    EXPECT_EQ(log.Count("update"), 1);
}

TEST_F(NumberEdits, BadTextsKeepTheValueFiniteAndInRange) {
    auto edit = Make();
    edit->SetMinValue(-100);
    edit->SetMaxValue(100);
    // These texts overflow a double, divide by zero, subtract infinity from infinity, leave
    // brackets open or contain half a surrogate pair. The chain of powers exceeds 100 whichever
    // side it is grouped from.
    const std::u16string texts[] = {u"=((",
                                    u"1e999",
                                    u"=1/0",
                                    u"=1e999*1e999-1e999*1e999",
                                    std::u16string(400, u'9'),
                                    u"=",
                                    u"-",
                                    u"=)(",
                                    u"=2^2^2^2^2^2",
                                    u"\xD800=1"};
    for (const std::u16string& text : texts) {
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        TypeOver(*edit, text);
        // The value follows the typing, so it has to be in range before Return as well as after
        // it.
        const double typed = edit->Data().Value();
        EXPECT_TRUE(std::isfinite(typed) && typed >= -100 && typed <= 100);
        PostKeyTo(EditOf(*edit), VK_RETURN);
        const double value = edit->Data().Value();
        EXPECT_TRUE(std::isfinite(value) && value >= -100 && value <= 100) << value;
    }
    // Counts open edits. A begin has to find none open and a commit or cancel has to bring the
    // count back to zero, so edits may not nest.
    int open = 0;
    for (const LoggedMessage& entry : log.entries) {
        if (entry.kind == "begin") {
            EXPECT_EQ(open++, 0);
        }
        if (entry.kind == "commit" || entry.kind == "cancel") {
            EXPECT_EQ(--open, 0);
        }
    }
}

}  // namespace
