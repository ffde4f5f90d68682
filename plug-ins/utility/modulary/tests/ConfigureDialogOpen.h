/*
 * Gives each test an open dialog and closes it again, with helpers that read or drive it. Reads
 * and state changes go through the widget objects that widget() finds, while clicks go through the
 * real window at the widget's frame. The shared state is the dialog pointer, which SetUp fills
 * only after the host and the set are ready and TearDown clears before the host goes.
 */
#pragma once

// The Configure Plug-ins dialog opened modeless over a custom set "Mine"
// that disables the top of the sample chain, with short ways to its widgets
// and rows.
#include "ModularyHost.h"
#include "harness/Ui.h"
#include "lintel/Product.h"
#include "modulary/ConfigDialogIDs.h"
#include "support/OwnWindow.h"
#include "trellis/IControlData.h"
#include "trellis/IDialogMgr.h"
#include "trellis/IListControlData.h"
#include "trellis/IPanelControlData.h"
#include "trellis/inspect/PanelWindows.h"
#include "trellis/inspect/Widgets.h"

namespace modulary_testing {

struct ConfigureDialogOpen : ModularyHost {
    void SetUp() override {
        ModularyHost::SetUp();
        currentMineWithoutTop();
        const InterfacePtr<IDialogMgr> dialogs(GetExecutionContextSession(), IDialogMgr::kDefaultIID);
        // A failed ASSERT leaves SetUp at once and the test body is skipped, but TearDown still
        // runs; that is why it checks dialog before closing.
        ASSERT_TRUE(dialogs);
        const RsrcSpec spec{Product::GetLocale(), kModularyPlugin, kViewResourceType, kConfigureDialogView,
                            kTrue};
        dialog = InterfacePtr<IDialog>(dialogs->CreateNewDialog(spec, 1, kTrue, kTrue));
        ASSERT_TRUE(dialog);
        dialog->Open(0);
    }
    void TearDown() override {
        if (dialog) dialog->Close();
        // Dropped by hand because a member's destructor would run only after TearDown, when the
        // host's own teardown is already done.
        dialog = {};
        ModularyHost::TearDown();
    }
    ITSUnknown* widget(WidgetID id) const {
        const InterfacePtr<IPanelControlData> children(dialog, IPanelControlData::kDefaultIID);
        return children ? children->FindWidget(id) : nullptr;
    }
    // Without a list the loop never starts and the result is empty, so a test that only checks for
    // a missing row would pass even then.
    std::vector<std::wstring> rows() const {
        std::vector<std::wstring> names;
        const InterfacePtr<IListControlData> list(widget(kPluginList), IListControlData::kDefaultIID);
        for (std::int32_t n = 0; list && n < list->Length(); ++n) names.push_back(wide(list->GetRowText(n)));
        return names;
    }
    // The box is an unchecked index into kFilterBoxes. A failed ASSERT here leaves only this
    // helper, and the calling test goes on.
    void tick(std::size_t box, bool on) {
        const InterfacePtr<ITriStateControlData> state(widget(kFilterBoxes[box]),
                                                       ITriStateControlData::kDefaultIID);
        ASSERT_TRUE(state);
        state->SetState(on ? ITriStateControlData::kSelected : ITriStateControlData::kDeselected);
    }
    static HWND window() {
        return testing_support::ownTopWindow(kTrellisPanelWindowClass, L"Configure Plug-ins");
    }
    // Returns a value, so it can only EXPECT and not ASSERT; after a failure the caller still gets
    // a frame, which means nothing.
    static TSRect frameOf(ITSUnknown* widget) {
        TSRect frame;
        EXPECT_TRUE(TrellisWidgetWindowFrame(widget, &frame));
        return frame;
    }
    // At the middle of the widget, as the user clicks.
    static void clickAt(ITSUnknown* widget) {
        const TSRect frame = frameOf(widget);
        // For a frame from 10 to 60 across, the click lands at 35; an odd sum rounds toward zero.
        harness::Ui().ClickAt(window(), (frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
        // Messages are run before returning, so the test can look at the click's effect straight
        // away.
        harness::Ui::RunMessages();
    }
    // Compares whole names, so a row that merely contains the name does not count.
    static bool shows(const std::vector<std::wstring>& names, const wchar_t* name) {
        return std::find(names.begin(), names.end(), std::wstring(name)) != names.end();
    }

    InterfacePtr<IDialog> dialog;
};

}  // namespace modulary_testing
