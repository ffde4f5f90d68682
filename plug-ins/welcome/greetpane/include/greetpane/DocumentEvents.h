#pragma once

// Which of the application's broadcasts the welcome screen answers.
#include "greetpane/WelcomeState.h"
#include "trellis/ApplicationProtocols.h"

#include <cstdint>
#include <optional>

namespace greetpane {

inline constexpr std::uint32_t kDocumentProtocol = kDocumentEventsProtocol.Get();
inline constexpr std::uint32_t kApplicationProtocol = kMoviePlayerProtocol.Get();
inline constexpr std::uint32_t kWelcomeEventDataIID = kMovieSessionIID.Get();

// None for a broadcast the screen ignores. `welcomeData`: the broadcast's data
// has the interface kWelcomeEventDataIID.
std::optional<ApplicationEvent> applicationEventFor(std::uint32_t protocol, std::uint32_t change, bool welcomeData);

}  // namespace greetpane
