// The state operations on the selected button: "Go" has its normal state and
// an optional rollover state, "Stop" only its normal state.
#include "ButtonsDocumentFixture.h"
#include "StateOperations.h"

#include <gtest/gtest.h>

namespace {

using namespace knobwell_testing;

// Each test selects a button, calls the operations in knobwell, which are told of no button and so
// work on the selection, and reads the states back through the suite that the selection offers.
// The selection therefore has to be made before any operation or read.
constexpr std::int32_t kNormal = 0, kRollover = 1, kClick = 2;

struct StateOperations : ButtonsDocument {
    static InterfacePtr<IButtonStateSuite> suite() {
        return InterfacePtr<IButtonStateSuite>(static_cast<IButtonStateSuite*>(
            harness::QueryUtility<ISelectionUtils>()->QuerySuite(IButtonStateSuite::kDefaultIID)));
    }
    static std::vector<std::int32_t> states() {
        std::vector<std::int32_t> present;
        // Slots are walked upwards, so the result is in ascending order and compares directly with
        // a literal list: slots 0 and 1 filled give {0, 1}.
        for (std::int32_t state = kNormal; state <= kClick; ++state)
            if (suite()->HasState(state)) present.push_back(state);
        return present;
    }
};

TEST_F(StateOperations, DeleteTestsEveryChosenStateButDeletesTheOptionalOnes) {
    select({kGo});
    EXPECT_TRUE(knobwell::CanDeleteStates({kRollover}));
    EXPECT_FALSE(knobwell::CanDeleteStates({kRollover, kNormal}));  // the normal state is required
    EXPECT_FALSE(knobwell::CanDeleteStates({kClick}));              // not there
    EXPECT_FALSE(knobwell::CanDeleteStates({}));
    EXPECT_TRUE(knobwell::AnyStateHasContent({kNormal, kRollover}));

    // Counted right before the call, so the difference covers the deletion alone.
    const std::int32_t stepsBefore = LintelUndoCount();
    // CanDeleteStates refuses a choice that includes the normal state, but the deletion itself
    // skips that state, removes the rollover and still succeeds.
    EXPECT_EQ(knobwell::DeleteStates({kNormal, kRollover}), kSuccess);
    EXPECT_EQ(states(), (std::vector<std::int32_t>{kNormal}));
    EXPECT_EQ(LintelUndoCount() - stepsBefore, 1);
    EXPECT_EQ(lastStepName(), "Delete States");
    ASSERT_NE(LintelUndo(), 0);
    select({kGo});
    EXPECT_EQ(states(), (std::vector<std::int32_t>{kNormal, kRollover}));

    select({kPlain});  // no button: nothing to test or delete
    EXPECT_FALSE(knobwell::CanDeleteStates({kRollover}));
    EXPECT_EQ(knobwell::DeleteStates({kRollover}), kSuccess);
}

TEST_F(StateOperations, NewStateTakesTheNextSlotAsOneStepAndShowsIt) {
    select({kStop});
    ASSERT_TRUE(knobwell::CanAddState());
    EXPECT_EQ(knobwell::AddState(), kSuccess);
    EXPECT_EQ(lastStepName(), "New State");
    EXPECT_EQ(states(), (std::vector<std::int32_t>{kNormal, kRollover}));
    EXPECT_EQ(suite()->GetActiveState(), kRollover);
}

TEST_F(StateOperations, DuplicatingMoreStatesThanFreeSlotsFillsTheSlots) {
    select({kStop});
    // Stop starts with slot 0 alone, so two of the three copies find room, in slots 1 and 2. The
    // third is dropped without turning the result into a failure.
    EXPECT_EQ(knobwell::DuplicateStates({kNormal, kNormal, kNormal}), kSuccess);
    EXPECT_EQ(states(), (std::vector<std::int32_t>{kNormal, kRollover, kClick}));
    EXPECT_FALSE(knobwell::CanAddState());
    EXPECT_EQ(knobwell::DuplicateStates({kNormal}), kSuccess);  // nothing free: nothing added
    EXPECT_EQ(states().size(), 3u);
}

}  // namespace
