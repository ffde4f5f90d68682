#pragma once

// What every part of the plug-in reaches: the session's repository, the
// workspace's set list, and texts in the system code page.
#include "lintel/BVFile.h"
#include "lintel/InterfacePtr.h"
#include "modulary/ModularyInterfaces.h"

#include <string>

namespace modulary {

InterfacePtr<IPluginInfoRepository> QueryRepository();
InterfacePtr<IPluginConfigList> QuerySetList();

// 8-bit text in the system code page, as the plug-in's files hold it.
std::string toCodePage(const TSString& text);
TSString fromCodePage(const std::string& bytes);

std::wstring pathOf(const BVFile& file);
BVFile fileAt(const std::wstring& path);
// The file's name without its folder.
TSString fileNameOf(const BVFile& file);

// A translated text that is no longer a key.
TSString translatedKey(const char* key);
// A name the user gave: never translated.
TSString userText(TSString text);
// A set's name as the user gave it; empty for no set.
TSString SetNameOf(IPluginConfig* set);

}  // namespace modulary
