#pragma once

// Building and processing the plug-in set commands. Each answers the host's
// error code, 0 for success; a command that cannot be created fails with 1.
#include "lintel/BVFile.h"
#include "lintel/IDataBase.h"
#include "modulary/ModularyInterfaces.h"

#include <vector>

namespace modulary {

ErrorCode ProcessSelectSet(std::int32_t index);
ErrorCode ProcessCreateSet(const TSString& name, ClassID setClass, UIDRef* set, std::int32_t* index);
ErrorCode ProcessEnablePlugins(const std::vector<PluginID>& ids, const std::vector<TSString>& names,
                               IPluginConfig* set, bool16 enable, bool16 includeClients,
                               bool16 includeDependencies);
ErrorCode ProcessEnablePlugin(PluginID id, const TSString& name, IPluginConfig* set, bool16 enable,
                              bool16 includeClients, bool16 includeDependencies);
ErrorCode CreateSetAndSelect(const TSString& name, ClassID setClass);
ErrorCode DuplicateSetAndSelect(const TSString& name, IPluginConfig* source, ClassID setClass);
ErrorCode RenameSet(const TSString& name, IPluginConfig* set);
ErrorCode DeleteSetAndReselect(std::int32_t index);
ErrorCode ImportSetsAndSelect(const BVFile& file);
ErrorCode RescanPlugins(std::int32_t* count);
ErrorCode WriteConfigFile();

// Brings the current set in line with what the configuration file kept from
// loading at start-up: a new custom set that disables exactly those, made
// current, unless the current set already does.
void ReconcileWithLaunch(const std::vector<PluginID>& ids, const std::vector<TSString>& names);

}  // namespace modulary
