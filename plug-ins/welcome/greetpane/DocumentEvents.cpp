/*
 * Translates a protocol and change code into an event for the welcome screen, or nothing when the
 * pair is of no interest.
 */
#include "greetpane/DocumentEvents.h"

namespace greetpane {

std::optional<ApplicationEvent> applicationEventFor(std::uint32_t protocol, std::uint32_t change, bool welcomeData) {
    constexpr std::uint32_t kMayReshow = kMovieEnded.Get();
    constexpr std::uint32_t kMustHide = kMovieStarting.Get();
    if (protocol == kDocumentProtocol) {
        if (change == kDocumentOpened.Get()) return ApplicationEvent::DocumentOpened;
        return std::nullopt;
    }
    if (protocol != kApplicationProtocol) return std::nullopt;
    if (welcomeData) {
        if (change == kMayReshow) return ApplicationEvent::WelcomeMayReshow;
        if (change == kMustHide) return ApplicationEvent::WelcomeMustHide;
        return std::nullopt;
    }
    // The same change code has two meanings: with welcome data it asks for hiding, without it a
    // modal dialog has ended.
    if (change == kMustHide) return ApplicationEvent::ModalDialogEnded;
    return std::nullopt;
}

}  // namespace greetpane
