// The dialog's plug-in list under its filter boxes, with the dialog open
// modeless: a box turned off hides its rows, and a plug-in whose state
// changes leaves a list that shows only the other state.
#include "ConfigureDialogOpen.h"

#include <gtest/gtest.h>

namespace {

using namespace modulary_testing;

using PluginListFilter = ConfigureDialogOpen;

TEST_F(PluginListFilter, TheBoxesStartTickedAndEveryPluginIsShown) {
    for (const WidgetID id : kFilterBoxes) {
        const InterfacePtr<ITriStateControlData> state(widget(id), ITriStateControlData::kDefaultIID);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->GetState(), ITriStateControlData::kSelected);
    }
    const auto all = rows();
    EXPECT_GE(all.size(), 6u);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
}

TEST_F(PluginListFilter, ARowLeavesAListOfTheOtherStateOnly) {
    const auto all = rows();
    tick(0, false);  // Disabled only
    const auto disabled = rows();
    ASSERT_EQ(disabled.size(), 1u);
    const std::wstring top = disabled.front();

    ASSERT_EQ(enable(kChainTop, current().get(), true), 0u);
    EXPECT_TRUE(rows().empty());

    tick(0, true);  // both states: the same rows, whatever changes
    EXPECT_EQ(rows(), all);
    ASSERT_EQ(enable(kChainTop, current().get(), false), 0u);
    EXPECT_EQ(rows(), all);

    tick(4, false);  // no required plug-ins: Modulary goes
    EXPECT_FALSE(shows(rows(), L"Modulary"));
    EXPECT_EQ(rows().size() + 1, all.size());
    tick(1, false);  // and no disabled ones
    EXPECT_FALSE(shows(rows(), top.c_str()));
}

}  // namespace
