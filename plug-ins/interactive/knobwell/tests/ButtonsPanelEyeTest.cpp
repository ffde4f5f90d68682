// The eye of a state row: what a click on it does to the selected item's states.
#include "ButtonsDocumentFixture.h"
#include "trellis/IControlData.h"
#include "trellis/IWidgetParent.h"

#include <gtest/gtest.h>

namespace {

using namespace knobwell_testing;

constexpr ClassID kStateRowClass{0x14624};
constexpr ClassID kEyeClass{0x14629};

// An eye in a row of the state, its observer attached as the host attaches it
// when the row's panel shows.
class Eye {
public:
    explicit Eye(std::int32_t state)
        : row_(CreateObject(kStateRowClass, kBossIID)), eye_(CreateObject(kEyeClass, kBossIID)) {
        const InterfacePtr<IStateData> data(row_.get(), IStateData::kDefaultIID);
        const InterfacePtr<IWidgetParent> parent(eye_.get(), IWidgetParent::kDefaultIID);
        observer_ = InterfacePtr<IObserver>(eye_.get(), IObserver::kDefaultIID);
        if (!data || !parent || !observer_) return;
        data->SetState(state);
        parent->SetParent(row_.get());
        observer_->AutoAttach();
        ready_ = true;
    }
    ~Eye() {
        if (observer_) observer_->AutoDetach();
        if (const InterfacePtr<IWidgetParent> parent(eye_.get(), IWidgetParent::kDefaultIID); parent)
            parent->SetParent(nullptr);
    }
    bool ready() const { return ready_; }
    // The user's click turns the eye over.
    void Click() {
        const InterfacePtr<ITriStateControlData> state(eye_.get(), ITriStateControlData::kDefaultIID);
        state->SetState(state->IsSelected() ? ITriStateControlData::kDeselected
                                            : ITriStateControlData::kSelected);
    }

private:
    InterfacePtr<ITSUnknown> row_, eye_;
    InterfacePtr<IObserver> observer_;
    bool ready_ = false;
};

bool16 stateEnabled(IButtonStateSuite* states, std::int32_t state) {
    bool16 enabled = kFalse;
    return states->GetStateEnabled(state, &enabled) && enabled;
}

TEST_F(ButtonsDocument, TheEyeOfAnOptionalStateTurnsItOnAndOff) {
    select({kGo});
    Eye rollover(1);
    ASSERT_TRUE(rollover.ready());
    const auto states = harness::QuerySelectionSuite<IButtonStateSuite>();
    EXPECT_FALSE(stateEnabled(states.get(), 1));
    rollover.Click();
    EXPECT_TRUE(stateEnabled(states.get(), 1));
    EXPECT_EQ(lastStepName(), "Enable State");
    rollover.Click();
    EXPECT_FALSE(stateEnabled(states.get(), 1));
    EXPECT_EQ(lastStepName(), "Disable State");
}

TEST_F(ButtonsDocument, TheEyeOfAMissingStateMakesItAndShowsIt) {
    select({kGo});
    Eye click(2);
    ASSERT_TRUE(click.ready());
    const auto states = harness::QuerySelectionSuite<IButtonStateSuite>();
    EXPECT_FALSE(states->HasState(2));
    click.Click();
    EXPECT_TRUE(states->HasState(2));
    EXPECT_TRUE(stateEnabled(states.get(), 2));
    EXPECT_EQ(states->GetActiveState(), 2);
}

TEST_F(ButtonsDocument, TheNormalEyeOfAPlainItemMakesItAButton) {
    select({kPlain});
    Eye normal(0);
    ASSERT_TRUE(normal.ready());
    normal.Click();
    const auto fields = harness::QuerySelectionSuite<IFormFieldSuite>();
    ASSERT_TRUE(fields);
    EXPECT_TRUE(fields->IsFieldSelected());
    EXPECT_EQ(lastStepName(), "Convert to Button");
    // The panel follows: the new button's name, and Convert to Object offered.
    EXPECT_EQ(shownName(), L"Button");
    EXPECT_TRUE(visible(kConvertToObject));
}

TEST_F(ButtonsDocument, AnEyeWithoutAStateOrWithoutASelectedItemChangesNothing) {
    const std::int32_t steps = LintelUndoCount();
    {
        Eye normal(0);
        normal.Click();  // nothing selected: no front document yet
    }
    select({kGo, kStop});  // several items: no state suite
    Eye rollover(1);
    rollover.Click();
    select({kGo});
    Eye none(-1);
    none.Click();
    Eye normalOfAButton(0);
    normalOfAButton.Click();  // a button already: it stays one
    EXPECT_EQ(LintelUndoCount(), steps);
}

}  // namespace
