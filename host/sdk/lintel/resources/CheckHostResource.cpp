// One entry for every host resource type the host reads, for callers that check
// bytes without needing their content.
#include "HostResources.h"
#include "lintel/HostResourceTypes.h"

namespace lintel {

// Runs the full reader for the type and drops the content, so the verdict and the message are the
// ones a real read would give.
std::optional<std::string> checkHostResource(std::uint16_t type, Bytes bytes, std::uint32_t id) {
    // Generic because the readers return different ResourceRead types. The empty optional is
    // spelled out so that both branches have a common type.
    const auto errorOf = [](const auto& read) { return read ? std::optional<std::string>() : read.error; };
    // A new reader needs its own case here; without one, its resources go through unexamined.
    switch (type) {
    case host_resource::kErrorStrings:
        return errorOf(readErrorStrings(bytes, id));
    case host_resource::kVersion:
        return errorOf(readVersion(bytes, id));
    case host_resource::kViews:
        return errorOf(readView(bytes, id));
    case host_resource::kPanelList:
        return errorOf(readPanelList(bytes, id));
    case host_resource::kMenus:
        return errorOf(readMenus(bytes, id));
    case host_resource::kActions:
        return errorOf(readActions(bytes, id));
    case host_resource::kTips:
        return errorOf(readTips(bytes, id));
    case host_resource::kLocaleIndex:
        return errorOf(readLocaleIndex(bytes, id));
    case host_resource::kStringTable:
        return errorOf(readStringTable(bytes, id));
    case host_resource::kImplementationList:
        return errorOf(readImplementationList(bytes, id));
    case host_resource::kDependencies:
        return errorOf(readDependencies(bytes, id));
    case host_resource::kAliases:
        return errorOf(readAliases(bytes, id));
    case host_resource::kClassTable:
        return errorOf(readClassTable(bytes, id));
    case host_resource::kSelectionExtensions:
        return errorOf(readSelectionExtensions(bytes, id));
    }
    // Callers get the same answer for a type not listed as for a resource read without fault.
    return std::nullopt;
}

}  // namespace lintel
