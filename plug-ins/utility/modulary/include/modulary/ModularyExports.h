#pragma once

// What the plug-in file exports besides GetPlugIn: the operations its dialog
// runs, for the host program and tests that drive the sets without the
// dialog. Each answers the host's error code (0 for success) or a yes/no.
#include "lintel/BVFile.h"
#include "modulary/ModularyInterfaces.h"

#include <cstdint>

namespace modulary {

using CreateSetAndSelectProc = std::uint32_t (*)(const TSString* name, std::uint32_t setClass);
using DuplicateSetAndSelectProc = std::uint32_t (*)(const TSString* name, IPluginConfig* source,
                                                    std::uint32_t setClass);
using RenameSetProc = std::uint32_t (*)(const TSString* name, IPluginConfig* set);
using DeleteSetAndReselectProc = std::uint32_t (*)(std::int32_t index);
using ImportSetsAndSelectProc = std::uint32_t (*)(const wchar_t* path);
// The dialog's Import once a file is chosen: the sets the file names replace
// those of the same names, asked first.
using ImportReplacingSetsProc = void (*)(const wchar_t* path);
// The enable icon's change of a plug-in in the current set, with its
// prompts: 0 changed, 1 refused, 2 cancelled by the user.
using ChangePluginEnabledProc = std::int32_t (*)(std::uint32_t id, bool16 enable);
using RescanPluginsProc = std::uint32_t (*)(std::int32_t* count);
using WriteConfigFileProc = std::uint32_t (*)();
using EnablePluginProc = std::uint32_t (*)(std::uint32_t id, IPluginConfig* set, bool16 enable,
                                           bool16 includeClients, bool16 includeDependencies);
// The export file of the current set (currentOnly) or of every custom set.
using ExportConfigsProc = bool16 (*)(const wchar_t* path, bool16 currentOnly);
using WritePluginListProc = bool16 (*)(const wchar_t* path);
// The repository's plug-ins in a sort mode: how many there are; the first
// `capacity` IDs go to `ids`.
using SortedPluginsProc = std::int32_t (*)(std::int32_t mode, std::uint32_t* ids, std::int32_t capacity);
// The product version (what 0) or the copyright (what 1) of a file's version
// resource, as UTF-16 into `text` (terminated, at most `capacity` units); kFalse when it has none.
using PluginFileVersionProc = bool16 (*)(const wchar_t* path, std::int32_t what, wchar_t* text,
                                         std::int32_t capacity);
// What the information dialog's value field shows for a plug-in of the
// current set (kInvalidPlugin: none), as for PluginFileVersionProc; kFalse
// for a widget that is no value field.
using PluginInfoFieldProc = bool16 (*)(std::uint32_t id, std::int32_t field, wchar_t* text, std::int32_t capacity);

// The name rules: a copy's name for `name`, and the first free name made
// from a pattern key with "^1".
using DuplicateSetNameProc = void (*)(const TSString* name, TSString* result);
using UniqueSetNameProc = void (*)(const char* patternKey, TSString* result);

}  // namespace modulary
