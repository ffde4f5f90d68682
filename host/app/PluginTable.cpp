#include "PluginTable.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace brivane {
namespace {

std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

std::string idList(const std::vector<std::uint32_t>& ids) {
    std::string text;
    for (const auto id : ids) text += (text.empty() ? "" : ", ") + hex(id);
    return text.empty() ? "none" : text;
}

}  // namespace

void describePlugin(std::ostream& out, const harness::PluginInfo& plugin) {
    out << "  " << plugin.file << "  ID " << hex(plugin.id) << "  version " << plugin.version << "  "
        << harness::stateName(plugin.state);
    if (!plugin.error.empty()) out << " (" << plugin.error << ")";
    out << "\n    dependencies: " << idList(plugin.dependencies) << "\n";
    std::vector<std::uint32_t> registered;
    for (const auto& registration : plugin.registrations) registered.push_back(registration.implementation);
    out << "    registrations: " << idList(registered) << "\n";
}

}  // namespace brivane
