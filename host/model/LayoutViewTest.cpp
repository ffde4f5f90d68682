// The front view's page and spread follow the selection, a spread lists the
// fields of each of its pages in tab order, and the set-tab-order command sets
// that order one page at a time.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Recorder.h"
#include "harness/Selection.h"
#include "lintel/CmdUtils.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommand.h"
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

// Every test gets its own host session and document; the document is built after the session
// starts and closed before it stops.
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
    // Needs a document in front, as the spread's database is used at once. Only pages of the front
    // view's spread list fields; a spread without tab order data gives an empty list.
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
    // Nothing selected falls back to the first page, 10; 21 lies on 10 directly; 31 reaches 11
    // through group 30; and of 32 and 20, on different pages, the first decides, giving 11.
    for (const auto& c : cases) {
        ASSERT_TRUE(harness::DocumentBuilder::Select(document_, c.selected));
        const auto view = frontView();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->GetPage(), document_.uid(c.page)) << c.page;
        EXPECT_EQ(view->GetSpreadRef().uid, document_.uid(5)) << c.page;
        EXPECT_EQ(view->GetSpreadRef().database, document_.database);
    }
    // Rectangle 21 is no field and drops out between 20 and 22. Field 31 comes before 32 because
    // its group does.
    EXPECT_EQ(tabOrder(document_.uid(10)), (std::vector<UID>{document_.uid(20), document_.uid(22)}));
    EXPECT_EQ(tabOrder(document_.uid(11)), (std::vector<UID>{document_.uid(31), document_.uid(32)}));
    EXPECT_TRUE(tabOrder(kInvalidUID).empty());
}

TEST_F(LayoutView, WithoutADocumentTheViewShowsNoPage) {
    // A null document leaves GetPage no store to read, so the page is kInvalidUID and the spread
    // reference stays empty.
    harness::QueryUtility<ISelectionUtils>()->Select(nullptr, nullptr, 0);
    const auto view = frontView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetPage(), kInvalidUID);
    EXPECT_EQ(view->GetSpreadRef().database, nullptr);
}

// The fields given first, the page's others after them as they were.
TEST_F(LayoutView, SettingTheTabOrderOfAPageKeepsEveryFieldOnIt) {
    // With nothing selected the view stands on page 10, yet its spread also holds page 11, so
    // tabOrder can read both.
    ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {}));
    const UIDRef spread = frontView()->GetSpreadRef();
    const UID page = document_.uid(11), c = document_.uid(31), d = document_.uid(32);
    const auto set = [&](UID onSpread, UID onPage, std::vector<UID> fields) {
        const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSetTabOrderCmdBoss));
        const InterfacePtr<ISetTabOrderCmdData> data(command, UseDefaultIID());
        if (!data) return ErrorCode(kFailure);
        data->Set(UIDRef{document_.database, kRootUID}, onSpread, onPage, fields.data(),
                  static_cast<std::int32_t>(fields.size()));
        // The result is taken before the global error code is cleared; a refusal sets that code,
        // and clearing it keeps it from reaching the next command.
        const ErrorCode result = CmdUtils::ProcessCommand(command.get());
        TSSetGlobalErrorCode(kSuccess);
        return result;
    };
    // The command tells the spread's subject, not the page's, so the recorder listens there, from
    // before the first command.
    const InterfacePtr<ISubject> subject(
        static_cast<ISubject*>(document_.database->Instantiate(spread.uid, kSubjectIID)));
    harness::ChangeRecorder told(subject.get(), ITabOrderData::kDefaultIID);
    ASSERT_EQ(set(spread.uid, page, {d, c}), kSuccess);
    EXPECT_EQ(tabOrder(page), (std::vector<UID>{d, c}));
    EXPECT_EQ(told.changes(),
              (std::vector<harness::ObservedChange>{{kTabOrderChangedMessage, ITabOrderData::kDefaultIID}}));
    // Only c is given, so d is added behind it and the stored {d, c} becomes {c, d}. Giving d
    // alone then turns it round again.
    ASSERT_EQ(set(spread.uid, page, {c}), kSuccess);
    EXPECT_EQ(tabOrder(page), (std::vector<UID>{c, d}));
    ASSERT_EQ(set(spread.uid, page, {d}), kSuccess);
    EXPECT_EQ(tabOrder(page), (std::vector<UID>{d, c}));
    // Refused, changing nothing: a field of another page, one listed twice, a
    // page of no spread given, no page.
    const struct {
        UID spread, page;
        std::vector<UID> fields;
    } refused[] = {{spread.uid, page, {document_.uid(20)}},
                   {spread.uid, page, {c, c}},
                   {document_.uid(10), page, {c}},
                   {spread.uid, kInvalidUID, {}},
                   {spread.uid, page, {UID(9999)}}};
    // The third case passes a page's UID as the spread, which differs from the spread in page 11's
    // record. The count of fields is printed to help tell the cases apart.
    for (const auto& r : refused) EXPECT_NE(set(r.spread, r.page, r.fields), kSuccess) << r.fields.size();
    EXPECT_EQ(tabOrder(page), (std::vector<UID>{d, c}));
    // One message for each of the three accepted commands, none for the five refused.
    EXPECT_EQ(told.changes().size(), 3u);
    // The other page keeps the order its fields lie in.
    EXPECT_EQ(tabOrder(document_.uid(10)), (std::vector<UID>{document_.uid(20), document_.uid(22)}));
    // One undo takes back the last accepted command, the one given d, and brings back {c, d} from
    // the one before; the refused ones left no step in between.
    ASSERT_TRUE(session_->Undo());
    EXPECT_EQ(tabOrder(page), (std::vector<UID>{c, d}));
}

}  // namespace
