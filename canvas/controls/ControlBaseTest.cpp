/*
 * Checks the state an interactive control keeps for itself: the undetermined flag, the draw-state
 * bits, focus, hover under a mouse capture, interaction scopes and change handlers. A fixture puts
 * two sibling controls in a window and a child inside the first, and its counting subclass turns
 * repaints and hook calls into numbers the tests can compare exactly. The last tests leave the
 * window aside and cover the checked cast and the plain helper functions.
 */
#include "canvas_controls/ControlHelpers.h"
#include "testing/ControlTesting.h"
#include "testing/RecordingErrorManager.h"

#include <stdexcept>

namespace {

using namespace controls_testing;

// A control that counts its repaints and hook calls.
class CountingControl : public UI_InteractiveControlView {
public:
    void Invalidate(const RectL* local) override {
        ++invalidations;
        UI_InteractiveControlView::Invalidate(local);
    }
    void UndeterminedChanged() override { ++undeterminedChanges; }
    bool ShowsHoverFeedback(bool) override { return true; }

    int invalidations = 0;
    int undeterminedChanges = 0;
};

class ControlBase : public ControlWindowTest {
protected:
    ControlBase() {
        control = addView<CountingControl>(window.get(), {10, 10, 40, 20});
        other = addView<CountingControl>(window.get(), {100, 10, 40, 20});
        child = addView<CountingControl>(control.get(), {2, 2, 10, 10});
        // Drops any repaints counted while the views were being added, so the exact counts in the
        // tests start from zero.
        control->invalidations = 0;
    }

    CountedRef<CountingControl> control, other, child;
};

TEST_F(ControlBase, ANewControlIsUndeterminedWithAnEmptyDrawState) {
    EXPECT_TRUE(control->IsUndetermined());
    EXPECT_EQ(control->GetDrawState(), 0);
    EXPECT_EQ(control->GetName(), "UI_InteractiveControlView");
    // The control is already undetermined, so this is no change. Of the two clears below only the
    // first is one, which gives a single repaint and a single hook call.
    control->SetUndetermined();
    EXPECT_EQ(control->invalidations, 0);
    EXPECT_EQ(control->undeterminedChanges, 0);
    control->ClearUndetermined();
    control->ClearUndetermined();
    EXPECT_EQ(control->invalidations, 1);
    EXPECT_EQ(control->undeterminedChanges, 1);
}

TEST_F(ControlBase, SettersRepaintOnlyOnChange) {
    control->SetDownState(true);
    control->SetDownState(true);
    control->SetWantsFocus(true);
    control->SetWantsFocus(true);
    // The flag is already false, so this adds nothing: one repaint for the down state and one for
    // the focus wish make 2.
    control->SetSuppressFocusDrawing(false);
    EXPECT_EQ(control->invalidations, 2);
    EXPECT_EQ(control->GetDrawState(), kDrawDown);
}

TEST_F(ControlBase, FocusBitFollowsSuppressFocusDrawing) {
    control->SetWantsFocus(true);
    ASSERT_TRUE(control->TakeFocus());
    EXPECT_EQ(control->GetDrawState() & kDrawFocused, kDrawFocused);
    // Nothing gives the focus up in between, so the bit has to follow this flag as well as the
    // focus.
    control->SetSuppressFocusDrawing(true);
    EXPECT_EQ(control->GetDrawState() & kDrawFocused, 0);
}

TEST_F(ControlBase, DisabledControlsRefuseFocusAndReportTheBit) {
    control->SetWantsFocus(true);
    control->SetDisabled(true);
    EXPECT_FALSE(control->AcceptsFocus());
    EXPECT_EQ(control->GetDrawState(), kDrawDisabled);
    // Through an ancestor too.
    control->SetDisabled(false);
    // The child is never disabled itself; it must refuse focus because its parent is.
    child->SetWantsFocus(true);
    control->SetDisabled(true);
    EXPECT_FALSE(child->AcceptsFocus());
}

// Holds the capture for a node without doing anything with it.
class IdleCapture : public InputCapture {
public:
    explicit IdleCapture(UI_Node* owner) : InputCapture(MouseEvent{}, owner) {}
};

TEST_F(ControlBase, HoverBitDuringACaptureFollowsItsOwner) {
    MoveTo(CentreOf(control.get()));
    ASSERT_EQ(control->GetDrawState() & kDrawHovered, kDrawHovered);
    UI_NodeManager* manager = UI_NodeManager::Get();
    // The pointer stays over `control` throughout; only the owner of the capture changes. A
    // sibling's capture takes the hover bit away, and a capture owned by a child of `control`
    // gives it back.
    manager->StartCapture(new IdleCapture(other.get()));
    EXPECT_EQ(control->GetDrawState() & kDrawHovered, 0);
    manager->StartCapture(new IdleCapture(child.get()));
    EXPECT_EQ(control->GetDrawState() & kDrawHovered, kDrawHovered);
    manager->EndCapture(true);
}

TEST_F(ControlBase, InteractionScopeEndsEveryGestureOnce) {
    MessageLog log;
    log.Attach(*control, [] { return 0; });
    { InteractionScope scope(*control); }
    {
        // A second commit must not be reported, and neither must a cancel when the committed scope
        // is destroyed.
        InteractionScope scope(*control);
        scope.Commit();
        scope.Commit();
    }
    try {
        // Unwinding destroys the scope without a commit, which has to count as a cancel just as
        // leaving the first block does.
        InteractionScope scope(*control);
        throw std::runtime_error("gesture failed");
    } catch (const std::runtime_error&) {}
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"cancel", "commit", "cancel"}));
}

TEST_F(ControlBase, ChangedHandlersHearTheSenderAndEmptyEntriesAreSkipped) {
    UI_Node* heard = nullptr;
    // This entry holds an empty std::function, and calling one throws. It is added first, so the
    // second handler is reached only if the empty one is passed over.
    control->AddChangedHandler(std::make_shared<ControlChangedHandlers::Function>());
    control->AddChangedHandler(std::make_shared<ControlChangedHandlers::Function>(
        [&](UI_ControlChangedMessage& message) { heard = message.sender; }));
    control->NotifyChanged();
    EXPECT_EQ(heard, control.get());
}

TEST_F(ControlBase, CheckedCastReportsNullAndForeignNodes) {
    core_testing::ScopedRecordingErrorManager errors;
    // Lets a failed cast return null here instead of throwing, with its report kept for the count
    // below.
    errors->throwOnReport = false;
    EXPECT_EQ(CheckedControlCast<UI_ControlView>(control.get()), control.get());
    EXPECT_TRUE(errors->reports.empty());
    EXPECT_EQ(CheckedControlCast<UI_InteractiveControlView>(nullptr), nullptr);
    CountedRef<FillView> plain = addView(window.get(), {0, 0, 5, 5}, ColorRGBA{1, 0, 0, 1});
    EXPECT_EQ(CheckedControlCast<UI_InteractiveControlView>(plain.get()), nullptr);
    // One report for the null pointer and one for the plain view; the cast that succeeded adds
    // none.
    ASSERT_EQ(errors->reports.size(), 2u);
    for (const auto& report : errors->reports) {
        EXPECT_EQ(report.messageKey, "$$$/zel/utility/Error/InvalidTypeConversion=Invalid type conversion.");
        EXPECT_EQ(report.code, 21);
    }
}

TEST(ControlHelpers, FloatNearlyEqualFollowsTheRelativeTolerance) {
    struct Case {
        float a, b, tolerance;
        bool equal;
    };
    // The tolerance is a share of the larger magnitude: 100 and 100.5 differ by 0.5, below 0.01 *
    // 100.5 = 1.005, in either order and with both signs flipped. A tolerance of 0 asks for exact
    // equality.
    const Case cases[] = {
        {1.0f, 1.0f, 0, true},         {1.0f, 1.5f, 1e-12f, false},   {-3.0f, -3.0f, 1e-12f, true},
        {100.0f, 100.5f, 0.01f, true}, {100.5f, 100.0f, 0.01f, true}, {-100.0f, -100.5f, 0.01f, true},
        {1.0f, 1.0000001f, 0, false},  {0.0f, 1.0f, 0.5f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatNearlyEqual(c.a, c.b, c.tolerance), c.equal)
            << c.a << " " << c.b << " " << c.tolerance;
}

TEST(ControlHelpers, InsetAndTimeStamps) {
    const RectF inset = InsetByMargins({10, 20, 100, 50}, {1, 2, 3, 4});
    EXPECT_EQ(inset.x, 11);
    EXPECT_EQ(inset.y, 22);
    EXPECT_EQ(inset.width, 96);
    EXPECT_EQ(inset.height, 44);
    Timestamp stamp;
    // A stamp that was never taken counts as old.
    EXPECT_TRUE(TimeStampOlderThanTenth(stamp));
    TakeTimeStamp(stamp);
    EXPECT_FALSE(TimeStampOlderThanTenth(stamp));
    Sleep(150);
    EXPECT_TRUE(TimeStampOlderThanTenth(stamp));
}

}  // namespace
