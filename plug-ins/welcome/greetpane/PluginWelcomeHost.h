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
    // The host has no animation widget yet.
    void playAnimation() override {}
    void stopAnimation() override {}

    // The host utilities 0x1D03E and 0x1612F are not served yet and object to
    // nothing; 0x15F03 cannot be had, which keeps the automatic opening off.
    std::int32_t busyAnswer() override { return 0; }
    std::int32_t secondBusyAnswer() override { return 0; }
    bool startupBlocked() override { return false; }
    std::optional<bool> sessionBlocked() override { return std::nullopt; }

    void scheduleAutomaticOpening(int priority) override;

private:
    InterfacePtr<IDialog> dialog_;
};

}  // namespace greetpane
