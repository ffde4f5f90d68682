// The layout view's watch on its document's layers: the session hears whether
// drawing is blocked (every layer the panel lists is locked) when that changes,
// and the first time it is found.
#include "harness/Ui.h"
#include "lintel/IDrawingBlocked.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayersPanelIDs.h"
#include "tests/LayersPanelFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace stratafold;

// Bottom first: Guides (the host's own, unlocked, not listed), Art, Text,
// Notes. Rows: Notes, Text, Art.
constexpr const char* kDocument = R"({"hostdoc": 1,
  "layers": [{"uid": 1, "name": "Guides", "user": false}, {"uid": 2, "name": "Art"},
             {"uid": 3, "name": "Text"}, {"uid": 4, "name": "Notes"}],
  "pages": [{"uid": 10, "items": [{"uid": 100, "rect": [0, 0, 10, 10], "layer": 2}]}]})";

struct LayoutObserver : LayersPanelFixture {
    void SetUp() override {
        LayersPanelFixture::SetUp();
        open(kDocument);
    }
    // What the session was told so far, 1 for blocked.
    std::vector<int> reports() const {
        const InterfacePtr<IDrawingBlocked> told(GetExecutionContextSession(), IDrawingBlocked::kDefaultIID);
        std::vector<int> out;
        for (std::int32_t i = 0; told && i < told->CountReports(); ++i) out.push_back(told->GetReport(i) ? 1 : 0);
        return out;
    }
};

TEST_F(LayoutObserver, LockingEveryListedLayerBlocksDrawingOnceAndUnlockingOneFreesIt) {
    ASSERT_TRUE(InterfacePtr<IDrawingBlocked>(GetExecutionContextSession(), IDrawingBlocked::kDefaultIID));
    EXPECT_EQ(reports(), std::vector<int>{});
    clickCell(2, kPencilWidget);  // Art: the first finding, told although nothing is blocked
    EXPECT_EQ(reports(), std::vector<int>{0});
    clickCell(1, kPencilWidget);  // Text: no change to tell
    EXPECT_EQ(reports(), std::vector<int>{0});
    clickCell(0, kPencilWidget);  // Notes, the last: the host's own layer does not count
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v l", "Text v l", "Art v l"}));
    EXPECT_EQ(reports(), (std::vector<int>{0, 1}));
    clickCell(1, kEyeWidget);  // hiding changes no lock
    EXPECT_EQ(reports(), (std::vector<int>{0, 1}));
    clickCell(1, kPencilWidget);
    EXPECT_EQ(reports(), (std::vector<int>{0, 1, 0}));
    clickCell(1, kPencilWidget);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v l", "Text l", "Art v l"}));
    EXPECT_EQ(reports(), (std::vector<int>{0, 1, 0, 1}));
}

}  // namespace
