#pragma once

// What the editorial bridge plug-in ("Scrivlet Bridge") gives the classes of
// the plug-ins that work with it: its utilities (interface 0x18E01, the
// bridge's implementation 0x18E07), on the host's utilities and on any class
// a plug-in names it on, and the bridge's mark (interface 0x18E, the bridge's
// implementation 0x83D) on classes whose objects the bridge looks after.
#include "lintel/IDataBase.h"

#include <cstdint>

inline constexpr TSIID kScrivletBridgeUtilsIID{0x18E01};
inline constexpr ImplementationID kScrivletBridgeUtilsImpl{0x18E07};
inline constexpr TSIID kScrivletBridgeMarkIID{0x18E};
inline constexpr ImplementationID kScrivletBridgeMarkImpl{0x83D};

class IScrivletBridgeUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kScrivletBridgeUtilsIID;
    // A managed story's lock or file changed: the bridge brings what it shows
    // of the story up to date. Anything but a managed story is ignored.
    virtual void StoryChanged(const UIDRef& story) = 0;

protected:
    ~IScrivletBridgeUtils() = default;
};

class IScrivletBridgeMark : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kScrivletBridgeMarkIID;
    // The plug-in whose objects these are: the bridge (0x18E01).
    virtual PluginID GetBridgePlugin() const = 0;

protected:
    ~IScrivletBridgeMark() = default;
};
