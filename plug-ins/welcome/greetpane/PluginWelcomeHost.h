#pragma once

// The welcome flow's host in the running application: the preference through
// the session's workspace and the set-preference command, the automatic
// opening through the command queue.
#include "greetpane/WelcomeHost.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IDialogMgr.h"

namespace greetpane {

class PluginWelcomeHost final : public WelcomeHost {
public:
    std::optional<bool> showAtStartup() override;
    void setShowAtStartup(bool show) override;

    // The dialog from the locale's view, through the host's dialog manager.
    bool makeDialog() override;
    bool dialogShows() override;
    void showDialog() override;
    void hideDialog() override;
    void waitForDialog() override;
    // Through the host's close-dialog command; the dialog closes as Cancel
    // would, which runs the controller's closing.
    void closeDialog() override;
    // The host's controller keeps no state to reset.
    void resetDialog() override {}
    // The dialog's animation area, which follows its showing and hiding.
    void playAnimation() override;
    void stopAnimation() override;

    // The layout utilities (0x1D03E): both answer 1 while a document lies in
    // front, whose window the screen must not cover.
    std::int32_t busyAnswer() override;
    std::int32_t secondBusyAnswer() override { return busyAnswer(); }
    // The utilities' start-up checks 0x1612F and 0x15F03.
    bool startupBlocked() override;
    std::optional<bool> sessionBlocked() override;

    void scheduleAutomaticOpening(int priority) override;

private:
    InterfacePtr<IDialog> dialog_;
};

}  // namespace greetpane
