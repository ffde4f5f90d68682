/*
 * Checks node timers and the tool tips that run on them, without waiting for real time. A test
 * starts a timer, finds its record in the root and hands that record to DispatchNodeTimer, as if
 * the time had passed. The tool tip tests go the same way with the reserved argument
 * kToolTipTimer: hovering a node starts the show delay, firing it shows the tip and restarts the
 * timer for the time until the tip goes. The root counts running timers, so a timer left behind by
 * a removed view shows up at once.
 */
#include "canvas_nodes/InputCapture.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_nodes/UI_ToolTipManager.h"
#include "testing/RecordingRootNode.h"

#include <gtest/gtest.h>

namespace {

using namespace zelui::ui;
using nodes_testing::makeView;
using nodes_testing::RecordingRootNode;

class TimedView : public UI_SubView {
public:
    bool OnTimer(std::intptr_t argument) override {
        fired.push_back(argument);
        // True keeps the timer running, false stops it after this call.
        return keep;
    }
    bool ProvidesToolTipFor(UI_Node*) override { return provides; }
    std::vector<std::intptr_t> fired;
    bool keep = false;
    bool provides = false;
};

// The record of a running timer of `node` with `argument`, or null.
UI_NodeTimerData* timerOf(RecordingRootNode& root, UI_Node* node, std::intptr_t argument) {
    // Compares both node and argument, because the timers of all views in the window share this
    // one list.
    for (const auto& record : root.timers.Records())
        if (record->GetNode() == node && record->GetArgument() == argument) return record;
    return nullptr;
}

// Parent holds child, other stands beside them. The two branches let a test remove one and see
// that the timers of the other go on.
struct TimedTree : ::testing::Test {
    UI_NodeManager manager;
    CountedRef<RecordingRootNode> root{new RecordingRootNode};
    CountedRef<TimedView> parent = makeView<TimedView>({0, 0, 50, 50});
    CountedRef<TimedView> child = makeView<TimedView>({10, 10, 20, 20});
    CountedRef<TimedView> other = makeView<TimedView>({60, 60, 20, 20});
    void SetUp() override {
        root->AddChild(parent.get());
        parent->AddChild(child.get());
        root->AddChild(other.get());
    }
    // False means either that no such timer runs or that it ran and has now stopped. A test that
    // cares which of the two it was also looks at the fired list.
    bool fire(UI_Node* node, std::intptr_t argument) {
        UI_NodeTimerData* record = timerOf(*root, node, argument);
        return record && UI_Node::DispatchNodeTimer(root.get(), record);
    }
};

TEST_F(TimedTree, ATimerThatAnswersFalseFiresOnceAndAReusedArgumentReplacesTheOld) {
    child->StartTimer(0.5f, 7);
    UI_NodeTimerData* first = timerOf(*root, child.get(), 7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSeconds(), 0.5f);
    EXPECT_EQ(first->GetWindow(), root.get());
    child->StartTimer(0.25f, 7);
    EXPECT_EQ(root->runningTimers, 1) << "the old timer of argument 7 is gone";
    EXPECT_EQ(timerOf(*root, child.get(), 7)->GetSeconds(), 0.25f);

    EXPECT_FALSE(fire(child.get(), 7));
    EXPECT_EQ(child->fired, (std::vector<std::intptr_t>{7}));
    EXPECT_EQ(root->runningTimers, 0);
    // No record is left after the first firing, so this returns false without reaching the view,
    // as the next line confirms.
    EXPECT_FALSE(fire(child.get(), 7));
    EXPECT_EQ(child->fired.size(), 1u);

    child->keep = true;
    child->StartTimer(1, 8);
    EXPECT_TRUE(fire(child.get(), 8));
    EXPECT_TRUE(fire(child.get(), 8));
    EXPECT_EQ(child->fired, (std::vector<std::intptr_t>{7, 8, 8}));
    child->StopTimer(8);
    EXPECT_EQ(root->runningTimers, 0);
}

TEST_F(TimedTree, DetachingOrDestroyingAViewStopsTheTimersOfItsWholeSubtree) {
    parent->StartTimer(1, 1);
    child->StartTimer(1, 2);
    other->StartTimer(1, 3);
    EXPECT_EQ(root->runningTimers, 3);
    // Takes away the timers of parent and of child below it, 3 - 2 = 1, and leaves the one of
    // other.
    root->RemoveChild(parent.get());
    EXPECT_EQ(root->runningTimers, 1);
    CountedRef<TimedView> detached = makeView<TimedView>({0, 0, 5, 5});
    detached->StartTimer(1, 4);
    EXPECT_EQ(root->runningTimers, 1) << "no window above: no timer";
    // Fetched while the timer still runs. After the removal the pointer is only looked up in the
    // list and not followed.
    UI_NodeTimerData* record = timerOf(*root, other.get(), 3);
    other = CountedRef<TimedView>();
    root->RemoveAllChildren();
    EXPECT_EQ(root->runningTimers, 0);
    EXPECT_FALSE(root->timers.Knows(record));
}

TEST_F(TimedTree, TimersOfNodesOutsideTheWindowOrUnknownToItAreRefused) {
    CountedRef<RecordingRootNode> otherWindow{new RecordingRootNode};
    child->StartTimer(1, 5);
    UI_NodeTimerData* record = timerOf(*root, child.get(), 5);
    // The record is genuine but belongs to the first window, so the second one refuses it and the
    // view is not called.
    EXPECT_FALSE(UI_Node::DispatchNodeTimer(otherWindow.get(), record));
    EXPECT_TRUE(child->fired.empty());
}

TEST_F(TimedTree, TheOwnersCaptureSeesItsTimersFirst) {
    struct TimerCapture : InputCapture {
        using InputCapture::InputCapture;
        bool OnTimer(std::intptr_t argument) override {
            seen.push_back(argument);
            // Takes timer 1 and declines timer 2, which then goes on to the owner.
            return argument == 1;
        }
        std::vector<std::intptr_t> seen;
    };
    CountedRef<TimerCapture> capture(new TimerCapture(MouseEvent(), child.get()));
    manager.StartCapture(capture.get());
    child->keep = true;
    child->StartTimer(1, 1);
    child->StartTimer(1, 2);
    EXPECT_TRUE(fire(child.get(), 1));
    EXPECT_TRUE(fire(child.get(), 2));
    EXPECT_EQ(capture->seen, (std::vector<std::intptr_t>{1, 2}));
    // Timer 1 ended at the capture, so the view saw only 2; both dispatches returned true, so both
    // timers run on.
    EXPECT_EQ(child->fired, (std::vector<std::intptr_t>{2}));
    manager.EndCapture(false);
}

struct ToolTips : TimedTree {
    UI_ToolTipManager& tips = manager.ToolTips();
    void hover(UI_Node* node) {
        // Goes straight to the manager, without hit testing, so the node need not lie under the
        // point of the event.
        manager.SetHoveredNode(node, MouseEvent({1, 1}, 0, kMouseMove, 0, 0, OS_Event(), 0));
    }
    float tipTimerSeconds(UI_Node* node) {
        UI_NodeTimerData* record = timerOf(*root, node, kToolTipTimer);
        // Uses -1 for no timer, because 0 is a real delay that one of the tests expects.
        return record ? record->GetSeconds() : -1.0f;
    }
};

TEST_F(ToolTips, ATipShowsAfterTheDelayAndGoesAfterFiveSeconds) {
    child->SetToolTip(u"child tip");
    hover(child.get());
    EXPECT_FALSE(tips.CurrentTip());
    EXPECT_FLOAT_EQ(tipTimerSeconds(child.get()), 0.75f);
    EXPECT_TRUE(fire(child.get(), kToolTipTimer));
    ASSERT_TRUE(tips.IsShowingFor(child.get()));
    EXPECT_EQ(tips.CurrentTip()->GetText(), u"child tip");
    // The same timer argument is used again on the same node, so the 5 seconds replace the 0.75
    // instead of running beside them.
    EXPECT_FLOAT_EQ(tipTimerSeconds(child.get()), 5.0f);
    EXPECT_TRUE(fire(child.get(), kToolTipTimer));
    EXPECT_FALSE(tips.CurrentTip());
    EXPECT_EQ(tipTimerSeconds(child.get()), -1.0f);
    // The tip timer is handled before the view's own timers, so a view cannot see or stop it from
    // OnTimer.
    EXPECT_TRUE(child->fired.empty()) << "the tip timer never reaches OnTimer";
}

TEST_F(ToolTips, TheNextTipFollowsAtOnceRightAfterOneWentAndANodeWithoutTextStartsNoTimer) {
    child->SetToolTip(u"child tip");
    other->SetToolTip(u"other tip");
    hover(child.get());
    fire(child.get(), kToolTipTimer);
    // Leaving child takes its tip down, and that moment is what makes the next delay 0 instead of
    // 0.75.
    hover(other.get());
    EXPECT_FALSE(tips.CurrentTip());
    EXPECT_FLOAT_EQ(tipTimerSeconds(other.get()), 0.0f);

    hover(parent.get());
    // The parent has no text and does not offer itself as provider, so there is nothing to wait
    // for.
    EXPECT_EQ(tipTimerSeconds(parent.get()), -1.0f);
}

TEST_F(ToolTips, ShowDelayComesFromTheStampOfTheLastChange) {
    EXPECT_DOUBLE_EQ(tips.GetShowDelay(CaptureTimestamp()), 0.75) << "nothing shown yet";
    tips.Show(u"tip", child.get());
    tips.Hide();
    const Timestamp changed = *tips.LastChangeTime();
    // The cases lie on both sides of 0.375 seconds, half the normal delay: up to there the next
    // tip shows at once, after it the full wait applies again.
    const struct {
        double secondsLater;
        double delay;
    } cases[] = {{0.0, 0.0}, {0.374, 0.0}, {0.376, 0.75}, {30.0, 0.75}};
    for (const auto& c : cases) {
        Timestamp later = changed;
        // Both clocks of the stamp move by the same time, 0.376 seconds being 376 ticks and 0.376
        // times the frequency on the counter, so the stamp stays consistent.
        later.tickCount += static_cast<std::uint32_t>(c.secondsLater * 1000);
        later.counter += static_cast<std::int64_t>(c.secondsLater * static_cast<double>(changed.frequency));
        EXPECT_DOUBLE_EQ(tips.GetShowDelay(later), c.delay) << c.secondsLater;
    }
}

TEST_F(ToolTips, AnAncestorThatProvidesItsTipShowsItForTheHoveredNodeOnceItsTextIsSet) {
    parent->provides = true;
    hover(child.get());
    EXPECT_EQ(tipTimerSeconds(parent.get()), -1.0f);
    parent->SetToolTip(u"parent tip");
    // The timer runs on parent, which owns the text, although the mouse is over child; setting the
    // text is enough to start it, without another hover.
    EXPECT_FLOAT_EQ(tipTimerSeconds(parent.get()), 0.75f);
    EXPECT_TRUE(fire(parent.get(), kToolTipTimer));
    EXPECT_TRUE(tips.IsShowingFor(parent.get()));
}

TEST_F(ToolTips, CapturesAndSuspensionsKeepTipsOffAndAForgottenNodeLosesItsTip) {
    child->SetToolTip(u"child tip");
    hover(child.get());
    fire(child.get(), kToolTipTimer);
    ASSERT_TRUE(tips.IsShowingFor(child.get()));
    {
        // Takes down the tip on show and makes Show do nothing until the end of the block.
        UI_SuspendToolTips suspended;
        EXPECT_FALSE(tips.CurrentTip());
        EXPECT_FALSE(tips.TipsAllowed());
        tips.Show(u"tip", child.get());
        EXPECT_FALSE(tips.CurrentTip());
    }
    EXPECT_TRUE(tips.TipsAllowed());

    manager.StartCapture(new InputCapture(MouseEvent(), other.get()));
    // A running capture counts as one suspension, so no node's tip applies until it ends.
    EXPECT_EQ(tips.SuspensionCount(), 1);
    EXPECT_EQ(tips.NodeWhoseTipApplies(child.get()), nullptr);
    manager.EndCapture(true);
    EXPECT_EQ(tips.SuspensionCount(), 0);

    tips.Show(u"tip", child.get());
    // Detaching the node takes down its tip, so no tip is left pointing at a view outside the
    // tree.
    parent->RemoveChild(child.get());
    EXPECT_FALSE(tips.CurrentTip());
}

TEST_F(ToolTips, TipsComeFromTheInstalledMakerAndGoWhenHidden) {
    // Stands for a platform tip: alive while its window would be up.
    struct RecordingTip : UI_ToolTip {
        RecordingTip(const std::u16string& text, UI_Node* node, int& alive)
            : UI_ToolTip(text, node), alive_(alive) {
            ++alive_;
        }
        ~RecordingTip() override { --alive_; }
        // Refers to the test's local counter, so each tip made here must be gone before the test
        // returns.
        int& alive_;
    };
    int alive = 0;
    std::vector<std::u16string> made;
    tips.SetMakeToolTip([&](const std::u16string& text, UI_Node* node) -> UI_ToolTip* {
        made.push_back(text);
        return new RecordingTip(text, node, alive);
    });
    child->SetToolTip(u"first");
    other->SetToolTip(u"second");
    hover(child.get());
    fire(child.get(), kToolTipTimer);
    EXPECT_EQ(alive, 1);
    hover(other.get());
    EXPECT_EQ(alive, 0) << "leaving the node takes its tip down";
    fire(other.get(), kToolTipTimer);
    EXPECT_EQ(alive, 1);
    other->SetToolTip(u"changed");
    EXPECT_EQ(made, (std::vector<std::u16string>{u"first", u"second", u"changed"}))
        << "a tip on show follows its node's new text at once";
    // Still 1 after the text change, so the old tip was destroyed when the new one took its place.
    EXPECT_EQ(alive, 1);
    // Hovering nothing takes the last tip down while the counter its destructor writes to still
    // exists.
    hover(nullptr);
    EXPECT_EQ(alive, 0);
}

}  // namespace
