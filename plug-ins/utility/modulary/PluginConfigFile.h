#pragma once

// The plug-in's files on disk: where "PlugInConfig.txt" lives, reading it,
// and writing it, the export file and the plug-in list from the sets.
#include "lintel/BVFile.h"
#include "modulary/ModularyInterfaces.h"
#include "text/ConfigTxt.h"

#include <string>

namespace modulary {

// Paths in the system code page, as the files hold them.
std::wstring widePath(const std::string& path);
std::string narrowPath(const std::wstring& path);

// "PlugInConfig.txt" in the host's roaming folder; empty without a host.
std::wstring ConfigFilePath();
// The configuration file and the files it names; false when it cannot be read.
bool ReadPluginConfigTxt(text::PluginConfigTxtContents& contents);

// The word the files name the product by.
std::string ProductWord();

// The file's path below the application folder, joined with backslashes;
// false when it does not lie there.
bool RelativePath(const BVFile& file, std::wstring* relative);

// What the configuration file excludes for a set: the files of the plug-ins
// it does not enable, relative to the application folder where they lie below it.
std::vector<std::string> ExcludeEntries(IPluginConfig* set);

// Writes the configuration file for the current set; the host's error code
// (0 for success), with the message key of a failure.
struct WriteResult {
    ErrorCode code;
    const char* messageKey = "";
};
WriteResult WriteConfigFileForCurrentSet();

// The export file of the current set, or of every custom set.
bool ExportConfigs(const std::wstring& path, bool currentOnly);
// The comma-separated list of every known plug-in.
bool WritePluginList(const std::wstring& path);

}  // namespace modulary
