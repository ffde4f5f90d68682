// A button is cropped by the frames it is pasted into: each frame's outline
// brought into the button's own coordinates, nested frames intersected.
#include "HostWithClientTest.h"
#include "harness/DocumentBuilder.h"
#include "kiv/kiv_rov.h"
#include "vividoc_exporter/ButtonStateCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vividoc;

// Buttons 1 to 5: on the page, in one frame, in two nested frames that cut
// each other, in two nested frames that do not meet, in a group in a frame.
constexpr const char* kDocument = R"({
  "hostdoc": 1,
  "paints": {"Red": {"rgb": [1, 0, 0]}},
  "pages": [{"uid": 10, "bounds": [0, 0, 400, 400], "items": [
    {"uid": 1, "button": "Plain", "box": [0, 0, 30, 10]},
    {"uid": 100, "image": "", "box": [0, 0, 50, 40], "matrix": [1, 0, 0, 1, 20, 10], "items": [
      {"uid": 2, "button": "Framed", "box": [0, 0, 30, 10], "matrix": [1, 0, 0, 1, 5, 5]}
    ]},
    {"uid": 200, "image": "", "box": [0, 0, 45, 100], "matrix": [1, 0, 0, 1, 100, 100], "items": [
      {"uid": 201, "image": "", "box": [0, 0, 50, 40], "matrix": [1, 0, 0, 1, 10, 10], "items": [
        {"uid": 3, "button": "Nested", "box": [0, 0, 40, 30], "matrix": [1, 0, 0, 1, 30, 20]}
      ]}
    ]},
    {"uid": 300, "image": "", "box": [0, 0, 20, 20], "matrix": [1, 0, 0, 1, 200, 200], "items": [
      {"uid": 301, "image": "", "box": [0, 0, 30, 30], "matrix": [1, 0, 0, 1, 50, 50], "items": [
        {"uid": 4, "button": "Apart", "box": [0, 0, 10, 10]}
      ]}
    ]},
    {"uid": 400, "image": "", "box": [0, 0, 50, 50], "matrix": [1, 0, 0, 1, 300, 300], "items": [
      {"uid": 401, "group": "Loose", "items": [
        {"uid": 5, "button": "Grouped", "box": [0, 0, 10, 10]}
      ]}
    ]}
  ]}]
})";

class ButtonClip : public vividoc_testing::HostWithClientTest {
protected:
    void stopClients() override {
        harness::DocumentBuilder::Close(built);
        HostWithClientTest::stopClients();
    }

    // The clip's bounds as "left top right bottom", or "none".
    std::string clipOf(std::uint32_t button) {
        const CROVPath clip = BuildButtonClip({built.database, built.uid(button)});
        if (clip.empty()) return "none";
        float box[4] = {};
        const KIVMatrix identity{1, 0, 0, 1, 0, 0};
        EXPECT_EQ(clip.proc<kivclient::ROVPathRows::GetBoundingBox>()(clip.get(), &identity, box), nullptr);
        if (!(box[2] > box[0] && box[3] > box[1])) return "empty";
        return std::to_string(int(box[0])) + " " + std::to_string(int(box[1])) + " " + std::to_string(int(box[2])) +
               " " + std::to_string(int(box[3]));
    }

    harness::BuiltDocument built;
};

TEST_F(ButtonClip, FramesCropTheButtonInItsOwnCoordinates) {
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "clips.json", built, error)) << error;
    const struct {
        std::uint32_t button;
        const char* clip;
    } cases[] = {
        {1, "none"},
        {2, "-5 -5 45 35"},
        {3, "-30 -20 5 20"},
        {4, "empty"},
        {5, "none"},  // a group between stops the walk
    };
    for (const auto& c : cases) EXPECT_EQ(clipOf(c.button), c.clip) << "button " << c.button;
}

}  // namespace
