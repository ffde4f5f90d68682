#pragma once

// The host's resource specification: which plug-in resource of a type, for a
// locale (the feature set in the high 16 bits, the language in the low ones,
// as Product::GetLocale gives it).
#include "lintel/ids.h"

#include <cstdint>

// The resource type of views.
inline constexpr std::uint32_t kViewResourceType = 501;

struct RsrcSpec {
    std::uint32_t locale = 0;
    PluginID plugin;
    std::uint32_t type = kViewResourceType;
    std::uint32_t id = 0;
    // Whether a locale index of that ID chooses the resource for the locale.
    bool16 localized = kTrue;
};
