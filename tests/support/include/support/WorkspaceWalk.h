#pragma once

#include "support/HostTool.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace testing_support {

// Walks a saved workspace file with the outside reader tools/workspace-walk,
// which knows only the file's layout: one line per header, object and block
// ("block <implementation> <plug-in> <major>.<minor> <bytes in hex>").
HostToolResult walkWorkspace(const std::filesystem::path& file);

// The hex bytes of the first block of that implementation in a walk's
// output; empty when the walk found none.
std::string workspaceBlockBytes(const std::string& walk, std::uint32_t implementation);

}  // namespace testing_support
