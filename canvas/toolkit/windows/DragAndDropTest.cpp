/*
 * Runs real OLE drags with OS_SendData over drop target windows of the test's own, then checks the
 * result, the effect reported back and what the target recorded. DoDragDrop returns only when the
 * drag has ended, so the input that steers a drag is prepared beforehand as TimedSteps, or the
 * drag starts with no button down and ends at once. The last test steers drags at random and
 * watches memory and handle counts.
 */
#include "canvas_windows/OS_SendData.h"
#include "support/TestDepth.h"
#include "testing/DropTargetWindow.h"
#include "testing/ProcessUsage.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace zelui::datatransfer;
using windows_testing::DropTargetWindow;
using windows_testing::TimedSteps;

// Outside the source window, which spans x 500 to 700, and the targets, which span x 100 to 300.
constexpr POINT kNowhere{900, 700};

// A drag of a file list and a text onto a real OLE drop target in another window.
// Drags start with a press on a window of the test's own, which refuses drops:
// the thread's key state follows only input that reaches its windows.
class DragAndDrop : public ::testing::Test {
protected:
    DragAndDrop() {
        // A button still down from an earlier test would keep a drag going that is meant to end at
        // once.
        windows_testing::releaseLeftButton();
        // The two lists reach the target as one, dragged.txt before second.txt.
        send->AddFileList({u"C:\\dragged.txt"}, {u"C:\\second.txt"});
        send->AddUnicodeText(u"dragged text");
    }
    ~DragAndDrop() override { windows_testing::releaseLeftButton(); }

    windows_testing::OleSession ole;
    std::unique_ptr<OS_SendData> send = CreateSendData();
    DropTargetWindow source{{500, 350, 700, 450}, DROPEFFECT_NONE};
};

TEST_F(DragAndDrop, ATargetReadsTheDataAndItsEffectComesBack) {
    struct Case {
        DWORD accepted;
        int allowed, expected;
    };
    // Where several effects fit, copy comes before link and link before move: a target taking link
    // and move yields link. In the last case the target takes only copy while only move is
    // allowed, so nothing is dropped.
    const Case cases[] = {
        {DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, 13, kDragEffectCopy},
        {DROPEFFECT_LINK | DROPEFFECT_MOVE, 13, kDragEffectLink},
        {DROPEFFECT_MOVE, 13, kDragEffectMove},
        {DROPEFFECT_COPY, kDragEffectMove, kDragEffectNone},
    };
    for (const Case& c : cases) {
        DropTargetWindow target({100, 100, 300, 250}, c.accepted);
        ASSERT_TRUE(target.Registered());
        windows_testing::moveCursor(target.Centre());
        // No real effect is -1, so finding it afterwards shows that a drag without a drop leaves
        // the caller's variable alone.
        int effect = -1;
        // No button is down, so OLE's first question drops where the cursor is.
        const bool dropped = send->DoDragDrop(c.allowed, &effect);
        EXPECT_EQ(target.allowedEffects, DropEffectsOf(c.allowed));
        EXPECT_EQ(dropped, c.expected != kDragEffectNone) << c.accepted;
        EXPECT_EQ(effect, dropped ? c.expected : -1) << c.accepted;
        // OLE drops only on a target that takes one of the effects; the others hear it leave.
        EXPECT_EQ(target.drops, dropped ? 1 : 0) << c.accepted;
        EXPECT_EQ(target.leaves, dropped ? 0 : 1) << c.accepted;
        if (!dropped) continue;
        EXPECT_EQ(target.files, (std::vector<std::wstring>{L"C:\\dragged.txt", L"C:\\second.txt"}));
        EXPECT_EQ(target.text, L"dragged text");
    }
}

TEST_F(DragAndDrop, ADropOverNothingSendsNothing) {
    windows_testing::moveCursor(kNowhere);
    int effect = -1;
    EXPECT_FALSE(send->DoDragDrop(13, &effect));
    EXPECT_EQ(effect, -1);
}

TEST_F(DragAndDrop, TheHeldButtonCarriesTheDragToTheTarget) {
    DropTargetWindow target({100, 100, 300, 250}, DROPEFFECT_COPY);
    windows_testing::pressLeftButtonAt(source.Centre());
    // The third step holds back the button's release until the target has seen the drag enter; let
    // go sooner, the drop could miss it.
    TimedSteps steps(30, {[] { return true; },
                          [&] {
                              windows_testing::moveCursor(target.Centre());
                              return true;
                          },
                          [&] { return target.enters > 0; },
                          [] {
                              windows_testing::sendMouse(MOUSEEVENTF_LEFTUP);
                              return true;
                          }});
    int effect = 0;
    EXPECT_TRUE(send->DoDragDrop(kDragEffectCopy | kDragEffectMove, &effect));
    EXPECT_TRUE(steps.Finished());
    EXPECT_EQ(effect, kDragEffectCopy);
    EXPECT_EQ(target.drops, 1);
    EXPECT_EQ(target.text, L"dragged text");
}

TEST_F(DragAndDrop, EscapeCancelsTheDragAndLeavesTheEffectAlone) {
    DropTargetWindow target({100, 100, 300, 250}, DROPEFFECT_COPY);
    // Pressed over the target itself, so the drag enters it without a move.
    windows_testing::pressLeftButtonAt(target.Centre());
    TimedSteps steps(30, {[&] { return target.enters > 0; },
                          [] {
                              windows_testing::sendKey(VK_ESCAPE, false);
                              windows_testing::sendKey(VK_ESCAPE, true);
                              return true;
                          }});
    int effect = -1;
    EXPECT_FALSE(send->DoDragDrop(13, &effect));
    EXPECT_EQ(effect, -1);
    EXPECT_EQ(target.drops, 0);
    // A target hears of a cancelled drag as a leave, just as when the cursor moves away.
    EXPECT_EQ(target.leaves, 1);
}

// Drags that wander and end by a release or Escape after a random number of moves.
TEST_F(DragAndDrop, DragsEndedAtRandomPointsAnswerByHowTheyEndedAndKeepNothing) {
    DropTargetWindow target({100, 100, 300, 250}, DROPEFFECT_COPY | DROPEFFECT_LINK);
    std::mt19937 random(82);
    const auto oneDrag = [&] {
        std::unique_ptr<OS_SendData> data = CreateSendData();
        data->AddFileList({u"C:\\r.txt"}, {});
        // Up to 49999 characters, so that a text kept by mistake adds to the memory measured
        // below.
        data->AddUnicodeText(std::u16string(std::size_t(random() % 50000), u'r'));
        windows_testing::pressLeftButtonAt(source.Centre());
        const int moves = int(random() % 4);
        const bool escape = random() % 2;
        const bool overTarget = random() % 2;
        std::vector<std::function<bool()>> steps;
        for (int i = 0; i < moves; ++i) {
            const POINT to{int(random() % 800), int(random() % 600)};
            // The point is copied into the step, because the loop's variable is gone by the time
            // the step runs.
            steps.push_back([to] {
                windows_testing::moveCursor(to);
                return true;
            });
        }
        steps.push_back([&] {
            windows_testing::moveCursor(overTarget ? target.Centre() : kNowhere);
            return true;
        });
        steps.push_back([&] { return !overTarget || target.enters > 0; });
        steps.push_back([escape] {
            // Escape ends the drag with the button still down; otherwise letting go of the button
            // ends it.
            if (escape)
                windows_testing::sendKey(VK_ESCAPE, false);
            else
                windows_testing::sendMouse(MOUSEEVENTF_LEFTUP);
            if (escape) windows_testing::sendKey(VK_ESCAPE, true);
            return true;
        });
        TimedSteps timed(20, std::move(steps));
        // One target serves the whole test and its count keeps rising, so each drag is judged by
        // the difference.
        const int dropsBefore = target.drops;
        int effect = -1;
        const bool dropped = data->DoDragDrop(13, &effect);
        EXPECT_TRUE(timed.Finished());
        // Only a release over the target drops. The target takes copy and link, and copy wins as
        // in the first test.
        EXPECT_EQ(dropped, !escape && overTarget) << escape << overTarget;
        EXPECT_EQ(effect, dropped ? kDragEffectCopy : -1);
        EXPECT_EQ(target.drops - dropsBefore, dropped ? 1 : 0);
        // After Escape the button is still held, and the next drag needs a fresh press.
        windows_testing::releaseLeftButton();
    };
    // The first drags let OLE and the heap settle before anything is measured.
    for (int i = 0; i < 4; ++i) oneDrag();
    const std::size_t before = windows_testing::privateBytes();
    const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const DWORD userBefore = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    const int kDrags = testing_support::testDepth(16, 160);
    for (int i = 0; i < kDrags; ++i) oneDrag();
    // The counts may fall, as something from the warm-up can still be let go; only growth fails
    // the test.
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdiBefore);
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), userBefore);
    EXPECT_LT(windows_testing::privateBytes(), before + 4 * 1024 * 1024);
}

}  // namespace
