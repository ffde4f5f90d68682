// The front view's page and spread follow the selection, and a spread lists
// the fields of each of its pages in tab order.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Selection.h"
#include "lintel/ILayoutControlData.h"
#include "lintel/InterfacePtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One spread of two pages; the second page's fields lie in a group and on it.
constexpr const char* kDocument = R"({"hostdoc": 1, "name": "Tabs",
  "spreads": [{"uid": 5, "pages": [10, 11]}],
  "pages": [
  {"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "A", "box": [0, 0, 60, 20]},
    {"uid": 21, "rect": [0, 0, 50, 50]},
    {"uid": 22, "button": "B", "box": [0, 0, 60, 20]}]},
  {"uid": 11, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 30, "group": "g", "items": [{"uid": 31, "button": "C", "box": [0, 0, 60, 20]}]},
    {"uid": 32, "button": "D", "box": [0, 0, 60, 20]}]}]})";

class LayoutView : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "tabs.json", document_, error)) << error;
    }
    void TearDown() override {
        harness::DocumentBuilder::Close(document_);
        EXPECT_EQ(session_->Stop(), "");
    }
    static InterfacePtr<ILayoutControlData> frontView() {
        const InterfacePtr<ITSUnknown> view(harness::QueryUtility<ILayoutUtils>()->QueryFrontView());
        return InterfacePtr<ILayoutControlData>(view, UseDefaultIID());
    }
    std::vector<UID> tabOrder(UID page) const {
        const UIDRef spread = frontView()->GetSpreadRef();
        const InterfacePtr<ITabOrderData> order(static_cast<ITabOrderData*>(
            spread.database->Instantiate(spread.uid, ITabOrderData::kDefaultIID)));
        std::vector<UID> fields;
        for (std::int32_t n = 0; order && n < order->CountFields(page); ++n)
            fields.push_back(order->GetNthField(page, n));
        return fields;
    }

    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument document_;
};

TEST_F(LayoutView, ThePageIsThatOfTheFirstSelectedItemAndTheFieldsGoInTabOrder) {
    const struct {
        std::vector<std::uint32_t> selected;
        std::uint32_t page;
    } cases[] = {{{}, 10}, {{21}, 10}, {{31}, 11}, {{32, 20}, 11}};
    for (const auto& c : cases) {
        ASSERT_TRUE(harness::DocumentBuilder::Select(document_, c.selected));
        const auto view = frontView();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->GetPage(), document_.uid(c.page)) << c.page;
        EXPECT_EQ(view->GetSpreadRef().uid, document_.uid(5)) << c.page;
        EXPECT_EQ(view->GetSpreadRef().database, document_.database);
    }
    EXPECT_EQ(tabOrder(document_.uid(10)), (std::vector<UID>{document_.uid(20), document_.uid(22)}));
    EXPECT_EQ(tabOrder(document_.uid(11)), (std::vector<UID>{document_.uid(31), document_.uid(32)}));
    EXPECT_TRUE(tabOrder(kInvalidUID).empty());
}

TEST_F(LayoutView, WithoutADocumentTheViewShowsNoPage) {
    harness::QueryUtility<ISelectionUtils>()->Select(nullptr, nullptr, 0);
    const auto view = frontView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetPage(), kInvalidUID);
    EXPECT_EQ(view->GetSpreadRef().database, nullptr);
}

}  // namespace
