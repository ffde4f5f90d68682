#include "canvas_controls/UI_DisclosureTriangleButton.h"
#include "testing/ControlTesting.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace controls_testing;

class DisclosureTriangles : public ControlWindowTest {
protected:
    DisclosureTriangles() {
        triangle = addView<UI_DisclosureTriangleButton>(window.get(), {20, 20, 20, 20});
        log.Attach(*triangle, [this] { return triangle->GetValue(); });
        // Every paint's request, named as the triangle names it.
        recorder = std::make_shared<std::function<void(UI_PictureSupplyMessage&)>>(
            [this](UI_PictureSupplyMessage& message) {
                const std::string name = triangle->PictureNameFor(message.drawState);
                if (names.empty() || names.back() != name) names.push_back(name);
            });
        triangle->SetPictureSupplyHandler(recorder);
    }

    ~DisclosureTriangles() override { *recorder = nullptr; }

    // Pumps until the change message came, and a little longer.
    double ClickAndWaitForChange() {
        names.clear();
        log.entries.clear();
        const auto start = std::chrono::steady_clock::now();
        Click(triangle.get());
        double changedAfter = -1;
        while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(600)) {
            Pump();
            if (changedAfter < 0 && log.Count("changed") > 0)
                changedAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            Sleep(2);
        }
        return changedAfter;
    }

    std::vector<std::string> AnimationFrames() const {
        std::vector<std::string> frames;
        for (const std::string& name : names)
            if (name.rfind("KW4_DisclosureTriangle_", 0) == 0) frames.push_back(name);
        return frames;
    }

    CountedRef<UI_DisclosureTriangleButton> triangle;
    PictureSupplyHandler recorder;
    MessageLog log;
    std::vector<std::string> names;
};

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
        EXPECT_GE(changedAfter, 0.18) << c.value;
        EXPECT_LT(changedAfter, 0.45) << c.value;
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
