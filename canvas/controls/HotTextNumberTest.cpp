#include "canvas_controls/OS_EditText.h"
#include "canvas_controls/UI_HotTextNumber.h"
#include "canvas_controls/UI_NumberEdit.h"
#include "testing/EditWindowTest.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace controls_testing;
using Clock = std::chrono::steady_clock;

// Whether the number still holds its editor, shown or hidden, at a tick.
using TickedNumber = TickRecording<UI_HotTextNumber, bool>;

class HotNumbers : public EditWindowTest {
protected:
    HotNumbers() {
        palette.Assign({220, 221, 222, 223, 224, 225, 226, 227, 228, 282, 283});
        number = addView<TickedNumber>(window.get(), {10, 10, 160, 30});
        number->observe = [](UI_HotTextNumber& held) { return held.GetEditor() != nullptr; };
        number->SetFontSize(16);
        number->SetWantsFocus(true);
        number->SetMinValue(0);
        number->SetMaxValue(100);
        number->SetValue(50);
        log.Attach(*number, [this] { return int(std::lround(number->GetValue() * 100)); });
        Pump();
    }

    // A point in the middle of the value text, in window coordinates.
    POINT ValuePoint() {
        const RectF value = number->ComputeHotTextLayout().value;
        return ClientPoint(number.get(), {value.x + value.width / 2, value.y + value.height / 2});
    }

    static POINT Offset(POINT p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

    void Wheel(int notches, std::uint8_t modifiers = 0) {
        SetModifierKeys(modifiers);
        POINT at = ValuePoint();
        MoveTo(at);
        ClientToScreen(Handle(), &at);
        PostMessageW(Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA), MAKELPARAM(at.x, at.y));
        Pump();
        SetModifierKeys(0);
    }

    // Presses on the value, moves by each offset in turn with the modifiers held,
    // and releases where the last move ended.
    void Drag(const std::vector<POINT>& moves, std::uint8_t modifiers = 0) {
        const POINT start = ValuePoint();
        Press(start);
        POINT at = start;
        SetModifierKeys(modifiers);
        for (const POINT& move : moves) {
            at = Offset(start, move.x, move.y);
            PostMouse(WM_MOUSEMOVE, at, MK_LBUTTON);
        }
        SetModifierKeys(0);
        PostMouse(WM_LBUTTONUP, at);
    }

    static std::vector<POINT> Steps(int count, int dx, int dy) {
        std::vector<POINT> moves;
        for (int i = 1; i <= count; ++i) moves.push_back({i * dx, i * dy});
        return moves;
    }

    // Arrow keys as the keyboard gives them, not the keypad's.
    void Arrow(int virtualKey, std::uint8_t modifiers = 0) {
        PostKeyTo(Handle(), virtualKey, modifiers, true);
    }

    HWND EditorWindow() { return EditOf(*number->GetEditor()); }

    // The limit only guards against an editor that never goes: a busy machine
    // takes longer than the second the editor waits.
    bool EditorGoes() {
        return pumpUntil([&] { return number->GetEditor() == nullptr; }, 20000);
    }

    CountedRef<TickedNumber> number;
};

TEST_F(HotNumbers, ANewHotNumberIsUndeterminedAndShowsADash) {
    CountedRef<UI_HotTextNumber> fresh = addView<UI_HotTextNumber>(window.get(), {10, 50, 100, 20});
    EXPECT_EQ(fresh->GetName(), "UI_HotTextNumber");
    EXPECT_TRUE(fresh->IsUndetermined());
    EXPECT_EQ(fresh->GetValueText(), u"-");
    // A bound that moves the hidden value leaves the dash; a shown value follows it.
    fresh->SetMinValue(-5);
    fresh->SetMaxValue(-2);
    EXPECT_TRUE(fresh->IsUndetermined());
    EXPECT_EQ(fresh->GetValueText(), u"-");
    fresh->SetMaxValue(100);
    number->SetMaxValue(40);
    EXPECT_EQ(number->GetValueText(), u"40");
    number->SetMaxValue(100);
    EXPECT_TRUE(fresh->StepNumber(0, false, 1));
    EXPECT_FALSE(fresh->IsUndetermined());
    EXPECT_EQ(fresh->GetValueText(), u"-1") << "the step starts from the hidden value the bounds kept";
    fresh->SetUndetermined();
    EXPECT_EQ(fresh->GetValueText(), u"-");
    EXPECT_EQ(number->GetValueText(), u"40");
}

TEST_F(HotNumbers, TheLabelFollowsTheValueAQuarterOfTheSizeApart) {
    const HotTextLayout bare = number->ComputeHotTextLayout();
    EXPECT_FLOAT_EQ(bare.value.x, 2);
    EXPECT_FLOAT_EQ(bare.content.width, bare.value.width);
    number->SetTextLabel(u"px");
    const HotTextLayout labelled = number->ComputeHotTextLayout();
    EXPECT_FLOAT_EQ(labelled.content.width, bare.value.width + 16 * 0.25f + labelled.label.width);
    EXPECT_FLOAT_EQ(labelled.label.x + labelled.label.width, labelled.content.x + labelled.content.width);
    Picture picture(*supplier, 8, 8);
    EXPECT_FLOAT_EQ(number->CalcIdealSize(picture.drawbot()).first, 2 + labelled.content.width);
    // Only the value takes the pointer.
    const RectF value = labelled.value, label = labelled.label;
    EXPECT_TRUE(number->HitTest({value.x + 1, 15}));
    EXPECT_FALSE(number->HitTest({label.x + label.width / 2, 15}));
    EXPECT_FALSE(number->HitTest({150, 15}));
}

TEST_F(HotNumbers, TheDeadZoneHoldsTheValueUntilTheFourthPixel) {
    // Three pixels right and back: nothing changes, and the press counts as a click,
    // whose editor begins a gesture of its own.
    Drag({{1, 0}, {2, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}});
    EXPECT_EQ(number->GetValue(), 50);
    EXPECT_EQ(log.Count("update"), 0);
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"begin", "commit", "changed", "begin"}));
    ASSERT_NE(number->GetEditor(), nullptr);
    PostKeyTo(EditorWindow(), VK_ESCAPE);
    ASSERT_TRUE(EditorGoes());
    log.entries.clear();
    // One pixel a move: the fourth starts the drag and already counts one step.
    std::vector<double> values;
    log.onMessage = [&](const std::string& kind) {
        if (kind == "update") values.push_back(number->GetValue());
    };
    Drag(Steps(6, 1, 0));
    EXPECT_EQ(values, (std::vector<double>{51, 52, 53}));
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"begin", "commit", "changed"}));
    EXPECT_EQ(number->GetEditor(), nullptr) << "a drag opens no editor";
    // Diagonally down and right never leaves the dead zone.
    log.entries.clear();
    Drag(Steps(20, 1, 1));
    EXPECT_EQ(number->GetValue(), 53);
    EXPECT_EQ(log.Count("update"), 0);
}

TEST_F(HotNumbers, ModifiersScaleTheDragStepsAndTheRangeStopsThem) {
    struct Case {
        std::uint8_t modifiers;
        std::vector<POINT> moves;
        double value;
        std::u16string shownWhileDragging;
    };
    const Case cases[] = {
        {0, Steps(5, 1, 0), 52, u"52"},
        {kModifierShift, Steps(5, 1, 0), 70, u"70"},
        {kModifierControl, Steps(5, 1, 0), 50.2, u"50.2"},
        {0, Steps(5, 0, -1), 52, u"52"},  // up counts as right
        {0, Steps(30, -20, 0), 0, u"0"},
        {kModifierShift, Steps(30, 1000, 0), 100, u"100"},
    };
    for (const Case& c : cases) {
        number->SetDecimalPlaces(0);
        number->SetValue(50);
        std::u16string shown;
        log.onMessage = [&](const std::string& kind) {
            if (kind == "update") shown = number->GetValueText();
        };
        Drag(c.moves, c.modifiers);
        EXPECT_NEAR(number->GetValue(), c.value, 1e-9) << int(c.modifiers);
        EXPECT_EQ(shown, c.shownWhileDragging) << int(c.modifiers);
        EXPECT_EQ(number->GetDecimalPlaces(), 0) << "the widened decimals end with the drag";
    }
}

TEST_F(HotNumbers, EscapeRestoresTheStartValueAndDecimals) {
    const POINT start = ValuePoint();
    Press(start);
    SetModifierKeys(kModifierControl);
    for (int i = 1; i <= 8; ++i) PostMouse(WM_MOUSEMOVE, Offset(start, i, 0), MK_LBUTTON);
    SetModifierKeys(0);
    EXPECT_EQ(number->GetDecimalPlaces(), 1);
    EXPECT_NEAR(number->GetValue(), 50.5, 1e-9);
    log.entries.clear();
    Key(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(number->GetValue(), 50);
    EXPECT_EQ(number->GetDecimalPlaces(), 0);
    EXPECT_EQ(number->GetValueText(), u"50");
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0], (LoggedMessage{"update", 0, 5000}));
    EXPECT_EQ(log.entries[1].kind, "cancel");
    PostMouse(WM_LBUTTONUP, Offset(start, 8, 0));
    EXPECT_EQ(number->GetEditor(), nullptr);
}

TEST_F(HotNumbers, AClickOpensTheEditorWhichGoesASecondAfterItsCommit) {
    Drag({});
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"begin", "commit", "changed", "begin"}));
    UI_NumberEdit* editor = number->GetEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsVisible());
    EXPECT_EQ(editor->GetBounds(true), number->GetBounds(false));
    EXPECT_TRUE(editor->HasFocus(false));
    ASSERT_NE(editor->GetOSEditText(), nullptr);
    EXPECT_EQ(editor->GetText(), u"50");
    EXPECT_EQ(editor->GetOSEditText()->GetSelection(), (std::pair<int, int>{0, 2}));
    // While the editor shows, the whole control takes the pointer.
    EXPECT_TRUE(number->HitTest({150, 15}));
    log.entries.clear();
    TypeTo(EditorWindow(), u"75");
    // Taken before the commit starts the timer, so a busy machine's pumping
    // after the commit cannot shorten the second measured.
    const auto committing = Clock::now();
    PostKeyTo(EditorWindow(), VK_RETURN);
    EXPECT_EQ(number->GetValue(), 75);
    EXPECT_EQ(number->GetValueText(), u"75");
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"commit", "changed"}));
    // Each typed character reached the value as an update.
    ASSERT_GE(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0], (LoggedMessage{"update", 0, 700}));
    EXPECT_EQ(log.entries[1], (LoggedMessage{"update", 0, 7500}));
    ASSERT_NE(number->GetEditor(), nullptr);
    EXPECT_FALSE(number->GetEditor()->IsVisible());
    // The hidden editor waits for one tick of a timer of a second, which removes
    // it and stops: judged by the number's own timer, not by how long a busy
    // machine took to deliver the tick.
    const std::vector<UI_NodeTimerData*> timers = TimersOf(number.get());
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0]->GetSeconds(), 1.0f);
    number->ticks.clear();
    EXPECT_TRUE(EditorGoes());
    EXPECT_GT(std::chrono::duration<double>(Clock::now() - committing).count(), 0.8)
        << "not before the second";
    ASSERT_EQ(number->ticks.size(), 1u);
    EXPECT_TRUE(number->ticks[0].before);
    EXPECT_FALSE(number->ticks[0].after);
    EXPECT_TRUE(TimersOf(number.get()).empty());
    // Escape in the editor cancels and leaves the value.
    Drag({});
    ASSERT_NE(number->GetEditor(), nullptr);
    log.entries.clear();
    TypeTo(EditorWindow(), u"9");
    PostKeyTo(EditorWindow(), VK_ESCAPE);
    EXPECT_EQ(number->GetValue(), 75);
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back().kind, "cancel");
    EXPECT_TRUE(EditorGoes());
    // Tabbing onto the control opens the editor at once.
    EXPECT_TRUE(number->TakeTabFocus());
    ASSERT_NE(number->GetEditor(), nullptr);
    EXPECT_TRUE(number->GetEditor()->HasFocus(false));
    PostKeyTo(EditorWindow(), VK_ESCAPE);
    EXPECT_TRUE(EditorGoes());
}

TEST_F(HotNumbers, WheelAndKeyStepsReportOneWholeGesture) {
    const std::vector<std::string> gesture{"changed", "begin", "commit"};
    Wheel(2);
    EXPECT_EQ(number->GetValue(), 52);
    EXPECT_EQ(log.Kinds(), gesture);
    EXPECT_EQ(log.Count("update"), 1);
    log.entries.clear();
    Wheel(-1, kModifierShift);
    EXPECT_EQ(number->GetValue(), 40) << "Shift steps land on the grid of ten";
    EXPECT_EQ(log.Kinds(), gesture);
    // Key steps send the same, so a bound model hears of them.
    ASSERT_TRUE(number->TakeFocus());
    log.entries.clear();
    Arrow(VK_UP);
    EXPECT_EQ(number->GetValue(), 41);
    EXPECT_EQ(log.Kinds(), gesture);
    EXPECT_EQ(log.entries.front().value, 4100);
    log.entries.clear();
    Arrow(VK_DOWN, kModifierShift);
    EXPECT_EQ(number->GetValue(), 30);
    EXPECT_EQ(log.Kinds(), gesture);
    // A step the range stops changes nothing and says nothing.
    number->SetValue(100);
    log.entries.clear();
    Arrow(VK_UP);
    EXPECT_EQ(number->GetValue(), 100);
    EXPECT_TRUE(log.entries.empty());
    // A disabled hot number takes no steps.
    number->SetDisabled(true);
    Wheel(-1);
    EXPECT_EQ(number->GetValue(), 100);
}

TEST_F(HotNumbers, HugeMovesAndWheelCountsStayInRangeAndFinite) {
    CountedRef<UI_HotTextNumber> open = addView<UI_HotTextNumber>(window.get(), {10, 50, 200, 30});
    open->SetValue(0);
    const RectF value = open->ComputeHotTextLayout().value;
    const POINT start = ClientPoint(open.get(), {value.x + value.width / 2, value.y + value.height / 2});
    Press(start);
    SetModifierKeys(kModifierShift);
    for (int x : {30000, -30000, 30000, 30000}) PostMouse(WM_MOUSEMOVE, {x, start.y}, MK_LBUTTON);
    PostMessageW(Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 32767), MAKELPARAM(start.x, start.y));
    Pump();
    SetModifierKeys(0);
    PostMouse(WM_LBUTTONUP, start);
    EXPECT_TRUE(std::isfinite(open->GetValue()));
    EXPECT_GT(open->GetValue(), 0);
    for (int i = 0; i < 3; ++i) {
        number->SetValue(50);
        const POINT at = ValuePoint();
        POINT screen = at;
        ClientToScreen(Handle(), &screen);
        MoveTo(at);
        PostMessageW(Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, i % 2 ? -32768 : 32767),
                     MAKELPARAM(screen.x, screen.y));
        Pump();
        EXPECT_TRUE(number->GetValue() >= 0 && number->GetValue() <= 100) << number->GetValue();
    }
    number->SetValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(number->GetValue() >= 0 && number->GetValue() <= 100);
}

// Counts its paints.
class PaintedHotNumber : public UI_HotTextNumber {
public:
    void Draw(Drawbot& drawbot) override {
        ++paints;
        UI_HotTextNumber::Draw(drawbot);
    }
    int paints = 0;
};

TEST_F(HotNumbers, HoverAndFocusRepaintTheValue) {
    CountedRef<PaintedHotNumber> painted = addView<PaintedHotNumber>(window.get(), {10, 60, 160, 30});
    painted->SetWantsFocus(true);
    painted->SetValue(7);
    MoveTo({300, 190});
    painted->paints = 0;
    const RectF value = painted->ComputeHotTextLayout().value;
    MoveTo(ClientPoint(painted.get(), {value.x + value.width / 2, value.y + value.height / 2}));
    EXPECT_GT(painted->paints, 0) << "hovered";
    painted->paints = 0;
    painted->TakeFocus();
    Pump();
    EXPECT_GT(painted->paints, 0) << "focused";
}

TEST_F(HotNumbers, TheValueIsDrawnInTheColourOfItsState) {
    testing_support::TempDir temp{L"hot-number"};
    struct Case {
        bool disabled, focused;
        ColorID text, underline;
    };
    const Case cases[] = {{false, false, 220, 224}, {true, false, 222, 226}, {false, true, 223, 227}};
    for (const Case& c : cases) {
        number->SetDisabled(c.disabled);
        if (c.focused) number->TakeFocus();
        Pump();
        const auto picture = PrintWindow(temp.path() / "hot.png");
        const RectF value = number->ComputeHotTextLayout().value;
        int text = 0, fill = 0, dottedRows = 0;
        for (int y = 10; y < 40; ++y) {
            int underline = 0, adjacent = 0;
            ColorID previous = kNoColorID;
            for (int x = 10 + int(value.x); x < 10 + int(value.x + value.width); ++x) {
                const auto [id, distance] = palette.Classify(picture.at(x, y) >> 8);
                const ColorID seen = distance > 40 ? kNoColorID : id;
                text += seen == c.text;
                fill += seen == 228;
                underline += seen == c.underline;
                adjacent += seen == c.underline && previous == c.underline;
                previous = seen;
            }
            // A dotted line: every other pixel of the row, none beside another.
            dottedRows += underline >= value.width / 2 - 2 && adjacent == 0;
        }
        EXPECT_GT(text, 10) << c.text;
        EXPECT_EQ(fill > 0, c.focused) << c.text;
        EXPECT_EQ(dottedRows, 1) << c.text;
        window->TakeFocus();
    }
}

}  // namespace
