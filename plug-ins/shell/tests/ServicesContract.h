#pragma once

// What the services sample plug-in offers, for the tests that load it.
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"

#include <cstdint>

namespace services_sample {

inline constexpr PluginID kServicesPlugin{0xFE0201};
inline constexpr std::uint32_t kErrorTableID = 1200;
inline constexpr std::uint32_t kEnglishTableID = 1001;
inline constexpr std::uint32_t kGermanTableID = 1002;

inline constexpr ErrorCode kOpenError{0xFE0201};
inline constexpr ErrorCode kWriteError{0xFE0202};
inline constexpr ErrorCode kNoTextError{0xFE0203};  // its key has no text

inline constexpr ClassID kErrorStringServiceBoss{0xFE0210};
// Sets the preferences' level to its integer data (the host's, 0xFF0010) and
// the label to "Level <n>"; a negative level makes it throw.
inline constexpr ClassID kSetLevelCmdBoss{0xFE0211};
// Fails with the global error code given as its integer data.
inline constexpr ClassID kFailingCmdBoss{0xFE0212};

inline constexpr ClassID kStartupServiceBoss{0xFE0213};
// A persistent object of its own, with the preferences' implementation.
inline constexpr ClassID kPrefsObjectBoss{0xFE0214};
// Exports of the sample: how often its start-up service was started and shut down.
using ServicesCountProc = std::int32_t (*)();
inline constexpr const char* kStartupCallsExport = "ServicesStartupCalls";
inline constexpr const char* kShutdownCallsExport = "ServicesShutdownCalls";
// What its layout action was told, each call followed by a space.
using ServicesLogProc = const char* (*)();
inline constexpr const char* kLayoutActionLogExport = "ServicesLayoutActionLog";
inline constexpr ClassID kLayoutActionBoss{0xFE0215};

inline constexpr TSIID kServicesPrefsIID{0xFE0201};
// Preferences data with this level make the read-write callback throw.
inline constexpr std::int32_t kUnreadableLevel = -77;
inline constexpr ImplementationID kServicesPrefsImpl{0xFE0203};

// The sample's persistent preferences on the session workspace. Each setter
// that changes a value tells the workspace's observers of this protocol (lazily).
class IServicesPrefs : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kServicesPrefsIID;
    virtual std::int32_t GetLevel() const = 0;
    virtual void SetLevel(std::int32_t level) = 0;
    virtual TSString GetLabel() const = 0;
    virtual void SetLabel(const TSString& label) = 0;

protected:
    ~IServicesPrefs() = default;
};

}  // namespace services_sample
