#pragma once

// The welcome flow's host in the running application: the preference through
// the session's workspace and the set-preference command, the automatic
// opening through the command queue.
#include "greetpane/WelcomeHost.h"

namespace greetpane {

class PluginWelcomeHost final : public WelcomeHost {
public:
    std::optional<bool> showAtStartup() override;
    void setShowAtStartup(bool show) override;

    // The dialog's view, controller and the host's dialog manager are not
    // built yet: no dialog is made, so none shows.
    bool makeDialog() override { return false; }
    bool dialogShows() override { return false; }
    void showDialog() override {}
    void hideDialog() override {}
    void waitForDialog() override {}
    void closeDialog() override {}
    void resetDialog() override {}
    void playAnimation() override {}
    void stopAnimation() override {}

    // The host utilities 0x1D03E and 0x1612F are not served yet and object to
    // nothing; 0x15F03 cannot be had, which keeps the automatic opening off.
    std::int32_t busyAnswer() override { return 0; }
    std::int32_t secondBusyAnswer() override { return 0; }
    bool startupBlocked() override { return false; }
    std::optional<bool> sessionBlocked() override { return std::nullopt; }

    void scheduleAutomaticOpening(int priority) override;
};

}  // namespace greetpane
