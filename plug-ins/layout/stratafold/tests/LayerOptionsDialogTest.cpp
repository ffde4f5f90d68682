// The Layer Options dialog as the host opens it from the plug-in's view: its
// observer keeps "&Print Layer" usable only while "&Show Layer" is not off,
// and its colour drop-down draws the colour it shows.
#include "dialog/LayerOptionsIDs.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/ILayers.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/Product.h"
#include "support/HostTool.h"
#include "support/OwnWindow.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "trellis/IColorDropDown.h"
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

// Opens the dialog with Open, not as a modal one, so that a test body can click in it and read its
// widgets while it is on screen. A failed ASSERT in SetUp skips the test body but TearDown still
// runs, which is why TearDown checks both the window and the session.
struct LayerOptionsDialog : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<harness::HostSession>(
            std::vector<std::filesystem::path>{harness::HostSession::plugin(L"Stratafold.dll")});
        // The manager is reached through the running session, so the session has to be created
        // first; it also loads the plug-in that the spec below names.
        const InterfacePtr<IDialogMgr> manager(GetExecutionContextSession(), IDialogMgr::kDefaultIID);
        ASSERT_TRUE(manager);
        const RsrcSpec spec{Product::GetLocale(), kStratafold, kViewResourceType, kLayerOptionsView, kTrue};
        dialog = InterfacePtr<IDialog>(manager->CreateNewDialog(spec, 1, kTrue, kTrue));
        ASSERT_TRUE(dialog);
        dialog->Open(0);
        // The window handle is needed beside the dialog interface: mouse clicks, the PNG rendering
        // and the closing message all go to the window. It is found by class and title, so a
        // changed dialog title fails here.
        window = testing_support::ownTopWindow(kTrellisPanelWindowClass, L"Layer Options");
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (window) {
            // The close message is only posted, so the messages must be run for it to take effect
            // before the dialog is released.
            PostMessageW(window, WM_CLOSE, 0, 0);
            harness::Ui::RunMessages();
        }
        // The test's reference to the dialog is dropped while the session still runs; Stop comes
        // last.
        dialog.reset();
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    // Finds the widget anew at each call and gives null when the dialog has no panel data.
    ITSUnknown* widget(WidgetID id) const {
        const InterfacePtr<IPanelControlData> children(dialog.get(), IPanelControlData::kDefaultIID);
        return children ? children->FindWidget(id) : nullptr;
    }
    bool printEnabled() const { return harness::Ui::IsEnabled(widget(kPrintLayerWidget)); }
    // The middle of "&Show Layer" in the dialog's window.
    void clickShow() {
        // The point is fixed in the window's coordinates, so moving the check box in the dialog's
        // layout means changing it here too.
        ui.ClickAt(window, 105, 88);
        harness::Ui::RunMessages();
    }

    std::unique_ptr<harness::HostSession> session;
    harness::Ui ui;
    InterfacePtr<IDialog> dialog;
    HWND window = nullptr;
};

TEST_F(LayerOptionsDialog, UncheckingShowDisablesPrintAndCheckingItEnablesItAgain) {
    // State 2 is on and 0 is off. The test starts from on, so two clicks go 2, 0, 2 and Print
    // follows as usable, disabled, usable.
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
    // The states are set through the interface, without mouse or message loop, so Print has to
    // follow within the call itself.
    show->Deselect();
    EXPECT_FALSE(printEnabled());
    show->SetMixed();
    EXPECT_TRUE(printEnabled());
    // Show is turned off first, so that Print is disabled when its own value goes off and on. If
    // the observer took Print's change for one of Show's, selecting Print could enable it again.
    show->Deselect();
    print->Deselect();
    print->Select();
    EXPECT_FALSE(printEnabled());
}

// The picture judged from outside: pngcheck accepts it, and PIL finds the
// colour shown as a swatch at the drop-down's left, framed, and no swatch
// once no colour is shown.
TEST_F(LayerOptionsDialog, TheColourDropDownDrawsItsColourAsASwatch) {
    harness::BuiltDocument built;
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(
        R"({"hostdoc": 1, "layers": [{"uid": 1, "name": "Ink", "color": [200, 100, 50]}], "pages": [{"uid": 10, "items": []}]})",
        "ink.json", built, error))
        << error;
    // The dialog was opened before this document was built, so the layer only supplies a colour
    // UID, which the test hands to the drop-down itself.
    const InterfacePtr<IDocumentLayer> ink(
        static_cast<IDocumentLayer*>(built.database->Instantiate(built.uid(1), kDocumentLayerIID)));
    const InterfacePtr<IColorDropDown> colour(widget(kLayerColorWidget), IColorDropDown::kDefaultIID);
    ASSERT_TRUE(ink && colour);
    const testing_support::TempDir folder(L"layer-colour");
    // Renders the dialog and returns one line on three spots: the swatch's centre, (78 + 90) / 2 =
    // 84 by (43 + 55) / 2 = 49; whether the swatch's left edge has the colour of the drop-down's
    // own edge; and a point at x 200, well right of the swatch.
    const auto render = [&](const wchar_t* name) {
        const auto file = folder / name;
        EXPECT_EQ(TrellisRenderWindowPNG(window, file.c_str()), 1);
        const auto checked = testing_support::runHostTool("pngcheck " + testing_support::hostPath(file));
        EXPECT_EQ(checked.exitCode, 0) << checked.output;
        // The drop-down spans 75..300 by 40..58: the swatch 78..90 by 43..55.
        return testing_support::runPython(R"(import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
print(image.getpixel((84, 49)), image.getpixel((78, 49)) == image.getpixel((75, 49)), image.getpixel((200, 44)))
)",
                                          {testing_support::hostPath(file)})
            .output;
    };
    colour->SetColor({built.database, ink->GetColorUID()}, kFalse);
    harness::Ui::RunMessages();
    // The centre is the layer's colour from the JSON, True means the frame is drawn, and white at
    // the right shows that the colour stays inside the swatch.
    EXPECT_EQ(render(L"ink.png"), "(200, 100, 50) True (255, 255, 255)\n");
    // An invalid UID stands for no colour: the centre turns white and the frame goes, hence False.
    colour->SetColor({built.database, kInvalidUID}, kFalse);
    harness::Ui::RunMessages();
    EXPECT_EQ(render(L"none.png"), "(255, 255, 255) False (255, 255, 255)\n");
    harness::DocumentBuilder::Close(built);
}

}  // namespace
