/*
 * Decides when the welcome screen opens, hides and closes, and leaves the doing to host_. Menu and
 * automatic openings meet in showWelcome, which makes the dialog if there is none and otherwise
 * shows the existing one. An automatic opening must first pass the suppression and preference
 * checks, which a menu opening skips. The methods share suppressed_, set by an opened document or
 * shut-down and cleared by a menu opening, and hasDialog_, which guards the calls that need a
 * dialog.
 */
#include "greetpane/WelcomeState.h"

namespace greetpane {

bool WelcomeState::showAtStartup() const { return host_.showAtStartup().value_or(false); }

void WelcomeState::showWelcome(ShowMode mode) {
    if (mode == ShowMode::Automatic && (suppressed_ != 0 || !showAtStartup())) return;
    if (mode == ShowMode::FromMenu) suppressed_ = 0;
    if (!hasDialog_) {
        // A failed makeDialog leaves hasDialog_ false, so the next request tries again.
        hasDialog_ = host_.makeDialog();
        if (hasDialog_ && mode == ShowMode::Automatic) waitForWelcome();
        return;
    }
    if (!host_.dialogShows()) {
        host_.playAnimation();
        host_.showDialog();
        if (mode == ShowMode::Automatic) waitForWelcome();
    }
    // The wait above can end with the dialog closed.
    if (hasDialog_) host_.resetDialog();
}

void WelcomeState::hideWelcome() {
    if (!hasDialog_ || !host_.dialogShows()) return;
    host_.stopAnimation();
    host_.hideDialog();
}

void WelcomeState::setSuppressed(std::int16_t flag) {
    suppressed_ = flag;
    if (flag != 0 && hasDialog_) host_.closeDialog();
}

void WelcomeState::waitForWelcome() {
    if (hasDialog_ && host_.dialogShows()) host_.waitForDialog();
}

void WelcomeState::reshowIfWanted() {
    if (suppressed_ != 0 || !showAtStartup() || host_.busyAnswer() != 0) return;
    host_.scheduleAutomaticOpening(1);
}

void WelcomeState::openAutomatically() {
    if (host_.busyAnswer() != 0 || host_.startupBlocked()) return;
    // An unknown answer counts as blocked, so nothing opens in doubt.
    if (host_.sessionBlocked().value_or(true)) return;
    showWelcome(ShowMode::Automatic);
}

void WelcomeState::flipShowAtStartup() {
    // With no preference to read, nothing is written.
    if (!host_.showAtStartup()) return;
    host_.setShowAtStartup(!showAtStartup());
}

void WelcomeState::onApplicationEvent(ApplicationEvent event) {
    switch (event) {
    case ApplicationEvent::DocumentOpened:
        setSuppressed(1);
        return;
    case ApplicationEvent::WelcomeMayReshow:
        if (host_.secondBusyAnswer() == 0) reshowIfWanted();
        return;
    case ApplicationEvent::WelcomeMustHide:
        hideWelcome();
        return;
    case ApplicationEvent::ModalDialogEnded:
        waitForWelcome();
        return;
    }
}

void WelcomeState::shutDown() { setSuppressed(1); }

}  // namespace greetpane
