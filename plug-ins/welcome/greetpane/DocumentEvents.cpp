#include "greetpane/DocumentEvents.h"

namespace greetpane {

std::optional<ApplicationEvent> applicationEventFor(std::uint32_t protocol, std::uint32_t change, bool welcomeData) {
    constexpr std::uint32_t kDocumentOpened = 0x133;
    constexpr std::uint32_t kMayReshow = 0x1641f;
    constexpr std::uint32_t kMustHide = 0x16420;
    if (protocol == kDocumentProtocol) {
        if (change == kDocumentOpened) return ApplicationEvent::DocumentOpened;
        return std::nullopt;
    }
    if (protocol != kApplicationProtocol) return std::nullopt;
    if (welcomeData) {
        if (change == kMayReshow) return ApplicationEvent::WelcomeMayReshow;
        if (change == kMustHide) return ApplicationEvent::WelcomeMustHide;
        return std::nullopt;
    }
    if (change == kMustHide) return ApplicationEvent::ModalDialogEnded;
    return std::nullopt;
}

}  // namespace greetpane
