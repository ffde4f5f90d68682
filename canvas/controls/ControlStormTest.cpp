/*
 * Feeds thousands of random mouse, key, focus and capture events to a window of buttons,
 * checkboxes and radio buttons, and checks that every gesture that begins ends exactly once and
 * that no two radio buttons are ever checked together. Handlers on each button keep a per-control
 * count of open gestures and now and then disable, hide or remove the control from inside its own
 * message. Restoring the controls at intervals keeps the storm going, and the remaining capture is
 * drained before the verdict.
 */
#include "canvas_controls/UI_ImageCheckbox.h"
#include "canvas_controls/UI_OwnerDrawButton.h"
#include "canvas_controls/UI_RadioButton.h"
#include "canvas_controls/UI_TextButton.h"
#include "support/TestDepth.h"
#include "testing/ControlTesting.h"

#include <random>

namespace {

using namespace controls_testing;

// Holds the capture for a plain view, as another part of the program would.
class ForeignCapture : public InputCapture {
public:
    explicit ForeignCapture(UI_Node* owner) : InputCapture(leftPress(), owner) {}

private:
    // Static, because it runs while the base class is being constructed, before this object's own
    // part exists.
    static MouseEvent leftPress() {
        MouseEvent press;
        press.kind = kMousePress;
        press.button = press.buttons = kButtonLeft;
        return press;
    }
};

class ControlStorm : public ControlWindowTest {
protected:
    ControlStorm() {
        auto text = addView<UI_TextButton>(window.get(), {10, 10, 80, 24});
        text->SetText(u"Spring");
        auto toggle = addView<UI_TextButton>(window.get(), {100, 10, 80, 24});
        toggle->SetText(u"Toggle");
        // The two text buttons differ in this setting, so both ways of working get the random
        // input.
        toggle->SetSpringLoaded(false);
        auto box = addView<UI_Checkbox>(window.get(), {10, 50, 120, 14});
        box->SetText(u"Check");
        auto image = addView<UI_ImageCheckbox>(window.get(), {140, 50, 120, 14});
        image->SetText(u"Image");
        auto owner = addView<UI_OwnerDrawButton>(window.get(), {200, 10, 40, 24});
        group = addView<UI_RadioGroup>(window.get(), {10, 80, 200, 100});
        for (int i = 0; i < 3; ++i) {
            auto radio = addView<UI_RadioButton>(group.get(), {10, 10 + 25.0f * i, 120, 18});
            radio->SetText(u"Radio");
            radios.push_back(radio);
        }
        // Owns the foreign captures and is not watched, so its captures never touch the gesture
        // counts.
        plain = addView(window.get(), {260, 100, 40, 40}, ColorRGBA{0, 0, 1, 1});
        for (UI_Button* button :
             std::initializer_list<UI_Button*>{text.get(), toggle.get(), box.get(), image.get(), owner.get(),
                                               radios[0].get(), radios[1].get(), radios[2].get()})
            watch(button);
    }

    struct Watched {
        // The counted reference keeps a control alive after a handler has removed it from its
        // parent; `parent` remembers where to put it back.
        CountedRef<UI_Button> button;
        UI_Container* parent = nullptr;
        // 1 between a begin and its commit or cancel, otherwise 0.
        int open = 0;
    };

    void watch(UI_Button* button) {
        button->SetWantsFocus(true);
        watched.push_back({CountedRef<UI_Button>(button), button->GetParentContainer(), 0});
        // The handlers capture the index and not a reference, because later push_back calls may
        // move the elements of `watched`.
        const std::size_t index = watched.size() - 1;
        auto onInteraction = std::make_shared<InteractionHandlers::Function>(
            [this, index](UI_InteractiveControlChangedMessage& m) {
                Watched& w = watched[index];
                ++kinds[m.kind];
                if (m.kind == kInteractionBegin) {
                    // Counted instead of asserted, so the storm runs on. A begin inside an open
                    // gesture is a fault, and so is an end without a begin.
                    if (w.open != 0) ++faults;
                    w.open = 1;
                } else if (m.kind == kInteractionCommit || m.kind == kInteractionCancel) {
                    if (w.open != 1) ++faults;
                    w.open = 0;
                    ++ended;
                }
                // Has to come last: disabling, hiding or removing the control can itself end the
                // gesture and call this handler again, and that inner call must find `open` up to
                // date.
                meddle(w);
            });
        button->AddInteractionHandler(onInteraction);
        auto onChange =
            std::make_shared<ControlChangedHandlers::Function>([this, index](UI_ControlChangedMessage&) {
                ++changes;
                meddle(watched[index]);
            });
        button->AddChangedHandler(onChange);
        // Shared pointers to void let one vector hold both handler types for as long as the
        // fixture lives.
        handlers.push_back(onInteraction);
        handlers.push_back(onChange);
    }

    // Now and then a handler disables, hides or removes the control it hears from.
    void meddle(Watched& w) {
        // Each of the three disturbances has a chance of 1 in 100 per message.
        switch (random() % 100) {
        case 0:
            w.button->SetDisabled(true);
            break;
        case 1:
            w.button->SetVisible(false);
            break;
        case 2:
            // The control may already be out of the tree from an earlier message, and then has no
            // parent to ask.
            if (w.button->GetParentContainer()) w.button->GetParentContainer()->RemoveChild(w.button.get());
            break;
        default:
            break;
        }
    }

    void restore() {
        for (Watched& w : watched) {
            w.button->SetDisabled(false);
            w.button->SetVisible(true);
            if (!w.button->GetParentContainer()) w.parent->AddChild(w.button.get());
        }
    }

    int checkedRadios() const {
        int checked = 0;
        // Counts all three radio buttons, including any that a handler has taken out of the group.
        for (const auto& radio : radios) checked += radio->GetChecked() == 1;
        return checked;
    }

    // The fixed seed makes the sequence repeat. The handlers draw from the same generator as the
    // steps, so one message more or less changes everything that follows it.
    std::mt19937 random{20261214};
    std::vector<Watched> watched;
    std::vector<std::shared_ptr<void>> handlers;
    CountedRef<UI_RadioGroup> group;
    std::vector<CountedRef<UI_RadioButton>> radios;
    CountedRef<FillView> plain;
    int faults = 0, ended = 0, changes = 0;
    // Indexed by the message kind, so the kinds have to stay below 4.
    int kinds[4] = {};
};

TEST_F(ControlStorm, RandomInputEndsEveryGestureOnceAndKeepsOneRadio) {
    constexpr int kVirtualKeys[] = {VK_SPACE, VK_RETURN, VK_ESCAPE, VK_TAB, 'A'};
    constexpr std::uint8_t kModifierSets[] = {0, kModifierShift, kModifierControl, kModifierAlt,
                                              kModifierShift | kModifierControl};
    int mostChecked = 0;
    const int kSteps = testing_support::testDepth(3000, 30000);
    for (int step = 0; step < kSteps; ++step) {
        // x runs from -5 to 324 and y from -5 to 204, so some points have negative coordinates.
        POINT at{LONG(random() % 330) - 5, LONG(random() % 210) - 5};
        // Half of the points fall on a control's mark or label.
        if (Watched& w = watched[random() % watched.size()]; random() % 2 && w.button->GetParentContainer())
            at = ClientPoint(w.button.get(), {float(random() % 30), float(random() % 14)});
        const std::uint8_t modifiers = kModifierSets[random() % std::size(kModifierSets)];
        // Of twelve draws three move, two press, two release, two send a key, and one each starts
        // a capture, ends one or moves the focus. Presses and releases are drawn apart, so a
        // release without a press and a second press without a release both occur.
        switch (random() % 12) {
        case 0:
        case 1:
        case 2:
            MoveTo(at);
            break;
        case 3:
        case 4:
            Press(at);
            break;
        case 5:
        case 6:
            Release(at);
            break;
        case 7:
        case 8:
            Key(random() % 2 ? WM_KEYDOWN : WM_KEYUP, kVirtualKeys[random() % std::size(kVirtualKeys)],
                modifiers, random() % 4 == 0);
            break;
        case 9:
            // Takes the capture from whichever control holds it, in the middle of its gesture;
            // that control still has to report an end.
            UI_NodeManager::Get()->StartCapture(new ForeignCapture(plain.get()));
            break;
        case 10:
            if (UI_NodeManager::Get()->HasCapture()) UI_NodeManager::Get()->EndCapture(true);
            break;
        default:
            // Keys need a focused control to reach. A control that is disabled, hidden or removed
            // at the moment may refuse, so it is asked first.
            if (auto& w = watched[random() % watched.size()]; w.button->AcceptsFocus()) w.button->TakeFocus();
            break;
        }
        // Taken after every step, because a second checked radio that soon clears again would be
        // missed at the end.
        mostChecked = std::max(mostChecked, checkedRadios());
        // Runs after steps 49, 99 and so on. Without it the handlers would bit by bit put every
        // control out of play.
        if (step % 50 == 49) restore();
    }
    // A gesture may still be open after the last step. Releasing the button and pumping the queue
    // gives it the chance to end before `open` is checked.
    Release({5, 5});
    if (UI_NodeManager::Get()->HasCapture()) Release({5, 5});
    Pump();
    EXPECT_FALSE(UI_NodeManager::Get()->HasCapture());
    EXPECT_EQ(faults, 0);
    for (const Watched& w : watched) EXPECT_EQ(w.open, 0) << w.button->GetName();
    EXPECT_LE(mostChecked, 1);
    // The storm reached the controls: gestures began and some completed.
    EXPECT_GT(kinds[kInteractionBegin], 50);
    // Guards against an empty success: with no gestures at all the checks above would hold as
    // well.
    EXPECT_GT(ended, 50);
    EXPECT_GT(changes, 0) << kinds[kInteractionCommit] << " committed, " << kinds[kInteractionCancel]
                          << " cancelled";
}

}  // namespace
