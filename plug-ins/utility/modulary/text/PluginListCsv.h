#pragma once

// The comma-separated plug-in list: one row per plug-in, every field followed
// by a comma.
#include <string>
#include <vector>

namespace modulary::text {

struct PluginListRow {
    std::string name, version, fileVersion, path, active, copyright, versionText;
};

// A field that holds a comma, a double quote or a line break is quoted, its
// double quotes doubled; others stay as they are.
std::string csvField(const std::string& text);

std::string formatPluginList(const std::vector<PluginListRow>& rows);

}  // namespace modulary::text
