#pragma once

// What the services sample plug-in offers, for the tests that load it.
#include "lintel/ids.h"

#include <cstdint>

namespace services_sample {

inline constexpr PluginID kServicesPlugin{0xFE0201};
inline constexpr std::uint32_t kErrorTableID = 1200;
inline constexpr std::uint32_t kEnglishTableID = 1001;
inline constexpr std::uint32_t kGermanTableID = 1002;

inline constexpr ErrorCode kOpenError{0xFE0201};
inline constexpr ErrorCode kWriteError{0xFE0202};
inline constexpr ErrorCode kNoTextError{0xFE0203};  // its key has no text

inline constexpr ClassID kErrorStringServiceBoss{0xFE0210};

}  // namespace services_sample
