#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zeladameve {

// The file a layout's relative resource name stands for below its resource
// folder. Names that leave the folder ("..", "a/../../b") or that are
// absolute (a drive, a leading separator, a UNC or device path) name nothing,
// so a layout cannot read files its folder does not hold.
std::optional<std::filesystem::path> resolve_resource_name(const std::wstring& directory, const std::string& name);

}  // namespace zeladameve
