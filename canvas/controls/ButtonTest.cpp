/*
 * Drives buttons in a window with mouse, key and timer input, and checks which messages they send
 * and in what order. The fixture holds one text button and a log that stores each message with the
 * button's value at that moment. Many tests compare that value with the down state, since the two
 * differ while a button is pressed. Tests with several phases clear the log between them.
 */
#include "canvas_controls/UI_OwnerDrawButton.h"
#include "canvas_controls/UI_TextButton.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "testing/ControlTesting.h"

namespace {

using namespace controls_testing;

class Buttons : public ControlWindowTest {
protected:
    Buttons() {
        button = addView<UI_TextButton>(window.get(), {20, 20, 80, 24});
        button->SetText(u"Press");
        // The lambda is called for each message, so an entry holds the value at the time of the
        // message and not at the end of the test.
        log.Attach(*button, [this] { return button->GetValue(); });
    }

    // Well clear of the button, which covers x from 20 to 100 and y from 20 to 44.
    POINT Outside() const { return {250, 150}; }

    CountedRef<UI_TextButton> button;
    MessageLog log;
};

TEST_F(Buttons, ANewButtonIsUpWithValueZero) {
    EXPECT_FALSE(button->IsUndetermined());
    EXPECT_EQ(button->GetValue(), 0);
    EXPECT_FALSE(button->GetDownState());
    EXPECT_EQ(button->GetName(), "UI_TextButton");
    // Setting the value also moves the drawn state.
    button->SetValue(1);
    EXPECT_TRUE(button->GetDownState());
}

TEST_F(Buttons, ASpringLoadedClickBeginsChangesWithZeroAndCommits) {
    Press(CentreOf(button.get()));
    EXPECT_TRUE(button->GetDownState());
    EXPECT_EQ(log.Kinds(), std::vector<std::string>{"begin"});
    Release(CentreOf(button.get()));
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"begin", "changed", "commit"}));
    // A spring-loaded button reports zero even for a completed click; what tells the listener of
    // the click is the message itself.
    EXPECT_EQ(log.entries[1].value, 0);
    EXPECT_FALSE(button->GetDownState());
    EXPECT_FALSE(UI_NodeManager::Get()->HasCapture());
}

TEST_F(Buttons, AToggleClickedTwiceReportsOneThenZero) {
    // Without the spring the value stays where a click puts it, going from 0 to 1 and back to 0.
    button->SetSpringLoaded(false);
    Click(button.get());
    Click(button.get());
    std::vector<int> values;
    for (const auto& entry : log.entries)
        if (entry.kind == "changed") values.push_back(entry.value);
    EXPECT_EQ(values, (std::vector<int>{1, 0}));
}

TEST_F(Buttons, ReleasingOffTheButtonCancelsAndComingBackCompletes) {
    Press(CentreOf(button.get()));
    // Moving off while held shows the button up again, though the press goes on until the release.
    MoveTo(Outside());
    EXPECT_FALSE(button->GetDownState());
    Release(Outside());
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"begin", "cancel"}));
    log.entries.clear();
    Press(CentreOf(button.get()));
    MoveTo(Outside());
    // Only the position at release decides: having been outside for a while does not cancel the
    // press.
    MoveTo(CentreOf(button.get()));
    EXPECT_TRUE(button->GetDownState());
    Release(CentreOf(button.get()));
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"begin", "changed", "commit"}));
}

TEST_F(Buttons, AHeldButtonRepeatsUpdatesOnlyWithInteractionHandlers) {
    std::vector<DWORD> updates;
    // Taken before the press, so the recorded times include the whole hold.
    const DWORD start = GetTickCount();
    log.onMessage = [&](const std::string& kind) {
        if (kind == "update") updates.push_back(GetTickCount() - start);
    };
    Press(CentreOf(button.get()));
    // The repeat is one timer of 0.05 s while the button is held: its period is
    // what the button asked for, not how long a busy machine took between ticks.
    const std::vector<UI_NodeTimerData*> timers = TimersOf(button.get());
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0]->GetSeconds(), 0.05f);
    // Stops after four updates, or after five seconds so that a missing timer fails the test
    // instead of hanging it.
    while (updates.size() < 4 && GetTickCount() - start < 5000) {
        // Sleeps until a message arrives or 10 ms pass, which lets the loop pump timer ticks
        // without spinning.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        Pump();
    }
    Release(CentreOf(button.get()));
    ASSERT_GE(updates.size(), 4u);
    // The repeat begins after 0.25 s; the bound is 10 ms lower because GetTickCount advances in
    // coarse steps.
    EXPECT_GE(updates[0], 240u);
    // A timer never ticks before its interval: updates come no faster than the
    // ticks, judged loosely for a tick that came late.
    const double perTick = double(updates.back() - updates[0]) / double(updates.size() - 1);
    EXPECT_GT(perTick, 30.0);

    CountedRef<UI_TextButton> quiet = addView<UI_TextButton>(window.get(), {20, 60, 80, 24});
    MessageLog changes;
    // Listens for changes only, so this button has no interaction handlers and must stay silent
    // however long it is held.
    changes.AttachChanged(*quiet, [&] { return quiet->GetValue(); });
    Press(CentreOf(quiet.get()));
    // Twice the repeat delay, long enough for updates to show up if there were any.
    Sleep(500);
    Pump();
    Release(CentreOf(quiet.get()));
    EXPECT_EQ(changes.Count("changed"), 1);
    EXPECT_EQ(changes.Count("update"), 0);
}

TEST_F(Buttons, NotificationOnMouseDownChangesAtThePressWithoutInteraction) {
    button->notificationOnMouseDown = true;
    Press(CentreOf(button.get()));
    EXPECT_EQ(log.Kinds(), std::vector<std::string>{"changed"});
    // No capture means no begin or commit, and the release has nothing left to report.
    EXPECT_FALSE(UI_NodeManager::Get()->HasCapture());
    Release(CentreOf(button.get()));
    EXPECT_EQ(log.Kinds(), std::vector<std::string>{"changed"});
}

TEST_F(Buttons, SpaceWithShiftTriggersOnlyAtTheKeyUp) {
    button->SetWantsFocus(true);
    ASSERT_TRUE(button->TakeFocus());
    // Shift at the key-down keeps the press from starting, so the key-up that follows has nothing
    // to finish.
    Key(WM_KEYDOWN, VK_SPACE, kModifierShift);
    EXPECT_FALSE(button->GetDownState());
    Key(WM_KEYUP, VK_SPACE, kModifierShift);
    EXPECT_TRUE(log.entries.empty());

    Key(WM_KEYDOWN, VK_SPACE);
    EXPECT_TRUE(button->GetDownState());
    // Another key-down while Space is held must not start a second press.
    Key(WM_KEYDOWN, VK_SPACE, 0, true);
    Key(WM_KEYUP, VK_SPACE, kModifierShift);
    // Kinds leaves updates out: there are four entries, with the update third, between begin and
    // commit.
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"changed", "begin", "commit"}));
    ASSERT_EQ(log.entries.size(), 4u);
    // The key-down carried no modifiers, so the Shift reported here comes from the key-up.
    EXPECT_EQ(log.entries[0].modifiers, kModifierShift);
    EXPECT_EQ(log.entries[2].kind, "update");
    EXPECT_EQ(log.entries[2].modifiers, kModifierShift);
    EXPECT_FALSE(button->GetDownState());
}

// A toggle button (lock, link, disclosure triangle) pressed with Space toggles
// exactly as a click does: its value and its drawn state always agree, and the
// click after the keys is not lost.
TEST_F(Buttons, SpaceTogglesAToggleButtonAsAClickDoes) {
    button->SetSpringLoaded(false);
    button->SetWantsFocus(true);
    ASSERT_TRUE(button->TakeFocus());
    const auto changedValues = [this] {
        std::vector<int> values;
        for (const auto& entry : log.entries)
            if (entry.kind == "changed") values.push_back(entry.value);
        return values;
    };
    // Three rounds end with the button on, so that the click below has a state to turn off.
    for (int expected : {1, 0, 1}) {
        Key(WM_KEYDOWN, VK_SPACE);
        Key(WM_KEYUP, VK_SPACE);
        EXPECT_EQ(button->GetValue(), expected);
        EXPECT_EQ(button->GetDownState(), expected == 1);
    }
    Click(button.get());
    // The click adds the last 0, continuing from the value the keys left.
    EXPECT_EQ(changedValues(), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(button->GetValue(), 0);
    EXPECT_FALSE(button->GetDownState());
}

// A Space key-down whose key-up the button never sees, the focus having gone
// elsewhere, leaves the button drawn as its value says.
TEST_F(Buttons, SpaceGivenUpByAFocusChangeRestoresTheDrawnState) {
    CountedRef<UI_TextButton> other = addView<UI_TextButton>(window.get(), {120, 20, 80, 24});
    other->SetWantsFocus(true);
    for (bool springLoaded : {true, false}) {
        SCOPED_TRACE(springLoaded ? "spring-loaded" : "toggle, on");
        button->SetSpringLoaded(springLoaded);
        // Either way the press must be visible: the spring-loaded button goes from up to down, the
        // toggle that is on from down to up.
        button->SetValue(springLoaded ? 0 : 1);
        button->SetWantsFocus(true);
        ASSERT_TRUE(button->TakeFocus());
        log.entries.clear();
        Key(WM_KEYDOWN, VK_SPACE);
        EXPECT_NE(button->GetDownState(), button->GetValue() == 1);
        // Losing the focus ends the press without a message, and the key-up that follows must not
        // trigger anything.
        ASSERT_TRUE(other->TakeFocus());
        EXPECT_EQ(button->GetDownState(), button->GetValue() == 1);
        Key(WM_KEYUP, VK_SPACE);
        EXPECT_TRUE(log.entries.empty());
        // The next press toggles from the value.
        ASSERT_TRUE(button->TakeFocus());
        Key(WM_KEYDOWN, VK_SPACE);
        Key(WM_KEYUP, VK_SPACE);
        // Both cases end at zero: the spring-loaded button returns to it, and the toggle goes from
        // 1 to 0.
        EXPECT_EQ(button->GetValue(), 0);
        EXPECT_FALSE(button->GetDownState());
    }
}

TEST_F(Buttons, EscapeYieldsTheFocusAndIsNotConsumed) {
    button->SetWantsFocus(true);
    ASSERT_TRUE(button->TakeFocus());
    window->keys.clear();
    Key(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(button->HasFocus(false));
    // The window records the keys that reach it, so finding Escape there shows that the button
    // passed it on.
    ASSERT_FALSE(window->keys.empty());
    EXPECT_EQ(window->keys.front(), VK_ESCAPE);
}

TEST_F(Buttons, DisabledButtonsIgnorePressesKeysAndTrigger) {
    button->SetDisabled(true);
    Click(button.get());
    // Called directly as well, since a disabled button must refuse a trigger from code and not
    // just from input.
    button->Trigger(true, 0);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(button->AcceptsFocus());
}

TEST_F(Buttons, SettersAndOverrides) {
    // The setters return whether anything changed. A new button already has strokes of 1 and 2, so
    // the first call reports false.
    EXPECT_FALSE(button->SetStrokeSizes(1.0f, 2.0f));
    EXPECT_TRUE(button->SetStrokeSizes(1.0f, 3.0f));
    EXPECT_TRUE(button->SetContentOffset({1, 0}));
    EXPECT_FALSE(button->SetContentOffset({1, 0}));
    EXPECT_TRUE(button->SetCornerRadius(0));
    button->SetColorOverride(kColor_ButtonFocusStroke, kColor_ButtonNormalUpOutlineFill);
    // A second override for the same colour replaces the first, so 18 now leads to 20. A colour
    // without an override, or a lookup without a table, gives back the id itself.
    button->SetColorOverride(kColor_ButtonFocusStroke, kColor_ButtonNormalDownOutlineFill);
    EXPECT_EQ(LookupColorOverride(&button->GetColorOverrides(), 18), 20u);
    EXPECT_EQ(LookupColorOverride(&button->GetColorOverrides(), 19), 19u);
    EXPECT_EQ(LookupColorOverride(nullptr, 18), 18u);
}

TEST_F(Buttons, AnOwnerDrawnButtonPaintsThroughItsHandler) {
    CountedRef<UI_OwnerDrawButton> owner = addView<UI_OwnerDrawButton>(window.get(), {150, 20, 40, 40});
    DibCanvas canvas(320, 200, RGB(255, 255, 255));
    canvas.Print(Handle());
    // The centre of the 40 by 40 button stays white, as nothing is painted without a handler.
    EXPECT_EQ(canvas.At(170, 40), 0xFFFFFFu);
    owner->SetDrawHandler(std::make_shared<UI_OwnerDrawButton::DrawHandler>(
        [expected = owner.get()](CountedRef<UI_OwnerDrawButton> self, Drawbot& drawbot) {
            EXPECT_EQ(self.get(), expected);
            // Fills with opaque red, which the canvas then reports as 0xFF0000.
            drawbot.GetSurface()->FillRect({1, 0, 0, 1}, self->GetBounds(false));
        }));
    canvas.Print(Handle());
    EXPECT_EQ(canvas.At(170, 40), 0xFF0000u);
}

}  // namespace
