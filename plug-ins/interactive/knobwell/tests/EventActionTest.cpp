// An event the host hands a form field's event action: one the host already
// handled is left alone, any other opens the Buttons panel.
#include "ButtonsPanelFixture.h"
#include "harness/Selection.h"
#include "lintel/CreateObject.h"
#include "lintel/IPageItemEventAction.h"
#include "trellis/IWidgetUtilities.h"

#include <gtest/gtest.h>

namespace {

using namespace knobwell_testing;

constexpr ClassID kFieldEventActionClass{0x1450A};

class TestEvent final : public IPageItemEvent {
public:
    explicit TestEvent(bool handled) : handled_(handled) {}
    ITSUnknown* QueryInterface(TSIID) override { return nullptr; }
    void AddRef() override {}
    void Release() override {}
    bool16 IsHandledByHost() const override { return handled_ ? kTrue : kFalse; }

private:
    bool handled_;
};

TEST_F(ButtonsPanel, AFieldsEventOpensTheButtonsPanelUnlessTheHostHandledIt) {
    const InterfacePtr<IPageItemEventAction> action(static_cast<IPageItemEventAction*>(
        CreateObject(kFieldEventActionClass, IPageItemEventAction::kDefaultIID)));
    ASSERT_TRUE(action);
    EXPECT_FALSE(action->WantsHandledEvents());
    const auto shown = [] {
        return harness::QueryUtility<IPanelUtils>()->IsPanelShown(kButtonsPanel) != kFalse;
    };
    ui.HidePanel(kButtonsPanel);
    TestEvent handled(true), fresh(false);
    EXPECT_FALSE(action->HandleEvent(&handled));
    EXPECT_FALSE(shown());
    EXPECT_FALSE(action->HandleEvent(nullptr));
    EXPECT_FALSE(shown());
    EXPECT_TRUE(action->HandleEvent(&fresh));
    EXPECT_TRUE(shown());
    // Shown already, it stays so and the event counts as handled.
    EXPECT_TRUE(action->HandleEvent(&fresh));
    EXPECT_TRUE(shown());
}

}  // namespace
