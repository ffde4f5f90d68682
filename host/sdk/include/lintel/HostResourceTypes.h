/*
 * Numbers that locate the host's resources inside a plug-in's module. Windows finds a resource by
 * its type together with its ID, so both must match what the plug-in was built with.
 */
#pragma once

#include <cstdint>

// Windows resource types of the host's resources in a plug-in file.
namespace host_resource {

inline constexpr std::uint16_t kErrorStrings = 107;
inline constexpr std::uint16_t kVersion = 119;
inline constexpr std::uint16_t kViews = 501;
inline constexpr std::uint16_t kPanelList = 502;
inline constexpr std::uint16_t kLocaleIndex = 503;
inline constexpr std::uint16_t kMenus = 507;
inline constexpr std::uint16_t kActions = 509;
inline constexpr std::uint16_t kTips = 510;
inline constexpr std::uint16_t kStringTable = 504;
inline constexpr std::uint16_t kImplementationList = 518;
inline constexpr std::uint16_t kDependencies = 521;
inline constexpr std::uint16_t kAliases = 527;
inline constexpr std::uint16_t kClassTable = 529;
inline constexpr std::uint16_t kSelectionExtensions = 530;

// Fixed resource IDs.
inline constexpr std::uint32_t kVersionID = 1;
inline constexpr std::uint32_t kImplementationListID = 128;
// Equal to kVersionID without a clash, since an ID need only be unique within its resource type.
inline constexpr std::uint32_t kClassTableID = 1;

}  // namespace host_resource
