#pragma once

// The plug-in's actions: their IDs and the clients of the links-panel suite
// they switch it to.
#include <cstdint>

namespace scrivletlink {

enum Action : std::uint32_t {
    kLinksCheckOut = 0x18F02,
    kLinksCancelCheckOut = 0x18F03,
    kLinksCheckIn = 0x18F04,
    kCheckOut = 0x18F05,
    kCancelCheckOut = 0x18F06,
    kCheckIn = 0x18F07,
    kExportSelection = 0x18F08,
    kHostOwnedAction = 0x18F09,  // the host sets its state; never touched here
    kSaveContent = 0x18F0A,
    kUpdateContent = 0x18F0B,
    kCheckInAll = 0x18F0C,
    kAssignmentCheckOut = 0x18F0D,
    kAssignmentCancelCheckOut = 0x18F0E,
    kAssignmentCheckIn = 0x18F0F,
    kAssignmentCheckInAll = 0x18F10,
    kAssignmentUpdate = 0x18F11,
    kExportSelectionToFile = 0x18F12,
};

// Whether the action ID is one of this plug-in's (its prefix).
constexpr bool isOwnAction(std::uint32_t action) { return (action >> 8) == 0x18F; }

}  // namespace scrivletlink
