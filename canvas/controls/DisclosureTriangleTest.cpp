#include "canvas_controls/UI_DisclosureTriangleButton.h"
#include "testing/ControlTesting.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace controls_testing;

// What a tick of the triangle's timer finds: whether it is still turning, and
// how many changes it has reported.
struct Turn {
    bool turning = false;
    int changes = 0;
};

using TickedTriangle = TickRecording<UI_DisclosureTriangleButton, Turn>;

class DisclosureTriangles : public ControlWindowTest {
protected:
    DisclosureTriangles() {
        triangle = addView<TickedTriangle>(window.get(), {20, 20, 20, 20});
        log.Attach(*triangle, [this] { return triangle->GetValue(); });
        triangle->observe = [this](UI_DisclosureTriangleButton& turning) {
            return Turn{turning.AnimationTime() >= 0, log.Count("changed")};
        };
        // Every paint's request, named as the triangle names it.
        recorder = std::make_shared<std::function<void(UI_PictureSupplyMessage&)>>(
            [this](UI_PictureSupplyMessage& message) {
                const std::string name = triangle->PictureNameFor(message.drawState);
                if (names.empty() || names.back() != name) names.push_back(name);
            });
        triangle->SetPictureSupplyHandler(recorder);
    }

    ~DisclosureTriangles() override { *recorder = nullptr; }

    // Clicks and pumps until the change is reported, then for a few more frame
    // intervals, in which a timer left running would tick again; answers the
    // seconds from the click to the report, or -1 when none came.
    double ClickAndWaitForChange() {
        names.clear();
        log.entries.clear();
        triangle->ticks.clear();
        const auto start = std::chrono::steady_clock::now();
        double changedAfter = -1;
        log.onMessage = [&](const std::string& kind) {
            if (kind == "changed" && changedAfter < 0)
                changedAfter =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        Click(triangle.get());
        // Only a guard against a report that never comes: a busy machine takes
        // longer, and the turn is judged by the triangle's own ticks.
        const auto giveUp = start + std::chrono::seconds(20);
        while (changedAfter < 0 && std::chrono::steady_clock::now() < giveUp) PumpAWhile();
        for (int i = 0; i < 5; ++i) PumpAWhile();
        log.onMessage = nullptr;
        return changedAfter;
    }

    // Waits up to a frame interval for a message, then dispatches what came.
    void PumpAWhile() {
        MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                  DWORD(UI_DisclosureTriangleButton::kFrameInterval * 1000), QS_ALLINPUT);
        Pump();
    }

    std::vector<std::string> AnimationFrames() const {
        std::vector<std::string> frames;
        for (const std::string& name : names)
            if (name.rfind("KW4_DisclosureTriangle_", 0) == 0) frames.push_back(name);
        return frames;
    }

    CountedRef<TickedTriangle> triangle;
    PictureSupplyHandler recorder;
    MessageLog log;
    std::vector<std::string> names;
};

// The turn is judged by the triangle's own ticks, never by how long the machine
// took: a timer never ticks before its interval, so a busy machine gives fewer
// ticks, each later, and the report still comes on the first tick that finds the
// turn over.
TEST_F(DisclosureTriangles, AClickTurnsThroughTheFramesAndReportsOnceAtTheEnd) {
    EXPECT_FALSE(triangle->IsSpringLoaded());
    EXPECT_TRUE(triangle->GetDisplayBorderNever());
    struct Case {
        int value;
        std::vector<std::string> frames;
    };
    const std::vector<std::string> forwards{"KW4_DisclosureTriangle_00", "KW4_DisclosureTriangle_01",
                                            "KW4_DisclosureTriangle_02", "KW4_DisclosureTriangle_03",
                                            "KW4_DisclosureTriangle_04"};
    const std::vector<std::string> backwards(forwards.rbegin(), forwards.rend());
    for (const Case& c : {Case{1, backwards}, Case{0, forwards}}) {
        const double changedAfter = ClickAndWaitForChange();
        ASSERT_EQ(log.Count("changed"), 1) << c.value;
        for (const LoggedMessage& entry : log.entries) {
            if (entry.kind == "changed") {
                EXPECT_EQ(entry.value, c.value);
            }
        }
        // Not before the fifth of a second the turn lasts, however fast the machine.
        EXPECT_GE(changedAfter, 0.18) << c.value;
        // The tick that reported is the last: the timer stopped with it.
        const std::vector<TickedTriangle::Tick>& ticks = triangle->ticks;
        ASSERT_FALSE(ticks.empty()) << c.value;
        EXPECT_EQ(ticks.back().before.changes, 0) << c.value;
        EXPECT_EQ(ticks.back().after.changes, 1) << c.value;
        EXPECT_FALSE(ticks.back().after.turning) << c.value;
        // Every tick before it came while the triangle was turning and did not
        // report: none that found the turn over went by without the report. What
        // a tick finds is judged as it begins; the turn may end while the tick
        // repaints, which a slow machine stretches, and the next tick reports.
        for (std::size_t i = 0; i + 1 < ticks.size(); ++i) {
            EXPECT_TRUE(ticks[i].before.turning) << c.value << " tick " << i;
            EXPECT_EQ(ticks[i].after.changes, 0) << c.value << " tick " << i;
        }
        // A fifth of a second is five intervals of 0.04 s: the fifth tick finds
        // the turn over, or the sixth where the timer's clock and the triangle's
        // part by a hair.
        EXPECT_LE(ticks.size(), 6u) << c.value;
        // Frames may be skipped on a slow machine, never reordered.
        const std::vector<std::string> frames = AnimationFrames();
        ASSERT_FALSE(frames.empty());
        std::size_t at = 0;
        for (const std::string& frame : frames) {
            while (at < c.frames.size() && c.frames[at] != frame) ++at;
            EXPECT_LT(at, c.frames.size()) << frame;
        }
        EXPECT_EQ(triangle->AnimationTime(), -1);
    }
}

TEST_F(DisclosureTriangles, RestingNamesFollowValueHoverAndTheme) {
    struct Case {
        int value, state;
        bool light;
        std::string name;
    };
    const Case cases[] = {
        {0, 0, false, "KW4_P_DisclosureTriangle_Sm_N"},
        {0, kDrawHovered, false, "KW4_P_DisclosureTriangle_Sm_R"},
        {1, kDrawHovered | kDrawDown, true, "KW4_P_DisclosureTriangleSelected_Sm_R_D"},
        {1, kDrawDisabled, true, "KW4_P_DisclosureTriangleSelected_Sm_N_D"},
    };
    for (const Case& c : cases) {
        triangle->SetValue(c.value);
        palette.MakeLight(c.light);
        EXPECT_EQ(triangle->PictureNameFor(c.state), c.name);
    }
}

TEST_F(DisclosureTriangles, OtherTimersAreNotItsOwn) { EXPECT_FALSE(triangle->OnTimer(-5)); }

}  // namespace
