// Object > Interactive > Set Tab Order... is offered while the front view's
// page holds two fields or more, and opens the Tab Order dialog.
#include "ButtonsPanelFixture.h"
#include "harness/DocumentBuilder.h"
#include "harness/Selection.h"
#include "support/OwnWindow.h"
#include "trellis/inspect/PanelWindows.h"

#include <gtest/gtest.h>

namespace {

using namespace knobwell_testing;

constexpr std::uint32_t kSetTabOrder = 0x1460D;

// Two fields on the first page, one on the second, none on the third.
constexpr const char* kPages = R"({"hostdoc": 1, "name": "Pages", "pages": [
  {"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "A", "box": [0, 0, 60, 20]},
    {"uid": 21, "button": "B", "box": [0, 0, 60, 20], "matrix": [1, 0, 0, 1, 0, 40]}]},
  {"uid": 11, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 30, "button": "C", "box": [0, 0, 60, 20]},
    {"uid": 31, "rect": [0, 0, 50, 50]}]},
  {"uid": 12, "bounds": [0, 0, 300, 400], "items": [{"uid": 40, "rect": [0, 0, 50, 50]}]}]})";

struct SetTabOrder : ButtonsPanel {
    void SetUp() override {
        ButtonsPanel::SetUp();
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kPages, "pages.json", document, error)) << error;
    }
    void TearDown() override {
        harness::DocumentBuilder::Close(document);
        ButtonsPanel::TearDown();
    }
    harness::BuiltDocument document;
};

TEST_F(SetTabOrder, OfferedForAPageOfTwoFieldsOrMore) {
    const struct {
        std::vector<std::uint32_t> selected;  // the view shows the page of the first
        bool enabled;
    } cases[] = {{{}, true}, {{21}, true}, {{30}, false}, {{31, 20}, false}, {{40}, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(harness::DocumentBuilder::Select(document, c.selected));
        EXPECT_EQ((harness::Ui::ActionState(kSetTabOrder) & 1) != 0, c.enabled) << c.selected.size();
    }
    // No document in the front view.
    harness::QueryUtility<ISelectionUtils>()->Select(nullptr, nullptr, 0);
    EXPECT_EQ(harness::Ui::ActionState(kSetTabOrder) & 1, 0);
}

TEST_F(SetTabOrder, OpensTheTabOrderDialog) {
    ASSERT_TRUE(harness::DocumentBuilder::Select(document, {20}));
    EXPECT_EQ(testing_support::ownTopWindow(kTrellisPanelWindowClass, L"Tab Order"), nullptr);
    ASSERT_TRUE(harness::Ui::InvokeAction(kSetTabOrder));
    EXPECT_NE(testing_support::ownTopWindow(kTrellisPanelWindowClass, L"Tab Order"), nullptr);
}

}  // namespace
