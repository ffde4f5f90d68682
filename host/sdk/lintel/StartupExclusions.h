#pragma once

#include <string>
#include <vector>

namespace lintel {

// The full paths of the plug-in files the =Exclude section of
// "PlugInConfig.txt" in the roaming folder names, resolved against the
// program's folder: the files the host does not load at start. The host
// reads only that section, line by line; a missing or unreadable file
// excludes nothing.
std::vector<std::wstring> startupExclusions(const std::wstring& roamingFolder);

// The full form of a plug-in file's path.
std::wstring resolvedPluginPath(const std::wstring& path);

}  // namespace lintel
