// The shared form-field UI operations on the Buttons panel's widgets, and the
// plug-in-wide update guard.
#include "FormFieldUIUtils.h"

#include "ButtonsPanelFixture.h"
#include "EventListData.h"
#include "trellis/IPanelControlData.h"

#include <gtest/gtest.h>

namespace {

using namespace knobwell_testing;

TEST(PanelUpdateGuard, IsBusyFromTheFirstEnterUntilTheLastLeave) {
    using knobwell::PanelUpdateGuard;
    EXPECT_FALSE(PanelUpdateGuard::Busy());
    {
        knobwell::PanelUpdateScope outer;
        EXPECT_TRUE(PanelUpdateGuard::Busy());
        {
            knobwell::PanelUpdateScope inner;
            EXPECT_TRUE(PanelUpdateGuard::Busy());
        }
        EXPECT_TRUE(PanelUpdateGuard::Busy());  // nested enters need as many leaves
    }
    EXPECT_FALSE(PanelUpdateGuard::Busy());
}

TEST_F(ButtonsPanel, EnableWidgetByIDReachesWidgetsAtAnyDepth) {
    const auto panel = widget<IPanelControlData>(kPanelWidget);
    ASSERT_TRUE(panel);
    constexpr WidgetID kNameLabel = 0x14604, kConvertToButton = 0x14699;  // in the panel, in its bottom bar
    for (const WidgetID id : {kNameLabel, kConvertToButton}) {
        knobwell::EnableWidgetByID(panel.get(), kFalse, id);
        EXPECT_FALSE(harness::Ui::IsEnabled(ui.FindWidget(kButtonsPanel, id).get())) << id;
        knobwell::EnableWidgetByID(panel.get(), kTrue, id);
        EXPECT_TRUE(harness::Ui::IsEnabled(ui.FindWidget(kButtonsPanel, id).get())) << id;
    }
    // Neither a missing widget nor a missing panel is an error.
    knobwell::EnableWidgetByID(panel.get(), kFalse, 0x7777);
    knobwell::EnableWidgetByID(nullptr, kFalse, kNameLabel);
}

TEST_F(ButtonsPanel, TheSelectedEventNumberIsThatOfTheRowChosenInTheEventList) {
    constexpr WidgetID kEventList = 0x1465F, kNameField = 0x14602;
    const auto rows = widget<IListControlDataOf<knobwell::EventListRow>>(kEventList);
    ASSERT_TRUE(rows);
    const auto nameField = ui.FindWidget(kButtonsPanel, kNameField);
    EXPECT_EQ(knobwell::GetSelectedEventNumber(nameField.get()), -1);  // an empty list
    const knobwell::EventListRow events[] = {
        {TSString(L"On Release"), 8}, {TSString(L"On Click"), 3}, {TSString(L"On Roll Over"), 12}};
    rows->AddAll(events, 3, kTrue);
    EXPECT_EQ(knobwell::GetSelectedEventNumber(nameField.get()), -1);  // nothing chosen
    // With nothing selected the panel keeps the list disabled; a selected button would enable it.
    widget<IControlView>(kEventList)->Enable(kTrue);
    ASSERT_TRUE(ui.Choose(kButtonsPanel, kEventList, 1));
    EXPECT_EQ(knobwell::GetSelectedEventNumber(nameField.get()), 3);
    // From the panel itself, and from a widget deep in it.
    EXPECT_EQ(knobwell::GetSelectedEventNumber(ui.FindWidget(kButtonsPanel, kPanelWidget).get()), 3);
    EXPECT_EQ(knobwell::GetSelectedEventNumber(ui.FindWidget(kButtonsPanel, 0x14699).get()), 3);
    // The chosen row taken away: its index is past the list's end.
    rows->Remove(2, kTrue);
    rows->Remove(1, kTrue);
    EXPECT_EQ(knobwell::GetSelectedEventNumber(nameField.get()), -1);
    EXPECT_EQ(knobwell::GetSelectedEventNumber(nullptr), -1);
}

}  // namespace
