// The information and set-name dialogs as a user sees them: each opened
// modeless, painted, and read with PIL, every label and button showing text
// inside its frame; the set-name dialog's title widget shows its title.
#include "ModularyHost.h"
#include "harness/Ui.h"
#include "lintel/Product.h"
#include "modulary/ConfigDialogIDs.h"
#include "support/OwnWindow.h"
#include "support/PictureText.h"
#include "support/TempDir.h"
#include "trellis/IControlData.h"
#include "trellis/IDialogMgr.h"
#include "trellis/IPanelControlData.h"
#include "trellis/inspect/PanelWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace modulary_testing;

struct DialogPictures : ModularyHost {
    // The dialog of the view, titled when a title key is given, opened and
    // painted into the file; its title widget's text when it has one.
    std::wstring openAndPaint(std::uint32_t view, const wchar_t* title, const wchar_t* caption,
                              const std::filesystem::path& file, WidgetID titleWidget = kInvalidWidgetID) {
        const InterfacePtr<IDialogMgr> dialogs(GetExecutionContextSession(), IDialogMgr::kDefaultIID);
        const RsrcSpec spec{Product::GetLocale(), kModularyPlugin, kViewResourceType, view, kTrue};
        const InterfacePtr<IDialog> dialog(dialogs ? dialogs->CreateNewDialog(spec, 1, kTrue, kTrue)
                                                   : nullptr);
        EXPECT_TRUE(dialog);
        if (!dialog) return {};
        if (title) {
            const InterfacePtr<ITextControlData> text(dialog, ITextControlData::kDefaultIID);
            if (text) text->SetString(TSString(title), kFalse, kFalse);
        }
        dialog->Open(0);
        harness::Ui::RunMessages();
        const HWND window = testing_support::ownTopWindow(kTrellisPanelWindowClass, caption);
        EXPECT_TRUE(window) << "no window titled so";
        EXPECT_TRUE(window && TrellisRenderWindowPNG(window, file.c_str()) == 1);
        const InterfacePtr<IPanelControlData> children(dialog, IPanelControlData::kDefaultIID);
        const std::wstring shown = titleWidget == kInvalidWidgetID || !children
                                       ? L""
                                       : harness::Ui::Text(children->FindWidget(titleWidget));
        dialog->Close();
        harness::Ui::RunMessages();
        return shown;
    }
};

TEST_F(DialogPictures, TheInformationDialogShowsEveryLabelAndItsButton) {
    const testing_support::TempDir folder(L"modulary-info-picture");
    const auto file = folder / L"info.png";
    openAndPaint(kPluginInfoDialogView, nullptr, L"Plug-in Information", file);
    std::vector<testing_support::PictureArea> areas;
    const char* const labels[] = {"Name:",
                                  "Copyright:",
                                  "Path:",
                                  "Version:",
                                  "Format Version:",
                                  "Compatibility:",
                                  "Prefix:",
                                  "Required:",
                                  "Tolvo:",
                                  "Enabled:",
                                  "Active:",
                                  "Dependencies:",
                                  "Dependent Plug-ins:",
                                  "Errors:"};
    const int tops[] = {10, 34, 58, 100, 124, 148, 172, 196, 220, 244, 268, 292, 334, 376};
    for (std::size_t n = 0; n < std::size(labels); ++n)
        areas.push_back({labels[n], 10, tops[n], 120, tops[n] + 18});
    // A button inside its frame, which a blank button draws too.
    areas.push_back({"OK", 382, 424, 448, 445});
    const auto read = testing_support::areasWithoutText(file, areas);
    EXPECT_EQ(read.exitCode, 0) << read.output;
}

// Each of the dialog's uses titles it after what the name is for.
TEST_F(DialogPictures, TheSetNameDialogShowsItsTitleLabelAndButtons) {
    const testing_support::TempDir folder(L"modulary-set-name-picture");
    const auto file = folder / L"set-name.png";
    EXPECT_EQ(
        openAndPaint(kSetNameDialogView, L"Rename Plug-in Set", L"Rename Plug-in Set", file, kSetNameTitle),
        L"Rename Plug-in Set");
    const auto read = testing_support::areasWithoutText(file, {{"title", 10, 10, 290, 28},
                                                               {"Name:", 10, 40, 60, 58},
                                                               {"OK", 142, 77, 208, 98},
                                                               {"Cancel", 222, 77, 288, 98}});
    EXPECT_EQ(read.exitCode, 0) << read.output;
}

}  // namespace
