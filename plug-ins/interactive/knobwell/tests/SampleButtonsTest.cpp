// Sample Buttons in the Buttons panel's fly-out opens the sample library from
// the presets in the host's library panel.
#include "ButtonsPanelFixture.h"
#include "lintel/CmdUtils.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ILibraryService.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/inspect/CommandsControl.h"
#include "lintel/inspect/LibraryControl.h"
#include "lintel/inspect/ServicesControl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace knobwell_testing;

constexpr std::uint32_t kSampleButtons = 0x1468B;

// The bytes written to the file are only the word "library", and the checks look at which path was
// opened and how often, not at what the file holds.
TEST_F(ButtonsPanel, SampleButtonsOpensTheLibraryAndChangesNoDocument) {
    const auto folder = session->presetsFolder() / L"button library";
    std::filesystem::create_directories(folder);
    const auto library = folder / L"ButtonLibrary.bvnl";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the action runs.
    std::ofstream(library) << "library";
    const std::int32_t stepsBefore = LintelUndoCount();
    ASSERT_TRUE(harness::Ui::InvokeAction(kSampleButtons));
    ASSERT_EQ(LintelLibraryOpenCount(), 1);
    // Compares the files on disk, not the spelling of the paths, so this has to run while the
    // library still exists, before the remove below.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::u8path(LintelLibraryOpenAt(0)), library));
    EXPECT_EQ(LintelUndoCount(), stepsBefore);

    // The host's command refuses a file that is not there, and opens nothing.
    std::filesystem::remove(library);
    const InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
    const InterfacePtr<ITSUnknown> provider(registry->QueryNthServiceProvider(kLibraryService, 0));
    const InterfacePtr<ILibraryService> service(provider, UseDefaultIID());
    ASSERT_TRUE(service);
    const InterfacePtr<ILibraryCommands> commands(service->QueryLibraryCommands());
    BVFile missing;
    missing.SetTString(library.wstring().c_str());
    const InterfacePtr<ICommand> open(commands->CreateOpenLibraryCommand(missing));
    EXPECT_NE(CmdUtils::ProcessCommand(open.get()), kSuccess);
    // Resets the global error code after the refused command, so that the failure does not carry
    // over into what runs next.
    TSSetGlobalErrorCode(kSuccess);
    // Still the one opening made by the menu action.
    EXPECT_EQ(LintelLibraryOpenCount(), 1);
    // Bit 0 of the action state is the enabled bit: with the library file gone, the action is no
    // longer offered.
    EXPECT_EQ(harness::Ui::ActionState(kSampleButtons) & 1, 0);
}

}  // namespace
