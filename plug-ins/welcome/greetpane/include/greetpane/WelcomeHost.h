#pragma once

// What the welcome screen's flow asks of the host: the preference, the one
// dialog, its animation area, the host's tests of whether now is a time to
// open it, and the command queue.
#include <cstdint>
#include <optional>

namespace greetpane {

class WelcomeHost {
public:
    virtual ~WelcomeHost() = default;

    // The show-at-start-up preference; none without session preferences.
    virtual std::optional<bool> showAtStartup() = 0;
    virtual void setShowAtStartup(bool show) = 0;

    // Makes the dialog from its view, sets it up and opens it; false when the
    // host could not.
    virtual bool makeDialog() = 0;
    virtual bool dialogShows() = 0;
    virtual void showDialog() = 0;
    virtual void hideDialog() = 0;
    virtual void waitForDialog() = 0;
    // Closes through the host's close-dialog command; the host then runs the
    // controller's closing, which forgets the dialog.
    virtual void closeDialog() = 0;
    virtual void resetDialog() = 0;

    virtual void playAnimation() = 0;
    virtual void stopAnimation() = 0;

    // The host utility 0x1d03e's first and second queries, 0x1612f's, and
    // 0x15f03's (none when it cannot be had).
    virtual std::int32_t busyAnswer() = 0;
    virtual std::int32_t secondBusyAnswer() = 0;
    virtual bool startupBlocked() = 0;
    virtual std::optional<bool> sessionBlocked() = 0;

    virtual void scheduleAutomaticOpening(int priority) = 0;
};

}  // namespace greetpane
