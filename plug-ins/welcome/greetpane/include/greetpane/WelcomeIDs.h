#pragma once

// The identifiers of the welcome screen plug-in: prefix 0x1A5.
#include "lintel/ids.h"

namespace greetpane {

inline constexpr PluginID kGreetpanePlugin{0x1A500};

inline constexpr TSIID kWelcomePrefsIID{0x1A500};
inline constexpr TSIID kWelcomePrefsCmdDataIID{0x1A501};
inline constexpr TSIID kWelcomeDialogKeyHandlerIID{0x1A502};
inline constexpr TSIID kWelcomeUtilsIID{0x1A507};

inline constexpr ClassID kShowWelcomeCmdBoss{0x1A503};
inline constexpr ClassID kSetScreenPrefsCmdBoss{0x1A505};
inline constexpr ClassID kWelcomeModeCmdBoss{0x1A50B};

// The locale index of the dialog's views.
inline constexpr std::uint32_t kWelcomeViewIndex = 1000;

}  // namespace greetpane
