#pragma once

#include "lintel/ids.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lintel {

// The workspace file's content (host/sdk/docs/workspace.md): objects by class
// and UID, each with one block per persistent implementation, tagged with the
// owning plug-in and its persistent-format version.
struct WorkspaceBlock {
    ImplementationID implementation;
    PluginID plugin;
    std::uint32_t formatMajor = 0;
    std::uint32_t formatMinor = 0;
    std::vector<std::uint8_t> bytes;
};

struct WorkspaceObject {
    ClassID objectClass;
    UID uid;
    std::vector<WorkspaceBlock> blocks;
};

struct WorkspaceFile {
    std::vector<WorkspaceObject> objects;
};

inline constexpr std::uint32_t kWorkspaceMagic = 0x31535742;  // "BWS1"
inline constexpr std::uint32_t kWorkspaceFormat = 1;

// The file's content, or nothing with the reason in `error` (what and at which offset).
std::optional<WorkspaceFile> parseWorkspace(std::span<const std::uint8_t> bytes, std::string& error);
std::vector<std::uint8_t> serializeWorkspace(const WorkspaceFile& file);

}  // namespace lintel
