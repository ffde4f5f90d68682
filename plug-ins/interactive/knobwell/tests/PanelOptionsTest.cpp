// The Buttons panel's Panel Options dialog, run as the panel's menu runs it:
// the panel's detail level + 1 in, the level the choice names out.
#include "ButtonsPanelFixture.h"
#include "CreateDialogFromResource.h"
#include "harness/DialogScript.h"
#include "lintel/CommandData.h"
#include "lintel/IIntData.h"
#include "panel/PanelOptionsIDs.h"
#include "support/OwnWindow.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"
#include "trellis/IControlData.h"
#include "trellis/IDialogMgr.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IPanelDetailController.h"
#include "trellis/inspect/PanelWindows.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace knobwell_testing;
using knobwell::kPanelOptionsView;
using knobwell::kThumbnailSizeRadios;

constexpr PluginID kKnobwell{0x14601};

struct PanelOptions : ButtonsPanel {
    InterfacePtr<IPanelDetailController> detail() const {
        return widget<IPanelDetailController>(kPanelWidget);
    }

    InterfacePtr<IDialog> makeDialog(std::int32_t choice) {
        InterfacePtr<IDialog> dialog(knobwell::CreateDialogFromResource(kKnobwell, kPanelOptionsView, kTrue));
        if (dialog) InterfacePtr<IIntData>(dialog.get(), knobwell::kPanelOptionsChoiceIID)->Set(choice);
        return dialog;
    }

    // Runs the dialog modally with the script; answers the choice it left.
    std::int32_t run(const harness::DialogScript& script) {
        const InterfacePtr<IDialog> dialog = makeDialog(detail()->GetDetailLevel() + 1);
        if (!dialog) return -100;
        script.QueueFor(kKnobwell, kPanelOptionsView);
        dialog->OpenModal(0);
        closedBy = dialog->WaitForDialog(0);
        cancelled =
            InterfacePtr<IBoolData>(dialog.get(), knobwell::kPanelOptionsCancelledIID)->Get() != kFalse;
        const std::int32_t choice =
            InterfacePtr<IIntData>(dialog.get(), knobwell::kPanelOptionsChoiceIID)->Get();
        detail()->ShowDetailLevel(choice - 1);
        return choice;
    }

    WidgetID closedBy = kInvalidWidgetID;
    bool cancelled = false;
};

std::vector<std::int32_t> radioStates(IDialog* dialog) {
    const InterfacePtr<IPanelControlData> children(dialog, IPanelControlData::kDefaultIID);
    std::vector<std::int32_t> states;
    for (const WidgetID radio : kThumbnailSizeRadios)
        states.push_back(harness::Ui::State(children->FindWidget(radio)));
    return states;
}

TEST_F(PanelOptions, OpensWithTheStoredChoiceAloneSelected) {
    using S = std::vector<std::int32_t>;
    const struct {
        std::int32_t stored;
        S states;
    } cases[] = {
        {3, {0, 0, 2, 0}},  // medium only
        {1, {2, 0, 0, 0}},
        {0, {0, 0, 0, 0}},  // outside 1 to 4: none
        {5, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const InterfacePtr<IDialog> dialog = makeDialog(c.stored);
        ASSERT_TRUE(dialog);
        dialog->Open(0);
        EXPECT_EQ(radioStates(dialog.get()), c.states) << c.stored;
        EXPECT_NE(testing_support::ownTopWindow(kTrellisPanelWindowClass, L"Panel Options"), nullptr);
        dialog->Close();
    }
}

// The four radio buttons' boxes in the dialog's window: the group at (10, 10),
// the cluster at (5, 20) in it, each 13-pixel box at the left of its button
// (x 0, 60, 130, 225; y 40 to 56 in the cluster). A box shows its button on
// with a filled middle. A line for each picture named.
const char* const kReadRadioBoxes = R"(
import sys
from PIL import Image
for path in sys.argv[1:]:
    image = Image.open(path).convert('RGB')
    print(' '.join('off' if image.getpixel((15 + x + 6, 71 + 6)) == (255, 255, 255) else 'on'
                   for x in (0, 60, 130, 225)))
)";

// Every stored size's picture is taken first and all are judged by one run of
// pngcheck and one of PIL, not two host processes a picture.
TEST_F(PanelOptions, ThePictureOfTheDialogShowsTheStoredSizeSelected) {
    const testing_support::TempDir folder(L"panel-options");
    const std::int32_t kStored[] = {1, 3, 4};
    std::vector<std::string> pictures;
    for (const std::int32_t stored : kStored) {
        const InterfacePtr<IDialog> dialog = makeDialog(stored);
        ASSERT_TRUE(dialog);
        dialog->Open(0);
        const auto file = folder / (L"options" + std::to_wstring(stored) + L".png");
        const HWND window = testing_support::ownTopWindow(kTrellisPanelWindowClass, L"Panel Options");
        ASSERT_EQ(TrellisRenderWindowPNG(window, file.c_str()), 1);
        dialog->Close();
        pictures.push_back(testing_support::hostPath(file));
    }
    const auto checked = testing_support::pngcheckAll(pictures);
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    const auto read = testing_support::runPython(kReadRadioBoxes, pictures);
    ASSERT_EQ(read.exitCode, 0) << read.output;
    std::istringstream lines(read.output);
    for (const std::int32_t stored : kStored) {
        std::string expected;
        for (std::int32_t choice = 1; choice <= 4; ++choice)
            expected += std::string(choice == 1 ? "" : " ") + (choice == stored ? "on" : "off");
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, expected) << stored << "\n" << read.output;
    }
}

TEST_F(PanelOptions, ConfirmingAThumbnailSizeShowsItsDetailLevel) {
    harness::DialogScript large;
    large.Click(kThumbnailSizeRadios[3]).OK();
    EXPECT_EQ(run(large), 4);
    EXPECT_EQ(closedBy, kOKButtonWidgetID);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(detail()->GetDetailLevel(), 3);
    EXPECT_EQ(shownStateLists(), std::vector<WidgetID>{0x14669});

    harness::DialogScript none;
    none.Click(kThumbnailSizeRadios[0]).Key(VK_RETURN);
    EXPECT_EQ(run(none), 1);
    EXPECT_EQ(detail()->GetDetailLevel(), 0);
    EXPECT_EQ(shownStateLists(), std::vector<WidgetID>{0x14666});
}

TEST_F(PanelOptions, CancellingKeepsTheLevel) {
    detail()->ShowDetailLevel(2);
    harness::DialogScript script;
    script.Click(kThumbnailSizeRadios[1]).Cancel();
    EXPECT_EQ(run(script), 3);
    EXPECT_EQ(closedBy, kCancelButtonWidgetID);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(detail()->GetDetailLevel(), 2);
    EXPECT_EQ(shownStateLists(), std::vector<WidgetID>{0x14668});
}

// A level with no thumbnail size (one stored but not shown) opens the dialog
// with no button on; confirming it stores no choice of 0, which would name
// level -1, but leaves the opener's value and so the level.
TEST_F(PanelOptions, ConfirmingWithNoneSelectedKeepsTheLevel) {
    detail()->ShowDetailLevel(7);
    harness::DialogScript script;
    script.OK();
    EXPECT_EQ(run(script), 8);
    EXPECT_EQ(closedBy, kOKButtonWidgetID);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(detail()->GetDetailLevel(), 7);
}

TEST_F(PanelOptions, NoDialogIsMadeOfAViewThatIsNone) {
    EXPECT_FALSE(InterfacePtr<IDialog>(knobwell::CreateDialogFromResource(kKnobwell, 1100, kTrue)));
    EXPECT_FALSE(InterfacePtr<IDialog>(knobwell::CreateDialogFromResource(kKnobwell, 5852, kTrue)));
    EXPECT_FALSE(InterfacePtr<IDialog>(knobwell::CreateDialogFromResource(PluginID(0x14501), 5850, kTrue)));
}

// Opening shows the dialog modeless; the host keeps it until it is closed.
TEST_F(PanelOptions, OpeningADialogShowsItUntilTheUserClosesIt) {
    knobwell::OpenDialogFromResource(kKnobwell, kPanelOptionsView);
    EXPECT_EQ(harness::OpenDialogCount(), 1);
    HWND window = testing_support::ownTopWindow(kTrellisPanelWindowClass, L"Panel Options");
    ASSERT_NE(window, nullptr);
    PostMessageW(window, WM_CLOSE, 0, 0);
    harness::Ui::RunMessages();
    EXPECT_EQ(harness::OpenDialogCount(), 0);
    knobwell::OpenDialogFromResource(kKnobwell, 1100);  // a panel's view: nothing opens
    EXPECT_EQ(harness::OpenDialogCount(), 0);
}

}  // namespace
