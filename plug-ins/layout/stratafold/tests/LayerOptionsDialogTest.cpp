// The Layer Options dialog as the host opens it from the plug-in's view: its
// observer keeps "&Print Layer" usable only while "&Show Layer" is not off.
#include "dialog/LayerOptionsIDs.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/Product.h"
#include "support/OwnWindow.h"
#include "trellis/IControlData.h"
#include "trellis/IDialogMgr.h"
#include "trellis/IPanelControlData.h"
#include "trellis/inspect/PanelWindows.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace stratafold;

constexpr PluginID kStratafold{0x4801};
constexpr std::uint32_t kViewResourceType = 501;

struct LayerOptionsDialog : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<harness::HostSession>(
            std::vector<std::filesystem::path>{harness::HostSession::plugin(L"Stratafold.dll")});
        const InterfacePtr<IDialogMgr> manager(GetExecutionContextSession(), IDialogMgr::kDefaultIID);
        ASSERT_TRUE(manager);
        const RsrcSpec spec{Product::GetLocale(), kStratafold, kViewResourceType, kLayerOptionsView, kTrue};
        dialog = InterfacePtr<IDialog>(manager->CreateNewDialog(spec, 1, kTrue, kTrue));
        ASSERT_TRUE(dialog);
        dialog->Open(0);
        window = testing_support::ownTopWindow(kTrellisPanelWindowClass, L"Layer Options");
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (window) {
            PostMessageW(window, WM_CLOSE, 0, 0);
            harness::Ui::RunMessages();
        }
        dialog.reset();
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    ITSUnknown* widget(WidgetID id) const {
        const InterfacePtr<IPanelControlData> children(dialog.get(), IPanelControlData::kDefaultIID);
        return children ? children->FindWidget(id) : nullptr;
    }
    bool printEnabled() const { return harness::Ui::IsEnabled(widget(kPrintLayerWidget)); }
    // The middle of "&Show Layer" in the dialog's window.
    void clickShow() {
        ui.ClickAt(window, 105, 88);
        harness::Ui::RunMessages();
    }

    std::unique_ptr<harness::HostSession> session;
    harness::Ui ui;
    InterfacePtr<IDialog> dialog;
    HWND window = nullptr;
};

TEST_F(LayerOptionsDialog, UncheckingShowDisablesPrintAndCheckingItEnablesItAgain) {
    ASSERT_EQ(harness::Ui::State(widget(kShowLayerWidget)), 2);
    EXPECT_TRUE(printEnabled());
    clickShow();
    EXPECT_EQ(harness::Ui::State(widget(kShowLayerWidget)), 0);
    EXPECT_FALSE(printEnabled());
    clickShow();
    EXPECT_EQ(harness::Ui::State(widget(kShowLayerWidget)), 2);
    EXPECT_TRUE(printEnabled());
}

// A mixed Show (layers that differ) leaves Print usable; the print switch's
// own changes leave it as it is.
TEST_F(LayerOptionsDialog, MixedShowKeepsPrintUsableAndPrintsOwnChangesDoNothing) {
    const InterfacePtr<ITriStateControlData> show(widget(kShowLayerWidget),
                                                  ITriStateControlData::kDefaultIID);
    const InterfacePtr<ITriStateControlData> print(widget(kPrintLayerWidget),
                                                   ITriStateControlData::kDefaultIID);
    ASSERT_TRUE(show && print);
    show->Deselect();
    EXPECT_FALSE(printEnabled());
    show->SetMixed();
    EXPECT_TRUE(printEnabled());
    show->Deselect();
    print->Deselect();
    print->Select();
    EXPECT_FALSE(printEnabled());
}

}  // namespace
