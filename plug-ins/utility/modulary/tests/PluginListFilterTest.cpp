// The dialog's plug-in list under its filter boxes, with the dialog open
// modeless: a box turned off hides its rows, and a plug-in whose state
// changes leaves a list that shows only the other state.
#include "ModularyHost.h"
#include "lintel/Product.h"
#include "modulary/ConfigDialogIDs.h"
#include "trellis/IControlData.h"
#include "trellis/IDialogMgr.h"
#include "trellis/IListControlData.h"
#include "trellis/IPanelControlData.h"

#include <gtest/gtest.h>

namespace {

using namespace modulary_testing;

struct PluginListFilter : ModularyHost {
    void SetUp() override {
        ModularyHost::SetUp();
        currentMineWithoutTop();
        const InterfacePtr<IDialogMgr> dialogs(GetExecutionContextSession(), IDialogMgr::kDefaultIID);
        ASSERT_TRUE(dialogs);
        const RsrcSpec spec{Product::GetLocale(), kModularyPlugin, kViewResourceType, kConfigureDialogView, kTrue};
        dialog = InterfacePtr<IDialog>(dialogs->CreateNewDialog(spec, 1, kTrue, kTrue));
        ASSERT_TRUE(dialog);
        dialog->Open(0);
    }
    void TearDown() override {
        if (dialog) dialog->Close();
        dialog = {};
        ModularyHost::TearDown();
    }
    ITSUnknown* widget(WidgetID id) const {
        const InterfacePtr<IPanelControlData> children(dialog, IPanelControlData::kDefaultIID);
        return children ? children->FindWidget(id) : nullptr;
    }
    std::vector<std::wstring> rows() const {
        std::vector<std::wstring> names;
        const InterfacePtr<IListControlData> list(widget(kPluginList), IListControlData::kDefaultIID);
        for (std::int32_t n = 0; list && n < list->Length(); ++n) names.push_back(wide(list->GetRowText(n)));
        return names;
    }
    void tick(std::size_t box, bool on) {
        const InterfacePtr<ITriStateControlData> state(widget(kFilterBoxes[box]), ITriStateControlData::kDefaultIID);
        ASSERT_TRUE(state);
        state->SetState(on ? ITriStateControlData::kSelected : ITriStateControlData::kDeselected);
    }
    static bool shows(const std::vector<std::wstring>& names, const wchar_t* name) {
        return std::find(names.begin(), names.end(), std::wstring(name)) != names.end();
    }

    InterfacePtr<IDialog> dialog;
};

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
