/*
 * Fixes the numbers under which the plug-in, its interfaces, its boss classes and its change
 * messages are known to the host. The same number may serve in several kinds: 0xB102 is both
 * kPluginConfigListIID and kStartupServiceBoss, so a number means something only together with its
 * type. Within one kind the numbers have to stay distinct.
 */
#pragma once

// The identifiers of the plug-in sets plug-in: prefix 0xB1.
#include "lintel/ids.h"

namespace modulary {

inline constexpr PluginID kModularyPlugin{0xB101};

inline constexpr TSIID kPluginConfigListIID{0xB102};
inline constexpr TSIID kPluginConfigIID{0xB103};
inline constexpr TSIID kPluginListFilterDataIID{0xB104};
inline constexpr TSIID kPluginInfoRepositoryIID{0xB106};
inline constexpr TSIID kEnablePluginCmdDataIID{0xB108};

inline constexpr ClassID kStartupServiceBoss{0xB102};
inline constexpr ClassID kCustomSetBoss{0xB103};
inline constexpr ClassID kAllPluginsSetBoss{0xB104};
inline constexpr ClassID kTolvoPluginsSetBoss{0xB105};
inline constexpr ClassID kRequiredPluginsSetBoss{0xB106};
inline constexpr ClassID kConfigureDialogBoss{0xB108};

// The command bosses run from 0xB11E to 0xB126, and a message takes the number of the command it
// reports.
inline constexpr ClassID kNewPluginConfigCmdBoss{0xB11E};
inline constexpr ClassID kDeletePluginConfigCmdBoss{0xB11F};
inline constexpr ClassID kDupPluginConfigCmdBoss{0xB120};
inline constexpr ClassID kSelectPluginConfigCmdBoss{0xB121};
inline constexpr ClassID kEnablePluginCmdBoss{0xB122};
inline constexpr ClassID kRenamePluginConfigCmdBoss{0xB123};
inline constexpr ClassID kWritePluginConfigFileCmdBoss{0xB124};
inline constexpr ClassID kImportConfigCmdBoss{0xB125};
inline constexpr ClassID kRescanPluginsCmdBoss{0xB126};

// What observers of the set list (protocol kPluginConfigListIID) and of a set
// (protocol kPluginConfigIID) hear.
inline constexpr MessageID kSetCreatedMessage{0xB11E};
inline constexpr MessageID kSetDeletedMessage{0xB11F};
inline constexpr MessageID kSetDuplicatedMessage{0xB120};
inline constexpr MessageID kSetSelectedMessage{0xB121};
inline constexpr MessageID kPluginEnabledMessage{0xB122};
inline constexpr MessageID kSetRenamedMessage{0xB123};
// The step from 0xB123 to 0xB125 keeps messages paired with commands: 0xB124 is
// kWritePluginConfigFileCmdBoss, which has no message here, and neither has kRescanPluginsCmdBoss.
inline constexpr MessageID kSetsImportedMessage{0xB125};

// A plug-in with this ID is none.
inline constexpr PluginID kNoPlugin = kInvalidPlugin;

}  // namespace modulary
