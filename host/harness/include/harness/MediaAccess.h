#pragma once

// The host's movie provider as its movie features reach it: the boss of the
// provider's class, asked for the media-access interface.
#include "lintel/IMediaAccessProvider.h"
#include "lintel/InterfacePtr.h"

namespace harness {

// The class of the QuickTime movie provider's boss.
inline constexpr ClassID kQuickTimeMediaAccessBoss{0x14A02};

// A new provider on a new boss of the class; null when no loaded plug-in
// defines the class. Releasing the last reference destroys the provider.
InterfacePtr<IMediaAccessProvider>
CreateMediaAccessProvider(ClassID providerClass = kQuickTimeMediaAccessBoss);

}  // namespace harness
