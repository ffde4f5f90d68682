#pragma once

// The welcome screen's one state per process: whether a dialog exists and
// whether automatic opening is suppressed, and the flow between them.
#include "greetpane/WelcomeHost.h"

namespace greetpane {

enum class ShowMode : std::int16_t { Automatic = 0, FromMenu = 1 };

// The application's events the document observer passes on.
enum class ApplicationEvent {
    DocumentOpened,        // protocol 0x103, change 0x133
    WelcomeMayReshow,      // protocol 0x110, change 0x1641f with data 0x16435
    WelcomeMustHide,       // protocol 0x110, change 0x16420 with data 0x16435
    ModalDialogEnded,      // protocol 0x110, change 0x16420 without such data
};

class WelcomeState {
public:
    explicit WelcomeState(WelcomeHost& host) : host_(host) {}

    void showWelcome(ShowMode mode);
    void hideWelcome();
    void setSuppressed(std::int16_t flag);
    std::int16_t isSuppressed() const { return suppressed_; }
    void reshowIfWanted();
    void waitForWelcome();
    void forgetDialog() { hasDialog_ = false; }
    bool hasDialog() const { return hasDialog_; }

    // The automatic opening command's processing.
    void openAutomatically();
    // The start-up preference as the utilities answer it: 0 without session
    // preferences.
    bool showAtStartup() const;
    void setShowAtStartup(bool show) { host_.setShowAtStartup(show); }
    void flipShowAtStartup();

    void onApplicationEvent(ApplicationEvent event);
    // Shut-down: a showing dialog closes and nothing opens again.
    void shutDown();

private:
    WelcomeHost& host_;
    bool hasDialog_ = false;
    std::int16_t suppressed_ = 0;
};

}  // namespace greetpane
