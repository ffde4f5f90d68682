// Reordering actions by dragging their rows: where a drop on a row puts the
// dragged actions, the move a drop leaves pending, and running it on a live
// button as the row's click handler does once the drag is over.
#include "BehaviorNodeID.h"
#include "PendingMove.h"

#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Selection.h"
#include "lintel/CreateObject.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/CommandsControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using knobwell::BehaviorDragItems;
using knobwell::BehaviorNodeID;

// The table pairs each row kind, index and drop code with the position expected. A drop before a
// row gives the row's own index and a drop after it the index plus one, so below index 2 gives 3.
// Codes other than these two, and rows of other kinds, give no position.
TEST(ActionDropPosition, BeforeARowIsItsPlaceAfterItTheNextAndOnlyActionRowsCount) {
    const struct {
        std::int32_t kind, index, code;
        // An empty optional means the drop has no place here. It has to stay distinct from 0,
        // which is a valid place above the first row.
        std::optional<std::int32_t> position;
    } cases[] = {
        {BehaviorNodeID::kAction, 0, knobwell::kDropBeforeRow, 0},
        {BehaviorNodeID::kAction, 2, knobwell::kDropAfterRow, 3},  // below the last of three: the count
        {BehaviorNodeID::kAction, 1, knobwell::kDropBeforeRow, 1},  // above its own row: its own place
        {BehaviorNodeID::kAction, 1, 0, std::nullopt},
        {BehaviorNodeID::kAction, 1, 2, std::nullopt},
        {BehaviorNodeID::kEmpty, 0, knobwell::kDropBeforeRow, std::nullopt},  // "[No Actions Added]"
        {BehaviorNodeID::kEmpty, 0, knobwell::kDropAfterRow, std::nullopt},
        {BehaviorNodeID::kRoot, 0, knobwell::kDropAfterRow, std::nullopt},
        {BehaviorNodeID::kGeneric, 0, knobwell::kDropBeforeRow, std::nullopt},
    };
    for (const auto& c : cases) {
        // The cases share one assertion, so the message prints the three inputs to tell which of
        // them failed.
        const NodeID node = NodeID::Make<BehaviorNodeID>(c.kind, c.index);
        EXPECT_EQ(knobwell::DropPosition(node, c.code), c.position) << c.kind << " " << c.index << " " << c.code;
    }
    // A node ID that holds no node must be answered with no position as well.
    EXPECT_EQ(knobwell::DropPosition(NodeID(), knobwell::kDropBeforeRow), std::nullopt);
}

// A button "Stop" with three actions on release, A, B and C, and the actions
// list's pending move as the plug-in makes it on the list's class.
constexpr const char* kDocument = R"({"hostdoc": 1, "name": "Reorder", "pages": [
  {"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 21, "button": "Stop", "box": [0, 0, 60, 20]},
    {"uid": 22, "rect": [0, 0, 50, 50], "matrix": [1, 0, 0, 1, 100, 100]}
  ]}]})";
// These match the uids in kDocument, so both have to change together.
constexpr std::uint32_t kStop = 21, kPlain = 22;
// SetUp puts the three actions on kRelease. kClick starts empty, which lets it serve as the
// destination of a move between events.
constexpr std::int32_t kRelease = 87555, kClick = 87554;
constexpr std::uint32_t kSound = 0x1561B;
constexpr ClassID kActionsListClass{0x15905};

// Each test starts with the button selected, its three actions in the order A, B, C, and an empty
// record. The tests fill that record in place of a drop and then run it.
class PendingActionMove : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(
            std::vector<std::filesystem::path>{harness::HostSession::plugin(L"Knobwell.dll")});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "reorder.json", document_, error)) << error;
        // The selection has to come before the actions are added, because suite() works on
        // whatever is selected.
        select({kStop});
        // Each action's UID is stored in the order of adding, which is what gives actions_[0] the
        // letter A in order().
        for (UID& made : actions_)
            ASSERT_EQ(suite()->AddBehaviorOfKind(kRelease, soundProvider().get(), &made), kSuccess);
        record_ = InterfacePtr<IMoveBehaviorData>(CreateObject<IMoveBehaviorData>(kActionsListClass));
        ASSERT_TRUE(record_);
    }
    void TearDown() override {
        // The record is an object of a class the session provides, so it is released before the
        // document closes and the session stops.
        record_ = {};
        harness::DocumentBuilder::Close(document_);
        EXPECT_EQ(session_->Stop(), "");
    }

    // A failed ASSERT_TRUE leaves only this helper. The calling test records the failure and runs
    // on.
    void select(const std::vector<std::uint32_t>& described) {
        ASSERT_TRUE(harness::DocumentBuilder::Select(document_, described));
    }
    // Queried anew on each call, so that it follows the latest select().
    static InterfacePtr<IBehaviorSuite> suite() { return harness::QuerySelectionSuite<IBehaviorSuite>(); }
    // Searches the registered behavior kinds for the one whose data reports kSound. Providers
    // without behavior data are skipped, and the result is null if none matches.
    static InterfacePtr<ITSUnknown> soundProvider() {
        const InterfacePtr<IServiceRegistry> services(GetExecutionContextSession(), UseDefaultIID());
        for (std::int32_t n = 0; n < services->GetServiceProviderCount(kBehaviorKindService); ++n) {
            InterfacePtr<ITSUnknown> boss(services->QueryNthServiceProvider(kBehaviorKindService, n));
            const InterfacePtr<IBehaviorData> data(boss, kBehaviorDataIID);
            if (data && data->GetKind() == ClassID(kSound)) return boss;
        }
        return {};
    }
    // Spells an event's list with one letter per action, by its place in actions_: a list of
    // actions_[1], actions_[2], actions_[0] reads "BCA". An action the fixture did not add shows
    // as '?'.
    std::string order(std::int32_t event = kRelease) const {
        std::string text;
        for (std::int32_t n = 0; n < suite()->CountBehaviors(event); ++n) {
            const auto at = std::find(std::begin(actions_), std::end(actions_), suite()->GetNthBehavior(event, n));
            text += at == std::end(actions_) ? '?' : static_cast<char>('A' + (at - std::begin(actions_)));
        }
        return text;
    }
    // Keeps the order given, not the list's order: dragged({2, 1}) is C, then B. Each item names
    // kRelease as the event the action comes from.
    BehaviorDragItems dragged(std::initializer_list<int> which) const {
        BehaviorDragItems items;
        for (int n : which) items.push_back({kRelease, actions_[n]});
        return items;
    }
    void expectCleared() const {
        EXPECT_EQ(record_->GetDataBase(), 0);
        EXPECT_TRUE(record_->GetActions().empty());
        EXPECT_EQ(record_->GetEvent(), 0);
        EXPECT_EQ(record_->GetPosition(), 0);
    }

    // Declared first so that it is destroyed last, after the record and the document.
    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument document_;
    UID actions_[3] = {kInvalidUID, kInvalidUID, kInvalidUID};
    InterfacePtr<IMoveBehaviorData> record_;
};

TEST_F(PendingActionMove, TheRecordKeepsWhatADropSetsUntilCleared) {
    expectCleared();
    // The record only stores these values here, so 77 need not name a real database. Each value
    // differs from its cleared state, so a field that was not kept would show.
    record_->Set(77, dragged({2, 0}), kClick, 4);
    EXPECT_EQ(record_->GetDataBase(), 77);
    EXPECT_EQ(record_->GetActions(), dragged({2, 0}));
    EXPECT_EQ(record_->GetEvent(), kClick);
    EXPECT_EQ(record_->GetPosition(), 4);
    record_->Clear();
    expectCleared();
}

TEST_F(PendingActionMove, DroppedBelowTheLastRowTheFirstActionGoesToTheEnd) {
    record_->Set(1, dragged({0}), kRelease, *knobwell::DropPosition(NodeID::Make<BehaviorNodeID>(
                                                                         BehaviorNodeID::kAction, 2),
                                                                     knobwell::kDropAfterRow));
    // The position counts the list as it stands before the move, with A still in it: index 2 plus
    // one is 3, and A ends up last.
    EXPECT_EQ(record_->GetPosition(), 3);
    EXPECT_EQ(knobwell::RunPendingMove(*record_.get(), suite().get()), kSuccess);
    EXPECT_EQ(order(), "BCA");
    expectCleared();
}

TEST_F(PendingActionMove, SeveralActionsLandOneAfterTheOtherFromThePosition) {
    // C goes to position 0 and B to 1, so the click list follows the order of the drag, while A
    // alone stays on release.
    record_->Set(1, dragged({2, 1}), kClick, 0);
    EXPECT_EQ(knobwell::RunPendingMove(*record_.get(), suite().get()), kSuccess);
    EXPECT_EQ(order(), "A");
    EXPECT_EQ(order(kClick), "CB");
    expectCleared();
}

TEST_F(PendingActionMove, NothingPendingOrNoButtonMovesNothingAndClears) {
    // Neither a run without a move nor a refused one may add an undo step, so the count is
    // compared again at the end.
    const std::int32_t steps = LintelUndoCount();
    // A click on a row without dragging leaves nothing to run.
    EXPECT_EQ(knobwell::RunPendingMove(*record_.get(), suite().get()), kSuccess);
    // Without a suite the pending move is dropped and still counts as success, so a later click
    // cannot run it.
    record_->Set(1, dragged({0}), kRelease, 3);
    EXPECT_EQ(knobwell::RunPendingMove(*record_.get(), nullptr), kSuccess);
    expectCleared();
    // A selection that is no button refuses the move.
    record_->Set(1, dragged({0}), kRelease, 3);
    select({kPlain});
    EXPECT_NE(knobwell::RunPendingMove(*record_.get(), suite().get()), kSuccess);
    expectCleared();
    // order() reads the selected button, so the button has to be selected again first.
    select({kStop});
    EXPECT_EQ(order(), "ABC");
    EXPECT_EQ(LintelUndoCount(), steps);
}

TEST_F(PendingActionMove, TheFirstRefusedMoveEndsItAndTheMovedOnesStay) {
    BehaviorDragItems items = dragged({2});
    // No action of the button has this UID, so the move is refused here, between C, which can
    // move, and B, which must no longer be tried.
    items.push_back({kRelease, UID(999999)});
    items.push_back({kRelease, actions_[1]});
    record_->Set(1, items, kRelease, 0);
    EXPECT_NE(knobwell::RunPendingMove(*record_.get(), suite().get()), kSuccess);
    // C has moved to the front and stays there, while B is still behind A.
    EXPECT_EQ(order(), "CAB");
    expectCleared();
}

}  // namespace
